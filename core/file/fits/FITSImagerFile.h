#pragma once

#include "core/file/SimpleImagerFile.h"
#include "core/file/fits/FITSFile.h"

#include <cstdint>
#include <string>

namespace qor::file {

class CImagerFileFactory;

// A FITS file as a recording (registration name "FITS", writer extension
// ".fts"): grey-value frames read as stored, or as Flt32 when BZERO/BSCALE
// scale them; written as UInt8, UInt16 or Flt32.
class CFITSImagerFile : public CSimpleImagerFile
{
public:
  static constexpr const char* FormatName = "FITS";

  CFITSImagerFile();
  ~CFITSImagerFile() override;

  // Registers the format with its probes and writer callbacks.
  static bool RegisterFormat(CImagerFileFactory& factory);

  // Registration callbacks.
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  static bool ProbeFile(IFile* file, uint32_t flags);
  // 10 for a single-stream set whose source description (stream 0) has a
  // grey-value pixel format, an element type Create accepts (UInt8, UInt16,
  // Flt32), width and height above 0, and neither split nor sub-frame layout;
  // 0 otherwise, and always with CreateAlternativeForm or CreateIntoFile (the
  // format writes only by path).
  static int32_t WriterScore(const reduce::CReduceObjectSet& set, uint32_t flags);
  static std::wstring WriterExtension(const reduce::CReduceObjectSet& set, uint32_t flags);

  const char* GetTypeName() override;
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  using IImagerFile::Open;
  void Close() override;
  // Completes a recording being written (its final NAXIS3 card) and closes;
  // false when a write failed, so that the recording is not complete.
  bool Finish() override;
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;
  bool Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
              uint32_t flags) override;
  using IImagerFile::Create;

  EElementType GetPixelType() override;
  uint16_t GetWidth() override;
  uint16_t GetHeight() override;
  uint32_t GetFrameCount() override;
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  bool WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set) override;

private:
  CFITSFile m_fits;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  uint32_t m_frameCount = 0;
  EElementType m_pixelType = EElementType::none;
};

} // namespace qor::file
