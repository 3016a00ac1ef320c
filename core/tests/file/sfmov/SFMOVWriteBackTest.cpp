// Storing metadata back into an open SFMOV recording: correction maps, the
// field of view, the user calibration and the display settings, each with
// the frames still reading as before, and their removal.

#include "core/calibration/CorrectionMap.h"
#include "core/file/sfmov/SFMOVImagerFile.h"
#include "core/io/FileSystem.h"
#include "core/markup/KeywordHeader.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/sfmov/SFMOVTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

constexpr uint32_t kW = 4;
constexpr uint32_t kH = 3;
constexpr uint32_t kFrames = 3;

IFileSystem& Disk()
{
  return *CFileSystem::GetInstance();
}

// A recording of kFrames frames on the disk: one file, or preset members
// "rec-PS0.sfmov" and "rec-PS1.sfmov"; returns the path to open.
std::wstring WriteRecording(const CScratchDirectory& directory, bool set, const Tags& extra = {})
{
  const int members = set ? 2 : 1;
  std::wstring first;
  for (int p = 0; p < members; ++p) {
    Tags tags = ImageTags(kW, kH);
    if (set)
      tags.emplace_back("SUBFRAME", std::to_string(p));
    tags.insert(tags.end(), extra.begin(), extra.end());
    const std::wstring path = set ? directory / (L"rec-PS" + std::to_wstring(p) + L".sfmov") : directory / L"rec.sfmov";
    EXPECT_TRUE(WriteBytesToFile(Disk(), path, DataFile(tags, UInt16Frames(kW * kH, kFrames, uint16_t(100 * p)))));
    if (p == 0)
      first = path;
  }
  return first;
}

std::optional<std::string> HeaderValue(const std::wstring& path, const std::string& keyword)
{
  CKeywordHeader header;
  if (!header.Load(&Disk(), path))
    return std::string("<no header>");
  return header.FindValue(keyword);
}

// Every frame with its preset, in order.
std::vector<std::pair<int, std::vector<uint16_t>>> Frames(CSFMOVImagerFile& file)
{
  std::vector<std::pair<int, std::vector<uint16_t>>> frames;
  for (uint32_t k = 0; k < file.GetFrameCount(); ++k) {
    reduce::CReduceObjectSet set;
    uint8_t preset = 0;
    bool ok = false;
    std::vector<uint16_t> values = ReadUInt16Frame(file, k, preset, set, &ok);
    EXPECT_TRUE(ok) << k;
    frames.emplace_back(preset, std::move(values));
  }
  return frames;
}

std::shared_ptr<reduce::CCorrectionReduceObject> Correction(int preset, uint8_t flags)
{
  auto correction = std::make_shared<reduce::CCorrectionReduceObject>();
  correction->AllocateMaps(kW, kH, preset, reduce::CCorrectionReduceObject::AllMapFlags);
  correction->preset = static_cast<int8_t>(preset);
  correction->mapFlags = flags;
  correction->gainMap[5] = 1.5f;
  correction->offsetMap[2] = -7;
  correction->badPixelMap[1] = 1;
  return correction;
}

TEST(SfmovWriteBack, CorrectionMapsAreNamedOnceAndWritten)
{
  CScratchDirectory directory;
  const std::wstring path = WriteRecording(directory, true);
  const std::wstring member = directory / L"rec-PS1.sfmov";
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&Disk(), path, OpenWithSiblings));
  const auto frames = Frames(file);
  ASSERT_EQ(frames.size(), file.GetFrameCount());
  ASSERT_GE(frames.size(), kFrames);

  // Refused: no preset, a preset outside 0 to 7, no map named.
  EXPECT_FALSE(file.SaveReduceObject(Correction(-1, reduce::CCorrectionReduceObject::GainFlag)));
  EXPECT_FALSE(file.SaveReduceObject(Correction(8, reduce::CCorrectionReduceObject::GainFlag)));
  EXPECT_FALSE(file.SaveReduceObject(Correction(1, 0)));
  EXPECT_FALSE(Disk().IsFile(directory / L"rec-PS1.scg"));

  ASSERT_TRUE(file.SaveReduceObject(Correction(1, reduce::CCorrectionReduceObject::GainFlag)));
  EXPECT_EQ(HeaderValue(member, "CGFile"), "rec-PS1.scg");
  EXPECT_EQ(HeaderValue(member, "COFile"), std::nullopt);
  ASSERT_TRUE(Disk().IsFile(directory / L"rec-PS1.scg"));
  EXPECT_EQ(Frames(file), frames);

  // A second save writes the map again and leaves the header alone.
  const Bytes header = ReadFileBytes(Disk(), member);
  auto again = Correction(1, reduce::CCorrectionReduceObject::GainFlag);
  again->gainMap[5] = 2.5f;
  ASSERT_TRUE(file.SaveReduceObject(again));
  EXPECT_EQ(ReadFileBytes(Disk(), member), header);
  auto loaded = std::make_shared<reduce::CCorrectionReduceObject>();
  ASSERT_TRUE(loaded->LoadFromFiles(Disk(), directory / L"rec-PS1.scg"));
  EXPECT_FLOAT_EQ(loaded->gainMap[5], 2.5f);

  // All three maps; then their names are removed, the files stay.
  ASSERT_TRUE(file.SaveReduceObject(Correction(1, reduce::CCorrectionReduceObject::AllMapFlags)));
  EXPECT_EQ(HeaderValue(member, "BPFile"), "rec-PS1.sbp");
  EXPECT_TRUE(Disk().IsFile(directory / L"rec-PS1.sco"));
  ASSERT_TRUE(file.RemoveReduceObject(0, reduce::CCorrectionReduceObject::ClassTypeId, 1));
  for (const char* keyword : {"CGFile", "COFile", "BPFile"})
    EXPECT_EQ(HeaderValue(member, keyword), std::nullopt) << keyword;
  EXPECT_TRUE(Disk().IsFile(directory / L"rec-PS1.sbp"));
  EXPECT_EQ(Frames(file), frames);

  // Nothing to remove: true, the header untouched.
  const Bytes bare = ReadFileBytes(Disk(), path);
  EXPECT_TRUE(file.RemoveReduceObject(0, reduce::CCorrectionReduceObject::ClassTypeId, 0));
  EXPECT_EQ(ReadFileBytes(Disk(), path), bare);
  EXPECT_FALSE(file.RemoveReduceObject(0, reduce::CCorrectionReduceObject::ClassTypeId, -1));
}

TEST(SfmovWriteBack, FieldOfViewIntoHeadersAndKeywords)
{
  CScratchDirectory directory;
  ASSERT_TRUE(WriteBytesToFile(Disk(), directory / L"rec.inc", ToBytes(KeywordHeaderText({{"IHFOV", "1.0"}}))));
  const std::wstring path = WriteRecording(directory, false, {{"Include", "rec.inc"}});
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&Disk(), path, 0));
  const auto frames = Frames(file);
  ASSERT_EQ(frames.size(), file.GetFrameCount());
  ASSERT_GE(frames.size(), kFrames);
  auto fov = std::make_shared<reduce::CFOVReduceObject>();
  fov->valid = true;
  fov->ihfov = 24.123456;
  fov->ivfov = 18.0;
  ASSERT_TRUE(file.SaveReduceObject(fov));
  EXPECT_EQ(HeaderValue(directory / L"rec.inc", "IHFOV"), "24.1235");
  EXPECT_EQ(HeaderValue(directory / L"rec.inc", "IVFOV"), "18.0000");
  EXPECT_EQ(file.GetKeywordValue("IHFOV", -1), "24.1235");
  EXPECT_EQ(Frames(file), frames);

  // Cleared: erased everywhere.
  fov->valid = false;
  ASSERT_TRUE(file.SaveReduceObject(fov));
  EXPECT_EQ(HeaderValue(directory / L"rec.inc", "IHFOV"), std::nullopt);
  EXPECT_EQ(file.GetKeywordValue("IVFOV", -1), "");
  // There is no stored field of view to remove.
  EXPECT_FALSE(file.RemoveReduceObject(0, reduce::CFOVReduceObject::ClassTypeId, -1));

  // Without an include header the data file's own header takes them.
  CScratchDirectory other;
  const std::wstring plain = WriteRecording(other, false);
  CSFMOVImagerFile second;
  ASSERT_TRUE(second.Open(&Disk(), plain, 0));
  const auto secondFrames = Frames(second);
  fov->valid = true;
  ASSERT_TRUE(second.SaveReduceObject(fov));
  EXPECT_EQ(HeaderValue(plain, "IHFOV"), "24.1235");
  EXPECT_EQ(Frames(second), secondFrames);
}

TEST(SfmovWriteBack, UserCalibrationOfASet)
{
  CScratchDirectory directory;
  const std::wstring path = WriteRecording(directory, true);
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&Disk(), path, OpenWithSiblings));
  const auto frames = Frames(file);
  ASSERT_EQ(frames.size(), file.GetFrameCount());
  ASSERT_GE(frames.size(), kFrames);
  auto calibration = std::make_shared<reduce::CVemkReduceObject>();
  calibration->calibration.AddPage();
  ASSERT_TRUE(file.SaveReduceObject(calibration));
  EXPECT_TRUE(Disk().IsFile(directory / L"rec.cal"));
  for (const wchar_t* member : {L"rec-PS0.sfmov", L"rec-PS1.sfmov"})
    EXPECT_EQ(HeaderValue(directory / member, "Include"), "rec.inc");
  EXPECT_EQ(HeaderValue(directory / L"rec.inc", "CAFile"), "rec.cal");
  EXPECT_EQ(Frames(file), frames);

  ASSERT_TRUE(file.RemoveReduceObject(0, reduce::CVemkReduceObject::ClassTypeId, -1));
  EXPECT_EQ(HeaderValue(directory / L"rec.inc", "CAFile"), std::nullopt);
  EXPECT_TRUE(Disk().IsFile(directory / L"rec.cal"));
  EXPECT_EQ(Frames(file), frames);
}

TEST(SfmovWriteBack, DisplaySettingsFile)
{
  CScratchDirectory directory;
  const std::wstring path = WriteRecording(directory, false);
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&Disk(), path, 0));
  auto workspace = std::make_shared<reduce::CWorkspaceReduceObject>();
  workspace->text = "<settings/>";
  ASSERT_TRUE(file.SaveReduceObject(workspace));
  EXPECT_EQ(ReadFileBytes(Disk(), directory / L"rec.obxset"), ToBytes("<settings/>"));
  EXPECT_TRUE(file.RemoveReduceObject(0, reduce::CWorkspaceReduceObject::ClassTypeId, -1));
  EXPECT_FALSE(Disk().IsFile(directory / L"rec.obxset"));
  // Nothing left to delete: still true.
  EXPECT_TRUE(file.RemoveReduceObject(0, reduce::CWorkspaceReduceObject::ClassTypeId, -1));
  // Other kinds are not stored.
  EXPECT_FALSE(file.SaveReduceObject(std::make_shared<reduce::CFrameInfoReduceObject>()));
  EXPECT_FALSE(file.SaveReduceObject(nullptr));
}

// The disk, refusing read-only opens of one path once armed, after the
// given number of them.
class CRefusingFileSystem : public CFileSystem
{
public:
  std::wstring refused;
  int allowed = 0;

  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    if (path == refused && (openFlags & AccessWrite) == 0 && allowed-- <= 0)
      return nullptr;
    return CFileSystem::OpenFile(path, openFlags);
  }
};

TEST(SfmovWriteBack, DataFileThatDoesNotOpenAgainFailsTheSave)
{
  CScratchDirectory directory;
  ASSERT_TRUE(WriteBytesToFile(Disk(), directory / L"rec.inc", ToBytes(KeywordHeaderText({}))));
  const std::wstring path = WriteRecording(directory, false, {{"Include", "rec.inc"}});
  CRefusingFileSystem fs;
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, path, 0));
  // The include path is taken from now on: the calibration rewrites the data
  // file's header only when the include header is gone.
  ASSERT_TRUE(Disk().DeleteFile(directory / L"rec.inc"));
  // The header loads; the data file does not open again after its rewrite.
  fs.refused = path;
  fs.allowed = 1;
  auto calibration = std::make_shared<reduce::CVemkReduceObject>();
  calibration->calibration.AddPage();
  EXPECT_FALSE(file.SaveReduceObject(calibration));
  // No frame reads from a file that is not there; nothing crashes.
  reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  bool ok = true;
  ReadUInt16Frame(file, 0, preset, set, &ok);
  EXPECT_FALSE(ok);
  // Once the file opens again, the next rewrite of its header (naming a new
  // gain map) brings it back.
  fs.refused.clear();
  EXPECT_TRUE(file.SaveReduceObject(Correction(0, reduce::CCorrectionReduceObject::GainFlag)));
  ReadUInt16Frame(file, 0, preset, set, &ok);
  EXPECT_TRUE(ok);
}

} // namespace
