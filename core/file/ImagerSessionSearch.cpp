// Frame searches over the current stream by preset: a given preset, any
// frame, superframe boundaries or the start of a complete preset cycle.

#include "core/file/ImagerSession.h"

#include <algorithm>

namespace qor::file {

namespace {

// Selectors from 0 up name a preset; these ask for a kind of position. The searches reject values
// below kCycle, so a further kind would need those checks changed too.
constexpr int32_t kAnyFrame = -1;
constexpr int32_t kSuperframe = -2;
constexpr int32_t kCycle = -3;

} // namespace

// With a cycle of 0, 1, 2, frame 5 matches if frames 5, 6 and 7 have these presets in this order.
// An empty cycle matches nothing. The sum is 64 bits wide so that it cannot wrap near the top of
// the frame range.
bool CImagerSession::IsCycleAt(uint32_t frame)
{
  IImagerFileStream* stream = GetStream();
  if (stream == nullptr || m_presetCycle.empty())
    return false;
  for (std::size_t i = 0; i < m_presetCycle.size(); ++i) {
    const uint64_t f = uint64_t(frame) + i;
    // Frames past the end match nothing.
    if (f >= stream->GetFrameCount() || stream->GetPresetOfFrame(uint32_t(f)) != m_presetCycle[i])
      return false;
  }
  return true;
}

// Expects a preset or kCycle. The callers deal with the other negative selectors first, which the
// cast would turn into huge preset numbers.
bool CImagerSession::MatchesPreset(uint32_t frame, int32_t selector)
{
  if (selector == kCycle)
    return IsCycleAt(frame);
  IImagerFileStream* stream = GetStream();
  return stream != nullptr && stream->GetPresetOfFrame(frame) == uint32_t(selector);
}

// The frame indices are thrown away; callers want just the count, which they use after a true
// result.
bool CImagerSession::SuperframeLength(uint32_t frame, bool backward, uint8_t& count)
{
  IImagerFileStream* stream = GetStream();
  uint32_t indices[kRanges] = {};
  return stream != nullptr && stream->GetSuperframeIndices(frame, indices, count, backward);
}

// Tests up to maxSteps + 1 frames: from 10 with maxSteps 2 these are 10, 11 and 12. The step limit
// is checked before the end, so end stays false when the limit stops the search, even if frame 13
// would be past the last one.
bool CImagerSession::SearchUp(uint64_t first, uint32_t frameCount, int32_t selector, uint32_t& index, bool& end,
                              uint32_t maxSteps)
{
  for (uint64_t x = first, steps = 0;; ++x, ++steps) {
    if (steps > maxSteps)
      return false;
    if (x >= frameCount) {
      end = true;
      return false;
    }
    if (MatchesPreset(uint32_t(x), selector)) {
      index = uint32_t(x);
      return true;
    }
  }
}

bool CImagerSession::FindFirstFrame(int32_t selector, uint32_t& index, bool& end, uint32_t maxSteps)
{
  end = false;
  IImagerFileStream* stream = GetStream();
  if (stream == nullptr)
    return false;
  const uint32_t n = stream->GetFrameCount();
  // Frame 0 answers both selectors, provided there is a frame at all.
  if (selector == kAnyFrame || selector == kSuperframe) {
    index = 0;
    end = n == 0;
    return n > 0;
  }
  if (selector < kCycle)
    return false;
  return SearchUp(0, n, selector, index, end, maxSteps);
}

// With no frames the search starts at 0 and reports the end at once.
bool CImagerSession::FindLastFrame(int32_t selector, uint32_t& index, bool& end, uint32_t maxSteps)
{
  // The search backwards from just past the last frame.
  return FindPreviousFrame(GetFrameCount(), selector, index, end, maxSteps);
}

bool CImagerSession::FindNextFrame(uint32_t from, int32_t selector, uint32_t& index, bool& end, uint32_t maxSteps)
{
  end = false;
  IImagerFileStream* stream = GetStream();
  if (stream == nullptr)
    return false;
  const uint32_t n = stream->GetFrameCount();
  if (selector == kAnyFrame || selector == kSuperframe) {
    uint64_t next = uint64_t(from) + 1;
    if (selector == kSuperframe) {
      uint8_t count = 0;
      if (!SuperframeLength(from, false, count))
        return false;
      // The next superframe starts right behind this one: from 6 with 3 frames it is 9. The 64-bit
      // sum keeps a large start from wrapping.
      next = uint64_t(from) + count;
    }
    if (next < n) {
      index = uint32_t(next);
      return true;
    }
    end = true;
    return false;
  }
  if (selector < kCycle)
    return false;
  return SearchUp(uint64_t(from) + 1, n, selector, index, end, maxSteps);
}

bool CImagerSession::FindPreviousFrame(uint32_t from, int32_t selector, uint32_t& index, bool& end, uint32_t maxSteps)
{
  end = false;
  IImagerFileStream* stream = GetStream();
  if (stream == nullptr)
    return false;
  if (from == 0) {
    index = 0;
    end = true;
    return false;
  }
  if (selector == kAnyFrame) {
    index = from - 1;
    return true;
  }
  if (selector == kSuperframe) {
    uint8_t count = 0;
    // Measures the superframe that ends just before from: with from at 9 and 3 frames it starts at
    // 6. A count above from would make the subtraction wrap.
    if (!SuperframeLength(from - 1, true, count) || count > from)
      return false;
    index = from - count;
    return true;
  }
  if (selector < kCycle)
    return false;
  uint32_t steps = 0;
  // Tries from - 1 first and goes down to frame 0. If frame 0 is the last one the limit allows,
  // the loop runs out and end is set, unlike in SearchUp.
  for (uint32_t x = from; x-- > 0; ++steps) {
    if (steps > maxSteps)
      return false;
    if (MatchesPreset(x, selector)) {
      index = x;
      return true;
    }
  }
  end = true;
  return false;
}

bool CImagerSession::FindNearestFrame(uint32_t from, int32_t selector, uint32_t& index, uint32_t maxSteps)
{
  IImagerFileStream* stream = GetStream();
  if (stream == nullptr)
    return false;
  const uint32_t n = stream->GetFrameCount();
  if (n == 0) {
    index = from;
    return false;
  }
  // A start beyond the last frame is moved back onto it.
  const uint32_t e = std::min(from, n - 1);
  if (selector == kAnyFrame) {
    index = e;
    return true;
  }
  if (selector == kSuperframe) {
    uint8_t count = 0;
    // Gives the start of the superframe ending at e: with e at 8 and 3 frames it is 8 - 3 + 1 = 6.
    // The checks keep the result between 0 and e.
    if (!SuperframeLength(e, true, count) || count == 0 || count > e + 1)
      return false;
    index = e - count + 1;
    return true;
  }
  if (selector < kCycle)
    return false;
  if (MatchesPreset(e, selector)) {
    index = e;
    return true;
  }
  // Candidates by growing distance, the lower one first. The preset search
  // looks at maxSteps + 1 distances, the cycle search at maxSteps.
  const uint64_t maxDistance = selector == kCycle ? uint64_t(maxSteps) : uint64_t(maxSteps) + 1;
  for (uint64_t d = 1; d <= maxDistance; ++d) {
    const bool below = d <= e;
    const bool above = uint64_t(e) + d < n;
    // Both sides have run out of frames, so larger distances cannot match either.
    if (!below && !above)
      return false;
    if (below && MatchesPreset(uint32_t(e - d), selector)) {
      index = uint32_t(e - d);
      return true;
    }
    if (above && MatchesPreset(uint32_t(e + d), selector)) {
      index = uint32_t(e + d);
      return true;
    }
  }
  return false;
}

} // namespace qor::file
