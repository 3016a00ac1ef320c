/*
 * Feeds frame sequences to filters that remember earlier frames and compares what comes out with
 * scalar models or with numbers worked by hand. The models share a ring of frames and a running
 * sum per pixel. One model call stands for one Process call, so filter and model must start empty
 * together and see the same frames in the same order. Further tests cover what restarts a history,
 * which window sizes are refused, and how settings travel through an XML document.
 */
#include "core/filter/TemporalImageFilters.h"

#include "core/filter/SubtractionImageFilters.h"
#include "core/markup/Xml.h"
#include "core/tests/filter/FilterTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace qor::ir {
namespace {

using test::ViewOf;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Copies the pixels out, so the result outlives the next Process call. Assumes rows without gaps
// and that T matches view.type, which callers check first where the type is in question.
template <class T>
std::vector<T> Pixels(const TypedImageView& view)
{
  const auto* data = static_cast<const T*>(view.data);
  return std::vector<T>(data, data + view.width * view.height);
}

// NaN differs from itself under operator==, so frames holding NaN can be compared by their bits
// but not as plain vectors.
template <class T>
bool BitsEqual(const std::vector<T>& a, const std::vector<T>& b)
{
  return test::BitsEqual(a, b);
}

// ---- Scalar models of the running-sum filters, written from their rules ----

// The ring of the frame average and the high sensitivity mode: slots filled
// in order, then the oldest (at position) replaced; per-pixel sums updated
// as (sum - oldest) + frame, a float sum taken again from the ring when the
// oldest value is not finite.
template <class T>
struct SRingModel
{
  using Sum = std::conditional_t<std::is_same_v<T, uint16_t>, uint64_t, double>;
  int depth;
  std::vector<std::vector<T>> ring;
  // Frames stored so far, from 0 up to depth. It does not fall again, so a model cannot be
  // restarted and each run needs a new one.
  int filled = 0;
  // Slot of the oldest frame. It stays 0 while the ring fills, since slot 0 is then the oldest,
  // and moves on with each replacement.
  int position = 0;
  // Counts are summed exactly in 64 bits. Float sums are doubles that round, so the order of the
  // operations on them is part of the rule being compared.
  std::vector<Sum> sum;

  explicit SRingModel(int d) : depth(d) {}
  bool Full() const { return filled == depth; }
  // Allocates on the first frame, when the pixel count becomes known. Later calls change nothing,
  // so one model serves frames of one size.
  void Start(size_t n)
  {
    if (ring.empty()) {
      ring.assign(size_t(depth), {});
      sum.assign(n, 0);
    }
  }
  // The sum after replacing the oldest with the frame.
  Sum Replaced(size_t i, T value) const
  {
    // Reads the slot that Store is about to overwrite, so with a full ring Store has to come after
    // this call.
    const T old = ring[size_t(position)][i];
    if constexpr (std::is_same_v<T, float>) {
      // Subtracting cannot take a NaN or an infinity back out of a sum (inf - inf is NaN), so the
      // remaining frames are added afresh.
      if (!std::isfinite(old)) {
        double s = 0.0;
        // Starts at 1 to leave out the oldest and runs from the second oldest to the newest. With
        // three frames and position 2 it adds slots 0 and 1.
        for (int k = 1; k < filled; ++k)
          s += double(ring[size_t((position + k) % filled)][i]);
        return s + double(value);
      }
      return (sum[i] - double(old)) + double(value);
    } else {
      return sum[i] + value - old;
    }
  }
  // At depth 3, frames 0 to 2 go to slots 0 to 2. Frame 3 then overwrites slot 0 and position
  // becomes 1, now the oldest.
  void Store(const std::vector<T>& frame)
  {
    if (!Full()) {
      ring[size_t(filled++)] = frame;
    } else {
      ring[size_t(position)] = frame;
      position = (position + 1) % filled;
    }
  }
};

// The mean includes the new frame. At depth 2 the counts 1, 2, 4 give 1/1 = 1, then 3/2 cut to 1,
// then (3 - 1 + 4)/2 = 3.
template <class T>
std::vector<T> AverageModel(SRingModel<T>& m, const std::vector<T>& frame)
{
  m.Start(frame.size());
  std::vector<T> out(frame.size());
  // Taken before Store, which may fill the last slot. That last filling frame must still be added
  // to the sum and not replace anything.
  const bool full = m.Full();
  if (!full)
    m.Store(frame);
  for (size_t i = 0; i < frame.size(); ++i) {
    m.sum[i] = full ? m.Replaced(i, frame[i]) : m.sum[i] + frame[i];
    if constexpr (std::is_same_v<T, float>)
      out[i] = float(m.sum[i] / double(m.filled));
    else
      out[i] = uint16_t(m.sum[i] / uint64_t(m.filled));
  }
  if (full)
    m.Store(frame);
  return out;
}

// Subtracts the scaled mean of the frames before this one, so the output is formed first and the
// sum updated afterwards. Floats 1, 2, 4 at scale 1 give 1, 2 - 1 = 1 and 4 - 1.5 = 2.5.
template <class T>
std::vector<float> SensitivityModel(SRingModel<T>& m, const std::vector<T>& frame, float scale)
{
  m.Start(frame.size());
  std::vector<float> out(frame.size());
  const bool full = m.Full();
  // The number of frames already in the sum, read before Store raises it. The first frame finds
  // none: dividing a zero sum by 1 lets it through unchanged.
  const int count = full ? m.filled : std::max(m.filled, 1);
  if (!full)
    m.Store(frame);
  for (size_t i = 0; i < frame.size(); ++i) {
    // For counts the mean is cut to an integer before scaling, and the rest is float arithmetic.
    // The float case stays in double until the final rounding.
    if constexpr (std::is_same_v<T, float>)
      out[i] = float(double(frame[i]) - (m.sum[i] / double(count)) * double(scale));
    else
      out[i] = float(frame[i]) - float(m.sum[i] / uint64_t(count)) * scale;
    m.sum[i] = full ? m.Replaced(i, frame[i]) : m.sum[i] + frame[i];
  }
  if (full)
    m.Store(frame);
  return out;
}

// Lays the frames end to end, n values each. Frame f has its own seed, so frames differ from each
// other but repeat from run to run.
template <class T>
std::vector<T> Sequence(int frames, size_t n, uint32_t seed)
{
  std::vector<T> all;
  for (int f = 0; f < frames; ++f) {
    const std::vector<T> frame = test::RandomFrame<T>(n, seed + uint32_t(f));
    all.insert(all.end(), frame.begin(), frame.end());
  }
  return all;
}

class TemporalFilterTest : public test::AllSimdLevels
{
};

template <class T>
void CheckAverage(int depth, int frames, uint32_t width, uint32_t height)
{
  SCOPED_TRACE(::testing::Message() << test::TypeName<T>() << " depth " << depth << " " << width << "x" << height);
  const size_t n = size_t(width) * height;
  std::vector<T> all = Sequence<T>(frames, n, 40);
  // Filter and model are made inside the callable, so whenever it runs both begin with an empty
  // history over the same frames.
  test::OnOneThreadAndPool([&] {
    CFrameAverageImageFilter filter;
    filter.SetDepth(depth);
    SRingModel<T> model(depth);
    for (int f = 0; f < frames; ++f) {
      std::vector<T> frame(all.begin() + ptrdiff_t(f * n), all.begin() + ptrdiff_t((f + 1) * n));
      const std::vector<T> expected = AverageModel(model, frame);
      const TypedImageView out = filter.Process(ViewOf(frame, width, height), nullptr);
      ASSERT_EQ(out.type, kElementTypeOf<T>);
      ASSERT_TRUE(BitsEqual(Pixels<T>(out), expected)) << "frame " << f;
      // The filter stays busy until depth frames have arrived. At depth 3, frames 0 and 1 are busy
      // and frame 2 is ready; at depth 1 the first is ready.
      EXPECT_EQ(filter.GetStatus(), f + 1 < depth ? FilterBusy : FilterReady) << "frame " << f;
    }
  });
}

template <class T>
void CheckSensitivity(int depth, float scale, int frames, uint32_t width, uint32_t height)
{
  SCOPED_TRACE(::testing::Message() << test::TypeName<T>() << " depth " << depth);
  const size_t n = size_t(width) * height;
  std::vector<T> all = Sequence<T>(frames, n, 70);
  test::OnOneThreadAndPool([&] {
    CHighSensitivityModeImageFilter filter;
    filter.SetDepth(depth);
    filter.SetScaleFactor(scale);
    SRingModel<T> model(depth);
    for (int f = 0; f < frames; ++f) {
      std::vector<T> frame(all.begin() + ptrdiff_t(f * n), all.begin() + ptrdiff_t((f + 1) * n));
      const std::vector<float> expected = SensitivityModel(model, frame, scale);
      const TypedImageView out = filter.Process(ViewOf(frame, width, height), nullptr);
      // The output is float for uint16 input too, since a frame minus its mean can be negative or
      // fractional.
      ASSERT_EQ(out.type, EElementType::Flt32);
      ASSERT_TRUE(BitsEqual(Pixels<float>(out), expected)) << "frame " << f;
      EXPECT_EQ(filter.GetStatus(), f + 1 < depth ? FilterBusy : FilterReady) << "frame " << f;
    }
  });
}

TEST_F(TemporalFilterTest, FrameAverageFollowsItsRule)
{
  ForEachLevel([&] {
    // Five frames beyond the depth make the ring replace its oldest frame five times. 32 is the
    // largest depth this filter accepts.
    for (int depth : {1, 2, 3, 7, 32}) {
      CheckAverage<uint16_t>(depth, depth + 5, 37, 11);
      CheckAverage<float>(depth, depth + 5, 37, 11);
    }
    CheckAverage<float>(3, 6, 1, 1);
  });
}

TEST_F(TemporalFilterTest, HighSensitivityModeFollowsItsRule)
{
  ForEachLevel([&] {
    for (int depth : {1, 2, 5, 16}) {
      CheckSensitivity<uint16_t>(depth, 0.75f, depth + 4, 37, 11);
      CheckSensitivity<float>(depth, 0.7f, depth + 4, 37, 11);
    }
  });
}

TEST(TemporalFilters, SmallSequences)
{
  // Sends each value as a uniform 2x2 frame and collects the last output pixel as a float. The
  // output type is looked up because a filter may answer counts with floats.
  const auto run = [](IImageFilter& filter, std::vector<float> values, bool counts) {
    std::vector<float> outputs;
    for (float v : values) {
      // Filled with v for count runs alone: converting a negative value or NaN to uint16_t is
      // undefined.
      std::vector<uint16_t> c(4, counts ? uint16_t(v) : uint16_t(0));
      std::vector<float> f(4, v);
      const TypedImageView out =
          counts ? filter.Process(ViewOf(c, 2, 2), nullptr) : filter.Process(ViewOf(f, 2, 2), nullptr);
      outputs.push_back(out.type == EElementType::UInt16 ? float(static_cast<const uint16_t*>(out.data)[3])
                                                         : static_cast<const float*>(out.data)[3]);
    }
    return outputs;
  };
  CFrameAverageImageFilter average;
  average.SetDepth(2);
  EXPECT_EQ(run(average, {1, 2, 4}, true), (std::vector<float>{1, 1, 3}));
  CFrameAverageImageFilter full;
  full.SetDepth(32);
  // The sum reaches 32 * 65535 = 2097120, far beyond 16 bits, and the mean still has to come back
  // as 65535.
  EXPECT_EQ(run(full, std::vector<float>(32, 65535), true).back(), 65535.0f);
  CHighSensitivityModeImageFilter hsm;
  // The mean of 1 and 2 is cut to 1, so the last output is 3. The float run below keeps 1.5 and
  // gives 2.5.
  EXPECT_EQ(run(hsm, {1, 2, 4}, true), (std::vector<float>{1, 1, 3}));
  CHighSensitivityModeImageFilter hsmFloat;
  EXPECT_EQ(run(hsmFloat, {1, 2, 4}, false), (std::vector<float>{1, 1, 2.5f}));
  CHighSensitivityModeImageFilter half;
  half.SetScaleFactor(0.5f);
  EXPECT_EQ(run(half, {100, 100, 100}, true), (std::vector<float>{100, 50, 50}));
  CMaxContinuousImageFilter max;
  EXPECT_EQ(run(max, {5, 9, 3}, true), (std::vector<float>{5, 9, 9}));
  CMinContinuousImageFilter min;
  EXPECT_EQ(run(min, {5, 9, 3}, true), (std::vector<float>{5, 5, 3}));
  CMaxContinuousImageFilter negative;
  // The maximum starts from the first frame. Starting from zero would give 0 here.
  EXPECT_EQ(run(negative, {-10, -20}, false), (std::vector<float>{-10, -10}));
  CMinContinuousImageFilter nan;
  EXPECT_EQ(run(nan, {4, kNaN, 6, 2}, false), (std::vector<float>{4, 4, 4, 2}));
  CMaxFrameIntervalImageFilter interval;
  // With the default window of three, 7 stays the maximum through (7, 2, 3) and drops out at (2,
  // 3, 4).
  EXPECT_EQ(run(interval, {1, 7, 2, 3, 4}, true), (std::vector<float>{1, 7, 7, 7, 4}));
  CMinFrameIntervalImageFilter minInterval;
  minInterval.SetDepth(2);
  EXPECT_EQ(run(minInterval, {4, 6, 5}, false), (std::vector<float>{4, 4, 5}));
  CMaxFrameIntervalImageFilter one;
  one.SetDepth(1);
  EXPECT_EQ(run(one, {3, 1, 2}, true), (std::vector<float>{3, 1, 2}));
  EXPECT_EQ(one.GetStatus(), FilterReady);
}

// A NaN or an infinity leaves a pixel's running sum with the frame that
// brought it; finite pixels are untouched by the rebuild.
TEST_F(TemporalFilterTest, NonFiniteValuesLeaveTheSumWithTheirFrame)
{
  ForEachLevel([&] {
    for (float bad : {kNaN, kInf, -kInf}) {
      // Keeps its default depth of 3, matching averageModel. The other filter defaults to 5 and is
      // set to 3 below.
      CFrameAverageImageFilter average;
      CHighSensitivityModeImageFilter hsm;
      hsm.SetDepth(3);
      SRingModel<float> averageModel(3);
      SRingModel<float> hsmModel(3);
      for (int f = 0; f < 9; ++f) {
        std::vector<float> frame = test::RandomFrame<float>(40, uint32_t(f));
        if (f == 1)
          frame[5] = frame[33] = bad;
        const std::vector<float> expectedAverage = AverageModel(averageModel, frame);
        const std::vector<float> expectedHsm = SensitivityModel(hsmModel, frame, 1.0f);
        ASSERT_TRUE(BitsEqual(Pixels<float>(average.Process(ViewOf(frame, 40, 1), nullptr)), expectedAverage));
        ASSERT_TRUE(BitsEqual(Pixels<float>(hsm.Process(ViewOf(frame, 40, 1), nullptr)), expectedHsm));
        // The frame average's window holds frames f - 2 to f; the mode's
        // mean, the three before f.
        if (f >= 4) {
          EXPECT_TRUE(std::isfinite(expectedAverage[5]));
        }
        // At f = 4 the mean still covers frames 1 to 3, including the bad one. From f = 5 it
        // covers clean frames.
        if (f >= 5) {
          EXPECT_TRUE(std::isfinite(expectedHsm[33]));
        }
      }
    }
  });
}

// ---- Restarts ----

struct SRestartCase
{
  // FirstOutput picks its expectation by this text, so "Sliding" has to be spelled the same in
  // both places.
  const char* name;
  std::function<ImageFilterPtr()> make;
};

std::vector<SRestartCase> HistoryFilters()
{
  return {
      {"Frame Average", [] { return std::make_shared<CFrameAverageImageFilter>(); }},
      {"HSM", [] { return std::make_shared<CHighSensitivityModeImageFilter>(); }},
      {"Max - Continuous", [] { return std::make_shared<CMaxContinuousImageFilter>(); }},
      {"Min - Continuous", [] { return std::make_shared<CMinContinuousImageFilter>(); }},
      {"Max - Frame Interval", [] { return std::make_shared<CMaxFrameIntervalImageFilter>(); }},
      {"Min - Frame Interval", [] { return std::make_shared<CMinFrameIntervalImageFilter>(); }},
      {"Sliding", [] {
         auto f = std::make_shared<CSlidingSubtractionImageFilter>();
         f->SetDelay(2);
         return f;
       }},
  };
}

// The first output after a restart: the frame itself, or (sliding) zeros.
std::vector<float> FirstOutput(const std::string& name, const std::vector<float>& frame)
{
  return name == "Sliding" ? std::vector<float>(frame.size(), 0.0f) : frame;
}

TEST(TemporalFilters, HistoriesRestartOnRequestFlagShapeAndTypeOnly)
{
  // 20 lies between 10 and 30, so a maximum that kept its history would answer 30 and a minimum
  // 10.
  const std::vector<float> a(6, 10.0f), b(6, 30.0f), c(6, 20.0f);
  const std::vector<std::pair<const char*, std::function<void(IImageFilter&, std::vector<float>&)>>> triggers = {
      {"reset", [](IImageFilter& f, std::vector<float>&) { f.RequestReset(); }},
      {"active", [](IImageFilter& f, std::vector<float>&) {
         f.SetActive(false);
         f.SetActive(true);
       }},
  };
  for (const SRestartCase& c0 : HistoryFilters()) {
    for (const auto& [label, trigger] : triggers) {
      SCOPED_TRACE(std::string(c0.name) + " " + label);
      const ImageFilterPtr filter = c0.make();
      int calls = 0;
      filter->GetListeners().push_back(delegate::FromCallable([&] { ++calls; }));
      std::vector<float> fa = a, fb = b, fc = c;
      filter->Process(ViewOf(fa, 3, 2), nullptr);
      filter->Process(ViewOf(fb, 3, 2), nullptr);
      trigger(*filter, fc);
      EXPECT_GE(calls, 1);
      EXPECT_EQ(Pixels<float>(filter->Process(ViewOf(fc, 3, 2), nullptr)), FirstOutput(c0.name, c));
    }
    SCOPED_TRACE(c0.name);
    // Another width, and uint16 after float, restart; an int16 frame passes
    // and changes nothing; the frame information plays no part.
    const ImageFilterPtr filter = c0.make();
    std::vector<float> fa = a, fb = b;
    filter->Process(ViewOf(fa, 3, 2), nullptr);
    std::vector<float> wide(8, 20.0f);
    EXPECT_EQ(Pixels<float>(filter->Process(ViewOf(wide, 4, 2), nullptr)), FirstOutput(c0.name, wide));
    std::vector<uint16_t> counts(8, 20);
    const TypedImageView fromCounts = filter->Process(ViewOf(counts, 4, 2), nullptr);
    const std::vector<float> first = FirstOutput(c0.name, wide);
    // Some filters answer counts with counts, others with floats, so the expectation is converted
    // to the type that came back.
    if (fromCounts.type == EElementType::UInt16)
      EXPECT_EQ(Pixels<uint16_t>(fromCounts), std::vector<uint16_t>(first.begin(), first.end()));
    else
      EXPECT_EQ(Pixels<float>(fromCounts), first);
    std::vector<int16_t> other(8, -5);
    EXPECT_EQ(filter->Process(ViewOf(other, 4, 2), nullptr).data, other.data());
    std::vector<uint16_t> next(8, 40);
    const TypedImageView continued = filter->Process(ViewOf(next, 4, 2), nullptr);
    // A buffer other than the input shows that this frame was filtered and not handed through as
    // the int16 frame was.
    EXPECT_NE(continued.data, next.data());
  }
}

TEST(TemporalFilters, WindowChangesRestartAndHostileWindowsAreIgnored)
{
  CFrameAverageImageFilter average;
  CHighSensitivityModeImageFilter hsm;
  CMaxFrameIntervalImageFilter interval;
  CSlidingSubtractionImageFilter sliding;
  int calls = 0;
  for (IImageFilter* f : std::initializer_list<IImageFilter*>{&average, &hsm, &interval, &sliding})
    f->GetListeners().push_back(delegate::FromCallable([&] { ++calls; }));
  for (int32_t bad : {0, -1, 33, INT32_MIN, INT32_MAX})
    average.SetDepth(bad);
  for (int32_t bad : {0, -1, 17, 33, INT32_MIN, INT32_MAX}) {
    hsm.SetDepth(bad);
    interval.SetDepth(bad);
    sliding.SetDelay(bad);
  }
  // These equal the defaults. With the refused values above having changed nothing, no listener is
  // called.
  average.SetDepth(3);
  hsm.SetDepth(5);
  interval.SetDepth(3);
  sliding.SetDelay(1);
  EXPECT_EQ(calls, 0);
  // The upper limits: 32 for the average, 16 for the rest. Each change is announced once, which
  // makes four calls.
  average.SetDepth(32);
  hsm.SetDepth(16);
  interval.SetDepth(16);
  sliding.SetDelay(16);
  EXPECT_EQ(calls, 4);
  average.SetDepth(17);
  hsm.SetDepth(17);
  EXPECT_EQ(average.GetDepth(), 17);
  EXPECT_EQ(hsm.GetDepth(), 16);

  // A new depth restarts the window at the next frame.
  CMaxFrameIntervalImageFilter window;
  std::vector<float> high(4, 9.0f), low(4, 1.0f);
  window.Process(ViewOf(high, 2, 2), nullptr);
  window.SetDepth(4);
  EXPECT_EQ(Pixels<float>(window.Process(ViewOf(low, 2, 2), nullptr)), low);
  EXPECT_EQ(window.GetStatus(), FilterBusy);
}

TEST(TemporalFilters, SettingsRoundTrip)
{
  CHighSensitivityModeImageFilter hsm;
  hsm.SetDepth(9);
  hsm.SetScaleFactor(0.7f);
  CFrameAverageImageFilter average;
  average.SetDepth(12);
  CMinFrameIntervalImageFilter interval;
  interval.SetDepth(4);
  CMaxContinuousImageFilter continuous;
  CXmlDocument document;
  ASSERT_TRUE(hsm.SaveSettings(document, L""));
  ASSERT_TRUE(average.SaveSettings(document, L""));
  ASSERT_TRUE(interval.SaveSettings(document, L""));
  ASSERT_TRUE(continuous.SaveSettings(document, L""));
  const std::string text = document.SaveToString();
  // 0.7f is written as the double it widens to, with 15 digits. Rounded back to float it is 0.7f
  // again.
  EXPECT_NE(text.find("<settings depth=\"9\" scaleFactor=\"0.699999988079071\" />"), std::string::npos) << text;
  EXPECT_NE(text.find("<filter name=\"Max - Continuous\" active=\"true\" />"), std::string::npos) << text;

  CXmlDocument loaded;
  ASSERT_TRUE(loaded.LoadFromString(text));
  // LoadSettings reads at the current position, so the document is rewound first and moved on
  // between filters, in the order they were saved.
  loaded.ResetPos();
  CHighSensitivityModeImageFilter hsmBack;
  hsmBack.LoadSettings(loaded, L"");
  EXPECT_EQ(hsmBack.GetDepth(), 9);
  EXPECT_EQ(hsmBack.GetScaleFactor(), 0.7f);
  loaded.MoveNext();
  CFrameAverageImageFilter averageBack;
  averageBack.LoadSettings(loaded, L"");
  EXPECT_EQ(averageBack.GetDepth(), 12);
  loaded.MoveNext();
  CMinFrameIntervalImageFilter intervalBack;
  intervalBack.LoadSettings(loaded, L"");
  EXPECT_EQ(intervalBack.GetDepth(), 4);

  CXmlDocument hostile;
  // 40 is over the limit of 32, so loading keeps the default depth.
  ASSERT_TRUE(hostile.LoadFromString("<filter name=\"Frame Average\"><settings depth=\"40\"/></filter>"));
  hostile.ResetPos();
  CFrameAverageImageFilter kept;
  kept.LoadSettings(hostile, L"");
  EXPECT_EQ(kept.GetDepth(), 3);
}

} // namespace
} // namespace qor::ir
