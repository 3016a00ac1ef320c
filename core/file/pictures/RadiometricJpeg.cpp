/*
 * Puts a recording into a JPEG while compressing the picture, swaps the recording of a finished
 * JPEG without recompressing it, and gets a recording back out. Both writing paths cut the
 * recording into pieces behind a header that InitSegmentHeader fills once and whose byte 6 is
 * counted up after each segment. The compressing path keeps its libjpeg calls in one plain
 * function, because library errors leave it by longjmp; the caller owns the buffers and destroys
 * the compressor. The replacing path loads the JPEG into memory and CSegmentWalk copies it marker
 * by marker. Extraction leaves the joining of payloads to ReadJpeg.
 */
#include "core/file/pictures/RadiometricJpeg.h"

#include "core/file/pictures/JpegIo.h"
#include "core/file/pictures/PictureBuffer.h"
#include "core/file/pictures/PictureImport.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace qor {

using file::kRecordingSegmentHeader;
using file::kRecordingSegmentPayload;

namespace {

constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kApp1 = 0xE1;

// "ZYLO", 0, 1, segment index, last index.
void InitSegmentHeader(uint8_t* header, uint64_t recordingSize)
{
  // Rounds up: 65525 bytes make 2 segments, so byte 7 becomes 1. An empty recording gets 0xFF
  // there, but no caller writes a segment for it.
  const uint64_t segments = (recordingSize + kRecordingSegmentPayload - 1) / kRecordingSegmentPayload;
  header[0] = 'Z';
  header[1] = 'Y';
  header[2] = 'L';
  header[3] = 'O';
  header[4] = 0;
  header[5] = 1;
  header[6] = 0;
  header[7] = static_cast<uint8_t>(segments == 0 ? 0xFF : segments - 1);
}

// The recording's GetSize bytes are all there from its current position.
bool HasWholeRecording(const IFile& recording, uint64_t size)
{
  // Both callers pass GetSize itself as the size, so the last test lets only position 0 through.
  // Comparing size with GetSize first keeps the subtraction from wrapping.
  const int64_t position = recording.Tell();
  return position >= 0 && size <= recording.GetSize() && static_cast<uint64_t>(position) <= recording.GetSize() - size;
}

// ---------------------------------------------------------------------------
// Writing a new radiometric JPEG

struct SRadiometricWriteJob
{
  // Holds the jump buffer, and the compressor points to it, so the job must stay in place until
  // the compressor is destroyed.
  file::SJpegErrorManager error;
  jpeg_compress_struct compressor;
  IFile* target;
  JDIMENSION width;
  JDIMENSION height;
  int quality; // -1: the library's default
  JSAMPARRAY rows;
  IFile* recording;
  uint64_t recordingSize;
  uint8_t* block; // header + one segment's payload
  bool shortRecording;
};

// Library calls only: a library error returns here through longjmp, so this
// frame holds nothing with a destructor.
bool RunRadiometricWrite(SRadiometricWriteJob* job)
{
  jpeg_compress_struct* compressor = &job->compressor;
  // The error manager and the jump point must both stand before jpeg_create_compress, which can
  // already raise an error.
  compressor->err = file::InitJpegErrorManager(job->error);
  if (setjmp(job->error.jump))
    return false;
  jpeg_create_compress(compressor);
  compressor->image_width = job->width;
  compressor->image_height = job->height;
  compressor->input_components = 3;
  compressor->in_color_space = JCS_RGB;
  // Chooses its settings by in_color_space, which must be set before, and resets the quality
  // tables, so jpeg_set_quality has to follow.
  jpeg_set_defaults(compressor);
  if (job->quality >= 0)
    jpeg_set_quality(compressor, job->quality, TRUE);
  file::SetJpegFileDestination(compressor, job->target);
  jpeg_start_compress(compressor, TRUE);

  // libjpeg takes extra markers only between jpeg_start_compress and the first scanline, so the
  // whole recording goes out before any picture row.
  uint64_t left = job->recordingSize;
  while (left > 0) {
    const auto count = static_cast<uint32_t>(std::min<uint64_t>(left, kRecordingSegmentPayload));
    if (!job->recording->ReadBytes(job->block + kRecordingSegmentHeader, count)) {
      job->shortRecording = true;
      return false;
    }
    // A full piece gives 65524 + 8 = 65532 data bytes, just inside the 65533 one marker can carry.
    // The library writes the marker and length bytes itself.
    jpeg_write_marker(compressor, JPEG_APP0 + 1, job->block, count + kRecordingSegmentHeader);
    ++job->block[6];
    left -= count;
  }

  while (compressor->next_scanline < compressor->image_height) {
    const JDIMENSION written = jpeg_write_scanlines(compressor, job->rows + compressor->next_scanline,
                                                    job->height - compressor->next_scanline);
    // Without progress the loop would never end, so zero rows count as a failure.
    if (written == 0)
      return false;
  }
  jpeg_finish_compress(compressor);
  return true;
}

// ---------------------------------------------------------------------------
// Replacing the recording of a JPEG

class CSegmentWalk
{
public:
  // Keeps references only, so recording and target must outlive the walk. An object serves one
  // Run, since m_inserted is never reset.
  CSegmentWalk(IFile& recording, uint64_t recordingSize, IFile& target)
      : m_recording(recording), m_recordingSize(recordingSize), m_target(target)
  {
  }

  bool Run(const uint8_t* jpeg, uint64_t size);

private:
  bool Copy(const uint8_t* data, uint64_t count);
  bool InsertSegments();

  IFile& m_recording;
  uint64_t m_recordingSize;
  IFile& m_target;
  // Set as soon as the place for the new segments is reached, even when an empty recording writes
  // none. Run succeeds only if it is set.
  bool m_inserted = false;
};

bool CSegmentWalk::Copy(const uint8_t* data, uint64_t count)
{
  return m_target.WriteLargeBlock(data, count);
}

bool CSegmentWalk::InsertSegments()
{
  m_inserted = true;
  // Marker, length, header and payload share one buffer, so each segment goes out in a single
  // write of at most 4 + 8 + 65524 = 65536 bytes.
  auto segment =
      std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[4 + kRecordingSegmentHeader + kRecordingSegmentPayload]);
  if (segment == nullptr)
    return false;
  uint8_t* header = segment.get() + 4;
  InitSegmentHeader(header, m_recordingSize);
  uint64_t left = m_recordingSize;
  while (left > 0) {
    const auto count = static_cast<uint32_t>(std::min<uint64_t>(left, kRecordingSegmentPayload));
    if (!m_recording.ReadBytes(header + kRecordingSegmentHeader, count))
      return false;
    // The length field counts its own two bytes but not the marker. The second piece of a
    // 70000-byte recording has 4476 bytes, so length is 4486, stored as 0x11 0x86, and 4488 bytes
    // are written.
    const uint32_t length = count + kRecordingSegmentHeader + 2;
    segment[0] = kMarkerPrefix;
    segment[1] = kApp1;
    segment[2] = static_cast<uint8_t>(length >> 8);
    segment[3] = static_cast<uint8_t>(length);
    if (!m_target.WriteBytes(segment.get(), length + 2))
      return false;
    ++header[6];
    left -= count;
  }
  return true;
}

// False for 0xD0 to 0xD9 (restart, start and end of image) and for 0x00, which after 0xFF stands
// for a data byte; Run copies these as two bare bytes.
bool HasLengthField(uint8_t marker)
{
  return (marker >= 0x01 && marker <= 0xCF) || marker >= 0xDA;
}

bool IsOwnRecordingSegment(uint8_t marker, const uint8_t* data, uint64_t length)
{
  // The fifth byte, the zero, is part of the match; an Exif APP1 segment therefore stays in the
  // copy. The length test comes first so that the comparison never reads past the segment.
  static constexpr uint8_t kTag[5] = {'Z', 'Y', 'L', 'O', 0};
  return marker == kApp1 && length >= sizeof(kTag) && std::memcmp(data, kTag, sizeof(kTag)) == 0;
}

// Each round handles one run of plain bytes or one marker, and at stands on the first byte not yet
// handled. A false result can leave target partly written.
bool CSegmentWalk::Run(const uint8_t* jpeg, uint64_t size)
{
  uint64_t at = 0;
  while (at < size) {
    if (jpeg[at] != kMarkerPrefix) {
      // A run of ordinary bytes (entropy-coded data) goes through as it is.
      const auto* next = static_cast<const uint8_t*>(std::memchr(jpeg + at, kMarkerPrefix, size - at));
      const uint64_t end = next == nullptr ? size : static_cast<uint64_t>(next - jpeg);
      if (!Copy(jpeg + at, end - at))
        return false;
      at = end;
      continue;
    }
    if (at + 1 >= size) // a lone 0xFF at the very end
      return Copy(jpeg + at, 1) && m_inserted;
    const uint8_t marker = jpeg[at + 1];
    // With SOI, APP0 and a quantisation table in this order, the recording goes between APP0 and
    // the table. Old recording segments are dropped wherever they stand, before or after that
    // place.
    if (!m_inserted && marker != 0xD8 && marker != 0xE0 && marker != kApp1 && marker != 0xFF && marker != 0x00 &&
        !InsertSegments())
      return false;
    if (marker == 0xFF || !HasLengthField(marker)) {
      if (!Copy(jpeg + at, 2))
        return false;
      at += 2;
      if (marker == 0xD9) // end of image: whatever follows is not ours to parse
        return Copy(jpeg + at, size - at) && m_inserted;
      continue;
    }
    if (size - at < 4)
      return false;
    const uint32_t length = uint32_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
    // Subtracting from size keeps the test free of overflow; the check above ensures at least four
    // bytes are left.
    if (length < 2 || size - at - 2 < length)
      return false;
    // The data starts behind marker and length, hence at + 4 and length - 2. A dropped segment is
    // still stepped over below.
    if (!IsOwnRecordingSegment(marker, jpeg + at + 4, length - 2) && !Copy(jpeg + at, uint64_t{length} + 2))
      return false;
    at += uint64_t{length} + 2;
  }
  return m_inserted;
}

} // namespace

bool WriteRadiometricJpeg(const TypedImageView& picture, IFile* target, IFile* recording, CKeyValueList options)
{
  if (target == nullptr || recording == nullptr || picture.type != EElementType::RGB24)
    return false;
  uint64_t stride = 0;
  // The size limit is tested first, which holds width * 3 to 196500 at most before the row stride
  // is worked out.
  if (picture.width > JPEG_MAX_DIMENSION || picture.height > JPEG_MAX_DIMENSION ||
      !file::GetRowStride(picture, picture.width * 3, stride))
    return false;
  // The stored count is a 32-bit signed number: a larger recording would be lost.
  const uint64_t recordingSize = recording->GetSize();
  if (recordingSize > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ||
      !HasWholeRecording(*recording, recordingSize))
    return false;

  const auto height = static_cast<JDIMENSION>(picture.height);
  auto rows = std::unique_ptr<JSAMPROW[]>(new (std::nothrow) JSAMPROW[height]);
  auto block =
      std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[kRecordingSegmentHeader + kRecordingSegmentPayload]);
  if (rows == nullptr || block == nullptr)
    return false;
  auto* data = static_cast<uint8_t*>(picture.data);
  for (JDIMENSION row = 0; row < height; ++row)
    rows[row] = data + row * stride;
  InitSegmentHeader(block.get(), recordingSize);

  // The zeroed compressor matters for clean-up: jpeg_destroy_compress does nothing when
  // jpeg_create_compress never got as far as setting up its memory manager.
  auto job = std::make_unique<SRadiometricWriteJob>(); // value-initialised: all zero
  job->target = target;
  job->width = static_cast<JDIMENSION>(picture.width);
  job->height = height;
  int32_t quality = -1;
  // A missing option and a value out of range, such as 101, both end as -1.
  job->quality = options.TryGetInt("quality", quality) && quality >= 0 && quality <= 100 ? quality : -1;
  job->rows = rows.get();
  job->recording = recording;
  job->recordingSize = recordingSize;
  job->block = block.get();
  const bool ok = RunRadiometricWrite(job.get());
  jpeg_destroy_compress(&job->compressor);
  return ok;
}

bool ReplaceJpegRecording(IFile& recording, IFile& jpeg, IFile& target)
{
  const uint64_t recordingSize = recording.GetSize();
  if (recordingSize > std::numeric_limits<uint32_t>::max() || !HasWholeRecording(recording, recordingSize))
    return false;
  const int64_t remaining = jpeg.GetRemaining();
  if (remaining <= 0 || static_cast<uint64_t>(remaining) > file::kMaxReplaceJpegSize)
    return false;
  // Loses nothing in the cast, as the cap of 1 GiB fits in 32 bits.
  const auto size = static_cast<uint32_t>(remaining);
  auto bytes = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
  if (bytes == nullptr || !jpeg.ReadBytes(bytes.get(), size))
    return false;
  CSegmentWalk walk(recording, recordingSize, target);
  return walk.Run(bytes.get(), size);
}

bool ExtractJpegRecording(IFile& jpeg, IFile& target)
{
  if (!IsJpeg(jpeg))
    return false;
  target.Rewind();
  TypedImageView picture;
  // The picture is decoded only because ReadJpeg collects the payloads on the way; its pixels are
  // freed unused below.
  const bool decoded = ReadJpeg(jpeg, picture, &target);
  jpeg.Rewind();
  target.Rewind();
  std::free(picture.data);
  // Exactly 3864 bytes is still too short. Both streams are already rewound here, also when
  // decoding failed.
  return decoded && target.GetSize() > file::kMinEmbeddedRecordingSize;
}

bool ExtractJpegRecording(IFileSystem* fileSystem, const std::wstring& path, IFile& target)
{
  if (fileSystem == nullptr)
    return false;
  std::unique_ptr<IFile> jpeg = fileSystem->OpenFile(path, kOpenReadExisting);
  if (!jpeg)
    return false;
  return ExtractJpegRecording(*jpeg, target);
}

} // namespace qor
