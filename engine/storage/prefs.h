// The preferences store: a small key/value store of ints and texts kept in one
// SQLite table. Every write is its own committed transaction in WAL mode with
// synchronous writes, so a value survives the process being killed right after
// the call returns. A damaged database file is moved aside and replaced by a
// fresh one rather than failing the game.
// A store used before Open works in memory and logs one warning.
// Needs: SQLite 3, the logger. Limits: ints are 32-bit; one process should own
// a file at a time; calls are serialised by a lock but meant for the main thread.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace bs {

/// One stored key with its int or text value (the state dump lists these).
struct PrefEntry {
  std::string key;
  bool isInt = false;
  int intValue = 0;
  std::string textValue;
};

class Prefs {
 public:
  Prefs();
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  /// The store the game uses; in memory (with one warning) until opened.
  static Prefs& Shared();

  /// Opens (creating folders and file) the store at `path`; ":memory:" keeps it in memory.
  bool Open(const std::string& path);
  /// Closes the store; a later use starts an empty in-memory store.
  void Close();
  /// Whether a database is open.
  bool IsOpen() const;
  /// The path given to the last successful Open (empty when closed).
  std::string Path() const;

  /// The int under `key`, or `fallback` when absent or holding text.
  int GetInt(std::string_view key, int fallback = 0);
  /// Stores an int under `key`, replacing any value; false when not written.
  bool SetInt(std::string_view key, int value);
  /// The text under `key`, or `fallback` when absent or holding an int.
  std::string GetString(std::string_view key, std::string_view fallback = "");
  /// Stores a text under `key`, replacing any value; false when not written.
  bool SetString(std::string_view key, std::string_view value);
  /// Whether `key` holds any value.
  bool HasKey(std::string_view key);
  /// Removes `key`; false only when the store could not be written.
  bool DeleteKey(std::string_view key);
  /// Removes every key; false only when the store could not be written.
  bool DeleteAll();
  /// Every key with its value, sorted by key.
  std::vector<PrefEntry> AllEntries();

 private:
  struct Statements;
  bool OpenLocked(const std::string& path);
  bool OpenDatabase(const std::string& path, int& errorCode);
  void CloseLocked();
  void EnsureOpenLocked();
  bool Exec(const char* sql);

  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> stmts_;
  std::string path_;
  bool warnedUnopened_ = false;
};

}  // namespace bs
