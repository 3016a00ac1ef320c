#pragma once

// What the programs that photograph the application under an X server of
// their own share: child processes started and stopped with bounded waits,
// an Xvfb server on a display it picks itself, and the environment of a
// program run in a sandbox folder on that display (its home, user folders,
// settings, data, cache, runtime and temporary folders inside the sandbox,
// by the one rule of qorui/tests/SandboxFolders.h, the leak
// suppressions of system libraries and the library that keeps libraries
// loaded, after the AddressSanitizer runtime when the caller has one).

#include <QString>

#include <chrono>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <vector>

namespace xvfb {

using Clock = std::chrono::steady_clock;

// Calls `done` every 20 ms until it is true or the time is up.
bool WaitFor(Clock::duration limit, const std::function<bool()>& done);
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            posix_spawn_file_actions_t* actions = nullptr);
// Whether the child ended; its wait status then in `status`.
bool Reap(pid_t pid, int& status);
// Asks the child to end, then makes it.
void Stop(pid_t pid);
// Xvfb with one screen of the size ("1600x1000x24"); the display from its
// -displayfd pipe. -1 when it did not start in time.
pid_t StartServer(const std::vector<std::string>& environment, const std::string& screen, std::string& display);
// This process's environment without the variables a sandboxed program gets
// anew, and the sandbox's folders (made here).
std::vector<std::string> SandboxEnvironment(const QString& sandbox);
// The additions for a program on the display: the platform, relaxed string
// checks (the X keyboard library copies unterminated reply names within
// their lengths), the preloaded libraries and the leak suppressions.
void AddProgramEnvironment(std::vector<std::string>& environment, const std::string& display,
                           const std::string& keepLibraries, const std::string& suppressions);

// Xvfb for the sandbox, and in `environment` the sandbox's environment for
// a program on its display drawn by Qt Quick's software renderer; -1 when
// the server did not start.
pid_t StartDisplayForPrograms(const QString& sandbox, const std::string& screen, const std::string& keepLibraries,
                              const std::string& suppressions, std::vector<std::string>& environment);
// Runs the program to its end within the limit: "" when it ended with code
// 0, else what went wrong.
std::string RunToEnd(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                     Clock::duration limit);

} // namespace xvfb
