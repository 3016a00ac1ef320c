// The folder-of-frames reader over directories made on disk with the FITS
// writer: natural order, frames read from their files, files that do not fit,
// reopening, and the workspace side files.

#include "core/file/folder/FolderImagerFile.h"

#include "core/base/PathUtils.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/fits/FITSFile.h"
#include "core/io/FileSystem.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::reduce;
using namespace qor::test;

namespace {

// Checks the order that decides which file becomes which frame. Zero means equal in rank and not
// identical text, as with a01 and a1.
TEST(CompareNaturalTest, DigitRunsByValueAndCaseFolded)
{
  struct SCase
  {
    const wchar_t* a;
    const wchar_t* b;
    int expected; // sign
  };
  // Digit runs count as numbers and leading zeros do not: frame2 comes before frame10 because 2 <
  // 10, and a007b equals A7B because both runs are 7 and case is folded. Where one text is the
  // start of the other, the shorter one comes first.
  const std::vector<SCase> cases = {
      {L"frame2", L"frame10", -1},
      {L"frame10", L"frame2", 1},
      {L"img1.fts", L"img10.fts", -1},
      {L"img2.fts", L"img10.fts", -1},
      {L"A1", L"a1", 0},
      {L"a01", L"a1", 0},
      {L"a007b", L"A7B", 0},
      {L"x9y", L"x09z", -1},
      {L"abc", L"abd", -1},
      {L"ab", L"abc", -1},
      {L"", L"a", -1},
      {L"", L"", 0},
      {L"2", L"a", -1}, // digits before letters
      {L"Z", L"a", 1},  // case folded: z after a
      {L"_", L"a", -1},
      // Runs far beyond any machine integer are still ordered by value.
      {L"f123456789012345678901234567890", L"f123456789012345678901234567891", -1},
      {L"f99999999999999999999999999", L"f100000000000000000000000000", -1},
      {L"f0000000000000000000000000000000001", L"f2", -1},
      {L"/dir/p10/x", L"/dir/p9/y", 1},
      // A shared beginning that ends inside a digit run.
      {L"/d/run12/f9", L"/d/run12/f10", -1},
      {L"x100", L"x1000", -1},
      {L"x19", L"x100", -1},
      {L"p0010a", L"p010b", -1},
      {L"AbC10", L"AbC9", 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(ToNarrow(c.a)) + " vs " + ToNarrow(c.b));
    const int result = CompareNatural(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since only its sign is meaningful: a result of 5 gives 1 -
    // 0 = 1.
    EXPECT_EQ((result > 0) - (result < 0), c.expected);
    // Swapping the arguments must flip the sign; sorting with a comparison that breaks this rule
    // would give no dependable order.
    const int reverse = CompareNatural(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.expected);
  }
}

// A directory of single-frame FITS files made by the project's writer.
class FolderImagerFileTest : public ::testing::Test
{
protected:
  static constexpr uint32_t kWidth = 4;
  static constexpr uint32_t kHeight = 3;

  // A fatal failure in SetUp keeps googletest from running the test body, so no test writes files
  // without a scratch directory.
  void SetUp() override { ASSERT_FALSE(directory.Path().empty()); }

  // One frame whose every value is `value`.
  void WriteFrameFile(const std::wstring& name, uint16_t value, uint32_t width = kWidth, uint32_t frames = 1)
  {
    // A different width makes a file that does not match its neighbours, and frames = 0 leaves a
    // file with only a header. The assertions leave this helper only, not the test that calls it.
    CFITSFile writer;
    ASSERT_TRUE(writer.Create(&fs, directory / name, width, kHeight, EElementType::UInt16));
    std::vector<uint16_t> values(width * kHeight, value);
    for (uint32_t f = 0; f < frames; ++f)
      ASSERT_TRUE(writer.WriteFrame(View(values, width)));
    // Closing here completes the file before a reader opens it, and a failure to do so is reported
    // at its source.
    ASSERT_TRUE(writer.Close());
  }

  // Borrows the vector's storage, which must hold width * kHeight values and outlive the view.
  // With the default width a row is 4 * 2 = 8 bytes and the image 24.
  static TypedImageView View(std::vector<uint16_t>& values, uint32_t width = kWidth)
  {
    TypedImageView view;
    view.type = EElementType::UInt16;
    view.data = values.data();
    view.width = width;
    view.height = kHeight;
    view.stride = width * 2;
    view.byteSize = view.stride * kHeight;
    return view;
  }

  // Makes three frames whose values tell them apart, plus two entries that must not count. Sorted
  // as plain text the names would run img1, img10, img2; in natural order they run img1, img2,
  // img10, so the values by frame are 100, 200, 1000.
  void MakeStandardFolder()
  {
    WriteFrameFile(L"img1.fts", 100);
    WriteFrameFile(L"img10.fts", 1000);
    WriteFrameFile(L"img2.fts", 200);
    ASSERT_TRUE(WriteBytesToFile(fs, directory / L"notes.txt", {'h', 'i'}));
    ASSERT_TRUE(fs.CreateDirectory(directory / L"sub", false));
    // A FITS file one level down: if the reader went into subdirectories, img0.fts would turn up
    // as an extra name in the list.
    CFITSFile inside;
    ASSERT_TRUE(inside.Create(&fs, directory / L"sub/img0.fts", kWidth, kHeight, EElementType::UInt16));
    ASSERT_TRUE(inside.Close());
  }

  // Drops the directory part but keeps the order of GetFiles, which is the order of the frames.
  std::vector<std::wstring> Names(const CFolderImagerFile& folder)
  {
    std::vector<std::wstring> names;
    for (const std::wstring& path : folder.GetFiles())
      names.push_back(qor::GetFileName(path));
    return names;
  }

  // The file system is one shared instance, whereas the scratch directory belongs to the fixture,
  // which googletest builds anew for each test.
  CFileSystem& fs = *CFileSystem::GetInstance();
  CScratchDirectory directory;
};

TEST_F(FolderImagerFileTest, OpensTheFilesAReaderAcceptsInNaturalOrder)
{
  MakeStandardFolder();
  // The path given is the directory itself; probing has to settle on the folder reader, which the
  // type name then confirms.
  std::shared_ptr<IImagerFile> opened = CImagerFileFactory::GetInstance().Open(&fs, directory.Path(), 0);
  ASSERT_NE(opened, nullptr);
  EXPECT_STREQ(opened->GetTypeName(), "Folder");
  auto* folder = dynamic_cast<CFolderImagerFile*>(opened.get());
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->GetFileName(), directory.Path());
  EXPECT_EQ(Names(*folder), (std::vector<std::wstring>{L"img1.fts", L"img2.fts", L"img10.fts"}));
  EXPECT_EQ(folder->GetFrameCount(), 3u);
  EXPECT_EQ(folder->GetPixelType(), EElementType::UInt16);
  EXPECT_EQ(folder->GetWidth(), kWidth);
  EXPECT_EQ(folder->GetHeight(), kHeight);
  EXPECT_EQ(folder->GetUnit(), UnitCounts);
  // As with the single-file readers, the stream index is ignored.
  EXPECT_EQ(folder->GetStream(7), folder->GetStream(0));

  // Reopening lists the directory afresh: no frame twice.
  ASSERT_TRUE(folder->Open(&fs, directory.Path(), 0));
  EXPECT_EQ(folder->GetFrameCount(), 3u);
  EXPECT_EQ(folder->GetFiles().size(), 3u);
}

TEST_F(FolderImagerFileTest, ReadsEachFrameFromItsFile)
{
  MakeStandardFolder();
  CFolderImagerFile folder;
  ASSERT_TRUE(folder.Open(&fs, directory.Path(), 0));
  // Set before reading, the number is passed on to the file opened for each frame and is the key
  // of the frame info in the set.
  folder.SetStreamNumber(2);
  CReduceObjectSet set;
  const std::vector<uint16_t> expected = {100, 200, 1000};
  // Out of sequence, starting with the last frame and then going back, so a reader that just moved
  // on to the next file would fail.
  for (const uint32_t frame : {2u, 0u, 1u}) {
    SCOPED_TRACE(frame);
    std::vector<uint16_t> values(kWidth * kHeight, 0);
    uint8_t preset = 9;
    ASSERT_TRUE(folder.ReadFrame(View(values), frame, preset, set));
    EXPECT_EQ(preset, 0);
    EXPECT_EQ(values, std::vector<uint16_t>(kWidth * kHeight, expected[frame]));
    // The current file is the one that holds the frame just read; its name must match the list
    // entry of the same index.
    EXPECT_EQ(folder.GetCurrentFile()->GetFileName(), folder.GetFiles()[frame]);
    EXPECT_EQ(folder.GetCurrentFile()->GetStreamNumber(), 2);
    const auto frameInfo = set.GetFrameInfoForStream(2, 0, false);
    ASSERT_NE(frameInfo, nullptr);
    // The frame number is the position in the folder. The FITS reader by itself leaves it at 0 for
    // any frame, so the folder reader has to set it after the file was read.
    EXPECT_EQ(frameInfo->frame, frame);
  }
  std::vector<uint16_t> values(kWidth * kHeight);
  uint8_t preset = 0;
  // Index 3 is one past the last of three files.
  EXPECT_FALSE(folder.ReadFrame(View(values), 3, preset, set));
}

TEST_F(FolderImagerFileTest, FrameInformationAloneLeavesThePixels)
{
  MakeStandardFolder();
  CFolderImagerFile folder;
  ASSERT_TRUE(folder.Open(&fs, directory.Path(), 0));
  CReduceObjectSet set;
  uint8_t preset = 9;
  // No view is passed, yet the call still makes the frame's file the current one and fills in the
  // frame info.
  ASSERT_TRUE(folder.ReadFrameHeader(1, preset, set));
  EXPECT_EQ(preset, 0);
  EXPECT_EQ(qor::GetFileName(folder.GetCurrentFile()->GetFileName()), L"img2.fts");
  const auto frameInfo = set.GetFrameInfoForStream(0, 0, false);
  ASSERT_NE(frameInfo, nullptr);
  EXPECT_EQ(frameInfo->frame, 1u);
}

// The four names sort as a1 to a4, so the frame indices 0 to 3 below follow the order in which the
// files are written.
TEST_F(FolderImagerFileTest, FilesThatDoNotFitOrDoNotReadFail)
{
  WriteFrameFile(L"a1.fts", 1);
  WriteFrameFile(L"a2.fts", 2, kWidth + 1); // another width
  WriteFrameFile(L"a3.fts", 3, kWidth, 0);  // a header without frames
  WriteFrameFile(L"a4.fts", 4);
  CFolderImagerFile folder;
  ASSERT_TRUE(folder.Open(&fs, directory.Path(), 0));
  // Open counts each file that a reader accepts, including the one of another width and the one
  // without frames. Those problems show only when the frame is read.
  ASSERT_EQ(folder.GetFrameCount(), 4u);
  CReduceObjectSet set;
  std::vector<uint16_t> values(kWidth * kHeight, 0);
  uint8_t preset = 0;

  ASSERT_TRUE(folder.ReadFrame(View(values), 0, preset, set));
  // Holding the pointer keeps the object alive, so the comparison below cannot be fooled by a new
  // object at the same address.
  const std::shared_ptr<IImagerFile> before = folder.GetCurrentFile();
  EXPECT_FALSE(folder.ReadFrame(View(values), 1, preset, set));
  EXPECT_EQ(folder.GetCurrentFile(), before); // the previous file stays current

  // A file that opens but whose frame cannot be read is a failed frame.
  values.assign(values.size(), 0xEEEE);
  EXPECT_FALSE(folder.ReadFrame(View(values), 2, preset, set));
  EXPECT_EQ(values, std::vector<uint16_t>(kWidth * kHeight, 0xEEEE));

  // The frame file disappeared after Open.
  ASSERT_TRUE(fs.DeleteFile(directory / L"a4.fts"));
  EXPECT_FALSE(folder.ReadFrame(View(values), 3, preset, set));

  // Failed frames do not spoil the reader: a good one can be read straight after them.
  ASSERT_TRUE(folder.ReadFrame(View(values), 0, preset, set));
  EXPECT_EQ(values, std::vector<uint16_t>(kWidth * kHeight, 1));
}

TEST_F(FolderImagerFileTest, NothingReadableIsNoRecording)
{
  CFolderImagerFile folder;
  EXPECT_FALSE(folder.Open(&fs, directory.Path(), 0)); // empty
  ASSERT_TRUE(WriteBytesToFile(fs, directory / L"notes.txt", {'x'}));
  // Neither the text file, the settings file nor the subdirectory is a recording, so the folder
  // still has no frames.
  ASSERT_TRUE(WriteBytesToFile(fs, directory / L"folder.settings", {'<', 'a', '/', '>'}));
  ASSERT_TRUE(fs.CreateDirectory(directory / L"sub", false));
  EXPECT_FALSE(folder.Open(&fs, directory.Path(), 0));
  // The name is taken over only when opening succeeds.
  EXPECT_EQ(folder.GetFileName(), L"No File");
  EXPECT_FALSE(folder.Open(&fs, directory / L"missing", 0));
  EXPECT_FALSE(CFolderImagerFile::ProbePath(&fs, directory / L"notes.txt", 0));
  // The probe accepts a directory even though Open has just failed on it: it does not promise that
  // there are frames inside.
  EXPECT_TRUE(CFolderImagerFile::ProbePath(&fs, directory.Path(), 0));
}

TEST_F(FolderImagerFileTest, WorkspaceSettingsRoundTripThroughTheSideFiles)
{
  MakeStandardFolder();
  // At first only folder.settings exists, so its text is what the first opening must deliver.
  const std::string external = "<workspaceFileSettings from=\"another tool\"/>";
  ASSERT_TRUE(WriteBytesToFile(fs, directory / L"folder.settings", Bytes(external.begin(), external.end())));

  CFolderImagerFile folder;
  ASSERT_TRUE(folder.Open(&fs, directory.Path(), 0));
  EXPECT_EQ(folder.GetFrameCount(), 3u); // the side file is no frame
  EXPECT_TRUE(folder.CanSaveReduceObject(CWorkspaceReduceObject::ClassTypeId));
  EXPECT_FALSE(folder.CanSaveReduceObject(CFOVReduceObject::ClassTypeId));

  CReduceObjectSet set;
  ASSERT_TRUE(folder.FillReduceObjects(set));
  // The last argument is false, so the lookup does not create the object; a result here was put in
  // by FillReduceObjects.
  auto workspace = set.GetTyped<CWorkspaceReduceObject>(0, -1, false);
  ASSERT_NE(workspace, nullptr);
  EXPECT_EQ(workspace->text, external);
  EXPECT_NE(GetSourceInfo(set, false), nullptr); // the first file's description

  // Saved settings go to folder.obxset, byte for byte, and are what the next
  // opening reads; folder.settings is left alone.
  workspace->text = std::string("<workspaceFileSettings unit=\"4\"/>\0tail", 38);
  ASSERT_TRUE(folder.SaveReduceObject(workspace));
  EXPECT_EQ(ReadFileBytes(fs, directory / L"folder.obxset"), Bytes(workspace->text.begin(), workspace->text.end()));
  EXPECT_EQ(ReadFileBytes(fs, directory / L"folder.settings"), Bytes(external.begin(), external.end()));

  CFolderImagerFile reopened;
  // Both side files exist by now, so this opening also shows that folder.obxset takes precedence
  // over folder.settings.
  ASSERT_TRUE(reopened.Open(&fs, directory.Path(), 0));
  CReduceObjectSet again;
  ASSERT_TRUE(reopened.FillReduceObjects(again));
  auto read = again.GetTyped<CWorkspaceReduceObject>(0, -1, false);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->text, workspace->text);

  // Other objects are not saved.
  EXPECT_FALSE(folder.SaveReduceObject(std::make_shared<CFOVReduceObject>()));
  // A null pointer is answered with false as well and is not dereferenced.
  EXPECT_FALSE(folder.SaveReduceObject(nullptr));
}

TEST_F(FolderImagerFileTest, SettingsFilesBeyondTheCapAreNotRead)
{
  MakeStandardFolder();
  {
    auto file = fs.OpenFile(directory / L"folder.settings", kOpenCreateWrite);
    ASSERT_NE(file, nullptr);
    // Makes the file one byte larger than the cap by setting its size, without having to write
    // that much content.
    ASSERT_TRUE(file->SetSize(CFolderImagerFile::MaxSettingsSize + 1));
  }
  CFolderImagerFile folder;
  ASSERT_TRUE(folder.Open(&fs, directory.Path(), 0));
  CReduceObjectSet set;
  // An oversized settings file does not make the call fail; the workspace object is simply left
  // out of the set.
  ASSERT_TRUE(folder.FillReduceObjects(set));
  EXPECT_EQ(set.GetTyped<CWorkspaceReduceObject>(0, -1, false), nullptr);

  auto tooLong = std::make_shared<CWorkspaceReduceObject>();
  // The same cap holds for saving, so nothing can be saved that a later opening would refuse to
  // read.
  tooLong->text.assign(CFolderImagerFile::MaxSettingsSize + 1, 'x');
  EXPECT_FALSE(folder.SaveReduceObject(tooLong));
  // The length is checked before the file is created, so a refused save leaves no side file
  // behind.
  EXPECT_FALSE(fs.FileExists(directory / L"folder.obxset"));
}

TEST_F(FolderImagerFileTest, AfterCloseNothingFailsHard)
{
  MakeStandardFolder();
  CFolderImagerFile folder;
  ASSERT_TRUE(folder.Open(&fs, directory.Path(), 0));
  folder.Close();
  // Close keeps the path, as the FITS reader keeps its file name.
  EXPECT_EQ(folder.GetFileName(), directory.Path());
  EXPECT_EQ(folder.GetUnit(), UnitCounts);
  CReduceObjectSet set;
  // With no files left there is nothing to describe, so the calls that need one return false,
  // while GetUnit above falls back to counts.
  EXPECT_FALSE(folder.FillReduceObjects(set));
  std::vector<uint16_t> values(kWidth * kHeight);
  uint8_t preset = 0;
  EXPECT_FALSE(folder.ReadFrame(View(values), 0, preset, set));
  // A workspace object is the one type this reader can save, so the refusal comes from the folder
  // being closed.
  EXPECT_FALSE(folder.SaveReduceObject(std::make_shared<CWorkspaceReduceObject>()));
}

} // namespace
