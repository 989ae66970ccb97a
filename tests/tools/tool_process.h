// Runs programs for the tool tests: argv without a shell (no quoting games),
// stdin from a file or /dev/null, stdout and stderr captured.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bs::test {

struct ProcessResult {
  int status = -1;  ///< exit status, or -1 when it could not run or was killed
  std::string out, err;
};

inline std::string ReadWholeFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

/// Runs argv[0] (searched on PATH when it has no "/") and waits for it.
inline ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& stdinFile = "/dev/null") {
  namespace fs = std::filesystem;
  static int serial = 0;
  const fs::path base = fs::temp_directory_path() /
                        ("bs_proc_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  const std::string outPath = base.string() + ".out", errPath = base.string() + ".err";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, stdinFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ProcessResult r;
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ) == 0) {
    int st = 0;
    if (::waitpid(pid, &st, 0) == pid && WIFEXITED(st)) r.status = WEXITSTATUS(st);
  }
  posix_spawn_file_actions_destroy(&fa);
  r.out = ReadWholeFile(outPath);
  r.err = ReadWholeFile(errPath);
  std::error_code ec;
  fs::remove(outPath, ec);
  fs::remove(errPath, ec);
  return r;
}

/// Text without trailing line ends.
inline std::string Chomp(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

/// Lower-case hex of bytes.
inline std::string HexOf(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += d[b >> 4];
    out += d[b & 15];
  }
  return out;
}

/// UTF-16LE of ASCII text, built without the game's converter.
inline std::string AsciiUtf16Le(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

/// `openssl enc` (DES-CBC, legacy provider) over `input`: Base64 ciphertext
/// when encrypting, the clear bytes when decrypting (input is Base64 then).
/// status != 0 when openssl is missing or refuses.
inline ProcessResult OpensslDesCbc(bool decrypt, const std::string& keyHex, const std::string& input) {
  namespace fs = std::filesystem;
  static int serial = 0;
  const fs::path in = fs::temp_directory_path() /
                      ("bs_des_" + std::to_string(::getpid()) + "_" + std::to_string(serial++) + ".in");
  std::ofstream(in, std::ios::binary) << input;
  std::vector<std::string> argv = {"openssl", "enc", "-des-cbc", "-K", keyHex, "-iv", keyHex, "-base64", "-A",
                                   "-provider", "legacy", "-provider", "default", "-in", in.string()};
  if (decrypt) argv.insert(argv.begin() + 2, "-d");
  ProcessResult r = RunProcess(argv);
  std::error_code ec;
  fs::remove(in, ec);
  return r;
}

}  // namespace bs::test
