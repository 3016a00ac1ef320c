// Packing a recording into the program's container: the reader registry
// decides what is a recording, the recording's side files go with it, and
// the package is written whole or not at all.

#include "core/file/RecordingPackage.h"

#include "core/base/PathUtils.h"
#include "core/container/ObxFileSystem.h"
#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/ImagerFileFactory.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/tests/convert/FactoryConverterTestSupport.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qor;
using test::CScratchDirectory;

// A frame is 24 x 16 = 384 counts, or 768 bytes as 16-bit pixels.
constexpr uint16_t kWidth = 24;
constexpr uint16_t kHeight = 16;

// A keyword-header recording of three frames, which keeps its calibration and
// its frame times in side files beside it; the recording's path.
std::wstring WriteRecordingWithSideFile(const std::wstring& folder)
{
  reduce::CReduceObjectSet set;
  auto source = reduce::GetSourceInfo(set, true);
  source->pixelFormat = GetPixelFormatForElementType(EElementType::UInt16);
  source->width = source->frameWidth = kWidth;
  source->height = source->frameHeight = kHeight;
  // Preset 0 is left as the one enabled preset, so the description agrees with frames that are all
  // written for preset 0.
  for (auto& range : source->presets)
    range.enabled = false;
  source->presets[0].enabled = true;
  set.Add(test::MakeFamilyCalibration(test::EFamily::Tamberlow, 0));
  auto writer = file::CImagerFileFactory::GetInstance().CreateWriter(CFileSystem::GetInstance(), folder + L"/run", set,
                                                                     0, "SFMOV");
  // A fatal ASSERT needs a function that returns void, so the check here is an EXPECT followed by
  // an early return. The caller then gets an empty path.
  EXPECT_NE(writer, nullptr);
  if (!writer)
    return {};
  std::vector<uint16_t> counts(std::size_t(kWidth) * kHeight);
  for (uint32_t k = 0; k < 3; ++k) {
    // Frames 0, 1 and 2 are filled with 2000, 2001 and 2002.
    std::fill(counts.begin(), counts.end(), uint16_t(2000 + k));
    // Each frame gets a fresh set that carries its own time, and k makes the three times differ.
    reduce::CReduceObjectSet frame;
    frame.GetFrameInfoForStream(0, 0, true)->time =
        CDateTime(SDate(2025, 1, 2), STimeOfDay(3, 4, 5, k, 0), CDateTime::Utc);
    // A row is 2 x 24 = 48 bytes and the whole image 2 x 384 = 768 bytes.
    const TypedImageView view{EElementType::UInt16, counts.data(), kWidth, kHeight, 1, 2u * kWidth, 2u * counts.size()};
    EXPECT_TRUE(writer->GetStream(0)->WriteFrame(view, 0, frame));
  }
  EXPECT_TRUE(writer->Finish());
  writer->Close();
  // The writer was given the path without an extension, so this result counts on the writer having
  // added ".sfmov".
  return folder + L"/run.sfmov";
}

std::vector<std::wstring> FilesIn(const std::wstring& folder)
{
  std::vector<std::wstring> names;
  for (const auto& entry : CFileSystem::GetInstance()->Enumerate(folder, L"*").entries)
    names.push_back(entry.name);
  // Sorting makes two listings of the same folder compare equal whatever order the enumeration
  // returns.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RecordingPackage, HoldsTheRecordingWithItsSideFilesAndOpensFromTheContainer)
{
  CScratchDirectory scratch;
  const std::wstring recording = WriteRecordingWithSideFile(scratch.Path());
  file::SRecordingPackage package;
  ASSERT_TRUE(file::PrepareRecordingPackage(recording, package));
  EXPECT_EQ(package.formatName, "SFMOV");
  EXPECT_EQ(package.frameCount, 3u);
  // The recording first, then the calibration and the frame times it names.
  ASSERT_EQ(package.files.size(), 3u);
  EXPECT_EQ(GetFileName(package.files[0]), L"run.sfmov");
  // Only the recording has a fixed place in the list. The two side files are sorted before the
  // comparison, so either order passes.
  std::vector<std::wstring> sideFiles = {GetFileName(package.files[1]), GetFileName(package.files[2])};
  std::sort(sideFiles.begin(), sideFiles.end());
  EXPECT_EQ(sideFiles, (std::vector<std::wstring>{L"run.inc", L"run.pod"}));
  EXPECT_EQ(package.entryName, "run.sfmov");
  EXPECT_EQ(file::GetDefaultPackagePath(recording), scratch / L"run.obx");

  const std::wstring output = scratch / L"run.obx";
  ASSERT_TRUE(file::WriteRecordingPackage(package, output, {}));
  COBXFileSystem container;
  ASSERT_TRUE(container.Open(CFileSystem::GetInstance(), output));
  // The header text equals the package's entry name, which tells a reader which of the entries is
  // the recording.
  EXPECT_EQ(container.GetHeaderText(), "run.sfmov");
  EXPECT_TRUE(container.IsFile(L"run.inc"));
  EXPECT_TRUE(container.IsFile(L"run.pod"));
  // The recording opens from inside, its calibration found beside it there.
  auto inside = file::CImagerFileFactory::GetInstance().Open(&container, L"run.sfmov", file::OpenWithSiblings);
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->GetStream(0)->GetFrameCount(), 3u);
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(inside->FillReduceObjects(objects));
  // The last argument asks for an existing object without creating one, so a non-null result shows
  // that the calibration was really loaded.
  EXPECT_NE(objects.GetTyped<reduce::CTamberlowFactoryCalReduceObject>(0, 0, false), nullptr);
}

TEST(RecordingPackage, WhatNoReaderOpensIsNoRecording)
{
  CScratchDirectory scratch;
  // Five bytes of text under a recording's extension: the name alone must not be enough to be
  // accepted.
  ASSERT_TRUE(test::WriteBytesToFile(*CFileSystem::GetInstance(), scratch / L"notes.seq", {'h', 'e', 'l', 'l', 'o'}));
  CFileSystem::GetInstance()->CreateDirectory(scratch / L"folder.seq", false);
  // The three paths cover unreadable content, a file that does not exist, and a folder named like
  // a recording.
  for (const std::wstring& path : {scratch / L"notes.seq", scratch / L"missing.seq", scratch / L"folder.seq"}) {
    file::SRecordingPackage package;
    EXPECT_FALSE(file::PrepareRecordingPackage(path, package)) << ToNarrow(path);
    EXPECT_TRUE(package.files.empty());
  }
  // Nothing to write for it.
  EXPECT_FALSE(file::WriteRecordingPackage({}, scratch / L"notes.obx", {}));
  // A refused package must not leave even an empty output file behind.
  EXPECT_FALSE(CFileSystem::GetInstance()->FileExists(scratch / L"notes.obx"));
}

TEST(RecordingPackage, ACancelledPackageLeavesTheEarlierOneAndNoTemporaryFile)
{
  CScratchDirectory scratch;
  const std::wstring recording = WriteRecordingWithSideFile(scratch.Path());
  file::SRecordingPackage package;
  ASSERT_TRUE(file::PrepareRecordingPackage(recording, package));
  const std::wstring output = scratch / L"run.obx";
  const test::Bytes earlier = {'o', 'l', 'd'};
  ASSERT_TRUE(test::WriteBytesToFile(*CFileSystem::GetInstance(), output, earlier));
  // Listed after the old package is in place, so the listing includes run.obx and any extra name
  // found later is a leftover.
  const std::vector<std::wstring> before = FilesIn(scratch.Path());

  int calls = 0;
  SProgressDelegate cancel;
  cancel.context = &calls;
  // The first call raises the count to 1 and returns true, which requests the cancel. The lambda
  // captures nothing and reaches the counter through the context pointer.
  cancel.call = [](void* context, uint64_t, uint64_t) { return ++*static_cast<int*>(context) > 0; };
  EXPECT_FALSE(file::WriteRecordingPackage(package, output, cancel));
  // Shows that the failure came after progress was reported, and not from an earlier error that
  // would also return false.
  EXPECT_GT(calls, 0);
  EXPECT_EQ(test::ReadFileBytes(*CFileSystem::GetInstance(), output), earlier);
  EXPECT_EQ(FilesIn(scratch.Path()), before);
}

} // namespace
