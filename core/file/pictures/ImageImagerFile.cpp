/*
 * Opens still pictures as recordings, and pictures that carry a recording inside as that
 * recording. Open first tries to extract an embedded recording; if one opens, m_isEmbedded is set
 * and the stream methods forward to m_embedded. Otherwise the picture is decoded into m_pixels,
 * or, for a TIFF with several pages, left in its file and read page by page through m_pages.
 * Saving a reduce object changes the embedded recording first and then rebuilds the JPEG around
 * it, so both the recording and the way the picture was opened (path or stream) matter there.
 */
#include "core/file/pictures/ImageImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/file/pictures/JpegLsIo.h"
#include "core/file/pictures/PictureBuffer.h"
#include "core/file/pictures/PictureImport.h"
#include "core/file/pictures/RadiometricJpeg.h"
#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/MemFile.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/IReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <new>

namespace qor {

namespace {

// The stream interfaces carry 16-bit sizes.
constexpr uint32_t kMaxSide = std::numeric_limits<uint16_t>::max();

// Takes 64-bit sizes so that a caller can test a large value before narrowing it.
bool FitsStream(uint64_t width, uint64_t height)
{
  return width <= kMaxSide && height <= kMaxSide && file::IsPictureSizeAllowed(width, height);
}

// The view's storage reaches the last byte of its last row.
bool HoldsRows(const TypedImageView& view, uint64_t stride, uint64_t rowBytes, uint64_t rows)
{
  // The division tests for overflow without causing it: stride x (rows - 1) + rowBytes fits in 64
  // bits exactly when this comparison does not hold. A single row needs no stride, which also
  // avoids dividing by zero.
  if (rows == 0 || (rows > 1 && stride > (std::numeric_limits<uint64_t>::max() - rowBytes) / (rows - 1)))
    return false;
  // The last row needs its own bytes but no padding: 3 rows of 80 bytes at stride 100 need 2 x 100
  // + 80 = 280 bytes, not 300.
  return view.byteSize >= stride * (rows - 1) + rowBytes;
}

// The whole file, which is at its start, in a new buffer; the file is rewound.
std::unique_ptr<uint8_t[]> ReadWholeJpegLs(IFile& file, uint64_t& size)
{
  size = file.GetSize();
  // Refused before anything is allocated or read, so a huge file costs no memory here.
  if (size == 0 || size > file::kMaxJpegLsProbeSize)
    return nullptr;
  auto bytes = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
  const bool read = bytes != nullptr && file.ReadBytes(bytes.get(), static_cast<uint32_t>(size));
  file.Rewind();
  return read ? std::move(bytes) : nullptr;
}

// The embedded recording being opened on this thread: a recording carried
// inside it is not opened again (a radiometric JPEG inside a radiometric JPEG
// would otherwise recurse without end).
thread_local int g_embeddedDepth = 0;

// Raises the depth for the lifetime of a scope and lowers it on every way out, exceptions
// included. Copying is forbidden because each copy would lower the count once more than it was
// raised. The counter is per thread, so opening pictures on other threads is not blocked.
class CEmbeddedScope
{
public:
  CEmbeddedScope() { ++g_embeddedDepth; }
  ~CEmbeddedScope() { --g_embeddedDepth; }
  CEmbeddedScope(const CEmbeddedScope&) = delete;
  CEmbeddedScope& operator=(const CEmbeddedScope&) = delete;
};

// Writes the bytes over the file from its start and cuts it to their length.
bool OverwriteFile(IFile& file, const CMemFile& content)
{
  file.Rewind();
  const bool written =
      content.GetSize() == 0 || file.WriteBytes(content.GetData(), static_cast<uint32_t>(content.GetSize()));
  // The cut comes after the write: with 900 new bytes over 1000 old ones, the last 100 would
  // otherwise remain behind the new content. Empty content skips the write and just sets the
  // length to 0.
  if (!written || !file.SetSize(content.GetSize()))
    return false;
  file.Flush();
  return true;
}

} // namespace

bool IsJpegLs(IFile& file)
{
  // The decoder refuses at once a stream whose first byte is not a marker's
  // 0xFF: such a file (every other recording a folder may hold) is not read
  // whole to find that out.
  uint8_t first = 0;
  const bool marker = file.ReadBytes(&first, 1) && first == 0xFF;
  file.Rewind();
  if (!marker)
    return false;
  uint64_t size = 0;
  std::unique_ptr<uint8_t[]> bytes = ReadWholeJpegLs(file, size);
  file::SJpegLsFrame frame;
  // Any frame the parser accepts counts here; ReadJpegLs later narrows this to 16-bit samples with
  // one component.
  return bytes != nullptr && file::ReadJpegLsFrame(bytes.get(), size, frame);
}

namespace file {

namespace {

IImagerFile* CreateObject()
{
  return new (std::nothrow) CImageImagerFile();
}

void DestroyObject(IImagerFile* file)
{
  delete dynamic_cast<CImageImagerFile*>(file);
}

} // namespace

CImageImagerFile::CImageImagerFile() = default;

CImageImagerFile::~CImageImagerFile()
{
  Close();
}

bool CImageImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  return factory.Register(FormatName, &CreateObject, &DestroyObject, &ProbePath, &ProbeFile, nullptr, nullptr, nullptr);
}

// The general picture test goes first; the file is opened here for the JPEG-LS test when that one
// says no.
bool CImageImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  if (fileSystem == nullptr)
    return false;
  if (IsImageFile(fileSystem, path))
    return true;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  return file != nullptr && IsJpegLs(*file);
}

bool CImageImagerFile::ProbeFile(IFile* file, uint32_t /*flags*/)
{
  return file != nullptr && (IsImageFile(*file) || IsJpegLs(*file));
}

const char* CImageImagerFile::GetTypeName()
{
  return FormatName;
}

uint32_t CImageImagerFile::GetCapabilities()
{
  // m_isEmbedded is set once m_embedded holds an open recording, and Close resets both, so the
  // flag alone guards the pointer here and in the methods below.
  return m_isEmbedded ? m_embedded->GetCapabilities() : 0;
}

// On success the file belongs to this object, either in m_openFile or in m_pages. If no reader
// accepts the content, whatever was partly set up is closed again.
bool CImageImagerFile::Open(std::unique_ptr<IFile>& file, uint32_t flags)
{
  Close();
  m_isEmbedded = false;
  // A picture format inside an embedded recording is not a recording of its own.
  if (file == nullptr || g_embeddedDepth > 0)
    return false;

  bool tookFile = false;
  // The embedded recording has priority: a JPEG that carries one opens with its measured frames
  // and not as a mere picture.
  if (OpenEmbedded(*file, flags)) {
    m_isEmbedded = true;
  } else if (!OpenPicture(file, tookFile)) {
    // Needed because a decoder can fail after AllocatePixels has already made the buffer.
    Close();
    return false;
  }
  // A null file system marks a picture opened from a stream, which RewriteJpeg writes back through
  // m_openFile. The overload taking a path sets both members after this call.
  m_fileName.clear();
  m_fileSystem = nullptr;
  // With several TIFF pages, m_pages has taken the file, so there is nothing left to keep here.
  if (tookFile)
    m_openFile.reset();
  else
    m_openFile = std::move(file);
  return true;
}

bool CImageImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  Close();
  if (fileSystem == nullptr)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  if (file == nullptr || !Open(file, flags))
    return false;
  // The picture is in memory, the TIFF pages and the embedded recording keep their own files.
  m_openFile.reset();
  m_fileName = path;
  // Kept as a plain pointer and used again by RewriteJpeg to reopen the path, so the file system
  // must outlive the open picture.
  m_fileSystem = fileSystem;
  return true;
}

// Copies the recording out of the JPEG into a memory file and lets the factory find a reader for
// it. The outer file is rewound whatever the result, so the picture tests can follow.
bool CImageImagerFile::OpenEmbedded(IFile& file, uint32_t flags)
{
  file.Rewind();
  auto memory = std::make_unique<CMemFile>();
  const bool extracted = ExtractJpegRecording(file, *memory);
  file.Rewind();
  if (!extracted)
    return false;
  std::unique_ptr<IFile> holder = std::move(memory);
  // Must be alive while the factory opens the holder: the factory may try this class again, and
  // Open then refuses because the depth is above 0.
  CEmbeddedScope scope;
  m_embedded = CImagerFileFactory::GetInstance().Open(holder, flags);
  return m_embedded != nullptr;
}

// Tries the specific formats before the general RGB reader. Each test moves the position, hence
// the rewind before each one. Once a format is recognised its reader decides: if that fails, the
// later ones are not tried.
bool CImageImagerFile::OpenPicture(std::unique_ptr<IFile>& file, bool& tookFile)
{
  IFile& stream = *file;
  uint32_t width = 0;
  uint32_t height = 0;
  EElementType type = EElementType::none;
  std::vector<uint64_t> pageOffsets;

  stream.Rewind();
  // A TIFF with a single RGB24 page is passed on to the later tests and ends at ReadRgb; one with
  // several RGB24 pages is handled by ReadTiff.
  if (GetTiffInfo(stream, width, height, type, pageOffsets) &&
      !(type == EElementType::RGB24 && pageOffsets.size() == 1))
    return ReadTiff(file, tookFile, width, height, type, std::move(pageOffsets));

  stream.Rewind();
  if (GetPng16Size(stream, width, height))
    return ReadPng16(stream, width, height);

  stream.Rewind();
  if (IsJpegLs(stream))
    return ReadJpegLs(stream);

  stream.Rewind();
  return ReadRgb(stream);
}

bool CImageImagerFile::AllocatePixels(uint32_t width, uint32_t height, EElementType type)
{
  if (!FitsStream(width, height) || type == EElementType::none)
    return false;
  // Computed in 64 bits: 640 x 480 pixels of 2 bytes give 614400. Sizes beyond 32 bits are
  // refused, which the readers rely on when they cast byte or pixel counts to uint32_t.
  const uint64_t size = uint64_t{width} * height * static_cast<uint64_t>(GetElementSize(type));
  if (size == 0 || size > std::numeric_limits<uint32_t>::max())
    return false;
  m_pixels.reset(new (std::nothrow) uint8_t[size]);
  if (m_pixels == nullptr)
    return false;
  // The members change after the allocation has succeeded, so size, type and buffer describe the
  // same picture.
  m_width = width;
  m_height = height;
  m_type = type;
  m_frameCount = 1;
  return true;
}

bool CImageImagerFile::ReadTiff(std::unique_ptr<IFile>& file, bool& tookFile, uint32_t width, uint32_t height,
                                EElementType type, std::vector<uint64_t> pageOffsets)
{
  const auto pages = static_cast<uint32_t>(pageOffsets.size());
  // One page is decoded into memory at once. Several pages stay on disk, since holding them all
  // could take a great deal of memory.
  if (pages == 1) {
    if (!AllocatePixels(width, height, type))
      return false;
    file->Rewind();
    const uint64_t size = uint64_t{width} * height * static_cast<uint64_t>(GetElementSize(type));
    return ReadTiffData(*file, m_pixels.get(), static_cast<uint32_t>(size));
  }
  if (!FitsStream(width, height))
    return false;
  file->Rewind();
  if (!m_pages.OpenRead(file, std::move(pageOffsets)))
    return false;
  // Tells Open that the file has moved into m_pages and must not be stored in m_openFile.
  tookFile = true;
  m_width = width;
  m_height = height;
  m_type = type;
  m_frameCount = pages;
  return true;
}

bool CImageImagerFile::ReadPng16(IFile& file, uint32_t width, uint32_t height)
{
  if (!AllocatePixels(width, height, EElementType::UInt16))
    return false;
  auto* values = reinterpret_cast<uint16_t*>(m_pixels.get());
  file.Rewind();
  // The qualified name reaches the free function, as the member of the same name hides it. The
  // 32-bit product cannot overflow: AllocatePixels has limited twice that number of bytes to 32
  // bits.
  if (!qor::ReadPng16(file, values, width * height))
    return false;
  // PNG stores the most significant byte first.
  const uint64_t count = uint64_t{width} * height;
  // The bytes 12 34 stand for 0x1234 but read as 0x3412 on a little-endian machine until they are
  // swapped.
  for (uint64_t i = 0; i < count; ++i)
    SwapBytes2(values + i);
  return true;
}

bool CImageImagerFile::ReadJpegLs(IFile& file)
{
  uint64_t size = 0;
  std::unique_ptr<uint8_t[]> bytes = ReadWholeJpegLs(file, size);
  SJpegLsFrame frame;
  if (bytes == nullptr || !ReadJpegLsFrame(bytes.get(), size, frame))
    return false;
  // Other sample depths and colour images are refused, and OpenPicture does not fall back to
  // ReadRgb for them.
  if (frame.bitsPerSample != 16 || frame.componentCount != 1)
    return false;
  if (!AllocatePixels(frame.width, frame.height, EElementType::UInt16))
    return false;
  // The last argument is the size of the target in bytes, two for each sample.
  return DecodeJpegLs(bytes.get(), size, m_pixels.get(), uint64_t{frame.width} * frame.height * 2);
}

bool CImageImagerFile::ReadRgb(IFile& file)
{
  TypedImageView picture;
  const bool read = ReadImage(file, picture);
  // The order matters: type, side limits and stride are checked before the sizes are cast to 32
  // bits and a buffer is made.
  bool ok =
      read && picture.type == EElementType::RGB24 && picture.width <= kMaxSide && picture.height <= kMaxSide &&
      picture.stride >= picture.width * 3 &&
      AllocatePixels(static_cast<uint32_t>(picture.width), static_cast<uint32_t>(picture.height), EElementType::RGB24);
  if (ok) {
    // Rows are packed while copying: at width 5 a row has 15 bytes, so a source stride of 16 loses
    // its one byte of padding. ReadFrame expects this packed layout.
    const uint64_t rowBytes = picture.width * 3;
    for (uint64_t row = 0; row < picture.height; ++row)
      std::memcpy(m_pixels.get() + row * rowBytes, static_cast<const uint8_t*>(picture.data) + row * picture.stride,
                  rowBytes);
  }
  // The decoded picture is released on the failing path too; the pixels kept are the copy in
  // m_pixels.
  std::free(picture.data);
  return ok;
}

// The embedded recording is told as well, so that it and EmbeddedStream work with the same stream
// number.
void CImageImagerFile::SetStreamNumber(uint16_t number)
{
  if (number == m_streamNumber)
    return;
  if (m_isEmbedded)
    m_embedded->SetStreamNumber(number);
  m_streamNumber = number;
}

void CImageImagerFile::Close()
{
  m_pixels.reset();
  m_embedded.reset();
  m_isEmbedded = false;
  m_pages.Close();
  m_fileSystem = nullptr;
}

uint16_t CImageImagerFile::GetStreamCount()
{
  return m_isEmbedded ? m_embedded->GetStreamCount() : 1;
}

// A plain picture is its own single stream, so the index is not looked at.
IImagerFileStream* CImageImagerFile::GetStream(uint16_t index)
{
  return m_isEmbedded ? m_embedded->GetStream(index) : this;
}

bool CImageImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  if (m_isEmbedded)
    return m_embedded->FillReduceObjects(set);

  // Other element types keep what Reset leaves: the bits per pixel of a new
  // description and the pixel format the object already had.
  std::shared_ptr<reduce::CSourceInfoReduceObject> existing = reduce::GetSourceInfoForStream(set, m_streamNumber, true);
  // Copied out before FillSourceInfo runs, because that call resets the description and the old
  // format would be lost.
  const SGuid keptFormat = existing != nullptr ? existing->pixelFormat : SGuid{};
  const bool isGrey = m_type == EElementType::UInt16;
  const bool isRgb = m_type == EElementType::RGB24;
  std::shared_ptr<reduce::CSourceInfoReduceObject> sourceInfo = FillSourceInfo(
      set, ESimpleReaderKind::FITS, m_type, m_width, m_height, isRgb ? UnitRgb24 : UnitCounts, std::nullopt, false);
  if (sourceInfo == nullptr)
    return true;
  sourceInfo->adBits = isGrey ? 16 : isRgb ? 8 : reduce::CSourceInfoReduceObject().adBits;
  sourceInfo->pixelFormat = isGrey || isRgb ? GetPixelFormatForElementType(m_type) : keptFormat;
  sourceInfo->cameraName = "Unknown Camera";
  // FillSourceInfo was given counts as the unit; for types that are neither grey nor RGB the
  // default unit of a new description is put back.
  if (!isGrey && !isRgb)
    sourceInfo->unit = reduce::CSourceInfoReduceObject().unit;
  return true;
}

// A picture opened by path counts as writable without a test; whether the file can really be
// opened for writing shows in RewriteJpeg. For a stream the file itself is asked.
bool CImageImagerFile::IsWritable() const
{
  return m_fileSystem != nullptr || (m_openFile != nullptr && m_openFile->CanWrite());
}

bool CImageImagerFile::CanSaveReduceObject(const SGuid& typeId)
{
  return m_isEmbedded && IsWritable() && m_embedded->CanSaveReduceObject(typeId);
}

bool CImageImagerFile::SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object)
{
  // The object is released on every path when the argument goes.
  if (!m_isEmbedded || !IsWritable())
    return false;
  // The object goes into the extracted copy of the recording first; the picture is rebuilt from
  // that copy afterwards.
  if (!m_embedded->SaveReduceObject(std::move(object)))
    return false;
  IFile* recording = m_embedded->GetFile();
  if (recording == nullptr)
    return false;
  // The embedded reader goes on using this file, so its position is put back after the whole
  // content has been read for the rewrite.
  const int64_t position = recording->Tell();
  recording->Rewind();
  const bool rewritten = RewriteJpeg(*recording);
  recording->SeekTo(position);
  return rewritten;
}

// The JPEG with the new recording is made in memory first. A file opened by
// path on the operating system's file system is then replaced as a whole: a
// new file beside it renamed over it, so a failure never leaves half a
// picture where the user's file was.
bool CImageImagerFile::RewriteJpeg(IFile& recording)
{
  CMemFile updated;
  // The stream is present here because IsWritable has required it when there is no file system.
  if (m_fileSystem == nullptr) {
    m_openFile->Rewind();
    // The picture is overwritten only when the new one is complete in memory; a failed replacement
    // leaves the stream's content alone.
    const bool ok = ReplaceJpegRecording(recording, *m_openFile, updated) && OverwriteFile(*m_openFile, updated);
    m_openFile->Rewind();
    return ok;
  }

  // Opened for writing even though it is read first, so a file that may not be changed is refused
  // before any work is done.
  std::unique_ptr<IFile> target = m_fileSystem->OpenFile(m_fileName, kOpenReadWriteExisting);
  if (target == nullptr)
    return false;
  if (!ReplaceJpegRecording(recording, *target, updated))
    return false;
  if (dynamic_cast<CFileSystem*>(m_fileSystem) != nullptr) {
    // The old picture is closed before the rename, because some systems refuse to replace a file
    // that is still open.
    target->Close();
    target.reset();
    return ReplaceFileAtomically(m_fileName, [&](IFile& file) {
      return updated.GetSize() == 0 || file.WriteBytes(updated.GetData(), static_cast<uint32_t>(updated.GetSize()));
    });
  }
  // A file system that cannot rename: the complete new picture goes over the old one.
  const bool ok = OverwriteFile(*target, updated);
  target->Close();
  return ok;
}

// For an embedded recording this saves the recording itself, not the JPEG around it; the overload
// with a path does the same.
bool CImageImagerFile::SaveAs(IFile* target, SSaveAsOptions& options)
{
  return m_isEmbedded ? m_embedded->SaveAs(target, options) : IImagerFile::SaveAs(target, options);
}

bool CImageImagerFile::SaveAs(IFileSystem* fileSystem, std::wstring path, SSaveAsOptions& options)
{
  return m_isEmbedded ? m_embedded->SaveAs(fileSystem, std::move(path), options)
                      : IImagerFile::SaveAs(fileSystem, std::move(path), options);
}

// ---------------------------------------------------------------------------
// Stream face

IImagerFileStream* CImageImagerFile::EmbeddedStream()
{
  // Null has two meanings: the picture has no embedded recording, or the recording has no stream
  // with the current number. Methods that answer differently in the two cases test m_isEmbedded
  // first.
  return m_isEmbedded ? m_embedded->GetStream(m_streamNumber) : nullptr;
}

uint32_t CImageImagerFile::GetStreamPreset()
{
  // A plain picture takes the default of the interface; a missing embedded stream gives 0.
  if (!m_isEmbedded)
    return IImagerFileStream::GetStreamPreset();
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->GetStreamPreset() : 0;
}

uint32_t CImageImagerFile::GetPresetOfFrame(uint32_t frame)
{
  if (!m_isEmbedded)
    return IImagerFileStream::GetPresetOfFrame(frame);
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->GetPresetOfFrame(frame) : 0;
}

EElementType CImageImagerFile::GetPixelType()
{
  if (!m_isEmbedded)
    return m_type;
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->GetPixelType() : EElementType::none;
}

EUnit CImageImagerFile::GetUnit()
{
  if (!m_isEmbedded)
    return m_type == EElementType::RGB24 ? UnitRgb24 : UnitCounts;
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->GetUnit() : UnitCounts;
}

// Both null cases of EmbeddedStream give the same default here, unlike in GetPixelType.
ETempType CImageImagerFile::GetTempType()
{
  if (!m_isEmbedded)
    return IImagerFileStream::GetTempType();
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->GetTempType() : IImagerFileStream::GetTempType();
}

uint16_t CImageImagerFile::GetWidth()
{
  // FitsStream has limited both sides to 65535, so the cast is lossless.
  if (!m_isEmbedded)
    return static_cast<uint16_t>(m_width);
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->GetWidth() : 0;
}

uint16_t CImageImagerFile::GetHeight()
{
  if (!m_isEmbedded)
    return static_cast<uint16_t>(m_height);
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->GetHeight() : 0;
}

uint32_t CImageImagerFile::GetFrameCount()
{
  if (!m_isEmbedded)
    return m_frameCount;
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->GetFrameCount() : 0;
}

// No test of m_isEmbedded is needed: with or without a recording, a missing stream gets the
// interface's default. The next two methods work the same way.
bool CImageImagerFile::IsSuperframeStream()
{
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->IsSuperframeStream() : IImagerFileStream::IsSuperframeStream();
}

bool CImageImagerFile::IsSplitSource()
{
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->IsSplitSource() : IImagerFileStream::IsSplitSource();
}

bool CImageImagerFile::IsDualReadStream()
{
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->IsDualReadStream() : IImagerFileStream::IsDualReadStream();
}

bool CImageImagerFile::GetPresetMask(bool* mask, std::size_t count)
{
  if (!m_isEmbedded)
    return IImagerFileStream::GetPresetMask(mask, count);
  IImagerFileStream* stream = EmbeddedStream();
  // A missing stream yields false and leaves the mask untouched.
  return stream != nullptr && stream->GetPresetMask(mask, count);
}

uint32_t CImageImagerFile::GetPresetCount()
{
  if (!m_isEmbedded)
    return IImagerFileStream::GetPresetCount();
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr ? stream->GetPresetCount() : 0;
}

bool CImageImagerFile::GetReadPresetMask(bool* mask, std::size_t count)
{
  if (!m_isEmbedded)
    return IImagerFileStream::GetReadPresetMask(mask, count);
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr && stream->GetReadPresetMask(mask, count);
}

// Forwarded like the other frame calls: a plain picture gets the interface's behaviour, an
// embedded recording its current stream's.
bool CImageImagerFile::ReadFrameDual(TypedImageView image, uint32_t frame, TypedImageView second,
                                     reduce::CReduceObjectSet& set)
{
  if (!m_isEmbedded)
    return IImagerFileStream::ReadFrameDual(image, frame, second, set);
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr && stream->ReadFrameDual(image, frame, second, set);
}

bool CImageImagerFile::ReadSuperframe(TypedImageView* images, uint32_t frame, bool* filled,
                                      reduce::CReduceObjectSet& set)
{
  if (!m_isEmbedded)
    return IImagerFileStream::ReadSuperframe(images, frame, filled, set);
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr && stream->ReadSuperframe(images, frame, filled, set);
}

bool CImageImagerFile::GetSuperframeIndices(uint32_t frame, uint32_t* indices, uint8_t& count, bool backward)
{
  if (!m_isEmbedded)
    return IImagerFileStream::GetSuperframeIndices(frame, indices, count, backward);
  IImagerFileStream* stream = EmbeddedStream();
  return stream != nullptr && stream->GetSuperframeIndices(frame, indices, count, backward);
}

// Stamps the moment of the call as the frame's time. The index is added separately because
// FillFrameInfo is not given it.
void CImageImagerFile::FillPictureFrameInfo(reduce::CReduceObjectSet& set, uint32_t frame, uint8_t& preset)
{
  std::shared_ptr<reduce::CFrameInfoReduceObject> info = FillFrameInfo(set, preset, CDateTime::Now());
  if (info != nullptr)
    info->frame = frame;
}

bool CImageImagerFile::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  // Handled before the index check, since m_frameCount describes plain pictures and not the
  // embedded recording.
  if (m_isEmbedded) {
    IImagerFileStream* stream = EmbeddedStream();
    return stream != nullptr && stream->ReadFrameHeader(frame, preset, set);
  }
  if (frame >= m_frameCount)
    return false;
  FillPictureFrameInfo(set, frame, preset);
  return true;
}

bool CImageImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  if (m_isEmbedded) {
    IImagerFileStream* stream = EmbeddedStream();
    return stream != nullptr && stream->ReadFrame(image, frame, preset, set);
  }
  if (frame >= m_frameCount)
    return false;
  // Filled before the view is checked, so the set can hold frame information although the call
  // returns false.
  FillPictureFrameInfo(set, frame, preset);

  // At 640 pixels of RGB24 a row takes 640 x 3 = 1920 bytes.
  const uint64_t rowBytes = uint64_t{m_width} * static_cast<uint64_t>(GetElementSize(m_type));
  uint64_t stride = 0;
  // The view must hold every row it promises.
  if (!GetRowStride(image, rowBytes, stride) || !HoldsRows(image, stride, rowBytes, m_height))
    return false;
  // An open page file means a TIFF with several pages, for which m_pixels is not used.
  if (m_pages.IsOpen())
    return m_pages.ReadPage(frame, image);
  if (m_pixels == nullptr || image.type != m_type || image.width != m_width || image.height != m_height ||
      image.planes != 1)
    return false;
  auto* target = static_cast<uint8_t*>(image.data);
  // The source is packed at rowBytes while the target advances by the caller's stride; padding in
  // the target is left unchanged.
  for (uint64_t row = 0; row < m_height; ++row)
    std::memcpy(target + row * stride, m_pixels.get() + row * rowBytes, rowBytes);
  return true;
}

} // namespace file
} // namespace qor
