/*
 * Tests the three filters that subtract an earlier frame: a sliding one that takes the frame a set
 * delay back, one that subtracts a grabbed reference, and one that reads its reference from a
 * recording. In each, Process yields float differences, or hands back the input's own data while
 * there is nothing to subtract, and GetStatus tells the states apart. ForwardValue maps a single
 * value with the mean of the subtracted frame, plus the minimum difference in absolute mode. The
 * file tests first write recordings with the project's ATS and FITS writers, in memory or in a
 * scratch directory, and then point the filter at them.
 */
#include "core/filter/SubtractionImageFilters.h"

#include "core/base/StringUtils.h"
#include "core/file/ImagerSession.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/fits/FITSImagerFile.h"
#include "core/io/FileSystem.h"
#include "core/kernels/temporal/TemporalKernels.h"
#include "core/markup/Xml.h"
#include "core/pixels/PixelFormat.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/ats/AtsTestSupport.h"
#include "core/tests/filter/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <limits>

namespace qor::ir {
namespace {

using test::ViewOf;

template <class T>
std::vector<T> Pixels(const TypedImageView& view)
{
  // Takes the rows as packed without padding. Copying matters here because a filter's next frame
  // may replace the data behind the view.
  const auto* data = static_cast<const T*>(view.data);
  return std::vector<T>(data, data + view.width * view.height);
}

template <class T>
double PartsMean(const std::vector<T>& v)
{
  // The tests compare means with exact equality, so the sum has to round just as the filter's
  // does; a plain loop over floats could differ in the last bits. An empty vector would divide by
  // zero.
  return test::PartsSum(v) / double(v.size());
}

// ---- Sliding subtraction ----

// Its rule written out: frame t minus frame t - D once D frames are held,
// minus frame 0 while the ring fills.
template <class T>
void CheckSliding(int delay, bool absolute, int frames)
{
  SCOPED_TRACE(::testing::Message() << "delay " << delay << (absolute ? " absolute" : " relative"));
  const uint32_t width = 29, height = 7;
  std::vector<std::vector<T>> seen;
  test::OnOneThreadAndPool([&] {
    // The body may run more than once, so both the history and the filter start afresh in each
    // run.
    seen.clear();
    CSlidingSubtractionImageFilter filter;
    filter.SetDelay(delay);
    filter.SetIsAbsolute(absolute);
    for (int t = 0; t < frames; ++t) {
      std::vector<T> frame = test::RandomFrame<T>(size_t(width) * height, uint32_t(100 + t));
      // Stored before the subtrahend is chosen, so frame 0 is subtracted from itself and gives all
      // zeros.
      seen.push_back(frame);
      // With delay 2, frames 0, 1 and 2 all have frame 0 subtracted, and frame 3 is the first to
      // use frame 1.
      const std::vector<T>& subtracted = t >= delay ? seen[size_t(t - delay)] : seen[0];
      std::vector<float> expected(frame.size());
      for (size_t i = 0; i < frame.size(); ++i)
        expected[i] = float(frame[i]) - float(subtracted[i]);
      double offset = PartsMean(subtracted);
      if (absolute) {
        const float m = *std::min_element(expected.begin(), expected.end());
        for (float& e : expected)
          e -= m;
        // The shift goes into the offset as well, so that a value minus the offset stays on the
        // same scale as the shifted pixels.
        offset += double(m);
      }
      ASSERT_TRUE(test::BitsEqual(Pixels<float>(filter.Process(ViewOf(frame, width, height), nullptr)), expected))
          << "frame " << t;
      EXPECT_EQ(filter.GetMeanOffset(), offset);
      // The filter is ready with the frame that completes the delay: for delay 16, frames 0 to 14
      // report busy and frame 15 ready; for delay 1 the first frame is enough.
      EXPECT_EQ(filter.GetStatus(), t + 1 < delay ? FilterBusy : FilterReady) << t;
    }
  });
}

TEST(SlidingSubtraction, FollowsItsRule)
{
  for (int delay : {1, 2, 3, 16})
    for (bool absolute : {false, true}) {
      // Four frames past the delay make the ring replace its oldest entries, and for delays up to
      // 3 go round completely.
      CheckSliding<uint16_t>(delay, absolute, delay + 4);
      CheckSliding<float>(delay, absolute, delay + 4);
    }
}

TEST(SlidingSubtraction, ExamplesAndValueMapping)
{
  CSlidingSubtractionImageFilter filter;
  // Before any frame there is no offset, so a value passes unchanged.
  EXPECT_EQ(filter.ForwardValue(7.0f), 7.0f);
  filter.SetDelay(2);
  std::vector<float> outputs, offsets;
  for (uint16_t v : {10, 12, 15, 11}) {
    std::vector<uint16_t> frame(9, v);
    outputs.push_back(Pixels<float>(filter.Process(ViewOf(frame, 3, 3), nullptr))[4]);
    offsets.push_back(float(filter.GetMeanOffset()));
  }
  // With delay 2: 10 - 10, 12 - 10, 15 - 10 and then 11 - 12 = -1. The offset is the mean of the
  // subtracted frame, so it moves from 10 to 12 only at the last step.
  EXPECT_EQ(outputs, (std::vector<float>{0, 2, 5, -1}));
  EXPECT_EQ(offsets, (std::vector<float>{10, 10, 10, 12}));

  for (bool absolute : {false, true}) {
    CSlidingSubtractionImageFilter one;
    one.SetIsAbsolute(absolute);
    std::vector<uint16_t> first(9, 100), second(9, 90);
    // The differences are 90 - 100 = -10 and, at the centre, -5. Absolute mode adds 10, giving 0
    // and 5, and lowers the offset from 100 to 90, so 95 maps to 5.
    second[4] = 95;
    one.Process(ViewOf(first, 3, 3), nullptr);
    const std::vector<float> out = Pixels<float>(one.Process(ViewOf(second, 3, 3), nullptr));
    EXPECT_EQ(out[0], absolute ? 0.0f : -10.0f);
    EXPECT_EQ(out[4], absolute ? 5.0f : -5.0f);
    EXPECT_EQ(one.GetMeanOffset(), absolute ? 90.0 : 100.0);
    EXPECT_EQ(one.ForwardValue(95.0f), absolute ? 5.0f : -5.0f);
  }
  // Fewer than eight pixels are never shifted.
  CSlidingSubtractionImageFilter few;
  few.SetIsAbsolute(true);
  std::vector<float> a(4, 1.0f), b(4, 3.0f);
  few.Process(ViewOf(a, 2, 2), nullptr);
  // The difference is 3 - 1 = 2 everywhere; with the shift it would have been 0.
  EXPECT_EQ(Pixels<float>(few.Process(ViewOf(b, 2, 2), nullptr)), std::vector<float>(4, 2.0f));
}

// ---- Reference frame subtraction ----

TEST(ReferenceFrameSubtraction, GrabsTheLastFrameAndSubtractsIt)
{
  CReferenceFrameSubtractionImageFilter filter;
  filter.GrabReference();
  EXPECT_EQ(filter.GetStatus(), FilterBusy) << "nothing to grab yet";
  std::vector<uint16_t> reference(16, 1000);
  reference[3] = 0;
  // With no reference the frame passes through, but the filter remembers it, which is what makes
  // the grab below possible.
  EXPECT_EQ(filter.Process(ViewOf(reference, 4, 4), nullptr).data, reference.data());
  EXPECT_EQ(filter.ForwardValue(5.0f), 5.0f);
  filter.GrabReference();
  EXPECT_EQ(filter.GetStatus(), FilterReady);
  EXPECT_EQ(Pixels<float>(filter.Process(ViewOf(reference, 4, 4), nullptr)), std::vector<float>(16, 0.0f));
  std::vector<uint16_t> frame(16, 900);
  frame[3] = 65535;
  const std::vector<float> out = Pixels<float>(filter.Process(ViewOf(frame, 4, 4), nullptr));
  // 900 - 1000 at most pixels, and 65535 - 0 at pixel 3, where the reference was cleared.
  EXPECT_EQ(out[0], -100.0f);
  EXPECT_EQ(out[3], 65535.0f);
  const double mean = PartsMean(reference);
  // A single value has no position, so the mean of the reference stands in for the pixel: 15000 /
  // 16 = 937.5, and 1000 maps to 62.5.
  EXPECT_EQ(filter.ForwardValue(1000.0f), float(1000.0 - mean));

  // Absolute: the smallest difference becomes 0 and is kept as the minimum.
  filter.SetIsAbsolute(true);
  const std::vector<float> shifted = Pixels<float>(filter.Process(ViewOf(frame, 4, 4), nullptr));
  EXPECT_EQ(shifted[0], 0.0f);
  // Subtracting the minimum of -100 lifts 65535 to 65635, more than 16 bits could hold.
  EXPECT_EQ(shifted[3], 65635.0f);
  // The offset is now 937.5 - 100 = 837.5, so 1000 maps to 162.5. Switching the mode kept the
  // grabbed reference.
  EXPECT_EQ(filter.ForwardValue(1000.0f), float(1000.0 - (-100.0 + mean)));

  // After a reset the frames pass, and so do single values.
  filter.RequestReset();
  EXPECT_EQ(filter.Process(ViewOf(frame, 4, 4), nullptr).data, frame.data());
  EXPECT_EQ(filter.GetStatus(), FilterBusy);
  EXPECT_EQ(filter.ForwardValue(1000.0f), 1000.0f);
  EXPECT_EQ(filter.InverseValue(1000.0f), 1000.0f);
}

TEST(ReferenceFrameSubtraction, ShapeAndTypeDropTheReference)
{
  CReferenceFrameSubtractionImageFilter filter;
  std::vector<float> a(16, 100.0f);
  filter.Process(ViewOf(a, 4, 4), nullptr);
  filter.GrabReference();
  std::vector<int16_t> other(16, 3);
  // An unsupported type passes through and is ignored, so the float reference survives it.
  EXPECT_EQ(filter.Process(ViewOf(other, 4, 4), nullptr).data, other.data());
  EXPECT_EQ(filter.GetStatus(), FilterReady) << "an int16 frame keeps the reference";
  std::vector<uint16_t> counts(16, 100);
  // Shape and values match the reference, but its type is float and this frame is UInt16, which is
  // enough to drop it.
  EXPECT_EQ(filter.Process(ViewOf(counts, 4, 4), nullptr).data, counts.data());
  EXPECT_EQ(filter.GetStatus(), FilterBusy);
  filter.GrabReference();
  std::vector<uint16_t> wider(20, 100);
  EXPECT_EQ(filter.Process(ViewOf(wider, 5, 4), nullptr).data, wider.data());
  EXPECT_EQ(filter.GetStatus(), FilterBusy);
  // The frame that caused the drop is itself the last one seen, so grabbing now takes the 5 x 4
  // frame.
  filter.GrabReference();
  EXPECT_EQ(Pixels<float>(filter.Process(ViewOf(wider, 5, 4), nullptr)), std::vector<float>(20, 0.0f));

  CXmlDocument document;
  // The text yes is read as true. The settings hold only the method and no reference pixels, so a
  // loaded filter starts out busy.
  ASSERT_TRUE(document.LoadFromString("<filter name=\"Reference Frame Subtraction\"><settings isAbsolute=\"yes\"/>"
                                      "</filter>"));
  document.ResetPos();
  CReferenceFrameSubtractionImageFilter loaded;
  loaded.LoadSettings(document, L"");
  EXPECT_TRUE(loaded.GetIsAbsolute());
  EXPECT_EQ(loaded.GetStatus(), FilterBusy);
}

// ---- File subtraction ----

constexpr uint16_t kWidth = 6;
constexpr uint16_t kHeight = 4;

// An ATS recording of counts by the project's writer: one range, frames read
// with a range map, or superframes of three presets.
enum class EReadPath
{
  Single,
  RangeMap,
  Superframe
};

void WriteAts(test::CMemoryFileSystem& fs, const std::wstring& path, EReadPath readPath, uint32_t frames)
{
  // The ASSERT macros return only from this helper; after a failure here the calling test goes on.
  reduce::CReduceObjectSet set;
  auto source = test::AddSource(set, 0, kWidth, kHeight, EElementType::UInt16,
                                readPath == EReadPath::Single ? std::initializer_list<int>{0}
                                                              : std::initializer_list<int>{0, 1, 2});
  file::CATSImagerFile writer;
  if (readPath == EReadPath::RangeMap) {
    source->pixelFormat = kPixelFormatUInt16Ps;
    source->dualReadStream = true;
    ASSERT_TRUE(writer.Create(&fs, path, set, 0));
    for (uint32_t k = 0; k < frames; ++k) {
      // The mask keeps values to 14 bits, leaving the top two bits of each sample free for the
      // range index.
      std::vector<uint16_t> stored = test::FrameValues(kWidth, kHeight, k, 0x3FFF);
      for (size_t i = 0; i < stored.size(); ++i)
        stored[i] = uint16_t(stored[i] | ((i % 3) << 14));
      file::FrameInfo info;
      info.time = test::FrameTime(k);
      ASSERT_TRUE(writer.GetStream(0)->WriteRawFrame(reinterpret_cast<const uint8_t*>(stored.data()),
                                                     stored.size() * 2, 0, info));
    }
  } else {
    // Has to be set before Create, which is given the set that describes the source.
    source->superframeStream = readPath == EReadPath::Superframe;
    ASSERT_TRUE(writer.Create(&fs, path, set, file::CreateConversion));
    ASSERT_TRUE(test::WriteDecoded(writer, 0, kWidth, kHeight, frames,
                                   readPath == EReadPath::Single ? std::initializer_list<int>{0}
                                                                 : std::initializer_list<int>{0, 1, 2}));
  }
  ASSERT_TRUE(writer.Finish());
}

// The reference frame as a session of its own reads it.
std::vector<float> ReferenceValues(test::CMemoryFileSystem& fs, const std::wstring& path, uint32_t frame)
{
  // A separate session supplies the expected values, so the test compares the filter with the
  // project's own reader instead of repeating the decoding rules.
  file::CImagerSession session;
  // EXPECT is used because ASSERT cannot appear in a function that returns a value.
  EXPECT_TRUE(session.Open(&fs, path, OpenExisting));
  EXPECT_TRUE(session.SetUnit(UnitCounts, ETempType::Celsius));
  EXPECT_TRUE(session.IsSuperframeStream() ? session.ReadSuperframe(frame, true) : session.ReadFrame(frame, true));
  const auto values = session.GetCurrentValuesBuffer();
  std::vector<float> out(size_t(kWidth) * kHeight);
  for (uint32_t i = 0; i < out.size(); ++i)
    out[i] = float(values->GetValue(i));
  return out;
}

TEST(FileSubtraction, SubtractsAFrameOfEachKindOfRecording)
{
  for (EReadPath readPath : {EReadPath::Single, EReadPath::RangeMap, EReadPath::Superframe}) {
    SCOPED_TRACE(int(readPath));
    test::CMemoryFileSystem fs;
    WriteAts(fs, L"/data/ref.ats", readPath, 7);
    const std::vector<float> reference = ReferenceValues(fs, L"/data/ref.ats", 3);
    CFileSubtractionImageFilter filter(&fs);
    // The filter must work in counts like the session above, or the two would subtract different
    // numbers.
    filter.SetUnit(UnitCounts, int32_t(ETempType::Celsius));
    filter.SetFile(L"/data/ref.ats");
    filter.SetFrameNumber(3);
    // Naming a file and a frame does not make the filter ready; that shows only once a frame has
    // been processed.
    EXPECT_EQ(filter.GetStatus(), FilterBusy);
    std::vector<uint16_t> frame = test::FrameValues(kWidth, kHeight, 11);
    const TypedImageView out = filter.Process(ViewOf(frame, kWidth, kHeight), nullptr);
    ASSERT_EQ(filter.GetStatus(), FilterReady);
    ASSERT_EQ(out.type, EElementType::Flt32);
    const std::vector<float> difference = Pixels<float>(out);
    for (size_t i = 0; i < frame.size(); ++i)
      ASSERT_EQ(difference[i], float(frame[i]) - reference[i]) << i;
    // Single values use the mean of the reference, while each pixel above uses its own reference
    // value.
    EXPECT_EQ(filter.ForwardValue(100.0f), float(100.0 - PartsMean(reference)));
  }
}

TEST(FileSubtraction, FailuresShowAsErrors)
{
  test::CMemoryFileSystem fs;
  WriteAts(fs, L"/data/ref.ats", EReadPath::Single, 3);
  std::vector<uint16_t> frame(size_t(kWidth) * kHeight, 500);
  // Returned data equal to the input's pointer means the frame passed; a different pointer means
  // it was subtracted.
  const auto process = [&](CFileSubtractionImageFilter& f) { return f.Process(ViewOf(frame, kWidth, kHeight), nullptr); };

  // Without a path: an error once the chain gives it a unit.
  CFileSubtractionImageFilter none(&fs);
  none.SetUnit(UnitCounts, 0);
  EXPECT_EQ(process(none).data, frame.data());
  EXPECT_EQ(none.GetStatus(), FilterError);
  EXPECT_EQ(none.ForwardValue(3.0f), 3.0f);

  // A missing file; then a frame number the recording does not hold, also as
  // the stored text 4294967295 (-1); a number it holds ends the error.
  CFileSubtractionImageFilter missing(&fs);
  missing.SetUnit(UnitCounts, 0);
  missing.SetFile(L"/data/none.ats");
  process(missing);
  EXPECT_EQ(missing.GetStatus(), FilterError);
  // The recording holds frames 0 to 2, so 3 is the first number past its end.
  for (int32_t number : {3, -1, INT32_MAX}) {
    CFileSubtractionImageFilter beyond(&fs);
    beyond.SetUnit(UnitCounts, 0);
    beyond.SetFile(L"/data/ref.ats");
    beyond.SetFrameNumber(number);
    EXPECT_EQ(process(beyond).data, frame.data()) << number;
    EXPECT_EQ(beyond.GetStatus(), FilterError) << number;
    beyond.SetFrameNumber(2);
    // A new frame number clears the error at once, and the next frame then decides between ready
    // and error.
    EXPECT_EQ(beyond.GetStatus(), FilterBusy);
    EXPECT_NE(process(beyond).data, frame.data());
    EXPECT_EQ(beyond.GetStatus(), FilterReady);
  }

  // A reference of another size: frames pass, and the status says so.
  CFileSubtractionImageFilter other(&fs);
  other.SetUnit(UnitCounts, 0);
  other.SetFile(L"/data/ref.ats");
  std::vector<uint16_t> wide(size_t(kWidth + 1) * kHeight, 500);
  EXPECT_EQ(other.Process(ViewOf(wide, kWidth + 1, kHeight), nullptr).data, wide.data());
  EXPECT_EQ(other.GetStatus(), FilterError);
  EXPECT_EQ(other.ForwardValue(3.0f), 3.0f);
  // The same filter recovers as soon as a 6 x 4 frame arrives, with no setter called in between.
  EXPECT_NE(process(other).data, frame.data());
  EXPECT_EQ(other.GetStatus(), FilterReady);

  // A unit the reference cannot be converted into.
  CFileSubtractionImageFilter unit(&fs);
  unit.SetFile(L"/data/ref.ats");
  // The unit is set after the file here, so the filter has to cope with either order.
  unit.SetUnit(UnitTemperatureUser, 0);
  process(unit);
  EXPECT_EQ(unit.GetStatus(), FilterError);
  // Changing the unit makes the filter try again, so an earlier failure does not stick.
  unit.SetUnit(UnitCounts, 0);
  EXPECT_NE(process(unit).data, frame.data());
}

TEST(FileSubtraction, AbsoluteMethodShiftsTheDifference)
{
  test::CMemoryFileSystem fs;
  WriteAts(fs, L"/r.ats", EReadPath::Single, 1);
  const std::vector<float> reference = ReferenceValues(fs, L"/r.ats", 0);
  CFileSubtractionImageFilter filter(&fs);
  filter.SetUnit(UnitCounts, 0);
  filter.SetFile(L"/r.ats");
  filter.SetIsAbsolute(true);
  std::vector<uint16_t> frame(reference.size());
  // Adds 0 to 4 counts, so no difference is negative until pixel 7 is replaced below.
  for (size_t i = 0; i < frame.size(); ++i)
    frame[i] = uint16_t(reference[i]) + uint16_t(i % 5);
  // Makes -5 the one smallest difference. The reference must be at least 5 at this pixel, or the
  // cast back to 16 bits would wrap.
  frame[7] = uint16_t(reference[7] - 5);
  const std::vector<float> out = Pixels<float>(filter.Process(ViewOf(frame, kWidth, kHeight), nullptr));
  EXPECT_EQ(*std::min_element(out.begin(), out.end()), 0.0f);
  EXPECT_EQ(out[7], 0.0f);
  // Pixel 1 was raised by 1, and removing the minimum of -5 gives 6.
  EXPECT_EQ(out[1], 6.0f);
  EXPECT_EQ(filter.ForwardValue(10.0f), float(10.0 - (-5.0 + PartsMean(reference))));
}

// A FITS recording on disk, found again through the stored relative path,
// the absolute one, and only when it is a regular file.
void WriteFits(const std::wstring& path)
{
  // The description has to carry type, size and pixel format before Create, since the writer is
  // given nothing else about the stream.
  reduce::CReduceObjectSet description;
  auto info = reduce::GetSourceInfoForStream(description, 0, true);
  info->pixelType = EElementType::UInt16;
  info->width = kWidth;
  info->height = kHeight;
  info->pixelFormat = kPixelFormatGrayscaleUInt16;
  file::CFITSImagerFile writer;
  ASSERT_TRUE(writer.Create(CFileSystem::GetInstance(), path, description, 0));
  reduce::CReduceObjectSet perFrame;
  // A constant 40, so that a frame of 50 gives 10 at every pixel in the last check.
  std::vector<uint16_t> pixels(size_t(kWidth) * kHeight, 40);
  ASSERT_TRUE(writer.GetStream(0)->WriteFrame(ViewOf(pixels, kWidth, kHeight), 0, perFrame));
  ASSERT_TRUE(writer.Finish());
}

TEST(FileSubtraction, StoredPathsRelativeAndAbsolute)
{
  test::CScratchDirectory scratch;
  const std::wstring folder = scratch.Path();
  ASSERT_TRUE(CFileSystem::GetInstance()->CreateDirectory(folder + L"/data", false));
  // Two files in different places let the loads below show by name which of the stored paths was
  // taken.
  WriteFits(folder + L"/data/ref.fts");
  WriteFits(folder + L"/other.fts");

  CFileSubtractionImageFilter filter;
  filter.SetFile(folder + L"/data/ref.fts");
  filter.SetFrameNumber(0);
  CXmlDocument document;
  // The folder is the base for the relative path. Both forms are saved, so the recording can still
  // be found when the settings and data move together.
  ASSERT_TRUE(filter.SaveSettings(document, folder));
  const CXmlNode* settings = document.GetCurrentNode()->FindChild("settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->GetAttributeOr("fileRelative", ""), "data/ref.fts");
  EXPECT_EQ(settings->GetAttributeOr("file", ""), ToNarrow(folder) + "/data/ref.fts");
  EXPECT_EQ(settings->GetAttributeOr("frameNumber", ""), "0");

  const auto load = [&](const std::string& relative, const std::string& absolute) {
    CXmlDocument stored;
    // The largest unsigned 32-bit number stands for -1 in the stored text, as the frame number
    // check below shows.
    EXPECT_TRUE(stored.LoadFromString("<filter name=\"File Subtraction\"><settings fileRelative=\"" + relative +
                                      "\" file=\"" + absolute + "\" frameNumber=\"4294967295\"/></filter>"));
    stored.ResetPos();
    auto loaded = std::make_unique<CFileSubtractionImageFilter>();
    loaded->LoadSettings(stored, folder);
    return loaded;
  };
  // The relative path wins while it names a regular file.
  auto moved = load("data/ref.fts", ToNarrow(folder) + "/gone/ref.fts");
  EXPECT_EQ(moved->GetFile(), folder + L"/data/ref.fts");
  EXPECT_EQ(moved->GetFrameNumber(), -1);
  // The relative path exists but is a directory, so the filter falls back to the absolute path.
  auto directory = load("data", ToNarrow(folder) + "/other.fts");
  EXPECT_EQ(directory->GetFile(), folder + L"/other.fts");

  // A pipe is never handed to the readers.
  const std::string pipe = ToNarrow(folder) + "/pipe.fts";
  // Opening a pipe for reading normally blocks until something opens it for writing, so a reader
  // that tried would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  auto fifo = load("pipe.fts", pipe);
  // Neither path is a regular file, yet the absolute one is kept as the file name; the refusal
  // shows only when a frame is processed.
  EXPECT_EQ(fifo->GetFile(), ToWide(pipe));
  fifo->SetUnit(UnitCounts, 0);
  std::vector<uint16_t> frame(size_t(kWidth) * kHeight, 50);
  EXPECT_EQ(fifo->Process(ViewOf(frame, kWidth, kHeight), nullptr).data, frame.data());
  EXPECT_EQ(fifo->GetStatus(), FilterError);

  // The stored file subtracts: 50 - 40 everywhere.
  filter.SetUnit(UnitCounts, 0);
  EXPECT_EQ(Pixels<float>(filter.Process(ViewOf(frame, kWidth, kHeight), nullptr)),
            std::vector<float>(frame.size(), 10.0f));
}

} // namespace
} // namespace qor::ir
