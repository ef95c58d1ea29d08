/*
 * Runs an Xvfb process and points this process's environment at it for as long as the Xvfb object
 * lives. The constructor spawns the server, waits on a pipe for its display number and only then
 * changes the variables through a ScopedEnv. On destruction the server is stopped first and the
 * variables are restored after that.
 */
#include "window/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

// POSIX leaves it to the program to declare this; the spawned server is given the current
// environment through it.
extern char** environ;

namespace testing_x {

ScopedEnv::~ScopedEnv() {
  // Backwards, so a variable changed twice ends at its first value: "1" set to "2" and then "3"
  // saved "1", "2", and undoing writes "2", then "1".
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second)
      ::setenv(it->first.c_str(), it->second->c_str(), 1);
    else
      ::unsetenv(it->first.c_str());
  }
}

void ScopedEnv::remember(const std::string& name) {
  const char* old = std::getenv(name.c_str());
  // The value is copied because the next setenv may invalidate getenv's pointer. nullopt keeps
  // "was not set" apart from "was empty".
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
}

void ScopedEnv::set(const std::string& name, const std::string& value) {
  remember(name);
  ::setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnv::unset(const std::string& name) {
  remember(name);
  ::unsetenv(name.c_str());
}

std::optional<std::filesystem::path> findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string dirs = path;
  for (std::size_t start = 0; start <= dirs.size();) {
    // min turns npos into the end of the string. For "/a::/b" the pieces are "/a", an empty one
    // that is skipped, and "/b"; then start is 7, past the size 6, and the loop ends.
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

Xvfb::Xvfb(const std::filesystem::path& program) {
  // The server inherits only the write end; the read end is marked close-on-exec.
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // With -displayfd the server takes the first free display and writes its
  // number once it accepts connections.
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {program.string(),
                                   "-displayfd",
                                   fd,
                                   "-nolisten",
                                   "tcp",
                                   "-screen",
                                   "0",
                                   std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24"};
  // These point into the strings of args, which must stay unchanged until the spawn. The list has
  // to end in a null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Returns an error number instead of setting errno. The write end is closed here afterwards, so
  // that a server that dies early shows up as end of file and not as a long wait.
  const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    pid_ = -1;
    throw std::runtime_error("cannot start " + program.string());
  }
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (number.empty() || number.back() != '\n') {
    // One deadline of 10 s for the whole number, not for each byte. "5" and a newline become
    // display ":5".
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd p{fds[0], POLLIN, 0};
    char c;
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0 || ::read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  ::close(fds[0]);
  if (number.empty() || number.back() != '\n') {
    // A constructor that throws gets no destructor call, so the child must be ended here.
    stop();
    throw std::runtime_error("Xvfb did not come up");
  }
  number.pop_back();
  display_ = ":" + number;
  env_.set("DISPLAY", display_);
  env_.unset("WAYLAND_DISPLAY");
  env_.set("SDL_VIDEODRIVER", "x11");
}

Xvfb::~Xvfb() { stop(); }

void Xvfb::stop() {
  // Also keeps kill from getting 0 or -1, which would signal a whole group of processes.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // Up to 200 waits of 10 ms, about 2 s, for a normal exit before SIGKILL. waitpid also reaps the
  // child, so no zombie stays.
  for (int i = 0; i < 200; ++i) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace testing_x
