// The document source over recordings in a file system in memory, moved
// through by operations taken from the input.
//
// Input: byte 0 the form: bit 0 set, the recording is the bytes after the
// header taken as a file (hostile reader input); clear, the recording is
// written by the project's ATS writer from byte 1 (frame count, 0-40),
// byte 2 (bits 0-2 width - 1, bits 3-5 height - 1, bit 6 superframes, bit 7
// a visible second stream) and one preset byte per frame (low 3 bits).
// Byte 0 bit 1 opens with the second stream as the visible one, bit 2
// turns discarding of incomplete superframes off, bit 3 allows discarding
// the first and last. Then operations of 8 bytes until the input ends: kind,
// selector (-3 to 7), from, lower, upper (16-bit each) and a step limit.
//
// Checks: a found frame lies inside the stream and inside the bounds where
// the operation promises it, reads of found frames succeed on generated
// recordings, the time search stays inside the stream.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"
#include "core/render/FrameBuffers.h"
#include "qorir/document/DocumentSource.h"
#include "qorir/tests/document/DocumentFixtures.h"

#include <algorithm>

namespace {

using namespace qor;
using qor::fuzz::Check;

constexpr uint32_t kMaxFrames = 40;

bool MakeRecording(fuzz::CMemoryFileSystem& fs, fuzz::CInputReader& input, const uint8_t* data, size_t size,
                   bool hostile, size_t& used)
{
  if (hostile) {
    const size_t length = std::min<size_t>(input.Take<uint16_t>(), size > 3 ? size - 3 : 0);
    fs.SetFile(L"/rec.ats", data + 3, length);
    used = 3 + length;
    return true;
  }
  test::SRecordingSpec spec;
  const uint32_t frames = input.Take<uint8_t>() % (kMaxFrames + 1);
  const uint8_t shape = input.Take<uint8_t>();
  spec.width = uint16_t(1 + (shape & 7));
  spec.height = uint16_t(1 + ((shape >> 3) & 7));
  spec.superframes = (shape & 0x40) != 0;
  for (uint32_t k = 0; k < frames; ++k) {
    spec.presets.push_back(input.Take<uint8_t>() & 7);
    spec.timesMs.push_back(int64_t(k) * 40);
  }
  if (spec.presets.empty())
    spec.presets.push_back(0);
  if (shape & 0x80)
    for (uint32_t k = 0; k < frames / 2 + 1; ++k)
      spec.visibleTimesMs.push_back(int64_t(k) * 75);
  used = size - input.Remaining();
  return test::WriteTestRecording(fs, L"/rec", spec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz::CInputReader input(data, size);
  const uint8_t options = input.Take<uint8_t>();
  const bool hostile = (options & 1) != 0;
  fuzz::CMemoryFileSystem fs;
  size_t used = 0;
  if (!MakeRecording(fs, input, data, size, hostile, used))
    return 0;
  fuzz::CInputReader ops(data + std::min(used, size), size - std::min(used, size));

  SFrameBuffers frames;
  ir::CDocumentSource source(&frames);
  source.SetDiscardIncompleteSuperframes((options & 4) == 0);
  source.SetOkToDiscardFirstAndLastSuperframe((options & 8) != 0);
  const bool opened = source.Open(&fs, L"/rec.ats", (options & 2) ? ir::kOpenSecondStreamVisible : 0);
  if (!opened) {
    Check(!source.IsOpen());
    return 0;
  }
  const uint32_t n = source.GetFrameCount();
  for (int op = 0; op < 64 && ops.Remaining() > 0; ++op) {
    const uint8_t kind = ops.Take<uint8_t>() % 7;
    const int32_t selector = int32_t(ops.Take<uint8_t>() % 11) - 3;
    const uint32_t from = ops.Take<uint16_t>() % 64;
    const uint32_t lower = ops.Take<uint16_t>() % 64;
    const uint16_t rawUpper = ops.Take<uint16_t>();
    const uint32_t upper = rawUpper == 0xFFFF ? 0xFFFFFFFFu : rawUpper % 64;
    const uint32_t steps = ops.Take<uint8_t>() == 0xFF ? 0xFFFFFFFFu : 50;
    uint32_t index = 0;
    bool hitEnd = false;
    bool discarded = false;
    bool found = false;
    const uint32_t top = n == 0 ? 0 : std::min(upper, n - 1);
    switch (kind) {
    case 0:
      found = source.JumpToFirst(selector, index, hitEnd, lower, upper, steps, &discarded);
      break;
    case 1:
      found = source.JumpToLast(selector, index, hitEnd, lower, upper, steps, &discarded);
      break;
    case 2:
      found = source.JumpTo(from, selector, index, lower, upper, steps, &discarded);
      if (found)
        Check(index >= lower && index <= top);
      break;
    case 3:
      found = source.Step(from, selector, index, hitEnd, lower, upper, steps, &discarded);
      break;
    case 4:
      found = source.StepBack(from, selector, index, hitEnd, lower, upper, steps, &discarded);
      break;
    case 5:
      index = source.FindFrameByTime(test::TestFrameTime(int64_t(from) * 37 - 100));
      Check(n == 0 ? index == 0 : index < n);
      found = n != 0;
      break;
    default:
      found = from < n;
      index = from;
      break;
    }
    if (!found)
      continue;
    Check(index < n);
    if (selector >= 0 && kind != 5 && kind != 6)
      Check(source.GetPresetOfFrame(index) == uint32_t(selector));
    const bool read = source.ReadFrame(index);
    if (!hostile && source.GetVisibleImagerFile() == nullptr)
      Check(read);
    if (read)
      Check(frames.frameIndex == index);
    if (kind == 6)
      source.ReadSuperframe(index);
  }
  return 0;
}
