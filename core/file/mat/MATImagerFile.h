#pragma once

#include "core/file/SimpleImagerFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::file {

class CImagerFileFactory;

// Frames stored as real double-precision two-dimensional arrays in a MAT-file
// of level 4 (registration name "MAT"): variables one after another, each a
// 20-byte header (int32 type code 0, rows, columns, imaginary flag 0, name
// length), the name and rows x columns little-endian doubles column after
// column. The first array is frame 0 and fixes the frame size; every later
// array of that size is a further frame. A 1 x 7 array whose name ends in
// "_DateTime" holds the recording time (the first one counts), a 1 x 9 array
// whose name ends in "_ObjectParam" the object parameters (the last one
// counts); everything else is skipped.
//
// The file stays open while the reader is open.
class CMATImagerFile : public CSimpleImagerFile
{
public:
  static constexpr const char* FormatName = "MAT";
  static constexpr int32_t MaxRows = 4096;
  static constexpr int32_t MaxColumns = 4096;
  static constexpr int32_t MaxNameLength = 512;

  // One variable header with its name, as read.
  struct SVariable
  {
    int32_t rows = 0;
    int32_t columns = 0;
    std::string name;
    // Where its values start, and how many bytes they take.
    int64_t valuesOffset = 0;
    uint64_t valuesSize = 0;
  };

  CMATImagerFile();
  ~CMATImagerFile() override;

  static bool RegisterFormat(CImagerFileFactory& factory);
  // The first variable is a real double array within the limits, and its
  // name begins with "Frame" or the path ends in ".mat" (ASCII case ignored).
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  // Reads the variable header and name at the file's position and checks
  // them: type code 0, not imaginary, 0 to 4096 rows and columns, a name of
  // 0 to 512 bytes, and values that end within the file. On success the
  // position is at the values.
  static bool ReadVariable(IFile& file, SVariable& variable);
  // The same against the file's size as the caller read it (once for a scan
  // of many variables).
  static bool ReadVariable(IFile& file, uint64_t fileSize, SVariable& variable);

  const char* GetTypeName() override;
  // False when the first variable fails the checks or is empty. The scan
  // stops at the first later variable that fails them.
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  using IImagerFile::Open;
  void Close() override;
  // Source description with the recording time, and the object parameters
  // (all 0 without an object-parameter variable); true.
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;

  EElementType GetPixelType() override;
  EUnit GetUnit() override;
  ETempType GetTempType() override;
  uint16_t GetWidth() override;
  uint16_t GetHeight() override;
  uint32_t GetFrameCount() override;
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  // Reads the frame into a Flt64 view of the file's size, element (row r,
  // column c) taken from stored index r + c x height. False also when the
  // values cannot be read in full.
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;

  // The recording time from the date variable, each value truncated toward
  // zero; the cleared value without one or when it lies outside the calendar.
  CDateTime GetRecordingTime() const;
  const std::array<double, 7>& GetDateTimeValues() const { return m_dateTime; }
  const std::array<double, 9>& GetObjectParameterValues() const { return m_objectParameters; }

private:
  std::unique_ptr<IFile> m_file;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  std::array<double, 7> m_dateTime{};
  std::array<double, 9> m_objectParameters{};
  std::vector<int64_t> m_frameOffsets;
  std::vector<double> m_frameBuffer;
};

} // namespace qor::file
