#pragma once

// A single picture file as a recording with one stream (registration name
// "Image"): a TIFF of typed samples (every page a frame), a 16-bit grey PNG,
// a 16-bit JPEG-LS file, any other BMP, PNG, JPEG or TIFF picture as one
// RGB24 frame, or a radiometric JPEG, in front of whose embedded recording
// the object then stands.

#include "core/file/SimpleImagerFile.h"
#include "core/file/pictures/MultiPageTiff.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {

class IFile;

// A JPEG-LS file of at most kMaxJpegLsProbeSize bytes, at its start, whose
// header the decoder accepts. The file is rewound afterwards.
bool IsJpegLs(IFile& file);

namespace file {

class CImagerFileFactory;

// Larger files are not looked at as JPEG-LS.
inline constexpr uint64_t kMaxJpegLsProbeSize = uint64_t{4} << 20;

class CImageImagerFile : public CSimpleImagerFile
{
public:
  static constexpr const char* FormatName = "Image";

  CImageImagerFile();
  ~CImageImagerFile() override;

  // Registers the format with its two probes; it never writes.
  static bool RegisterFormat(CImagerFileFactory& factory);
  // A BMP, PNG, JPEG or TIFF picture, or a JPEG-LS file.
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  static bool ProbeFile(IFile* file, uint32_t flags);

  const char* GetTypeName() override;
  uint32_t GetCapabilities() override;
  // Takes the file out of the holder on success. A radiometric JPEG whose
  // recording opens through the registry becomes a front for it; a recording
  // carried inside an embedded recording is not opened (one level at most).
  bool Open(std::unique_ptr<IFile>& file, uint32_t flags) override;
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  void SetStreamNumber(uint16_t number) override;
  void Close() override;
  uint16_t GetStreamCount() override;
  IImagerFileStream* GetStream(uint16_t index) override;
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;
  // Embedded mode: stores the object in the recording held in memory and
  // writes the JPEG again with that recording. A file opened by path is
  // replaced as a whole (a new file beside it, renamed over it, where the file
  // system can rename); an open file is rewritten once the new JPEG is
  // complete in memory.
  bool SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object) override;
  bool CanSaveReduceObject(const SGuid& typeId) override;
  bool SaveAs(IFile* target, SSaveAsOptions& options) override;
  bool SaveAs(IFileSystem* fileSystem, std::wstring path, SSaveAsOptions& options) override;

  bool IsEmbedded() const { return m_isEmbedded; }

  // Stream face: the picture's own, or forwarded to the embedded recording's
  // stream of the stored stream number.
  uint32_t GetStreamPreset() override;
  uint32_t GetPresetOfFrame(uint32_t frame) override;
  EElementType GetPixelType() override;
  EUnit GetUnit() override;
  ETempType GetTempType() override;
  uint16_t GetWidth() override;
  uint16_t GetHeight() override;
  uint32_t GetFrameCount() override;
  bool IsSuperframeStream() override;
  bool IsSplitSource() override;
  bool IsDualReadStream() override;
  bool GetPresetMask(bool* mask, std::size_t count) override;
  uint32_t GetPresetCount() override;
  bool GetReadPresetMask(bool* mask, std::size_t count) override;
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  bool ReadFrameDual(TypedImageView image, uint32_t frame, TypedImageView second,
                     reduce::CReduceObjectSet& set) override;
  bool ReadSuperframe(TypedImageView* images, uint32_t frame, bool* filled, reduce::CReduceObjectSet& set) override;
  bool GetSuperframeIndices(uint32_t frame, uint32_t* indices, uint8_t& count, bool backward) override;

private:
  bool OpenEmbedded(IFile& file, uint32_t flags);
  bool OpenPicture(std::unique_ptr<IFile>& file, bool& tookFile);
  // A TIFF of pages of typed samples; the page offsets come from the walk
  // that recognised it.
  bool ReadTiff(std::unique_ptr<IFile>& file, bool& tookFile, uint32_t width, uint32_t height, EElementType type,
                std::vector<uint64_t> pageOffsets);
  bool ReadPng16(IFile& file, uint32_t width, uint32_t height);
  bool ReadJpegLs(IFile& file);
  bool ReadRgb(IFile& file);
  bool AllocatePixels(uint32_t width, uint32_t height, EElementType type);
  bool IsWritable() const;
  // The embedded recording's stream of the stored number, or null.
  IImagerFileStream* EmbeddedStream();
  void FillPictureFrameInfo(reduce::CReduceObjectSet& set, uint32_t frame, uint8_t& preset);
  bool RewriteJpeg(IFile& recording);

  IFileSystem* m_fileSystem = nullptr; // not owned
  std::unique_ptr<IFile> m_openFile;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  uint32_t m_frameCount = 0;
  EElementType m_type = EElementType::none;
  std::unique_ptr<uint8_t[]> m_pixels;
  bool m_isEmbedded = false;
  std::shared_ptr<IImagerFile> m_embedded;
  CMultiPageTiff m_pages;
};

} // namespace file
} // namespace qor
