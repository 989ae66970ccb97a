/*
 * Works out the folders the game reads and writes, and joins file names to them after checking the
 * names. The lookups ask an override first, then the environment or a search of the disk, and end
 * in a default, so they return a path even when the folder does not exist. EnsureDir is the one
 * function here that creates anything. Overrides and the app folder name are process-wide and
 * unlocked, so set them before other threads ask for paths.
 */
#include "engine/storage/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// An empty string means no override.
struct Overrides {
  std::string persistent, streaming, resources, cache, pictures;
};

// A function-local static is built on first use, so it is ready even when called during another
// file's static initialisation. SetAppFolder assigns through the returned reference.
std::string& appFolder() {
  static std::string name = "game";
  return name;
}

Overrides& overrides() {
  static Overrides o;
  return o;
}

// XDG says relative values are invalid and must be ignored.
std::optional<std::string> AbsoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || v[0] != '/') return std::nullopt;
  return std::string(v);
}

std::string Unquote(std::string v) {
  // The size test keeps a lone quote character from counting as both the opening and the closing
  // one.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

// Reads XDG_PICTURES_DIR from a user-dirs.dirs file; values are either
// absolute or start with $HOME.
std::optional<std::string> PicturesFromUserDirs(const std::string& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  const std::string prefix = "XDG_PICTURES_DIR=";
  std::string line;
  std::optional<std::string> found;
  while (std::getline(in, line)) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    line = line.substr(first);
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    std::string v = Unquote(line.substr(prefix.size()));
    // With a home of "/home/a", "$HOME/Pics" becomes "/home/a/Pics". Other variables are not
    // expanded, and such a value fails the test for a leading '/' below.
    for (const std::string home : {"${HOME}", "$HOME"}) {
      if (v.compare(0, home.size(), home) == 0) {
        v = Paths::Home() + v.substr(home.size());
        break;
      }
    }
    if (!v.empty() && v[0] == '/') found = v;  // the last valid entry wins
  }
  return found;
}

// Control bytes become '?' so that a refused name cannot split a log line; UTF-8 bytes pass
// through.
std::string Printable(std::string_view s) {
  std::string out;
  for (char c : s) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  return out;
}

}  // namespace

std::string Paths::Home() {
  if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0') return h;
  // getpwuid returns a pointer into storage that later calls may overwrite; the returned string is
  // a copy.
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return "/tmp";
}

std::string Paths::ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

// Build trees keep assets a few levels above the executable.
std::string Paths::FindFolderUpwards(const std::string& start, std::string_view name) {
  // From "/a/b" with name "X" this tries "/a/b/X", "/a/X" and "/X". If none is a folder it returns
  // "/a/b/X" anyway, so a returned path is no proof that the folder exists.
  std::error_code ec;
  const fs::path from = start;
  for (fs::path p = from;; p = p.parent_path()) {
    if (fs::is_directory(p / name, ec)) return (p / name).string();
    // The root is its own parent; without this test the loop would not end there.
    if (p == p.parent_path() || p.empty()) break;
  }
  return (from / name).string();
}

std::string Paths::PersistentData() {
  if (!overrides().persistent.empty()) return overrides().persistent;
  if (auto base = AbsoluteEnv("XDG_DATA_HOME")) return *base + "/" + appFolder();
  return Home() + "/.local/share/" + appFolder();
}

// Without an override the disk is searched again on each call, so keep the result where it is
// needed often.
std::string Paths::StreamingAssets() {
  if (!overrides().streaming.empty()) return overrides().streaming;
  return FindFolderUpwards(ExecutableDir(), "StreamingAssets");
}

std::string Paths::Resources() {
  if (!overrides().resources.empty()) return overrides().resources;
  return FindFolderUpwards(ExecutableDir(), "Resources");
}

std::string Paths::TemporaryCache() {
  if (!overrides().cache.empty()) return overrides().cache;
  if (auto base = AbsoluteEnv("XDG_CACHE_HOME")) return *base + "/" + appFolder();
  return Home() + "/.cache/" + appFolder();
}

std::string Paths::Pictures() {
  if (!overrides().pictures.empty()) return overrides().pictures;
  if (auto dir = AbsoluteEnv("XDG_PICTURES_DIR")) return *dir;
  const std::string config = AbsoluteEnv("XDG_CONFIG_HOME").value_or(Home() + "/.config");
  if (auto dir = PicturesFromUserDirs(config + "/user-dirs.dirs")) return *dir;
  return Home() + "/Pictures";
}

void Paths::SetAppFolder(std::string name) {
  // The name must be a single path component, because it is appended directly to the data and
  // cache folders. A refused name leaves the previous one in force.
  if (name.empty() || name.find('/') != std::string::npos || !IsSafeRelative(name)) {
    LogError("paths: refused app folder name '" + Printable(name) + "'");
    return;
  }
  appFolder() = std::move(name);
}

const std::string& Paths::AppFolder() { return appFolder(); }

void Paths::SetPersistentData(std::string dir) { overrides().persistent = std::move(dir); }
void Paths::SetStreamingAssets(std::string dir) { overrides().streaming = std::move(dir); }
void Paths::SetResources(std::string dir) { overrides().resources = std::move(dir); }
void Paths::SetTemporaryCache(std::string dir) { overrides().cache = std::move(dir); }
void Paths::SetPictures(std::string dir) { overrides().pictures = std::move(dir); }
// The app folder name is not an override and stays as set.
void Paths::ResetOverrides() { overrides() = Overrides{}; }

// Judges the text alone, without touching the disk. Only a whole ".." component is refused:
// "a/../b" fails, "a..b" passes.
bool Paths::IsSafeRelative(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    // With no further slash, find gives npos and min turns it into the end of the name. For "a/.."
    // the components are 0 to 1 and 2 to 4, and the second is refused.
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Paths::JoinSafe(std::string_view dir, std::string_view relative) {
  if (!IsSafeRelative(relative)) {
    LogWarning("Paths: refused unsafe file name '" + Printable(relative) + "'");
    return std::nullopt;
  }
  std::string out(dir);
  // An empty `dir` gets no slash, which would turn the relative name into an absolute path.
  if (!out.empty() && out.back() != '/') out += '/';
  out += relative;
  return out;
}

bool Paths::EnsureDir(const std::string& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  fs::create_directories(dir, ec);
  // The folder is looked up again because create_directories returns false when it created
  // nothing, for instance when another process was quicker; its return value would not tell
  // success from failure.
  if (ec || !fs::is_directory(dir, ec)) {
    LogError("Paths: cannot create folder '" + dir + "': " + ec.message());
    return false;
  }
  return true;
}

}  // namespace bs
