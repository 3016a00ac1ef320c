#pragma once

// What the time alignment model's requests carry to the document's worker
// and bring back: the two recording sessions of a run, the values captured
// when a request is posted and the result records. The worker bodies are
// DocumentModelWorker's (DocumentModelWorkerTimeAlignment.cpp); reading and
// rendering one frame of a session is here.

#include "core/file/FrameInfo.h"
#include "core/file/ImagerSession.h"
#include "core/reduce/TimeAlignmentReduceObject.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>

namespace qor::ir {

// The infrared and the visible session of the time alignment: attached by
// the start request, read and closed by later requests, on the document's
// worker thread only, one request at a time. They read the document's
// recordings through sessions of their own, so the document's player never
// moves.
struct STimeAlignSessions
{
  file::CImagerSession ir;
  file::CImagerSession vis;
};
using TimeAlignSessionsPtr = std::shared_ptr<STimeAlignSessions>;

// How the fused picture of a pair is made, as captured at posting.
struct STimeAlignFusion
{
  bool wanted = false;
  int mode = 0;
  double alpha = 2.0;
  double blend = 0.5;
};

// The start request's result.
struct FileStartData
{
  bool tlTimeAvailable = false;
  uint32_t irFrames = 0;
  uint32_t visFrames = 0;
  // The stored method and offsets (time offsets in 100-ns ticks), when the
  // document holds a valid time alignment.
  std::optional<int32_t> method;
  std::optional<int64_t> tlFrameOffset;
  std::optional<int64_t> tlTimeOffset;
  std::optional<int64_t> pcTimeOffset;
  // A clone of the document's record as it was, valid or not; none when it
  // had none.
  std::shared_ptr<reduce::CTimeAlignmentReduceObject> saved;
};

// One side's frame: the rendered picture, its frame information, and the
// fused picture (null when not wanted).
using TimeAlignFrame = std::tuple<QImage, file::FrameInfo, QImage>;

// How the aligned-frame request pairs frames, as captured at posting.
struct STimeAlignPairing
{
  int alignMode = 0;
  int timeSource = 1;
  int64_t tlFrameOffset = 0;
  double tlTimeOffset = 0.0;
  double pcTimeOffset = 0.0;
};

// The aligned-frame request's result.
struct FrameData
{
  QImage irImage;
  file::FrameInfo irInfo;
  QImage visImage;
  file::FrameInfo visInfo;
  uint32_t visFrame = 0;
  QImage fused;
};

// What apply writes into the document's record (time offsets in
// microseconds, as the model holds them).
struct STimeAlignRecord
{
  int alignMode = 0;
  int timeSource = 1;
  bool tlFrameOffsetValid = false;
  int64_t tlFrameOffset = 0;
  bool tlTimeOffsetValid = false;
  double tlTimeOffset = 0.0;
  bool pcTimeOffsetValid = false;
  double pcTimeOffset = 0.0;
};

struct STimeAlignApplyResult
{
  bool saveRequested = false;
  bool saved = false;
};

// The largest picture a session's frame is rendered into (pixels).
inline constexpr uint64_t kMaxTimeAlignPixels = uint64_t(1) << 26;

// Reads frame `frame` of the session and renders it as RGB888 through the
// session's display scaling and palette. A closed session, a frame outside
// the stream, a failed read or render, or a picture that cannot be made
// gives a null picture and empty frame information, never the previous
// frame's.
void ReadTimeAlignFrame(file::CImagerSession& session, uint32_t frame, QImage& image, file::FrameInfo& info);

// The record's method written by apply: frame counters, else the time base.
reduce::ETimeAlignField TimeAlignFieldOf(int alignMode, int timeSource);

} // namespace qor::ir
