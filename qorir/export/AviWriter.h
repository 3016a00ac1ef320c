#pragma once

// The uncompressed movie file: a RIFF AVI with an OpenDML index, so that it
// may grow past 1 GiB. Frames are 24-bit pictures stored bottom-up as blue,
// green, red rows padded to 4 bytes, in "00db" chunks.
//
// Layout (all numbers little-endian, chunk sizes without their 8-byte
// header, F the frame bytes, I = 32 + 16 x S the super index chunk of S
// segments):
//   "RIFF" size "AVI "
//     "LIST" 460 + I "hdrl": "avih" 56, "LIST" 116 + I "strl" ("strh" 56,
//     "strf" 40, the super index "indx"), "LIST" 260 "odml" ("dmlh" 248:
//     the frame count of all segments and 244 zero bytes)
//     "LIST" size "movi": the first segment's frames, then its "ix00"
//     "idx1": the legacy index of the first segment
//   then per further segment "RIFF" size "AVIX" "LIST" size "movi": its
//   frames and its "ix00".
// Each RIFF segment stays within the segment limit (1 GiB; smaller limits
// only for tests), so every size fits its 32-bit field. The segment sizes
// follow from the frame count announced at Open: P frames per continuation
// segment, the largest count whose frames and standard index stay within
// limit - 24 bytes; i frames in the first, the most (up to the count) for
// which its headers, frames and indexes stay within the limit.
//
// The file is written under a temporary name in the target's folder and
// renamed over the target by Finish, which first closes the open segment
// and rewrites the headers with the frames actually written: a write that
// is stopped early still gives a complete, shorter movie. A failed write, a
// Discard or a writer destroyed before Finish leaves no file behind.
//
// Refused at Open: an empty picture, a frame too large for one segment (for
// 1 GiB, about 1 GiB of frame bytes), a frame rate that is not finite or
// lies outside 0.01-1000 frames per second, a frame count whose indexes
// leave no room for a frame.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {
class CAtomicFileWriter;
class IFile;
} // namespace qor

namespace qor::ir {

// Picture rows of width RGB pixels (red, green, blue bytes), `stride` bytes
// apart, top row first, into bottom-up rows of blue, green, red with zero
// bytes up to a multiple of 4: out row r is picture row height - 1 - r.
void FlipRgbToBottomUpBgr(const uint8_t* rgb, std::size_t stride, uint32_t width, uint32_t height, uint8_t* out);

class CAviWriter
{
public:
  static constexpr uint64_t kSegmentLimit = uint64_t(1) << 30;
  static constexpr float kMinFrameRate = 0.01f;
  static constexpr float kMaxFrameRate = 1000.0f;

  explicit CAviWriter(uint64_t segmentLimit = kSegmentLimit);
  CAviWriter(const CAviWriter&) = delete;
  CAviWriter& operator=(const CAviWriter&) = delete;
  ~CAviWriter();

  // Starts a movie of frameCount pictures of width x height at frameRate
  // frames per second; false (nothing created) for the refusals above or
  // when the temporary file cannot be created.
  bool Open(const std::wstring& path, uint32_t width, uint32_t height, float frameRate, uint32_t frameCount);
  // Appends one picture (RGB rows, top first); false when no movie is open,
  // the rows are closer than width x 3 bytes, the announced count is
  // already written, or a write fails (the movie is then failed: Finish
  // gives false and leaves no file).
  bool WriteAviFrame(const uint8_t* rgb, std::size_t stride);
  // The same for a picture of the movie's size in any format (converted to
  // 24-bit RGB first); false for another size.
  bool WriteAviFrame(const QImage& picture);
  // Completes the file with the frames written and puts it in place; true
  // when every write succeeded and the file was renamed.
  bool Finish();
  // Drops the movie and its temporary file.
  void Discard();

  uint32_t GetFramesWritten() const { return m_totalFrames; }
  uint32_t GetFramesPerSegment() const { return m_framesPerSegment; }
  uint32_t GetFirstSegmentFrames() const { return m_firstSegmentFrames; }
  uint32_t GetSegmentCount() const { return m_segments; }

private:
  bool WriteHead();
  bool CloseSegment();
  bool RewriteHeaders();
  bool Fail();
  std::vector<uint8_t> MainHeader() const;
  std::vector<uint8_t> StreamHeader() const;
  std::vector<uint8_t> SuperIndex() const;

  uint64_t m_limit;
  std::unique_ptr<CAtomicFileWriter> m_writer;
  IFile* m_file = nullptr;
  bool m_failed = false;

  uint32_t m_width = 0;
  uint32_t m_height = 0;
  uint32_t m_stride = 0;
  uint32_t m_frameBytes = 0;
  float m_frameRate = 0.0f;
  uint32_t m_frameCount = 0;

  uint32_t m_framesPerSegment = 0;   // P
  uint32_t m_firstSegmentFrames = 0; // i
  uint32_t m_segments = 0;           // S
  uint32_t m_framesToGo = 0;

  int64_t m_riffSizePos = 0;
  int64_t m_moviSizePos = 0;
  int64_t m_superIndexPos = 0;
  int64_t m_odmlDataPos = 0;
  bool m_segmentOpen = false;
  bool m_firstSegment = true;

  // The frame chunk: "00db", F, then the frame.
  std::vector<uint8_t> m_chunk;
  // Standard index entries of the open segment (offset, size) and legacy
  // index entries of the first segment (16 bytes each).
  std::vector<uint32_t> m_standardIndex;
  std::vector<uint8_t> m_legacyIndex;
  // Super index entries in use: position of the ix00 chunk, its size, its frames.
  struct SSuperEntry
  {
    uint64_t position;
    uint32_t size;
    uint32_t frames;
  };
  std::vector<SSuperEntry> m_superIndex;

  uint32_t m_firstSegmentWritten = 0; // the main header's total frames
  uint32_t m_totalFrames = 0;         // the OpenDML header's
};

} // namespace qor::ir
