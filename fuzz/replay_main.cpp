// Replays every file below the given folders through the named fuzz target's
// entry point, so that inputs once found by the fuzzer are run by ctest with
// the normal compiler and sanitizers: fuzz_replay <target> <folder>...
// The run is sealed into a sandbox (qorui/tests/SandboxFolders.h) before
// the target's first input; a target that makes an application object
// seals itself once more into a folder of its own, as it does under the
// fuzzer, and one that makes none still finds no folder of the user's.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "qorui/tests/SandboxFolders.h"
#include "replay_table.h"

int main(int argc, char** argv)
{
  const SReplayTarget* target = nullptr;
  for (size_t i = 0; argc > 1 && i < kReplayTargetCount; ++i) {
    if (std::strcmp(kReplayTargets[i].name, argv[1]) == 0)
      target = &kReplayTargets[i];
  }
  if (target == nullptr) {
    std::fprintf(stderr, "usage: fuzz_replay <target> <folder>...; targets:");
    for (size_t i = 0; i < kReplayTargetCount; ++i)
      std::fprintf(stderr, " %s", kReplayTargets[i].name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  const qor::test::CSealedSandbox sandbox("fuzz_replay");
  size_t replayed = 0;
  for (int i = 2; i < argc; ++i) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i], ec)) {
      if (entry.is_regular_file())
        files.push_back(entry.path());
    }
    if (ec) {
      std::fprintf(stderr, "replay: cannot list %s: %s\n", argv[i], ec.message().c_str());
      return 1;
    }
    for (const auto& path : files) {
      std::ifstream in(path, std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      target->entry(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  std::printf("replay: %zu input(s) ran without a finding\n", replayed);
  return replayed > 0 ? 0 : 1;
}
