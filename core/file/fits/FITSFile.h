#pragma once

// The FITS format as the program reads and writes it: one primary array of
// three axes (width, height, frame count), header cards of 80 characters in
// blocks of 2880 bytes, frames big-endian one after another. Unsigned 16-bit
// frames are stored with the usual offset of 32768 (BZERO); values stored with
// another BZERO or BSCALE are read as Flt32.

#include "core/pixels/ElementType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qor {
class IFile;
class IFileSystem;
class CAtomicFileWriter;
} // namespace qor

namespace qor::file {

class CFITSFile
{
public:
  enum EMode : uint8_t
  {
    ModeClosed = 0,
    ModeReading = 1,
    ModeWriting = 2,
  };

  static constexpr uint32_t CardSize = 80;
  static constexpr uint32_t CardsPerBlock = 36;
  static constexpr uint32_t BlockSize = CardSize * CardsPerBlock; // 2880
  // Where the writer's NAXIS3 card starts (card 6 of the first block).
  static constexpr int64_t FrameCountCardOffset = 5 * CardSize;
  // The stream interfaces carry width and height as 16-bit values.
  static constexpr uint32_t MaxDimension = 0xFFFF;

  CFITSFile();
  ~CFITSFile();
  CFITSFile(const CFITSFile&) = delete;
  CFITSFile& operator=(const CFITSFile&) = delete;

  // Closes, then opens the path for reading and reads its header. On failure
  // the object is closed again.
  bool OpenPath(IFileSystem* fileSystem, const std::wstring& path);
  // The same on a file that is already open; the object owns it from now on
  // (also on failure, when it is released).
  bool OpenFile(std::unique_ptr<IFile> file);
  // Parses the header of the open file and prepares reading.
  bool ReadHeader();
  // Parses a header from the file's current position: fills width, height,
  // frame count, element type, zero, scale and scaled. Refuses a file whose
  // first card is not "SIMPLE = T", a header without BITPIX or END before the
  // end of the file, and dimensions of 0 or beyond 65535. The frame count is
  // cut to the complete frames the file holds, so that no read or allocation
  // can ask for more bytes than the file has. On success the file position is
  // the data start.
  bool ParseHeader(IFile& file);

  // Creates (or replaces) the file and writes the 2880-byte header. Only
  // UInt8, UInt16 and Flt32 with width and height of 1 to 65535 are accepted;
  // anything else creates no file. On the operating system's disks the file is
  // written beside the target and takes its place only when Close completes it,
  // so a failed write never leaves a half-written file where a good one was.
  bool Create(IFileSystem* fileSystem, const std::wstring& path, uint32_t width, uint32_t height, EElementType type);
  // Appends one frame. False, with nothing counted, when the view does not
  // match the frame or the file does not take all bytes; after such a failure
  // the recording is not completed (Close reports false).
  bool WriteFrame(const TypedImageView& view);

  // Reads frame `index` into the view. Unscaled files need a view of the
  // stored element type, width, height and one plane; scaled files a Flt32
  // view of the frame's width and height. The view's row stride may exceed
  // the row, never fall short of it.
  bool ReadFrame(const TypedImageView& view, uint32_t index);

  // Back to closed. A file being written gets its final NAXIS3 card first;
  // the answer is false when that or any earlier write failed (the file is
  // then left out when the disk's atomic replacement was used), true otherwise.
  bool Close();

  // Flt32 when the values are scaled, else the stored element type.
  EElementType GetPixelType() const;
  EElementType GetElementType() const { return m_elementType; }
  uint32_t GetWidth() const { return m_width; }
  uint32_t GetHeight() const { return m_height; }
  uint32_t GetFrameCount() const { return m_frameCount; }
  bool IsScaled() const { return m_scaled; }
  double GetZero() const { return m_zero; }
  double GetScale() const { return m_scale; }
  int64_t GetDataStart() const { return m_dataStart; }
  EMode GetMode() const { return m_mode; }

  // One header card as the writer produces it: exactly 80 characters.
  static std::string FormatFrameCountCard(uint32_t frameCount);

private:
  struct SFreeDeleter
  {
    void operator()(void* block) const;
  };

  bool AllocateFrameBuffer();
  void ReleaseFrameBuffer();
  uint64_t GetFrameBytes() const;
  bool WriteHeader(IFile& file);
  bool FinishWriting();
  // The file frames are read from or written to: the owned one or the
  // temporary file of the replacement.
  IFile* GetIo() const;

  uint32_t m_width = 0;
  uint32_t m_height = 0;
  uint32_t m_frameCount = 0;
  EElementType m_elementType = EElementType::none;
  std::unique_ptr<IFile> m_file;
  // Set on the disk: the temporary file being written and renamed at Close.
  std::unique_ptr<CAtomicFileWriter> m_replacement;
  bool m_openedByPath = false;
  IFileSystem* m_fileSystem = nullptr;
  int64_t m_dataStart = 0;
  int64_t m_frameCountCardOffset = 0;
  std::unique_ptr<std::byte, SFreeDeleter> m_frameData;
  TypedImageView m_frame;
  EMode m_mode = ModeClosed;
  bool m_scaled = false;
  double m_zero = 0.0;
  double m_scale = 1.0;
  // A write failed: the recording must not be reported complete.
  bool m_writeFailed = false;
};

} // namespace qor::file
