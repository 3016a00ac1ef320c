// Packs camera recordings into the player's container, the form its window
// opens:
//   orbanel-package RECORDING... [-o OUT.obx]
//
// Every recording is opened through the reader registry before anything is
// written; when one cannot be read, the readers' reason is printed and no
// package is made. Each recording then goes with its side files into a
// package of its own, beside it ("run.seq" -> "run.obx") or where -o names
// it (one recording only). A package is written through a temporary file in
// its folder and takes its name only when complete, so an interrupted or
// failed run leaves no half-written package and an older one as it was.
// The path of each package made is printed on its own line.

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/file/RecordingPackage.h"
#include "core/io/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using qor::file::SRecordingPackage;

constexpr const char* kProgram = "orbanel-package";
constexpr const char* kUsage = "usage: orbanel-package RECORDING... [-o OUT.obx]\n"
                               "Packs each recording with its side files into a package the player opens.\n";
// Progress is shown for packages from this size on.
constexpr uint64_t kProgressFrom = uint64_t(64) << 20;

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int)
{
  g_interrupted.store(true);
}

void CatchInterrupts()
{
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

// The lines the readers wrote to the log since `before`, without their time
// stamps, joined by "; ".
std::string ReaderReason(const std::string& before)
{
  const std::string now = qor::CLog::GetInstance().GetMemoryText();
  const std::string added = now.size() > before.size() && now.compare(0, before.size(), before) == 0
                                ? now.substr(before.size())
                                : std::string();
  std::string reason;
  std::size_t start = 0;
  while (start < added.size()) {
    std::size_t end = added.find('\n', start);
    if (end == std::string::npos)
      end = added.size();
    std::string line = added.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    const std::size_t stamp = line.find("]: ");
    if (!line.empty() && line.front() == '[' && stamp != std::string::npos)
      line.erase(0, stamp + 3);
    if (line.empty())
      continue;
    if (!reason.empty())
      reason += "; ";
    reason += line;
  }
  return reason;
}

struct SProgress
{
  std::string name;
  bool terminal = false;
  int shown = -1;
};

bool ReportProgress(void* context, uint64_t done, uint64_t total)
{
  auto& progress = *static_cast<SProgress*>(context);
  if (total >= kProgressFrom) {
    const int percent = int(done * 100 / total);
    // On a terminal one line is rewritten; elsewhere a line per tenth.
    const int step = progress.terminal ? percent : percent / 10 * 10;
    if (step != progress.shown) {
      progress.shown = step;
      std::fprintf(stderr, progress.terminal ? "\rPacking %s: %3d%%" : "Packing %s: %d%%\n", progress.name.c_str(),
                   step);
      if (progress.terminal && done == total)
        std::fputc('\n', stderr);
      std::fflush(stderr);
    }
  }
  return g_interrupted.load();
}

int Usage(const char* problem)
{
  if (problem)
    std::fprintf(stderr, "%s: %s\n", kProgram, problem);
  std::fputs(kUsage, problem ? stderr : stdout);
  return problem ? 2 : 0;
}

} // namespace

int main(int argc, char** argv)
{
  std::vector<std::string> recordings;
  std::string output;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!optionsEnded && (argument == "-h" || argument == "--help"))
      return Usage(nullptr);
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "-o") {
      if (i + 1 >= argc)
        return Usage("-o needs the path of the package");
      if (!output.empty())
        return Usage("-o is given twice");
      output = argv[++i];
      if (output.empty())
        return Usage("-o needs the path of the package");
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      return Usage(("unknown option " + argument).c_str());
    } else {
      recordings.push_back(argument);
    }
  }
  if (recordings.empty())
    return Usage("no recording given");
  if (!output.empty() && recordings.size() > 1)
    return Usage("-o names one package: give one recording with it");

  // Every recording is read before anything is written.
  std::vector<SRecordingPackage> packages(recordings.size());
  int refused = 0;
  for (std::size_t i = 0; i < recordings.size(); ++i) {
    const std::string before = qor::CLog::GetInstance().GetMemoryText();
    if (qor::file::PrepareRecordingPackage(qor::ToWide(recordings[i]), packages[i]))
      continue;
    std::string reason = ReaderReason(before);
    if (reason.empty())
      reason = access(recordings[i].c_str(), R_OK) != 0 ? std::strerror(errno)
                                                        : "no reader of the player recognises it as a recording";
    std::fprintf(stderr, "%s: %s cannot be read: %s\n", kProgram, recordings[i].c_str(), reason.c_str());
    ++refused;
  }
  if (refused > 0) {
    std::fprintf(stderr, "%s: nothing was packed\n", kProgram);
    return 1;
  }

  CatchInterrupts();
  for (std::size_t i = 0; i < recordings.size(); ++i) {
    const std::wstring target =
        output.empty() ? qor::file::GetDefaultPackagePath(packages[i].files.front()) : qor::ToWide(output);
    // What the writer would refuse, said in the user's terms.
    const std::string targetText = qor::ToNarrow(target);
    std::string folder = qor::ToNarrow(qor::GetDirectoryName(target));
    if (folder.empty())
      folder = targetText.empty() || targetText.front() != '/' ? "." : "/";
    const bool ontoRecording = std::any_of(packages[i].files.begin(), packages[i].files.end(), [&](const auto& file) {
      return qor::CFileSystem::IsSameFile(file, target);
    });
    if (ontoRecording || access(folder.c_str(), W_OK) != 0) {
      std::fprintf(stderr, "%s: %s was not packed: %s\n", kProgram, recordings[i].c_str(),
                   ontoRecording ? "the package would replace one of the recording's files"
                                 : (folder + ": " + std::strerror(errno)).c_str());
      return 1;
    }
    SProgress progress{qor::ToNarrow(qor::GetFileName(packages[i].files.front())), isatty(STDERR_FILENO) != 0};
    qor::SProgressDelegate delegate;
    delegate.call = &ReportProgress;
    delegate.context = &progress;
    if (!qor::file::WriteRecordingPackage(packages[i], target, delegate)) {
      if (progress.terminal && progress.shown >= 0)
        std::fputc('\n', stderr);
      std::fprintf(stderr, "%s: %s was not packed: %s\n", kProgram, recordings[i].c_str(),
                   g_interrupted.load() ? "interrupted" : ("cannot write " + qor::ToNarrow(target)).c_str());
      return g_interrupted.load() ? 130 : 1;
    }
    std::printf("%s\n", qor::ToNarrow(target).c_str());
    std::fflush(stdout);
  }
  return 0;
}
