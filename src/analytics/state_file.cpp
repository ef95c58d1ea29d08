/*
 * Chooses the record's directory from the environment and appends text to the file in it. The path
 * from stateDirectory() goes to appendToRecord(), which makes the missing levels before it opens
 * the file. Directory trouble is reported apart from trouble in opening or writing.
 */
#include "analytics/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace analytics {

namespace {

std::optional<std::filesystem::path> absoluteEnv(const EnvLookup& env, const char* name) {
  const char* value = env(name);
  if (!value || !*value) return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// Walks down from the root, so /a/b tries /, then /a, then /a/b. A level that is already there
// gives EEXIST and is passed over.
bool makeDirectories(const std::filesystem::path& directory) {
  std::filesystem::path prefix;
  for (const auto& part : directory) {
    prefix /= part;
    if (::mkdir(prefix.c_str(), 0700) == 0) continue;
    if (errno != EEXIST) return false;
  }
  // A plain file gives EEXIST too, so the last level is checked to be a directory; stat() follows
  // a symlink to one.
  struct stat st {};
  return ::stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Closes on every path out.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::filesystem::path> stateDirectory(const EnvLookup& env) {
  if (auto state = absoluteEnv(env, "XDG_STATE_HOME")) return *state / "shapewalk";
  if (auto home = absoluteEnv(env, "HOME")) return *home / ".local" / "state" / "shapewalk";
  return std::nullopt;
}

AppendResult appendToRecord(const std::filesystem::path& directory, std::string_view text) {
  if (!makeDirectories(directory)) return AppendResult::noDirectory;
  const auto file = directory / kFileName;
  // No symlink at the file itself: the record is written only where it belongs.
  Fd out{::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)};
  if (out.fd < 0) return AppendResult::notWritten;
  // write() may take only part of the text, so the loop goes on with the rest. A count of 0 is a
  // failure, so the loop cannot spin.
  while (!text.empty()) {
    const ssize_t n = ::write(out.fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return AppendResult::notWritten;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return AppendResult::ok;
}

}  // namespace analytics
