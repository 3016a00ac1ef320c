/*
 * Implements a recording that can be read from memory or written to, and registers it under two
 * writer names. Writers made by the registry are out of a test's reach, so they report to one
 * process-wide log. ReadFrame leaves the frame number in the set's field of view and WriteFrame
 * logs it, which shows whether metadata travelled with its frame. The log keeps its contents
 * between uses, so a test that counts entries has to start from a fresh one.
 */
#include "TestRecording.h"

#include "core/file/ImagerFileFactory.h"

#include <algorithm>
#include <cstring>

namespace qor::file::test {

SWriterLog& WriterLog()
{
  static SWriterLog log;
  return log;
}

bool CTestRecording::Open(IFileSystem* /*fileSystem*/, const std::wstring& path, uint32_t /*flags*/)
{
  m_path = path;
  return true;
}

bool CTestRecording::Finish()
{
  // The call is counted even when it is set to report failure.
  ++WriterLog().finished;
  return !WriterLog().failFinish;
}

void CTestRecording::Close()
{
  // Only an object that still holds a path or a file is logged as closed, so a repeated Close adds
  // nothing. An object created into a file and then detached holds neither.
  if (!m_path.empty() || m_file)
    WriterLog().closed = true;
  m_file.reset();
  m_path.clear();
}

std::unique_ptr<IFile> CTestRecording::DetachFile()
{
  WriterLog().detached = true;
  // Ownership passes to the caller and m_file is left empty.
  return std::move(m_file);
}

bool CTestRecording::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  if (fillFails)
    return false;
  std::shared_ptr<reduce::CSourceInfoReduceObject> info = reduce::GetSourceInfo(set, true);
  if (!info)
    return false;
  // This name is what the score function looks for; without it the test writers score 0.
  info->cameraName = kTestCameraName;
  info->width = width;
  info->height = height;
  return true;
}

bool CTestRecording::Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& /*set*/, uint32_t flags)
{
  SWriterLog& log = WriterLog();
  log.createdAs = m_typeName;
  log.flags = flags;
  log.createdIntoFile = true;
  // Takes the file over from the caller's pointer, which must not be null since it is written to
  // at once.
  m_file = std::move(file);
  // Something of its own in the target, to show that the caller's file is used.
  return m_file->WriteText("TST");
}

bool CTestRecording::Create(IFileSystem* /*fileSystem*/, const std::wstring& path,
                            const reduce::CReduceObjectSet& /*set*/, uint32_t flags)
{
  SWriterLog& log = WriterLog();
  log.createdAs = m_typeName;
  log.flags = flags;
  log.path = path;
  m_path = path;
  return true;
}

bool CTestRecording::SaveAs(IFile* target, SSaveAsOptions& options)
{
  // Counts the call, then leaves the work to the base class, so a test can tell that this override
  // was reached.
  ++ownSaveAsCalls;
  return IImagerFile::SaveAs(target, options);
}

uint32_t CTestRecording::GetPresetOfFrame(uint32_t frame)
{
  return frame < frames.size() ? frames[frame].preset : IImagerFileStream::UnknownPreset;
}

bool CTestRecording::GetPresetMask(bool* mask, std::size_t count)
{
  if (presetMask.empty())
    return IImagerFileStream::GetPresetMask(mask, count);
  if (mask == nullptr || count < MaxPresets)
    return false;
  std::fill_n(mask, count, false);
  for (uint8_t preset : presetMask)
    mask[preset] = true;
  return true;
}

bool CTestRecording::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  // Recorded before the checks, so failed reads appear in the list too.
  framesRead.push_back(frame);
  if (frame >= frames.size() || static_cast<int64_t>(frame) == failReadAt)
    return false;
  if (image.type != pixelType || image.width != width || image.height != height || image.data == nullptr)
    return false;
  auto* pixels = static_cast<uint16_t*>(image.data);
  std::fill_n(pixels, static_cast<std::size_t>(image.width * image.height), frames[frame].value);
  preset = frames[frame].preset;
  // Per-frame metadata that the writer must see with the frame.
  std::shared_ptr<reduce::CFOVReduceObject> fov = set.GetFOV(true);
  // Reading frame 2 leaves 2.0 here, for example.
  if (fov)
    fov->ihfov = static_cast<double>(frame);
  return true;
}

bool CTestRecording::WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set)
{
  SWriterLog& log = WriterLog();
  // With failAfter at 2 the third frame is refused, and at 0 the first. Refused frames are not
  // logged.
  if (log.failAfter >= 0 && log.frames.size() >= static_cast<std::size_t>(log.failAfter))
    return false;
  uint16_t value = 0;
  // The first pixel stands for the whole image, because ReadFrame fills a frame with a single
  // value.
  std::memcpy(&value, image.data, sizeof(value));
  log.frames.push_back({preset, value});
  std::shared_ptr<reduce::CFOVReduceObject> fov = set.GetFOV(false);
  // -1 marks a frame that came without a field of view and cannot be confused with a frame number.
  // One entry is added per logged frame, so both lists share their indexes.
  log.metadata.push_back(fov ? fov->ihfov : -1.0);
  return true;
}

namespace {

bool IsTestSet(const reduce::CReduceObjectSet& set)
{
  std::shared_ptr<reduce::CSourceInfoReduceObject> info = reduce::FindSourceInfo(set);
  return info && info->cameraName == kTestCameraName;
}

int32_t TestScore(const reduce::CReduceObjectSet& set, uint32_t /*flags*/)
{
  return IsTestSet(set) ? 1000 : 0;
}

std::wstring TestExtension(const reduce::CReduceObjectSet& /*set*/, uint32_t flags)
{
  return (flags & CreateSingleImage) != 0 ? L".tsi" : L".tst";
}

} // namespace

void RegisterTestWriters()
{
  // The static initialiser runs once, so repeated calls do not register the names again.
  static const bool registered = [] {
    CImagerFileFactory& factory = CImagerFileFactory::GetInstance();
    factory.Register(
        "QorTestWriter", [] { return static_cast<IImagerFile*>(new CTestRecording("QorTestWriter")); },
        [](IImagerFile* file) { delete dynamic_cast<CTestRecording*>(file); }, nullptr, nullptr, &TestScore,
        &TestExtension, nullptr);
    factory.Register(
        "QorTestSource", [] { return static_cast<IImagerFile*>(new CTestRecording("QorTestSource")); },
        [](IImagerFile* file) { delete dynamic_cast<CTestRecording*>(file); }, nullptr, nullptr, &TestScore,
        &TestExtension, nullptr);
    return true;
  }();
  (void)registered;
}

} // namespace qor::file::test
