/*
 * Keeps preferences in one SQLite table behind a single mutex. Reads and writes take the lock,
 * make sure some database is open, then bind, step and reset a statement prepared once at open
 * time. OpenLocked tries the file, sets a damaged one aside for a second try, and finally falls
 * back to memory. The Locked methods, OpenDatabase and Exec expect the caller to hold the lock,
 * which is not recursive. Once an open attempt has finished, db_ and stmts_ are either both set or
 * both null, so callers test only stmts_.
 */
#include "engine/storage/prefs.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/paths.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";

// Finalises a statement when it goes out of scope.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() { sqlite3_finalize(s); }
};

// Resets a prepared statement after use so it holds no read lock.
struct ResetOnExit {
  sqlite3_stmt* s;
  ~ResetOnExit() {
    sqlite3_reset(s);
    // Bindings survive a reset, so they are cleared separately and the next user of the shared
    // statement starts with NULL parameters.
    sqlite3_clear_bindings(s);
  }
};

// Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may die
// before the statement runs.
bool BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // An empty view may have a null data(); SQLite would then store NULL.
  return sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Moves a damaged database (and its journal files) to a new name so it can
// still be inspected; returns false when the file could not be moved.
bool SetAside(const std::string& path) {
  std::error_code ec;
  std::string target = path + ".corrupt-" + Timestamp();
  // The stamp resolves to one second, so a counter is added when the name is taken: first the
  // plain stamp, then -1, then -2.
  for (int n = 1; fs::exists(target, ec); ++n) target = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    LogError("Prefs: cannot move damaged store '" + path + "' aside: " + ec.message());
    return false;
  }
  // A leftover -wal file would otherwise sit beside the fresh database of the same name. Using the
  // new base name keeps the journal files matched to the moved database.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
  }
  LogWarning("Prefs: store '" + path + "' was damaged; moved to '" + target + "' and started afresh");
  return true;
}

bool IsDamage(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff gives 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  // SQLITE_ERROR here means our table exists in a shape we cannot use.
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

}  // namespace

struct Prefs::Statements {
  Stmt get, setInt, setText, remove, removeAll, all;
};

Prefs::Prefs() = default;

Prefs::~Prefs() {
  std::lock_guard lock(mutex_);
  CloseLocked();
}

Prefs& Prefs::Shared() {
  static Prefs shared;
  return shared;
}

bool Prefs::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  return OpenLocked(path);
}

bool Prefs::OpenLocked(const std::string& path) {
  CloseLocked();
  if (path != kMemory) {
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) Paths::EnsureDir(parent.string());
  }
  int code = SQLITE_OK;
  if (OpenDatabase(path, code)) return true;
  // The order matters: a file is moved only for damage, not for SQLITE_BUSY or SQLITE_CANTOPEN,
  // and the second attempt runs only after the move succeeded.
  if (path != kMemory && IsDamage(code) && SetAside(path) && OpenDatabase(path, code)) return true;
  LogError("Prefs: cannot open store '" + path + "' (" + sqlite3_errstr(code) +
           "); keeping preferences in memory for this session");
  OpenDatabase(kMemory, code);
  return false;
}

bool Prefs::OpenDatabase(const std::string& path, int& errorCode) {
  // NOMUTEX drops SQLite's own connection lock; mutex_ already lets one call at a time reach this
  // connection.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  errorCode = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  // Shared failure exit: the error code is read before the handle goes, and is never left as
  // SQLITE_OK. The check statement below is still alive when fail() runs, so sqlite3_close_v2 is
  // needed: it defers the real close until that statement is finalised.
  auto fail = [&] {
    if (db_ != nullptr && errorCode == SQLITE_OK) errorCode = sqlite3_extended_errcode(db_);
    if (errorCode == SQLITE_OK) errorCode = SQLITE_ERROR;
    stmts_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  };
  if (errorCode != SQLITE_OK) return fail();
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);

  // A file that is not a database, or has damaged pages, shows up here.
  {
    Stmt check;
    if ((errorCode = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.s, nullptr)) != SQLITE_OK) return fail();
    const int rc = sqlite3_step(check.s);
    if (rc != SQLITE_ROW) {
      errorCode = rc;
      return fail();
    }
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
    // A sound database yields the single row "ok"; otherwise the first row describes a problem, so
    // one step decides.
    if (first == nullptr || std::string_view(first) != "ok") {
      errorCode = SQLITE_CORRUPT;
      return fail();
    }
  }
  // WAL plus FULL sync: a committed write is on disk when the call returns.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
      !Exec("CREATE TABLE IF NOT EXISTS prefs ("
            " key TEXT PRIMARY KEY NOT NULL,"
            " int_value INTEGER,"
            " text_value TEXT)")) {
    errorCode = sqlite3_extended_errcode(db_);
    return fail();
  }

  stmts_ = std::make_unique<Statements>();
  // Handles are written straight into stmts_, so fail() undoes a partial set by resetting it. Both
  // upserts null the other value column, which keeps a key as int or text but not both. An
  // existing prefs table with other columns passes CREATE TABLE IF NOT EXISTS and fails here
  // instead, with SQLITE_ERROR.
  const struct {
    sqlite3_stmt** target;
    const char* sql;
  } statements[] = {
      {&stmts_->get.s, "SELECT int_value, text_value FROM prefs WHERE key = ?1"},
      {&stmts_->setInt.s,
       "INSERT INTO prefs (key, int_value, text_value) VALUES (?1, ?2, NULL)"
       " ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL"},
      {&stmts_->setText.s,
       "INSERT INTO prefs (key, int_value, text_value) VALUES (?1, NULL, ?2)"
       " ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value"},
      {&stmts_->remove.s, "DELETE FROM prefs WHERE key = ?1"},
      {&stmts_->removeAll.s, "DELETE FROM prefs"},
      {&stmts_->all.s, "SELECT key, int_value, text_value FROM prefs ORDER BY key"},
  };
  for (const auto& st : statements) {
    if ((errorCode = sqlite3_prepare_v2(db_, st.sql, -1, st.target, nullptr)) != SQLITE_OK) return fail();
  }
  path_ = path;
  return true;
}

bool Prefs::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  LogError(std::string("Prefs: ") + (message != nullptr ? message : "error") + " in: " + sql);
  // SQLite allocated the message, so it is released with sqlite3_free, after the log line has used
  // it.
  sqlite3_free(message);
  return false;
}

void Prefs::Close() {
  std::lock_guard lock(mutex_);
  CloseLocked();
}

void Prefs::CloseLocked() {
  stmts_.reset();
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
}

// Warns once per object, even if the store is closed and used again later.
void Prefs::EnsureOpenLocked() {
  if (db_ != nullptr) return;
  if (!warnedUnopened_) {
    LogWarning("Prefs: used before Open; values are kept in memory only");
    warnedUnopened_ = true;
  }
  OpenLocked(kMemory);
}

bool Prefs::IsOpen() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

std::string Prefs::Path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

int Prefs::GetInt(std::string_view key, int fallback) {
  std::lock_guard lock(mutex_);
  EnsureOpenLocked();
  if (!stmts_) return fallback;
  sqlite3_stmt* s = stmts_->get.s;
  ResetOnExit reset{s};
  if (!BindText(s, 1, key) || sqlite3_step(s) != SQLITE_ROW) return fallback;
  // SQLite would convert a NULL or text column to a number, so the type is checked before reading.
  if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return fallback;
  const sqlite3_int64 v = sqlite3_column_int64(s, 0);
  // The column holds 64 bits; a stored 3000000000 gives the fallback instead of a wrapped int.
  if (v < INT_MIN || v > INT_MAX) return fallback;
  return static_cast<int>(v);
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  std::lock_guard lock(mutex_);
  EnsureOpenLocked();
  if (!stmts_) return std::string(fallback);
  sqlite3_stmt* s = stmts_->get.s;
  ResetOnExit reset{s};
  if (!BindText(s, 1, key) || sqlite3_step(s) != SQLITE_ROW) return std::string(fallback);
  if (sqlite3_column_type(s, 1) != SQLITE_TEXT) return std::string(fallback);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
  // The explicit byte count keeps embedded zero bytes that a plain C string would cut off.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
}

bool Prefs::HasKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  EnsureOpenLocked();
  if (!stmts_) return false;
  sqlite3_stmt* s = stmts_->get.s;
  ResetOnExit reset{s};
  // A row of either type counts, so this can be true while GetInt returns its fallback.
  return BindText(s, 1, key) && sqlite3_step(s) == SQLITE_ROW;
}

namespace {

// Runs a bound write statement to completion; logs and reports failure.
bool StepWrite(sqlite3* db, sqlite3_stmt* s, std::string_view what, std::string_view key) {
  ResetOnExit reset{s};
  const int rc = sqlite3_step(s);
  // With no transaction open, each statement commits by itself, so SQLITE_DONE means the write is
  // committed.
  if (rc == SQLITE_DONE) return true;
  LogError("Prefs: " + std::string(what) + " '" + std::string(key) + "' failed: " + sqlite3_errmsg(db));
  return false;
}

}  // namespace

bool Prefs::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  EnsureOpenLocked();
  if (!stmts_) return false;
  sqlite3_stmt* s = stmts_->setInt.s;
  if (!BindText(s, 1, key) || sqlite3_bind_int64(s, 2, value) != SQLITE_OK) {
    sqlite3_reset(s);
    return false;
  }
  return StepWrite(db_, s, "writing", key);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  EnsureOpenLocked();
  if (!stmts_) return false;
  sqlite3_stmt* s = stmts_->setText.s;
  if (!BindText(s, 1, key) || !BindText(s, 2, value)) {
    sqlite3_reset(s);
    return false;
  }
  return StepWrite(db_, s, "writing", key);
}

bool Prefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  EnsureOpenLocked();
  if (!stmts_) return false;
  sqlite3_stmt* s = stmts_->remove.s;
  if (!BindText(s, 1, key)) return false;
  // Deleting an absent key changes no rows yet still ends in SQLITE_DONE, so it counts as success.
  return StepWrite(db_, s, "deleting", key);
}

bool Prefs::DeleteAll() {
  std::lock_guard lock(mutex_);
  EnsureOpenLocked();
  if (!stmts_) return false;
  return StepWrite(db_, stmts_->removeAll.s, "deleting", "every key");
}

std::vector<PrefEntry> Prefs::AllEntries() {
  std::lock_guard lock(mutex_);
  EnsureOpenLocked();
  std::vector<PrefEntry> out;
  if (!stmts_) return out;
  sqlite3_stmt* s = stmts_->all.s;
  ResetOnExit reset{s};
  while (sqlite3_step(s) == SQLITE_ROW) {
    PrefEntry e;
    if (const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))
      e.key.assign(key, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
      e.isInt = true;
      const sqlite3_int64 v = sqlite3_column_int64(s, 1);
      // An out-of-range number is listed as 0, since there is no fallback to return as in GetInt.
      e.intValue = (v < INT_MIN || v > INT_MAX) ? 0 : static_cast<int>(v);
    } else if (sqlite3_column_type(s, 2) == SQLITE_TEXT) {
      e.textValue.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)),
                         static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace bs
