/*
 * Reads and writes FITS image stacks one frame at a time through a single buffer of one frame. For
 * reading, the header cards are parsed into dimensions, element type and scaling, and each
 * requested frame is then loaded, turned to host order in the buffer and copied or scaled into the
 * caller's view. For writing, Create puts out a header with a frame count of 0, WriteFrame appends
 * converted frames, and Close goes back to store the real count. The mode decides which of these
 * calls are accepted, and opening or creating first closes whatever was open.
 */
#include "core/file/fits/FITSFile.h"

#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/file/SimpleReaderIO.h"
#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace qor::file {

namespace {

// ---------------------------------------------------------------------------
// Element kernels, instantiated over the numeric element types.

template <std::size_t Size>
struct TUnsignedOfSize;
template <>
struct TUnsignedOfSize<1>
{
  using type = uint8_t;
};
template <>
struct TUnsignedOfSize<2>
{
  using type = uint16_t;
};
template <>
struct TUnsignedOfSize<4>
{
  using type = uint32_t;
};
template <>
struct TUnsignedOfSize<8>
{
  using type = uint64_t;
};

// Works on unsigned integers of the element's size, so floating-point values are swapped as plain
// bit patterns and never pass through a float register half converted.
template <class U>
constexpr U ReverseByteOrder(U value)
{
  if constexpr (sizeof(U) == 1)
    return value;
  else if constexpr (sizeof(U) == 2)
    return __builtin_bswap16(value);
  else if constexpr (sizeof(U) == 4)
    return __builtin_bswap32(value);
  else
    return __builtin_bswap64(value);
}

// The types FITS stores with an offset (BZERO) that only moves the sign bit:
// signed bytes, unsigned 16- and 32-bit values.
template <class T>
inline constexpr bool kOffsetEncoded =
    std::is_same_v<T, int8_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, uint32_t>;

// Stored (big-endian, offset-encoded) to host order in place, or back.
template <class T, bool ToHost>
void ConvertByteOrder(std::byte* data, uint64_t count)
{
  using U = typename TUnsignedOfSize<sizeof(T)>::type;
  // Flipping the top bit equals adding or subtracting half the range. For 16 bits the mask is
  // 0x8000: a stored -32768 (0x8000) becomes 0, and a stored 0 becomes 32768.
  constexpr U kSignBit = static_cast<U>(U{1} << (8 * sizeof(U) - 1));
  for (uint64_t i = 0; i < count; ++i) {
    U value;
    // The copy through a local avoids any demand on the alignment or the declared type of the byte
    // buffer.
    std::memcpy(&value, data + i * sizeof(U), sizeof(U));
    if constexpr (ToHost) {
      // The swap comes first here because the mask addresses the top bit in host order. The other
      // direction mirrors it: 0x1234 is flipped to 0x9234 and then stored as the bytes 92 34. The
      // swap is unconditional, so the code expects a little-endian host.
      value = ReverseByteOrder(value);
      if constexpr (kOffsetEncoded<T>)
        value ^= kSignBit;
    } else {
      if constexpr (kOffsetEncoded<T>)
        value ^= kSignBit;
      value = ReverseByteOrder(value);
    }
    std::memcpy(data + i * sizeof(U), &value, sizeof(U));
  }
}

bool ConvertFrameByteOrder(EElementType type, std::byte* data, uint64_t count, bool toHost)
{
  // The visitor turns the runtime type into a template argument, so the type is chosen once per
  // frame and not once per value.
  return VisitNumericElementType(type, [&](auto identity) {
    using T = typename decltype(identity)::type;
    if (toHost)
      ConvertByteOrder<T, true>(data, count);
    else
      ConvertByteOrder<T, false>(data, count);
  });
}

// Every stored value v becomes the float of v x scale + zero (in double).
template <class T>
void ScaleRows(const std::byte* source, uint32_t width, uint32_t height, double scale, double zero, std::byte* target,
               uint64_t targetStride)
{
  for (uint32_t y = 0; y < height; ++y) {
    // Source rows are packed without padding, while the target advances by its own stride.
    const std::byte* in = source + static_cast<uint64_t>(y) * width * sizeof(T);
    std::byte* out = target + y * targetStride;
    for (uint32_t x = 0; x < width; ++x) {
      T value;
      std::memcpy(&value, in + static_cast<uint64_t>(x) * sizeof(T), sizeof(T));
      // The arithmetic stays in double until the end, since a float cannot hold every 32-bit
      // integer. A stored 100 with scale 0.5 and zero 10 gives 60.
      const auto result = static_cast<float>(static_cast<double>(value) * scale + zero);
      std::memcpy(out + static_cast<uint64_t>(x) * sizeof(float), &result, sizeof(float));
    }
  }
}

// Copies height rows of rowBytes between buffers of their own strides.
void CopyRows(const std::byte* source, uint64_t sourceStride, std::byte* target, uint64_t targetStride,
              uint64_t rowBytes, uint32_t height)
{
  // Copying row by row leaves the padding behind each target row untouched.
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(target + y * targetStride, source + y * sourceStride, rowBytes);
}

// ---------------------------------------------------------------------------
// Header cards

constexpr double kTolerance = 1e-4;

// Element type by BITPIX value; none for a value the program does not read.
EElementType ElementTypeOfBitpix(std::string_view value)
{
  if (value == "8")
    return EElementType::UInt8;
  if (value == "16")
    return EElementType::Int16;
  if (value == "32")
    return EElementType::Int32;
  if (value == "-32")
    return EElementType::Flt32;
  if (value == "-64")
    return EElementType::Flt64;
  return EElementType::none;
}

// UInt16 is written as "16", the signed type; the BZERO card of 32768 is what marks it as
// unsigned. The default branch stands for Flt32 only because Create lets nothing but the types of
// IsWritableType through, so a new writable type needs a case here too.
const char* BitpixOfElementType(EElementType type)
{
  switch (type) {
  case EElementType::UInt8:
    return "8";
  case EElementType::UInt16:
    return "16";
  default:
    return "-32";
  }
}

bool IsWritableType(EElementType type)
{
  return type == EElementType::UInt8 || type == EElementType::UInt16 || type == EElementType::Flt32;
}

// A card's text: its 80 characters up to the first NUL.
std::string_view CardText(const char* card)
{
  // The search is bounded by the card size because cards lie back to back in the block without a
  // terminator.
  const void* nul = std::memchr(card, '\0', CFITSFile::CardSize);
  const std::size_t length =
      nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - card) : CFITSFile::CardSize;
  return {card, length};
}

// A value text without one leading and one trailing quote.
std::string_view Unquote(std::string_view value)
{
  if (!value.empty() && value.front() == '\'')
    value.remove_prefix(1);
  if (!value.empty() && value.back() == '\'')
    value.remove_suffix(1);
  return value;
}

// Pads with blanks to the card size; a longer text would be cut there.
std::string Card(std::string text)
{
  text.resize(CFITSFile::CardSize, ' ');
  return text;
}

} // namespace

void CFITSFile::SFreeDeleter::operator()(void* block) const
{
  // Matches the malloc in AllocateFrameBuffer; the default deleter of unique_ptr would use delete
  // on that block.
  std::free(block);
}

// Constructor and destructor are defined here because the header only forward-declares IFile and
// CAtomicFileWriter, and destroying their unique_ptr members needs the complete types.
CFITSFile::CFITSFile() = default;

CFITSFile::~CFITSFile()
{
  // Completes a recording that is still open, but the result is lost. A caller who must know
  // whether the file was completed has to call Close itself.
  Close();
}

IFile* CFITSFile::GetIo() const
{
  if (m_replacement != nullptr)
    return m_replacement->GetFile();
  return m_file.get();
}

uint64_t CFITSFile::GetFrameBytes() const
{
  // At most 65535 x 65535 x 8: no overflow.
  return static_cast<uint64_t>(m_width) * m_height * static_cast<uint64_t>(GetElementSize(m_elementType));
}

EElementType CFITSFile::GetPixelType() const
{
  return m_scaled ? EElementType::Flt32 : m_elementType;
}

// Releases the old buffer first, so after a failure the pointer is null and both ReadFrame and
// WriteFrame refuse to run.
bool CFITSFile::AllocateFrameBuffer()
{
  ReleaseFrameBuffer();
  const uint64_t bytes = GetFrameBytes();
  if (bytes == 0 || bytes > SIZE_MAX)
    return false;
  m_frameData.reset(static_cast<std::byte*>(std::malloc(static_cast<std::size_t>(bytes))));
  if (m_frameData == nullptr)
    return false;
  // The view describes the frame as stored, with packed rows, so for a scaled file its type is not
  // the Flt32 that callers receive.
  m_frame.type = m_elementType;
  m_frame.data = m_frameData.get();
  m_frame.width = m_width;
  m_frame.height = m_height;
  m_frame.planes = 1;
  m_frame.stride = static_cast<uint64_t>(m_width) * static_cast<uint64_t>(GetElementSize(m_elementType));
  m_frame.byteSize = bytes;
  return true;
}

void CFITSFile::ReleaseFrameBuffer()
{
  // The view holds a raw pointer into the block, so both must be cleared together.
  m_frameData.reset();
  m_frame = TypedImageView{};
}

bool CFITSFile::OpenPath(IFileSystem* fileSystem, const std::wstring& path)
{
  Close();
  if (fileSystem == nullptr)
    return false;
  m_fileSystem = fileSystem;
  m_file = fileSystem->OpenFile(path, kOpenReadExisting);
  if (m_file == nullptr) {
    m_fileSystem = nullptr;
    return false;
  }
  // Close calls the file's own Close only when this is set; a file handed in through OpenFile is
  // just destroyed.
  m_openedByPath = true;
  if (!ReadHeader()) {
    Close();
    return false;
  }
  return true;
}

bool CFITSFile::OpenFile(std::unique_ptr<IFile> file)
{
  Close();
  if (file == nullptr)
    return false;
  m_file = std::move(file);
  if (!ReadHeader()) {
    Close();
    return false;
  }
  return true;
}

bool CFITSFile::ReadHeader()
{
  if (m_file == nullptr || !ParseHeader(*m_file))
    return false;
  // A file without frames needs no buffer; one with frames holds at least
  // one frame's bytes, so the buffer is never larger than the file.
  if (m_frameCount > 0 && !AllocateFrameBuffer())
    return false;
  // Relies on ParseHeader leaving the position right behind the last header block. The mode is set
  // last, so a failed open never enables ReadFrame.
  m_dataStart = m_file->Tell();
  m_mode = ModeReading;
  return true;
}

bool CFITSFile::ParseHeader(IFile& file)
{
  // The first card must say "SIMPLE = T" and nothing more.
  char first[CardSize + 1];
  if (!file.ReadChars(first, CardSize))
    return false;
  const std::string_view firstCard = CardText(first);
  if (!StartsWithNoCase(firstCard, "simple"))
    return false;
  const std::size_t firstEquals = firstCard.find('=');
  if (firstEquals == std::string_view::npos)
    return false;
  // The prefix test above also lets a keyword such as "SIMPLEX" through; this comparison demands
  // the exact word.
  if (!EqualsNoCase(Trim(firstCard.substr(0, firstEquals)), "simple") ||
      !EqualsNoCase(Trim(firstCard.substr(firstEquals + 1)), "T"))
    return false;

  // Back to byte 0, so that the loop below reads whole blocks and meets the first card again.
  if (file.Seek(0, IFile::SeekBegin) != 0)
    return false;
  m_width = 0;
  m_height = 0;
  // A header without NAXIS3 describes a single image.
  m_frameCount = 1;
  m_scale = 1.0;
  m_zero = 0.0;
  m_elementType = EElementType::none;
  m_scaled = false;

  // Block after block until END; the end of the file ends the scan.
  std::array<char, BlockSize> block{};
  bool ended = false;
  while (!ended) {
    // Reading whole blocks leaves the position on a multiple of 2880 even when END is the first
    // card of its block, and that is where the data starts. Without an END card this read fails at
    // the end of the file.
    if (!file.ReadBytes(block.data(), BlockSize))
      return false;
    for (uint32_t index = 0; index < CardsPerBlock && !ended; ++index) {
      const std::string_view card = CardText(block.data() + index * CardSize);
      const std::size_t equals = card.find('=');
      if (equals == std::string_view::npos) {
        ended = EqualsNoCase(Trim(card), "END");
        continue;
      }
      const std::string keyword = Trim(card.substr(0, equals));
      const std::string valueText = Trim(card.substr(equals + 1));
      // The result points into valueText, so that string must stay a named local for as long as
      // the value is used.
      const std::string_view value = Unquote(valueText);
      if (EqualsNoCase(keyword, "END")) {
        ended = true;
      } else if (EqualsNoCase(keyword, "BITPIX")) {
        // An unsupported BITPIX leaves the type as it was; if no card sets one, the check after
        // the loop refuses the file. For repeated keywords the last usable card wins.
        const EElementType type = ElementTypeOfBitpix(Trim(value));
        if (type != EElementType::none)
          m_elementType = type;
      } else if (EqualsNoCase(keyword, "NAXIS1")) {
        m_width = ParseUInt32(value);
      } else if (EqualsNoCase(keyword, "NAXIS2")) {
        m_height = ParseUInt32(value);
      } else if (EqualsNoCase(keyword, "NAXIS3")) {
        m_frameCount = ParseUInt32(value);
      } else if (EqualsNoCase(keyword, "BZERO")) {
        m_zero = ParseDouble(value);
      } else if (EqualsNoCase(keyword, "BSCALE")) {
        m_scale = ParseDouble(value);
      }
      // OBJECT, OBSERVER, INSTRUME, XX-TOBS, HISTORY, DATE-OBS, CREATOR and
      // every other card: nothing to keep.
    }
  }

  if (m_elementType == EElementType::none)
    return false;
  // Zero dimensions must be refused before the frame count is worked out below, which divides by
  // the frame's byte size.
  if (m_width == 0 || m_height == 0 || m_width > MaxDimension || m_height > MaxDimension)
    return false;

  if (std::fabs(m_zero) <= kTolerance && std::fabs(m_scale - 1.0) <= kTolerance) {
    m_scaled = false;
  } else {
    m_scaled = true;
    // With a scale of 1, three offsets are just the FITS way to store the other signedness: BITPIX
    // 16 with BZERO 32768 becomes UInt16, and ConvertByteOrder then applies the offset as a bit
    // flip. Any other offset, such as 100, keeps the file scaled, and its values are read as
    // Flt32. The zero member keeps the header's value in either case.
    if (std::fabs(m_scale - 1.0) < kTolerance) {
      if (m_elementType == EElementType::UInt8 && std::fabs(m_zero + 128.0) < kTolerance) {
        m_elementType = EElementType::Int8;
        m_scaled = false;
      } else if (m_elementType == EElementType::Int16 && std::fabs(m_zero - 32768.0) < kTolerance) {
        m_elementType = EElementType::UInt16;
        m_scaled = false;
      } else if (m_elementType == EElementType::Int32 && std::fabs(m_zero - 2147483648.0) < kTolerance) {
        m_elementType = EElementType::UInt32;
        m_scaled = false;
      }
    }
  }

  // Only complete frames the file holds count.
  const int64_t dataStart = file.Tell();
  const uint64_t size = file.GetSize();
  // For 100 x 100 UInt16 frames of 20000 bytes in a file of 50000 bytes, 47120 bytes follow the
  // header, which is 2 complete frames, so a NAXIS3 of 5 becomes 2. A file too short for one frame
  // still parses, with a count of 0.
  const uint64_t available = dataStart >= 0 && size > static_cast<uint64_t>(dataStart) ? size - dataStart : 0;
  const uint64_t framesInFile = available / GetFrameBytes();
  if (framesInFile < m_frameCount)
    m_frameCount = static_cast<uint32_t>(framesInFile);
  return true;
}

bool CFITSFile::ReadFrame(const TypedImageView& view, uint32_t index)
{
  IFile* const file = GetIo();
  if (m_mode != ModeReading || file == nullptr || index >= m_frameCount || m_frameData == nullptr)
    return false;

  const uint64_t rowBytes = m_frame.stride;
  if (!m_scaled) {
    // Unscaled values are copied as they are, so the view must have the stored type; nothing is
    // converted to fit the caller.
    if (view.type != m_elementType || view.width != m_width || view.height != m_height || view.planes != 1 ||
        !ViewHoldsRows(view, rowBytes, m_height))
      return false;
  } else {
    if (view.type != EElementType::Flt32 || view.width != m_width || view.height != m_height || view.planes != 1 ||
        !ViewHoldsRows(view, static_cast<uint64_t>(m_width) * sizeof(float), m_height))
      return false;
  }

  // The frame count never exceeds the frames in the file: no overflow here.
  const uint64_t frameBytes = m_frame.byteSize;
  // The index is widened to 64 bits by the multiplication. With the data at 2880 and frames of
  // 20000 bytes, frame 2 starts at 42880.
  const auto offset = static_cast<int64_t>(static_cast<uint64_t>(m_dataStart) + index * frameBytes);
  if (file->Seek(offset, IFile::SeekBegin) != offset)
    return false;
  auto* const buffer = static_cast<std::byte*>(m_frame.data);
  // Loading into the own buffer lets the view have padded rows, and a failed read leaves the
  // caller's pixels untouched.
  if (!file->ReadLargeBlock(buffer, frameBytes))
    return false;
  const uint64_t count = static_cast<uint64_t>(m_width) * m_height;
  // Must run before the copy or the scaling, as both take host-order values.
  ConvertFrameByteOrder(m_elementType, buffer, count, true);

  auto* const target = static_cast<std::byte*>(view.data);
  if (!m_scaled) {
    CopyRows(buffer, rowBytes, target, view.stride, rowBytes, m_height);
    return true;
  }
  // Dispatches on the stored type, since that decides how the buffer is read; the output is Flt32
  // for each of them.
  return VisitNumericElementType(m_elementType, [&](auto identity) {
    using T = typename decltype(identity)::type;
    ScaleRows<T>(buffer, m_width, m_height, m_scale, m_zero, target, view.stride);
  });
}

std::string CFITSFile::FormatFrameCountCard(uint32_t frameCount)
{
  // 10 characters of keyword, 20 of number and 50 blanks make 80. The length is the same for every
  // count, which lets FinishWriting overwrite the card in place.
  return fmt::format("NAXIS3  = {:20d}{:50}", frameCount, "");
}

bool CFITSFile::WriteHeader(IFile& file)
{
  const std::string quotedEmpty = "''";
  // The order matters: the frame count card must stay at index 5, where the loop below records its
  // offset. Its 0 is a placeholder until Close.
  const std::array<std::string, 17> written = {
      fmt::format("SIMPLE  = {:20}{:50}", "T", ""),
      fmt::format("BITPIX  = {:20}{:50}", BitpixOfElementType(m_elementType), ""),
      fmt::format("NAXIS   = {:20d}{:50}", 3, ""),
      fmt::format("NAXIS1  = {:20d}{:50}", m_width, ""),
      fmt::format("NAXIS2  = {:20d}{:50}", m_height, ""),
      FormatFrameCountCard(0),
      m_elementType == EElementType::UInt16 ? fmt::format("BZERO   = {:20d}{:50}", 32768, "")
                                            : fmt::format("BZERO   = {:20e}{:50}", 0.0, ""),
      fmt::format("BSCALE  = {:20e}{:50}", 1.0, ""),
      fmt::format("OBJECT  = {:70}", quotedEmpty),
      fmt::format("OBSERVER= {:70}", quotedEmpty),
      fmt::format("INSTRUME= {:70}", quotedEmpty),
      fmt::format("DATE-OBS= {:70}", quotedEmpty),
      fmt::format("XX-TOBS = {:70}", quotedEmpty),
      fmt::format("INSTRUME= {:70}", quotedEmpty),
      fmt::format("CREATOR = {:70}", "'Wexo'"),
      fmt::format("HISTORY = {:70}", "'written by Wexo'"),
      Card("END"),
  };
  for (std::size_t index = 0; index < written.size(); ++index) {
    if (index == 5)
      m_frameCountCardOffset = file.Tell();
    // A card of any other length would shift all cards behind it, as readers find them by position
    // only.
    if (written[index].size() != CardSize || !file.WriteText(written[index]))
      return false;
  }
  const std::string blank(CardSize, ' ');
  // Fills the block with 19 blank cards, so that header and data meet at byte 2880.
  for (std::size_t index = written.size(); index < CardsPerBlock; ++index) {
    if (!file.WriteText(blank))
      return false;
  }
  m_dataStart = file.Tell();
  return m_dataStart == static_cast<int64_t>(BlockSize);
}

bool CFITSFile::Create(IFileSystem* fileSystem, const std::wstring& path, uint32_t width, uint32_t height,
                       EElementType type)
{
  Close();
  if (!IsWritableType(type) || width == 0 || height == 0 || width > MaxDimension || height > MaxDimension ||
      fileSystem == nullptr)
    return false;

  m_fileSystem = fileSystem;
  // Compares the exact class, so a type derived from CFileSystem takes the other branch and writes
  // straight to the target path.
  if (typeid(*fileSystem) == typeid(CFileSystem)) {
    auto replacement = std::make_unique<CAtomicFileWriter>(path);
    if (!replacement->Begin()) {
      m_fileSystem = nullptr;
      return false;
    }
    m_replacement = std::move(replacement);
  } else {
    m_file = fileSystem->OpenFile(path, kOpenCreateReadWrite);
    if (m_file == nullptr) {
      m_fileSystem = nullptr;
      return false;
    }
    m_openedByPath = true;
  }

  m_width = width;
  m_height = height;
  m_elementType = type;
  m_frameCount = 0;
  // The mode is set before the header is written, so that the Close in the failure branch goes
  // through FinishWriting and discards the temporary file.
  m_mode = ModeWriting;
  m_writeFailed = false;
  if (!WriteHeader(*GetIo()) || !AllocateFrameBuffer()) {
    // Nothing usable was made: leave no file behind.
    m_writeFailed = true;
    // Must be noted before Close, which resets the replacement. Only the direct route has touched
    // the target path, so only there is the file deleted, and only after Close has released it.
    const bool direct = m_replacement == nullptr;
    Close();
    if (direct)
      fileSystem->DeleteFile(path);
    return false;
  }
  return true;
}

bool CFITSFile::WriteFrame(const TypedImageView& view)
{
  IFile* const file = GetIo();
  if (m_mode != ModeWriting || file == nullptr || m_frameData == nullptr)
    return false;
  const uint64_t rowBytes = m_frame.stride;
  if (view.type != m_elementType || view.width != m_width || view.height != m_height || view.planes != 1 ||
      !ViewHoldsRows(view, rowBytes, m_height))
    return false;
  // One more frame would wrap the count to 0 and place the next frame over the first.
  if (m_frameCount == UINT32_MAX)
    return false;

  const uint64_t frameBytes = m_frame.byteSize;
  // The place is computed from the count and not taken from the current position, so frames lie
  // without gaps behind the header.
  const uint64_t offset = static_cast<uint64_t>(m_dataStart) + m_frameCount * frameBytes;
  if (offset > static_cast<uint64_t>(INT64_MAX) ||
      file->Seek(static_cast<int64_t>(offset), IFile::SeekBegin) != static_cast<int64_t>(offset)) {
    m_writeFailed = true;
    return false;
  }
  auto* const buffer = static_cast<std::byte*>(m_frame.data);
  // The conversion works in place, so it runs on a copy and the caller's pixels keep their values.
  CopyRows(static_cast<const std::byte*>(view.data), view.stride, buffer, rowBytes, rowBytes, m_height);
  ConvertFrameByteOrder(m_elementType, buffer, static_cast<uint64_t>(m_width) * m_height, false);
  // Earlier frames are already on file at this point, so a failure is remembered: FinishWriting
  // then neither stores a count nor commits.
  if (!file->WriteLargeBlock(buffer, frameBytes)) {
    m_writeFailed = true;
    return false;
  }
  // Counted only after all bytes were taken, so the final NAXIS3 covers complete frames only.
  ++m_frameCount;
  return true;
}

bool CFITSFile::FinishWriting()
{
  IFile* const file = GetIo();
  if (file == nullptr)
    return false;
  bool ok = !m_writeFailed;
  if (ok) {
    // Replaces the placeholder card, at byte 400 of the file, with the real count. After an
    // earlier failure this is skipped and the card keeps its 0.
    ok = file->Seek(m_frameCountCardOffset, IFile::SeekBegin) == m_frameCountCardOffset &&
         file->WriteText(FormatFrameCountCard(m_frameCount));
  }
  // Commit comes after the count is stored, so the target path never receives a file with the
  // placeholder. On the direct route the bytes are already in the target and only need flushing.
  if (m_replacement != nullptr) {
    if (ok)
      ok = m_replacement->Commit();
    else
      m_replacement->Discard();
  } else {
    file->Flush();
  }
  return ok;
}

bool CFITSFile::Close()
{
  bool ok = true;
  // Has to come first, because it still needs the file, the count and the card offset. Once the
  // mode is closed, a second Close skips this and returns true.
  if (m_mode == ModeWriting)
    ok = FinishWriting();
  m_mode = ModeClosed;
  ReleaseFrameBuffer();
  if (m_file != nullptr && m_openedByPath)
    m_file->Close();
  m_file.reset();
  m_replacement.reset(); // an uncommitted temporary file is removed here
  m_openedByPath = false;
  m_fileSystem = nullptr;
  // Create does not set the scaling itself and relies on this reset. Width, height, element type
  // and frame count are not cleared, so their getters still answer with the last values after
  // closing.
  m_scaled = false;
  m_zero = 0.0;
  m_scale = 1.0;
  m_writeFailed = false;
  return ok;
}

} // namespace qor::file
