#pragma once

#include "core/file/seq/LegacySeqMetadata.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {
class IFile;
}

namespace qor::file {

class CImagerFileFactory;

// SEQ-AIDI recordings (registration name "SEQ-AIDI"), read only: one file of
// equal frames, each a 5120-byte header (a 512-byte main header and three
// blocks at offsets the main header gives) and a picture of 16-bit samples
// at the main header's pixel offset. Frames beginning "AI01" hold every field
// and sample big-endian, "DI01" little-endian; the first frame decides.
//
// Sizes are hostile: the frame size is computed in 64 bits, every block and
// the picture must lie inside their frame, the file must hold a whole number
// of frames (fewer than 2^32), and short reads fail.
class CSEQAIDIImagerFile : public CLegacySeqImagerFile
{
public:
  static constexpr const char* FormatName = "SEQ-AIDI";
  static constexpr uint32_t MainHeaderSize = 512;
  static constexpr uint32_t Block1Size = 4096;
  static constexpr uint32_t Block2Size = 502;
  static constexpr uint32_t Block3Size = 10;
  static constexpr uint32_t HeaderSize = 5120;

  CSEQAIDIImagerFile();
  ~CSEQAIDIImagerFile() override;

  static bool RegisterFormat(CImagerFileFactory& factory);
  // The first five bytes are "AI01" or "DI01" and a zero byte.
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  static bool CollectFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem, const std::wstring& path,
                             uint32_t flags);

  const char* GetTypeName() override;
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  // Width, height and file name keep their values.
  void Close() override;
  bool IsBigEndian() const { return m_bigEndian; }

private:
  // False also for another image size and ranges outside the frame.
  bool ReadHeaderOf(uint32_t frame) override;
  bool ReadSamples(uint32_t frame, uint16_t* samples) override;

  std::unique_ptr<IFile> m_file;
  uint64_t m_frameSize = 0;
  bool m_bigEndian = false;
  // The picture offset of the last header read.
  uint32_t m_pixelOffset = 0;
};

} // namespace qor::file
