#pragma once

#include "core/file/SimpleImagerFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qor::file {

class CImagerFileFactory;

// The public single-image format (registration name "ZPF"): an 892-byte
// header with camera, lens, filter, object-parameter and date records,
// followed by one frame of temperatures (unit "Temperature (Factory)", in
// kelvin) or object-signal values, row after row, little-endian. The format
// text at offset 0 is "Zylo Public Image Format" or "ZPF Public Image Format".
//
// Open reads the whole image into memory and releases the file.
class CZPFImagerFile : public CSimpleImagerFile
{
public:
  static constexpr const char* FormatName = "ZPF";
  static constexpr uint32_t HeaderSize = 892;

  CZPFImagerFile();
  ~CZPFImagerFile() override;

  static bool RegisterFormat(CImagerFileFactory& factory);
  // The first 892 bytes of the path, or of the open file from its position,
  // start with one of the two format texts.
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  static bool ProbeFile(IFile* file, uint32_t flags);

  const char* GetTypeName() override;
  // False for a missing file, a short header, another format text, an image
  // type or pixel format outside the format's tables, a width or height of 0,
  // or fewer pixel bytes than the image needs (checked against the file's
  // size before anything is allocated). Flags are ignored.
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  using IImagerFile::Open;
  void Close() override;
  // Source description (camera, lens and filter texts, range limits,
  // recording time) and object parameters from the header; true.
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;

  EElementType GetPixelType() override;
  EUnit GetUnit() override;
  ETempType GetTempType() override;
  uint16_t GetWidth() override;
  uint16_t GetHeight() override;
  uint32_t GetFrameCount() override;
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  // Frame 0 into a view of the image's element type and size.
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;

  // The recording time of the header; the cleared value when its fields lie
  // outside the calendar.
  CDateTime GetRecordingTime() const;

private:
  static bool HasFormatText(const uint8_t* header);

  std::array<uint8_t, HeaderSize> m_header{};
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  EElementType m_pixelType = EElementType::none;
  EUnit m_unit = UnitCounts;
  std::vector<uint8_t> m_image;
};

} // namespace qor::file
