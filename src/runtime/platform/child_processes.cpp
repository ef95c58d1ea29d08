/*
 * Starts programs with posix_spawnp and keeps each pid until waitpid has collected it. start()
 * lets SpawnSetup prepare the child's stdin and signals, then records the pid; a failure comes
 * back as text and records nothing. An ended child stays a zombie, and counts as running, until
 * the next reapExited().
 */
#include "runtime/platform/child_processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace rt {

namespace {

// posix_spawn's attribute objects, released on every path.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attr_);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attr_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  int prepare() {
    if (int e = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0)) return e;
    // An empty mask, since the child would otherwise inherit the signals blocked in the spawning
    // thread.
    sigset_t none;
    sigemptyset(&none);
    // Ignored signals survive exec; the child gets the usual ones back.
    sigset_t reset;
    sigemptyset(&reset);
    for (const int s : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGHUP, SIGTERM}) sigaddset(&reset, s);
    if (int e = posix_spawnattr_setsigmask(&attr_, &none)) return e;
    if (int e = posix_spawnattr_setsigdefault(&attr_, &reset)) return e;
    // The mask and the default set take effect only through these flags.
    return posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attr() const { return &attr_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

}  // namespace

ChildProcesses::Started ChildProcesses::start(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return {false, "no program given"};
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow argv's texts, which outlive the spawn call; the null added last ends the
  // list.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  SpawnSetup setup;
  if (const int e = setup.prepare()) return {false, std::strerror(e)};
  pid_t pid = 0;
  if (const int e = posix_spawnp(&pid, args[0], setup.actions(), setup.attr(), args.data(), environ))
    return {false, argv.front() + ": " + std::strerror(e)};
  pids_.push_back(pid);
  return {true, {}};
}

std::size_t ChildProcesses::reapExited() {
  std::erase_if(pids_, [](int pid) {
    int status = 0;
    pid_t r = 0;
    // WNOHANG gives 0 for a child that still runs, so its pid stays in the list.
    do r = waitpid(pid, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    // Gone (r > 0) or not ours any more (ECHILD): stop tracking it.
    return r != 0;
  });
  return pids_.size();
}

}  // namespace rt
