/*
 * Writes the parts to a temporary file, flushes it and renames it over the target, removing the
 * temporary file if one of these steps fails after it was opened.
 */
#include "engine/storage/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace bs {
namespace {

// write may accept only part of the bytes, so this continues from `done`; a call interrupted by a
// signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool Fail(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
  return false;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::initializer_list<std::string_view> parts, std::string* error) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot write " + path, errno);
  bool ok = true;
  for (std::string_view p : parts) ok = ok && WriteAll(fd, p);
  ok = ok && ::fsync(fd) == 0;
  // Saved now because close and remove may change errno before the message is built.
  int err = errno;
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    std::remove(tmp.c_str());
    return Fail(error, "cannot write " + path, err);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    std::remove(tmp.c_str());
    return Fail(error, "cannot replace " + path, err);
  }
  // The rename lives in the folder: without this a power cut may undo it.
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place, so a folder that cannot be opened does not turn the result
  // into a failure.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace bs
