/*
 * Checks an address, then either records it or starts xdg-open with it, and reads the desktop
 * locale from environment variables. OpenAddress ties the first part together: it prepares a
 * shortened form for the log, refuses what IsOpenableAddress rejects, and only then asks the
 * recorder whether to store or launch. The recorder is one unlocked object shared by the process.
 * A launched handler is waited for on a detached thread.
 */
#include "engine/shell/shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "engine/core/log.h"

// POSIX leaves this declaration to the program; it is passed on so that the handler inherits the
// game's environment.
extern char** environ;

namespace bs {

namespace {

constexpr std::size_t kMaxAddress = 2048;
// Lower case, to match what SchemeOf returns; "HTTPS:" is therefore accepted too.
constexpr std::array<std::string_view, 4> kSchemes = {"http", "https", "mailto", "market"};

struct Recorder {
  // Evaluated once, when TheRecorder is first called; later changes to the variable have no
  // effect. Unset, empty and "0" mean off.
  bool on = [] {
    const char* t = std::getenv("BANDSTARS_TEST");
    return t && *t && std::string_view(t) != "0";
  }();
  std::vector<std::string> opened;
};

Recorder& TheRecorder() {
  static Recorder r;
  return r;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast is needed because tolower is undefined for negative char values other than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

/// The scheme before ':' when it is made of scheme characters; "" otherwise.
std::string SchemeOf(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  const std::string_view s = url.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(s[0]))) return {};
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  return Lower(s);
}

/// Host part of "scheme://[user@]host[:port]/...", empty when missing.
std::string_view HostOf(std::string_view url) {
  const auto start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = url.substr(start + 3);
  // The path goes first, so an '@' inside it is not taken for the end of the user info. A port is
  // kept: "u@h:81/p" gives "h:81".
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  return rest;
}

}  // namespace

bool IsOpenableAddress(std::string_view url) {
  if (url.empty() || url.size() > kMaxAddress) return false;
  // Only printable ASCII: anything else must arrive percent-encoded.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
  const std::string scheme = SchemeOf(url);
  if (std::find(kSchemes.begin(), kSchemes.end(), scheme) == kSchemes.end()) return false;
  // At least one character must follow the colon: "mailto:" alone is 7 long and refused.
  if (scheme == "mailto") return url.size() > scheme.size() + 1;
  return !HostOf(url).empty() && url.substr(scheme.size(), 3) == "://";
}

std::string AddressForLog(std::string_view url) {
  const std::string scheme = SchemeOf(url);
  if (scheme.empty()) return "(not an address)";
  if (scheme == "mailto") return "mailto:";
  // OpenAddress calls this before the address is checked, so control and non-ASCII bytes are
  // removed and the length is capped to keep the log line readable.
  std::string host(HostOf(url));
  host.erase(std::remove_if(host.begin(), host.end(),
                            [](char c) { return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f; }),
             host.end());
  if (host.size() > 80) host.resize(80);
  return scheme + "://" + host;
}

OpenResult OpenAddress(std::string_view url) {
  const std::string shown = AddressForLog(url);
  if (!IsOpenableAddress(url)) {
    LogWarning("shell: refused to open " + shown);
    return OpenResult::Refused;
  }
  // Recording comes after the check, so refused addresses never enter the list.
  Recorder& rec = TheRecorder();
  if (rec.on) {
    rec.opened.emplace_back(url);
    Log("shell: recorded address " + shown);
    return OpenResult::Recorded;
  }

  // An argument list straight to exec: nothing in the address is ever read
  // by a shell. Standard input is closed off so the handler cannot read ours.
  const std::string address(url);
  char prog[] = "xdg-open";
  char* argv[] = {prog, const_cast<char*>(address.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno.
  const int err = posix_spawnp(&pid, prog, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    LogError("shell: cannot start xdg-open for " + shown);
    return OpenResult::Failed;
  }
  Log("shell: opening " + shown);
  // Some handlers stay until the browser closes: reap off the main thread so
  // the game neither waits nor leaves a zombie behind.
  std::thread([pid] {
    int status = 0;
    // Only an interrupted wait is repeated; any other error ends the thread.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return OpenResult::Opened;
}

void SetRecordAddresses(bool on) { TheRecorder().on = on; }
bool RecordingAddresses() { return TheRecorder().on; }
std::vector<std::string> OpenedAddresses() { return TheRecorder().opened; }
void ClearOpenedAddresses() { TheRecorder().opened.clear(); }

std::string SystemLocale() {
  return SystemLocale([](const char* name) { return std::getenv(name); });
}

std::string SystemLocale(const std::function<const char*(const char*)>& lookup) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = lookup(name);
    if (!v || !*v) continue;
    const std::string_view s(v);
    // "C", "POSIX" and their encodings ("C.UTF-8") name no language.
    const std::string_view base = s.substr(0, s.find_first_of(".@"));
    // Skips to the next variable instead of stopping: LC_ALL=C with LANG=fr_FR.UTF-8 gives
    // "fr_FR.UTF-8".
    if (base == "C" || base == "POSIX") continue;
    return std::string(s);
  }
  return {};
}

}  // namespace bs
