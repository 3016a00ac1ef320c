#pragma once

#include "core/file/seq/IndexFile.h"
#include "core/file/seq/LegacySeqMetadata.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qor::file {

class CImagerFileFactory;

// SEQ-AFF-THV recordings (registration name "SEQ-AFF-THV"), read only: one
// AFF index file whose pixel entry (type 1, subtype 3, else subtype 0) holds
// the frames as equal objects, each a 568-byte frame header followed by the
// stored frame of 16-bit samples, row after row. The picture is the window
// of columns and rows the header names. A header whose 16-bit value at
// offset 0 reads 2 little-endian is little-endian with its samples; any other
// value makes header and samples big-endian.
//
// Headers are hostile: an empty or inverted window, one that passes the
// stored row length, an object too small for the rows the window reaches
// (568 + 2 x row length x (last row + 1) bytes), a window of another size
// than frame 0's, and short reads fail the frame.
class CSEQAFFTHVImagerFile : public CLegacySeqImagerFile
{
public:
  static constexpr const char* FormatName = "SEQ-AFF-THV";
  static constexpr uint32_t HeaderSize = 568;
  static constexpr uint16_t PixelEntryType = 1;

  CSEQAFFTHVImagerFile();
  ~CSEQAFFTHVImagerFile() override;

  static bool RegisterFormat(CImagerFileFactory& factory);
  // An AFF index file with a pixel entry of subtype 3 or 0 and version 100
  // or more.
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  static bool CollectFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem, const std::wstring& path,
                             uint32_t flags);

  const char* GetTypeName() override;
  // Opens the path read-only (flags are not used). Fails without a pixel
  // entry, with an entry too small for its frames, or with a frame 0 whose
  // header does not read.
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  // Width, height and file name keep their values.
  void Close() override;

private:
  // Checks the frame's window as well.
  bool ReadHeaderOf(uint32_t frame) override;
  bool ReadSamples(uint32_t frame, uint16_t* samples) override;

  CAFFFile m_index;
  SIndexEntry* m_pixelEntry = nullptr;
  uint32_t m_objectSize = 0;
  // The window of the last header read.
  uint32_t m_rowLength = 0;
  uint32_t m_firstColumn = 0;
  uint32_t m_firstRow = 0;
  bool m_swap = false;
  std::vector<uint16_t> m_rows;
};

} // namespace qor::file
