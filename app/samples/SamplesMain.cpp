// Writes the sample recordings of a first run into a folder:
//   orbanel-samples FOLDER [--frames N] [--only FORMAT] [--recordings]
//
// One package "sample-<format>.obx" per format family the writers cover
// (see SampleRecordings.h), each holding its recording and side files; the
// path of each is printed on its own line. With --recordings the plain
// recordings stay in FOLDER/recordings/<format>/, as a camera would have
// written them; --only writes the one format ("seq", "seq-zff", "ats",
// "sfmov", "ptw") or the pair. Last comes "sample-pair.obx", an infrared and
// a visible recording of one scene in one package, as the player opens a
// pair (its recordings in FOLDER/recordings/pair/); --frames gives the
// number of its infrared frames too.

#include "app/samples/SampleRecordings.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/container/ObxWriter.h"
#include "core/file/RecordingPackage.h"
#include "core/io/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kUsage = "usage: orbanel-samples FOLDER [--frames N] [--only FORMAT|pair] [--recordings]\n";
constexpr const char* kPair = "pair";

int Fail(const std::string& message)
{
  std::fprintf(stderr, "orbanel-samples: %s\n", message.c_str());
  return 1;
}

} // namespace

int main(int argc, char** argv)
{
  std::string folder;
  qor::samples::SSceneSpec spec;
  qor::samples::SPairSpec pair;
  bool keepRecordings = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--frames" && i + 1 < argc) {
      const std::string value = argv[++i];
      uint32_t frames = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
      if (error != std::errc() || end != value.data() + value.size() || frames == 0 || frames > 100000)
        return Fail("--frames needs a count from 1 to 100000");
      spec.frames = frames;
      pair.frames = frames;
    } else if (argument == "--only" && i + 1 < argc && only.empty()) {
      only = argv[++i];
      const auto& formats = qor::samples::GetSampleFormats();
      if (only != kPair &&
          std::none_of(formats.begin(), formats.end(), [&](const auto& format) { return only == format.label; }))
        return Fail("no sample format " + only);
    } else if (argument == "--recordings") {
      keepRecordings = true;
    } else if (!argument.empty() && argument.front() != '-' && folder.empty()) {
      folder = argument;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (folder.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  qor::CFileSystem* disk = qor::CFileSystem::GetInstance();
  const std::wstring output = disk->GetFullPath(qor::ToWide(folder));
  const std::wstring recordings = qor::CombinePath(output, L"recordings", L'/');
  if (output.empty() || (!disk->IsDirectory(output) && !disk->CreateDirectory(output, true)))
    return Fail("cannot make the folder " + folder);
  for (const qor::samples::SSampleFormat& format : qor::samples::GetSampleFormats()) {
    if (!only.empty() && only != format.label)
      continue;
    const std::wstring label = qor::ToWide(format.label);
    const std::wstring place = qor::CombinePath(recordings, label, L'/');
    // What an earlier run left there goes first.
    disk->RemoveDirectory(place, true);
    if (!disk->CreateDirectory(place, true))
      return Fail("cannot make the folder " + qor::ToNarrow(place));
    std::string error;
    const std::wstring recording = qor::samples::WriteSampleRecording(format, spec, place, error);
    if (recording.empty())
      return Fail(std::string("the ") + format.writer + " sample was not written: " + error);
    qor::file::SRecordingPackage package;
    const std::wstring target = qor::CombinePath(output, L"sample-" + label + L".obx", L'/');
    if (!qor::file::PrepareRecordingPackage(recording, package) ||
        !qor::file::WriteRecordingPackage(package, target, {}))
      return Fail(std::string("the ") + format.writer + " sample was not packed into " + qor::ToNarrow(target));
    if (!keepRecordings)
      disk->RemoveDirectory(place, true);
    std::printf("%s\n", qor::ToNarrow(target).c_str());
  }
  if (only.empty() || only == kPair) {
    const std::wstring place = qor::CombinePath(recordings, qor::ToWide(kPair), L'/');
    disk->RemoveDirectory(place, true);
    if (!disk->CreateDirectory(place, true))
      return Fail("cannot make the folder " + qor::ToNarrow(place));
    std::string error;
    if (!qor::samples::WriteSamplePair(pair, place, error))
      return Fail("the pair sample was not written: " + error);
    // The header names the infrared entry and the visible one, the form in
    // which the player opens a pair from one file.
    const std::string header = std::string(qor::samples::kPairInfraredEntry) + '|' + qor::samples::kPairVisibleEntry;
    const std::wstring target = qor::CombinePath(output, L"sample-pair.obx", L'/');
    if (!qor::WriteObxContainer(target,
                                {qor::CombinePath(place, qor::ToWide(qor::samples::kPairInfraredEntry), L'/'),
                                 qor::CombinePath(place, qor::ToWide(qor::samples::kPairVisibleEntry), L'/')},
                                header, nullptr, 0, {}))
      return Fail("the pair sample was not packed into " + qor::ToNarrow(target));
    if (!keepRecordings)
      disk->RemoveDirectory(place, true);
    std::printf("%s\n", qor::ToNarrow(target).c_str());
  }
  if (!keepRecordings)
    disk->RemoveDirectory(recordings, false);
  return 0;
}
