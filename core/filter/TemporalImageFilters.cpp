/*
 * Runs each incoming frame through a per-pixel history and hands out the filter's own output
 * image, which the next Process call overwrites. The windowed filters keep past frames in a ring;
 * the frame average and the high sensitivity mode add a running sum, so ring and sum must always
 * cover the same frames. Process first takes a pending reset, then matches its buffers to the
 * frame, then rebuilds the ring if its size differs from the depth, and only then calls the
 * kernels. When an allocation fails, the input is returned unchanged.
 */
#include "core/filter/TemporalImageFilters.h"

#include "core/base/ValueText.h"
#include "core/kernels/temporal/TemporalKernels.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qor::ir {

namespace {

uint64_t PixelCount(const TypedImageView& frame)
{
  return frame.width * frame.height;
}

// A zeroed running-sum image for frames of the type (uint32 for uint16
// counts, double for floats).
bool MakeSum(TypedImage& sum, EElementType frameType, uint64_t width, uint64_t height)
{
  // The choice must agree with TRunningSum, through which Process reads the buffer. A uint32 is
  // wide enough for counts: 32 frames of 65535 add up to 2,097,120.
  if (!sum.Allocate(frameType == EElementType::UInt16 ? EElementType::UInt32 : EElementType::Flt64, width, height))
    return false;
  if (sum.GetByteSize() != 0)
    std::memset(sum.GetData(), 0, sum.GetByteSize());
  return true;
}

// Zeroes the sum but keeps its memory, for a ring that starts again empty at the same frame shape.
void ClearSum(TypedImage& sum)
{
  if (sum.GetByteSize() != 0)
    std::memset(sum.GetData(), 0, sum.GetByteSize());
}

} // namespace

// ---- Frame average ----

void CFrameAverageImageFilter::SetDepth(int32_t depth)
{
  // Only the number is stored here. The next Process sees that the ring's size differs from it and
  // rebuilds.
  if (depth >= 1 && depth <= kMaxDepth)
    StoreParameter(m_depth, depth);
}

TypedImageView CFrameAverageImageFilter::Process(TypedImageView input, FrameInfoPtr)
{
  // This test precedes TakeReset, so a frame passed through here leaves a pending reset for the
  // next usable one.
  if (!IsFilterableFrame(input))
    return input;
  if (TakeReset()) {
    m_output.Reset();
    m_sum.Reset();
    m_ring.Release();
  }
  // The output image doubles as the record of the last frame's type and shape. It is dropped on
  // failure so that the next call finds no match and tries again, instead of running without a
  // sum.
  if (!m_output.Matches(input.type, input.width, input.height)) {
    m_ring.Release();
    if (!m_output.Allocate(input.type, input.width, input.height) ||
        !MakeSum(m_sum, input.type, input.width, input.height)) {
      m_output.Reset();
      return input;
    }
  }
  // Also reached after Release, which has to leave a size other than the depth. The sum is cleared
  // because the rebuilt ring holds none of the frames added to it.
  if (m_ring.GetSize() != m_depth) {
    if (!m_ring.Rebuild(input.type, input.width, input.height, m_depth)) {
      m_output.Reset();
      return input;
    }
    ClearSum(m_sum);
  }
  const uint64_t n = PixelCount(input);
  VisitFrameType(input.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    const auto* frame = static_cast<const T*>(input.data);
    auto* sum = m_sum.GetDataAs<TRunningSum<T>>();
    // With a full ring the kernel runs before Store, while the oldest frame that has to leave the
    // sum is still in its slot. While filling, Store comes first so that the count includes this
    // frame: at depth 3 the divisors are 1, 2, 3, and the fourth frame replaces the first.
    if (m_ring.IsFull()) {
      AverageReplacing(frame, m_ring.Frames<T>(), sum, m_output.GetDataAs<T>(), n);
      m_ring.Store(frame);
    } else {
      m_ring.Store(frame);
      AverageAdding(frame, sum, m_output.GetDataAs<T>(), n, uint32_t(m_ring.GetFilled()));
    }
  });
  return m_output.View();
}

void CFrameAverageImageFilter::WriteParameters(std::vector<STextPair>& attributes, const std::wstring&) const
{
  attributes.emplace_back("depth", Int32ToString(m_depth));
}

void CFrameAverageImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  if (const auto depth = ReadInt32(settings, "depth"))
    SetDepth(*depth);
}

// ---- High sensitivity mode ----

void CHighSensitivityModeImageFilter::SetDepth(int32_t depth)
{
  if (depth >= 1 && depth <= kMaxDepth)
    StoreParameter(m_depth, depth);
}

TypedImageView CHighSensitivityModeImageFilter::Process(TypedImageView input, FrameInfoPtr)
{
  if (!IsFilterableFrame(input))
    return input;
  if (TakeReset()) {
    m_output.Reset();
    m_sum.Reset();
    m_ring.Release();
  }
  // The output is float whatever comes in, so it cannot show a change of input type. m_lastType
  // catches a switch from uint16 to float at the same size, which needs another sum and ring.
  if (m_output.GetWidth() != input.width || m_output.GetHeight() != input.height ||
      m_output.GetType() != EElementType::Flt32 || m_lastType != input.type) {
    m_lastType = input.type;
    m_ring.Release();
    // An output that already fits is kept when only the input type changed; the sum is made anew
    // either way.
    if ((!m_output.Matches(EElementType::Flt32, input.width, input.height) &&
         !m_output.Allocate(EElementType::Flt32, input.width, input.height)) ||
        !MakeSum(m_sum, input.type, input.width, input.height)) {
      m_output.Reset();
      return input;
    }
  }
  if (m_ring.GetSize() != m_depth) {
    if (!m_ring.Rebuild(input.type, input.width, input.height, m_depth)) {
      m_output.Reset();
      return input;
    }
    ClearSum(m_sum);
  }
  const uint64_t n = PixelCount(input);
  auto* out = m_output.GetDataAs<float>();
  VisitFrameType(input.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    const auto* frame = static_cast<const T*>(input.data);
    auto* sum = m_sum.GetDataAs<TRunningSum<T>>();
    if (m_ring.IsFull()) {
      SensitivityReplacing(frame, m_ring.Frames<T>(), sum, out, n, m_scaleFactor);
      m_ring.Store(frame);
    } else {
      // Taken before Store, since the mean covers only the frames before this one. The first frame
      // has none, and the lower bound of 1 keeps the divisor from being 0: at depth 5 the filling
      // frames pass 1, 1, 2, 3, 4.
      const auto count = uint32_t(std::max(m_ring.GetFilled(), 1));
      m_ring.Store(frame);
      SensitivityFilling(frame, sum, out, n, count, m_scaleFactor);
    }
  });
  return m_output.View();
}

void CHighSensitivityModeImageFilter::WriteParameters(std::vector<STextPair>& attributes, const std::wstring&) const
{
  attributes.emplace_back("depth", Int32ToString(m_depth));
  attributes.emplace_back("scaleFactor", DoubleToString(double(m_scaleFactor)));
}

void CHighSensitivityModeImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  // A setting that is absent leaves its current value in place.
  if (const auto depth = ReadInt32(settings, "depth"))
    SetDepth(*depth);
  if (const auto factor = ReadFloat(settings, "scaleFactor"))
    SetScaleFactor(*factor);
}

// ---- Continuous extremes ----

template <bool Max>
TypedImageView TContinuousExtremeImageFilter<Max>::Process(TypedImageView input, FrameInfoPtr)
{
  if (!IsFilterableFrame(input))
    return input;
  // Dropping the output is the whole reset, because the running image is the only history; the
  // mismatch below then allocates and refills it.
  if (TakeReset())
    m_output.Reset();
  const uint64_t n = PixelCount(input);
  if (!m_output.Matches(input.type, input.width, input.height)) {
    if (!m_output.Allocate(input.type, input.width, input.height))
      return input;
    VisitFrameType(input.type, [&](auto tag) {
      using T = typename decltype(tag)::type;
      // The start value loses to any ordinary pixel, so the first frame replaces it. lowest() is
      // needed for the maximum because min() of a float type is the smallest positive normal
      // value, which would hide negative pixels.
      const T start = Max ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
      std::fill(m_output.GetDataAs<T>(), m_output.GetDataAs<T>() + n, start);
    });
  }
  VisitFrameType(input.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    RunningExtreme<T, Max>(static_cast<const T*>(input.data), m_output.GetDataAs<T>(), n);
  });
  return m_output.View();
}

// ---- Frame-interval extremes ----

template <bool Max>
void TFrameIntervalImageFilter<Max>::SetDepth(int32_t depth)
{
  if (depth >= 1 && depth <= kMaxDepth)
    this->StoreParameter(m_depth, depth);
}

template <bool Max>
TypedImageView TFrameIntervalImageFilter<Max>::Process(TypedImageView input, FrameInfoPtr)
{
  if (!IsFilterableFrame(input))
    return input;
  if (this->TakeReset()) {
    m_output.Reset();
    m_ring.Release();
  }
  if (!m_output.Matches(input.type, input.width, input.height)) {
    m_ring.Release();
    if (!m_output.Allocate(input.type, input.width, input.height))
      return input;
  }
  if (m_ring.GetSize() != m_depth && !m_ring.Rebuild(input.type, input.width, input.height, m_depth)) {
    m_output.Reset();
    return input;
  }
  // Stored before the search so that the window includes the current frame. Only the filled slots
  // are passed on: at depth 3 the second frame is compared with the first alone.
  m_ring.Store(input.data);
  const uint64_t n = PixelCount(input);
  VisitFrameType(input.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    WindowExtreme<T, Max>(m_ring.Frames<T>().slots, m_ring.GetFilled(), m_output.GetDataAs<T>(), n);
  });
  return m_output.View();
}

template <bool Max>
void TFrameIntervalImageFilter<Max>::WriteParameters(std::vector<STextPair>& attributes, const std::wstring&) const
{
  attributes.emplace_back("depth", Int32ToString(m_depth));
}

template <bool Max>
void TFrameIntervalImageFilter<Max>::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  if (const auto depth = this->ReadInt32(settings, "depth"))
    SetDepth(*depth);
}

// The member templates are defined in this source file and the header declares these four
// instantiations extern, so users elsewhere link against the ones made here.
template class TContinuousExtremeImageFilter<true>;
template class TContinuousExtremeImageFilter<false>;
template class TFrameIntervalImageFilter<true>;
template class TFrameIntervalImageFilter<false>;

} // namespace qor::ir
