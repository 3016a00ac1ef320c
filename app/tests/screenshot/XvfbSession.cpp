/*
 * Starts child processes with posix_spawnp, polls them against deadlines on a steady clock, and
 * builds the environment they run in. StartDisplayForPrograms ties the parts together: it builds
 * the sandbox environment, starts Xvfb with it, and only then adds the variables that depend on
 * the display the server reported. The caller owns the returned server pid and passes the filled
 * environment on to RunToEnd for each program. Children are tracked by pid alone; there is no
 * shared state.
 */
#include "XvfbSession.h"

#include "qorui/tests/SandboxFolders.h"

#include <QByteArray>
#include <QFile>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace xvfb {

namespace {

constexpr auto kServerWait = std::chrono::seconds(30);

// The AddressSanitizer runtime this process runs with, or "".
std::string SanitizerRuntime()
{
  // Each line of the maps file ends with the mapped file's path, so the text from the first slash
  // on is the library to preload.
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly))
    return {};
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype slash = line.indexOf('/');
    if (slash >= 0 && line.contains("/libasan.so"))
      return line.mid(slash).toStdString();
  }
  return {};
}

} // namespace

bool WaitFor(Clock::duration limit, const std::function<bool()>& done)
{
  // The condition is tested before the deadline, so even a zero limit calls it once.
  const Clock::time_point end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() >= end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            posix_spawn_file_actions_t* actions)
{
  // The pointers borrow from the caller's strings, which must outlive the spawn call; both arrays
  // need the closing null.
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : environment)
    envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0)
    return -1;
  return pid;
}

bool Reap(pid_t pid, int& status)
{
  // With WNOHANG, waitpid returns 0 at once while the child still runs, which counts as not ended.
  return waitpid(pid, &status, WNOHANG) == pid;
}

void Stop(pid_t pid)
{
  int status = 0;
  // A pid of 0 or -1 must not reach kill, where it would address a whole group of processes.
  if (pid <= 0 || Reap(pid, status))
    return;
  kill(pid, SIGTERM);
  if (!WaitFor(std::chrono::seconds(10), [&] { return Reap(pid, status); })) {
    kill(pid, SIGKILL);
    // This wait may block because SIGKILL cannot be caught or ignored.
    waitpid(pid, &status, 0);
  }
}

pid_t StartServer(const std::vector<std::string>& environment, const std::string& screen, std::string& display)
{
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0)
    return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  const pid_t pid = Spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", screen,
                           "-nolisten", "tcp", "-noreset"},
                          environment, &actions);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its copy of the write end so that a server that dies early shows up as end of
  // file on the pipe.
  close(pipeEnds[1]);
  std::string number;
  const Clock::time_point end = Clock::now() + kServerWait;
  while (pid > 0 && Clock::now() < end) {
    pollfd ready = {pipeEnds[0], POLLIN, 0};
    // Slices of 100 ms let the loop look at the deadline again while the server is silent.
    if (poll(&ready, 1, 100) <= 0)
      continue;
    char c = 0;
    const ssize_t got = read(pipeEnds[0], &c, 1);
    // The server ends the number with a newline: the bytes '1', '2', '\n' become ":12".
    if (got <= 0 || c == '\n')
      break;
    number += c;
  }
  close(pipeEnds[0]);
  if (number.empty()) {
    Stop(pid);
    return -1;
  }
  display = ":" + number;
  return pid;
}

std::vector<std::string> SandboxEnvironment(const QString& sandbox)
{
  std::vector<std::string> environment;
  std::vector<std::string> replaced = {"DISPLAY",    "XAUTHORITY",   "QT_QPA_PLATFORM", "WAYLAND_DISPLAY",
                                       "LD_PRELOAD", "LSAN_OPTIONS", "ASAN_OPTIONS"};
  for (const qor::test::SSandboxFolder& folder : qor::test::kSandboxVariables)
    replaced.emplace_back(folder.variable);
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool dropped = false;
    // The "=" keeps a longer name that merely starts with DISPLAY from being dropped.
    for (const std::string& name : replaced)
      dropped = dropped || text.rfind(name + "=", 0) == 0;
    if (!dropped)
      environment.push_back(text);
  }
  // The sandbox's home, user folders, XDG and temporary folders.
  qor::test::MakeSandboxFolders(sandbox);
  for (const auto& [variable, path] : qor::test::SandboxVariables(sandbox))
    environment.push_back(variable.toStdString() + "=" + QFile::encodeName(path).toStdString());
  return environment;
}

void AddProgramEnvironment(std::vector<std::string>& environment, const std::string& display,
                           const std::string& keepLibraries, const std::string& suppressions)
{
  environment.push_back("DISPLAY=" + display);
  environment.push_back("QT_QPA_PLATFORM=xcb");
  // Read from this process, since SandboxEnvironment dropped the variable. The addition goes last
  // to override an earlier setting: "a=1" becomes "a=1:strict_string_checks=0".
  const char* sanitizerOptions = getenv("ASAN_OPTIONS");
  environment.push_back(std::string("ASAN_OPTIONS=") + (sanitizerOptions ? sanitizerOptions : "") +
                        ":strict_string_checks=0");
  const std::string runtime = SanitizerRuntime();
  // The AddressSanitizer runtime has to come first among the loaded libraries.
  environment.push_back("LD_PRELOAD=" + (runtime.empty() ? keepLibraries : runtime + " " + keepLibraries));
  if (!suppressions.empty())
    environment.push_back("LSAN_OPTIONS=suppressions=" + suppressions + ":print_suppressions=0");
}

pid_t StartDisplayForPrograms(const QString& sandbox, const std::string& screen, const std::string& keepLibraries,
                              const std::string& suppressions, std::vector<std::string>& environment)
{
  // The server itself runs without the preloaded libraries, which are added once it is up.
  environment = SandboxEnvironment(sandbox);
  std::string display;
  const pid_t server = StartServer(environment, screen, display);
  if (server <= 0)
    return -1;
  AddProgramEnvironment(environment, display, keepLibraries, suppressions);
  environment.push_back("QT_QUICK_BACKEND=software");
  return server;
}

std::string RunToEnd(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                     Clock::duration limit)
{
  const pid_t run = Spawn(arguments, environment);
  int status = 0;
  std::string failure;
  // The number reported is the raw wait status: exit code 1 reads as 256, death by signal 9 as 9
  // (137 with a core dump flag).
  if (run <= 0)
    failure = "did not start";
  else if (!WaitFor(limit, [&] { return Reap(run, status); }))
    failure = "did not finish in time";
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    failure = "ended with status " + std::to_string(status);
  if (run > 0)
    Stop(run);
  return failure;
}

} // namespace xvfb
