// Runs a program without a shell and collects what it wrote.
#pragma once

#include "support/temp_dir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace rt::testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when the program did not exit normally (a crash)
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}


// `input` is fed as standard input; `dropEnv` names variables to leave out.
inline ProcessResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                                const std::string& input = "", const std::vector<std::string>& dropEnv = {}) {
  // The streams go through files, not pipes, so a program that writes a lot cannot block on a full
  // pipe while this one waits for it.
  const testsupport::TempDir tmp("shapewalk-run");
  const std::filesystem::path& dir = tmp.path();
  const auto in = dir / "in", out = dir / "out", err = dir / "err";
  // The unnamed stream closes at the end of the statement, so the input is written out before the
  // program opens it.
  std::ofstream(in) << input;

  std::vector<std::string> argStore{program.string()};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into argStore, which must not change from here until the spawn. The list has
  // to end with a null pointer.
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    bool drop = false;
    // The "=" makes the whole name count: "PATH" drops "PATH=/bin" but keeps "PATHS=1".
    for (const auto& name : dropEnv) drop = drop || var.starts_with(name + "=");
    if (!drop) envStore.push_back(var);
  }
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ProcessResult result;
  // If the spawn fails, exitCode stays at -1, the same as after a crash.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = readFile(out);
  result.err = readFile(err);
  return result;
}

}  // namespace rt::testing
