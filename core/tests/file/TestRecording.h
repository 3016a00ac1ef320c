#pragma once

// A small in-memory recording format for the tests of the imager-file
// interfaces and the registry: a reader of frames held in memory and a writer
// that logs what it is given.

#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/io/IFile.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::file::test {

// The camera name by which the test writers recognise a test recording.
inline const char* const kTestCameraName = "qor-test-recording";

struct STestFrame
{
  uint8_t preset = 0;
  uint16_t value = 0; // every pixel of the frame
};

// What test writers were given, across the writer objects the registry makes.
struct SWriterLog
{
  std::string createdAs;
  std::wstring path;
  uint32_t flags = 0;
  bool createdIntoFile = false;
  std::vector<STestFrame> frames;
  // The field-of-view value the reader left in the set for each frame written.
  std::vector<double> metadata;
  bool closed = false;
  bool detached = false;
  // Finish calls, and whether Finish reports a failure.
  int finished = 0;
  bool failFinish = false;
  // WriteFrame fails once this many frames were written (-1: never).
  int failAfter = -1;
};

SWriterLog& WriterLog();

class CTestRecording : public IImagerFile, public IImagerFileStream
{
public:
  explicit CTestRecording(std::string typeName = "QorTestSource") : m_typeName(std::move(typeName)) {}

  // Reader content.
  std::vector<STestFrame> frames;
  uint16_t width = 2;
  uint16_t height = 2;
  EElementType pixelType = EElementType::UInt16;
  uint32_t capabilities = 0;
  // ReadFrame fails at this frame (-1: never).
  int64_t failReadAt = -1;
  std::vector<uint32_t> framesRead;
  // GetPresetMask answers these presets; empty: the base behaviour.
  std::vector<uint8_t> presetMask;
  bool fillFails = false;
  int ownSaveAsCalls = 0;

  // IImagerFile
  const char* GetTypeName() override { return m_typeName.c_str(); }
  std::wstring GetFileName() override { return m_path; }
  uint32_t GetCapabilities() override { return capabilities; }
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  uint16_t GetStreamNumber() override { return m_streamNumber; }
  void SetStreamNumber(uint16_t number) override { m_streamNumber = number; }
  IFile* GetFile() override { return m_file.get(); }
  void Close() override;
  bool Finish() override;
  std::unique_ptr<IFile> DetachFile() override;
  IImagerFileStream* GetStream(uint16_t index) override { return index == 0 ? this : nullptr; }
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;
  bool Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set, uint32_t flags) override;
  bool Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
              uint32_t flags) override;
  using IImagerFile::SaveAs;
  bool SaveAs(IFile* target, SSaveAsOptions& options) override;

  // IImagerFileStream
  uint32_t GetPresetOfFrame(uint32_t frame) override;
  EElementType GetPixelType() override { return pixelType; }
  uint16_t GetWidth() override { return width; }
  uint16_t GetHeight() override { return height; }
  uint32_t GetFrameCount() override { return static_cast<uint32_t>(frames.size()); }
  bool GetPresetMask(bool* mask, std::size_t count) override;
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  bool WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set) override;

private:
  std::string m_typeName;
  std::wstring m_path;
  uint16_t m_streamNumber = 0;
  std::unique_ptr<IFile> m_file;
};

// Writers named "QorTestWriter" and "QorTestSource" in the process-wide
// registry; both score 1000 for a set whose source description carries
// kTestCameraName (more than any real format) and 0 otherwise, and write
// ".tst" (".tsi" for one frame).
void RegisterTestWriters();

} // namespace qor::file::test
