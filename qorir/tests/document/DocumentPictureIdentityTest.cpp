// The pictures a document makes of fixed generated recordings, held as
// hashes: every speed-up of the road a frame takes through the document
// (read, conversion, filter, render, compositor) must leave each picture
// byte for byte as it was. A row covers one scale mode in one value unit
// (counts, or Celsius through a factory calibration), with no filter or a
// Gaussian; its hash covers, for two frames of two odd sizes, the index
// image, the scale table, counts and status, the histogram, and the RGB24
// picture through three palettes.

#include "core/filter/ImageFilter.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/palette/Palette.h"
#include "core/pixels/ParallelChoice.h"
#include "core/pixels/PixelFormat.h"
#include "core/pixels/SimdLevel.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/roi/Roi.h"
#include "core/tests/convert/FactoryConverterTestSupport.h"
#include "core/tests/convert/RadiometricTestSupport.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "qorir/document/DocumentPipeline.h"

#include "core/tests/render/PictureHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace qor::ir {
namespace {

using qor::test::Fnv1a;
using qor::test::HashOf;

// Counts 2000..14000: a slope, a hot disc, a cold stripe every 50 columns
// and noise from a fixed LCG, different per frame.
std::vector<uint16_t> Counts(uint16_t width, uint16_t height, uint32_t frame)
{
  std::vector<uint16_t> v(size_t(width) * height);
  uint32_t state = width * 7919u + height + frame * 104729u;
  for (uint32_t r = 0; r < height; ++r)
    for (uint32_t c = 0; c < width; ++c) {
      state = state * 1664525u + 1013904223u;
      double value = 4000.0 + 5000.0 * c / width + 1500.0 * r / height + double(state >> 23) + 200.0 * frame;
      const double dx = double(c) - width * 0.6;
      const double dy = double(r) - height * 0.4;
      if (dx * dx + dy * dy < double(width) * width / 25.0)
        value += 3000.0;
      if (c % 50 < 3)
        value = 2000.0 + double(state >> 24);
      v[size_t(r) * width + c] = uint16_t(value);
    }
  return v;
}

// An ATS recording of 16-bit counts with a factory calibration, of the
// frames given.
bool WriteRecording(IFileSystem& fs, const std::wstring& path, uint16_t width, uint16_t height,
                    const std::vector<std::vector<uint16_t>>& frames)
{
  reduce::CReduceObjectSet set;
  auto source = reduce::GetSourceInfoForStream(set, 0, true);
  source->pixelType = EElementType::UInt16;
  source->pixelFormat = kPixelFormatGrayscaleUInt16;
  source->width = source->frameWidth = source->superframeWidth = width;
  source->height = source->frameHeight = source->superframeHeight = height;
  source->unit = UnitCounts;
  set.GetFrameInfoForStream(0, 0, true)->time = CDateTime(SDate(2024, 5, 1), STimeOfDay(10, 0, 0, 0, 0), CDateTime::Utc);
  test::FillBrenorCalibration(*set.GetTyped<reduce::CBrenorFactoryCalReduceObject>(0, reduce::AnyPreset, true));
  test::FillScene(*set.GetObjectParameters(true));
  file::CATSImagerFile writer;
  if (!writer.Create(&fs, path, set, 0))
    return false;
  for (const std::vector<uint16_t>& frame : frames) {
    std::vector<uint16_t> counts = frame;
    const TypedImageView view{EElementType::UInt16, counts.data(), width, height, 1, uint64_t(width) * 2,
                              counts.size() * 2};
    if (!writer.GetStream(0)->WriteFrame(view, 0, set))
      return false;
  }
  return writer.Finish();
}

// Three frames of Counts.
bool WriteRecording(IFileSystem& fs, const std::wstring& path, uint16_t width, uint16_t height)
{
  return WriteRecording(fs, path, width, height, {Counts(width, height, 0), Counts(width, height, 1),
                                                  Counts(width, height, 2)});
}

struct SRow
{
  int32_t mode; // EScaleMode, or kLocked
  bool celsius;
  bool gaussian;
  uint64_t hash;
};

// PE with its scale locked after frame 0.
constexpr int32_t kLocked = -2;

const char* const kPalettes[] = {"Ironbow", "Rainbow", "Grayscale"};

// How the stages after the segmentation run: one by one; the measurements
// and the render together (MeasureAndRender); or with the picture as well
// (MeasureRenderAndCompose), as the worker runs them, that picture then
// checked against one composed after the stages.
enum class EStages
{
  OneByOne,
  Combined,
  Composed,
};

// Frames 1 and 2 of each size: the second after the first, so whatever the
// stages keep between frames is in use.
uint64_t RowHash(test::CMemoryFileSystem& fs, const SRow& row, EStages stages = EStages::OneByOne,
                 std::initializer_list<const wchar_t*> paths = {L"/small.ats", L"/large.ats"})
{
  uint64_t hash = qor::test::kFnvOffset;
  for (const wchar_t* path : paths) {
    CDocumentPipeline pipeline;
    EXPECT_TRUE(pipeline.Open(&fs, path, 0));
    if (row.celsius) {
      pipeline.SetUnit(UnitTemperatureFactory);
      pipeline.SetTempType(int32_t(ETempType::Celsius));
    }
    pipeline.SetScaleOptions(row.mode == kLocked ? int32_t(EScaleMode::PE) : row.mode, row.mode == kLocked ? 40 : 2,
                             5, 0, false);
    TScaleTable table;
    for (uint32_t k = 0; k < kScaleTableSize; ++k)
      table[k] = row.celsius ? 15.0 + 0.25 * k : 3000.0 + 40.0 * k;
    pipeline.SetScaleState(table);
    if (row.gaussian) {
      ImageFilterPtr filter = CreateImageFilter("Gaussian");
      EXPECT_TRUE(filter != nullptr);
      if (!filter)
        return 0;
      filter->SetActive(true);
      pipeline.AddFilter(filter);
    }
    std::vector<uint8_t> composed;
    const auto process = [&](uint32_t frame) {
      EXPECT_TRUE(pipeline.ReadFrame(frame));
      EXPECT_TRUE(pipeline.ConvertFrame());
      pipeline.ApplySegmentation();
      if (stages == EStages::Composed) {
        const CSize size = pipeline.GetComposedImageSize();
        composed.assign(uint64_t(size.cx) * size.cy * 3, 0xEE);
        const TypedImageView view{EElementType::RGB24, composed.data(), uint64_t(size.cx), uint64_t(size.cy), 1,
                                  uint64_t(size.cx) * 3, composed.size()};
        EXPECT_TRUE(pipeline.MeasureRenderAndCompose(0, view));
        return;
      }
      if (stages == EStages::Combined) {
        pipeline.MeasureAndRender();
      } else {
        pipeline.UpdateAllRoiMeasurements();
        pipeline.UpdateRelativeRanges();
        pipeline.Render();
      }
      pipeline.UpdateAllRoiStatistics(0);
    };
    if (row.mode == kLocked) {
      process(0);
      pipeline.SetLockScale(true);
    }
    for (uint32_t frame : {1u, 2u}) {
      process(frame);
      if (stages == EStages::Composed) {
        std::vector<uint8_t> after(composed.size(), 0x11);
        const CSize size = pipeline.GetComposedImageSize();
        const TypedImageView view{EElementType::RGB24, after.data(), uint64_t(size.cx), uint64_t(size.cy), 1,
                                  uint64_t(size.cx) * 3, after.size()};
        EXPECT_TRUE(pipeline.ComposeImage(view));
        EXPECT_TRUE(after == composed) << "mode " << row.mode << " frame " << frame;
      }
      const TypedImageView indexes = pipeline.GetPaletteIndexImage();
      EXPECT_TRUE(indexes.data != nullptr);
      if (indexes.data)
        hash = Fnv1a(hash, indexes.data, indexes.byteSize);
      TScaleTable values;
      std::array<uint8_t, kPaletteIndexes> status;
      std::array<int32_t, kScaleCountsSize> counts;
      pipeline.GetScaleState(values, status, counts);
      hash = HashOf(HashOf(HashOf(hash, values), status), counts);
      std::vector<float> histogramValues;
      std::vector<uint32_t> histogramCounts;
      std::vector<uint8_t> colours;
      pipeline.GetScaleHistogram(histogramValues, histogramCounts, colours);
      hash = HashOf(HashOf(HashOf(hash, histogramValues), histogramCounts), colours);
      for (const char* name : kPalettes) {
        reduce::CPalette palette;
        EXPECT_TRUE(palette.LoadBuiltin(name)) << name;
        pipeline.SetPalette(palette);
        const CSize size = pipeline.GetComposedImageSize();
        std::vector<uint8_t> rgb(uint64_t(size.cx) * size.cy * 3, 0xEE);
        const TypedImageView view{EElementType::RGB24, rgb.data(), uint64_t(size.cx), uint64_t(size.cy), 1,
                                  uint64_t(size.cx) * 3, rgb.size()};
        EXPECT_TRUE(pipeline.ComposeImage(view));
        hash = HashOf(hash, rgb);
      }
    }
  }
  return hash;
}

constexpr int32_t kPE = int32_t(EScaleMode::PE);
constexpr int32_t kLinear = int32_t(EScaleMode::Linear);
constexpr int32_t kCustom = int32_t(EScaleMode::Custom);
constexpr int32_t kKivu = int32_t(EScaleMode::KIVU);
constexpr int32_t kApe = int32_t(EScaleMode::APE);

// clang-format off
const SRow kRows[] = {
  {kPE, false, false, 0x792c7f6251bcfde6ull}, {kPE, true, false, 0x193ea3bb8e62975ull}, {kPE, true, true, 0x206e40ce8a26332full},
  {kLinear, false, false, 0x255bae92f739dd20ull}, {kLinear, true, false, 0x6aaa99c445401b7eull}, {kLinear, true, true, 0xa1a3149b0242addfull},
  {kCustom, false, false, 0x33a357cf2b84542eull}, {kCustom, true, false, 0x37159e9ffcfbe670ull},
  {kKivu, false, false, 0x5171969b793fc7d0ull}, {kKivu, true, false, 0x7d83ab76af43c9d7ull}, {kKivu, true, true, 0xbacfc035cbc752a7ull},
  {kApe, false, false, 0x5f0a5738f2eebfb6ull}, {kApe, true, false, 0x3690c9697b2471d3ull}, {kApe, true, true, 0x52c7678931ec86d6ull},
  {kLocked, true, false, 0x7d0787a7c091e021ull},
};
// clang-format on

// At every packed level this processor offers, with every pass on the
// calling thread, every pass split over the pool (the large frame spans
// several chunks of each pass), and as the passes measure; the stages one
// by one and as the worker runs them.
TEST(DocumentPictureIdentity, EveryModeUnitAndPaletteComposesAsBefore)
{
  test::CMemoryFileSystem fs;
  ASSERT_TRUE(WriteRecording(fs, L"/small.ats", 37, 23));
  ASSERT_TRUE(WriteRecording(fs, L"/large.ats", 333, 211));
  const EParallelRuns runs[] = {EParallelRuns::Never, EParallelRuns::Always, EParallelRuns::Measured};
  for (const EParallelRuns run : runs) {
    SetParallelRuns(run);
    for (int level = 0; level <= int(simd::GetSupportedLevel()); ++level) {
      simd::SetLevelLimit(simd::ELevel(level));
      for (const SRow& row : kRows) {
        for (const EStages stages : {EStages::OneByOne, EStages::Combined, EStages::Composed}) {
          const uint64_t hash = RowHash(fs, row, stages);
          EXPECT_EQ(hash, row.hash) << "runs " << int(run) << " level " << level << " mode " << row.mode
                                    << (row.celsius ? " celsius" : " counts") << (row.gaussian ? " gaussian" : "")
                                    << " stages " << int(stages) << std::hex << " hash 0x" << hash;
        }
      }
    }
  }
  SetParallelRuns(EParallelRuns::Measured);
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

// A frame of several bands of every banded pass (the plateau count's bands
// of 64 K pixels, the lookup's slices): split over the pool, and as the
// passes measure, it gives what the passes give on one thread.
TEST(DocumentPictureIdentity, BandedPassesGiveTheOneThreadPicture)
{
  test::CMemoryFileSystem fs;
  ASSERT_TRUE(WriteRecording(fs, L"/banded.ats", 601, 389));
  for (const SRow& row : kRows) {
    SetParallelRuns(EParallelRuns::Never);
    const uint64_t one = RowHash(fs, row, EStages::Combined, {L"/banded.ats"});
    for (const EParallelRuns run : {EParallelRuns::Always, EParallelRuns::Measured}) {
      SetParallelRuns(run);
      for (const EStages stages : {EStages::Combined, EStages::Composed})
        EXPECT_EQ(RowHash(fs, row, stages, {L"/banded.ats"}), one)
            << "runs " << int(run) << " mode " << row.mode << (row.celsius ? " celsius" : " counts") << " stages "
            << int(stages);
    }
  }
  SetParallelRuns(EParallelRuns::Measured);
}

// The picture of a shown frame in one composition of the pipeline's image.
std::vector<uint8_t> Composed(CDocumentPipeline& pipeline)
{
  const CSize size = pipeline.GetComposedImageSize();
  std::vector<uint8_t> rgb(uint64_t(size.cx) * size.cy * 3, 0x5A);
  const TypedImageView view{EElementType::RGB24, rgb.data(), uint64_t(size.cx), uint64_t(size.cy), 1,
                            uint64_t(size.cx) * 3, rgb.size()};
  EXPECT_TRUE(pipeline.ComposeImage(view));
  return rgb;
}

// Read, convert, segment, then MeasureRenderAndCompose; its picture.
std::vector<uint8_t> ShowComposed(CDocumentPipeline& pipeline, uint32_t frame, int32_t ownValuesRoi = -1)
{
  EXPECT_TRUE(pipeline.ReadFrame(frame));
  EXPECT_TRUE(pipeline.ConvertFrame());
  if (ownValuesRoi >= 0)
    pipeline.ApplyRoiObjectParameters(ownValuesRoi);
  pipeline.ApplySegmentation();
  const CSize size = pipeline.GetComposedImageSize();
  std::vector<uint8_t> rgb(uint64_t(size.cx) * size.cy * 3, 0xA5);
  const TypedImageView view{EElementType::RGB24, rgb.data(), uint64_t(size.cx), uint64_t(size.cy), 1,
                            uint64_t(size.cx) * 3, rgb.size()};
  EXPECT_TRUE(pipeline.MeasureRenderAndCompose(0, view));
  return rgb;
}

// The same steps stage by stage, the picture composed last.
std::vector<uint8_t> ShowStageByStage(CDocumentPipeline& pipeline, uint32_t frame, int32_t ownValuesRoi = -1)
{
  EXPECT_TRUE(pipeline.ReadFrame(frame));
  EXPECT_TRUE(pipeline.ConvertFrame());
  if (ownValuesRoi >= 0)
    pipeline.ApplyRoiObjectParameters(ownValuesRoi);
  pipeline.ApplySegmentation();
  pipeline.UpdateAllRoiMeasurements();
  pipeline.UpdateRelativeRanges();
  pipeline.Render();
  pipeline.UpdateAllRoiStatistics(0);
  return Composed(pipeline);
}

const EParallelRuns kEveryForm[] = {EParallelRuns::Never, EParallelRuns::Always, EParallelRuns::Measured};

// A picture composed beside the ROI statistics is its own frame's, also
// where the frame's range is the frame before's (the second frame is the
// first mirrored) and in the modes that render nothing ahead: a picture
// composed from the indexes of the frame before would pass for this one.
TEST(DocumentPictureIdentity, PictureComposedBesideTheStatisticsIsItsOwnFrames)
{
  constexpr uint16_t kW = 301, kH = 97;
  std::vector<uint16_t> first = Counts(kW, kH, 0);
  std::vector<uint16_t> mirrored(first.size());
  for (uint32_t r = 0; r < kH; ++r)
    for (uint32_t c = 0; c < kW; ++c)
      mirrored[size_t(r) * kW + c] = first[size_t(r) * kW + (kW - 1 - c)];
  test::CMemoryFileSystem fs;
  ASSERT_TRUE(WriteRecording(fs, L"/mirrored.ats", kW, kH, {first, mirrored}));
  for (const EParallelRuns run : kEveryForm) {
    SetParallelRuns(run);
    for (const int32_t mode : {kPE, kLinear, kKivu, kApe, kCustom}) {
      for (const bool celsius : {false, true}) {
        CDocumentPipeline composed;
        CDocumentPipeline alone;
        for (CDocumentPipeline* p : {&composed, &alone}) {
          ASSERT_TRUE(p->Open(&fs, L"/mirrored.ats", 0));
          if (celsius) {
            p->SetUnit(UnitTemperatureFactory);
            p->SetTempType(int32_t(ETempType::Celsius));
          }
          p->SetScaleOptions(mode, 2, 5, 0, false);
          TScaleTable table;
          for (uint32_t k = 0; k < kScaleTableSize; ++k)
            table[k] = celsius ? 15.0 + 0.25 * k : 3000.0 + 40.0 * k;
          p->SetScaleState(table);
        }
        const std::string what = "runs " + std::to_string(int(run)) + " mode " + std::to_string(mode) +
                                 (celsius ? " celsius" : " counts");
        // The first frame, the mirrored one, and the mirrored one again.
        std::vector<std::vector<uint8_t>> pictures;
        for (const uint32_t frame : {0u, 1u, 1u}) {
          pictures.push_back(ShowComposed(composed, frame));
          EXPECT_TRUE(pictures.back() == ShowStageByStage(alone, frame)) << what << " frame " << frame;
          EXPECT_TRUE(pictures.back() == Composed(composed)) << what << " frame " << frame;
        }
        EXPECT_TRUE(pictures[0] != pictures[1]) << what << ": the frames should show differently";
        EXPECT_TRUE(pictures[1] == pictures[2]) << what;
      }
    }
  }
  SetParallelRuns(EParallelRuns::Measured);
}

// An image ROI measured from values of its own (its emissivity) gives a
// range other than the frame's extremes: the render ahead is done again
// after the statistics, and the picture composed beside them with it.
TEST(DocumentPictureIdentity, PictureFollowsARenderDoneAgainAfterTheStatistics)
{
  test::CMemoryFileSystem fs;
  ASSERT_TRUE(WriteRecording(fs, L"/large.ats", 333, 211));
  for (const EParallelRuns run : kEveryForm) {
    SetParallelRuns(run);
    for (const int32_t mode : {kPE, kLinear}) {
      CDocumentPipeline composed;
      CDocumentPipeline alone;
      for (CDocumentPipeline* p : {&composed, &alone}) {
        ASSERT_TRUE(p->Open(&fs, L"/large.ats", 0));
        p->SetUnit(UnitTemperatureFactory);
        p->SetTempType(int32_t(ETempType::Celsius));
        p->SetScaleOptions(mode, 2, 5, 0, false);
        const reduce::SRoiPtr image = p->GetRoiList().GetImageRoi();
        ASSERT_TRUE(image != nullptr);
        image->useEmissivity = true;
        image->emissivity = 0.5;
      }
      const std::string what = "runs " + std::to_string(int(run)) + " mode " + std::to_string(mode);
      for (const uint32_t frame : {1u, 2u}) {
        const std::vector<uint8_t> picture = ShowComposed(composed, frame, 0);
        EXPECT_TRUE(picture == ShowStageByStage(alone, frame, 0)) << what << " frame " << frame;
        EXPECT_TRUE(picture == Composed(composed)) << what << " frame " << frame;
        EXPECT_TRUE(composed.GetRenderer().GetIndexImage() == alone.GetRenderer().GetIndexImage()) << what;
        // The range the render took is not the frame's own extremes.
        const TypedImageView values = composed.GetValueImageView();
        ASSERT_EQ(values.type, EElementType::Flt32);
        const auto* v = static_cast<const float*>(values.data);
        float lo = v[0], hi = v[0];
        for (uint64_t i = 1; i < values.width * values.height; ++i) {
          lo = std::min(lo, v[i]);
          hi = std::max(hi, v[i]);
        }
        double min = 0.0, max = 0.0;
        composed.GetLevelAndSpan(min, max);
        EXPECT_TRUE(min != double(lo) || max != double(hi)) << what << " frame " << frame << ": " << min << " "
                                                            << max << " " << lo << " " << hi;
      }
    }
  }
  SetParallelRuns(EParallelRuns::Measured);
}

// The conversion counts the raw values of a frame it converts through the
// calibration's table, with what each converts to: pixel for pixel the
// converted frame and its flags, so that the renderer may work per value.
// A new frame read, a filter, or values in counts (no conversion) leave no
// valid counts.
TEST(DocumentPictureIdentity, ConversionCountsTheRawValuesItConverts)
{
  test::CMemoryFileSystem fs;
  ASSERT_TRUE(WriteRecording(fs, L"/large.ats", 333, 211));
  CDocumentPipeline pipeline;
  ASSERT_TRUE(pipeline.Open(&fs, L"/large.ats", 0));
  const SFrameBuffers& b = pipeline.GetFrameBuffers();
  const SRawValueCounts& counted = b.rawValues;
  ASSERT_TRUE(pipeline.ReadFrame(1));
  ASSERT_TRUE(pipeline.ConvertFrame());
  EXPECT_FALSE(counted.valid) << "counts are the displayed values";
  pipeline.SetUnit(UnitTemperatureFactory);
  pipeline.SetTempType(int32_t(ETempType::Celsius));
  ASSERT_TRUE(pipeline.ConvertFrame());
  ASSERT_TRUE(counted.valid);
  EXPECT_TRUE(counted.plain);
  const auto* raw = static_cast<const uint16_t*>(b.rawFrame.data);
  const auto* values = static_cast<const uint32_t*>(b.filteredFrame.data);
  const auto* flags = static_cast<const uint8_t*>(b.pixelFlags.data);
  uint64_t total = 0;
  uint32_t mismatches = 0;
  for (uint32_t i = 0; i < b.pixelCount; ++i) {
    const uint16_t r = raw[i];
    ASSERT_TRUE(r >= counted.first && r <= counted.last);
    uint32_t bits = 0;
    std::memcpy(&bits, &counted.values[r], 4);
    mismatches += bits != values[i] || counted.flags[r] != flags[i];
  }
  for (uint32_t r = counted.first; r <= counted.last; ++r)
    total += counted.counts[r];
  EXPECT_EQ(mismatches, 0u);
  EXPECT_EQ(total, b.pixelCount);
  ASSERT_TRUE(pipeline.ReadFrame(2));
  EXPECT_FALSE(counted.valid) << "a new frame read";
  ImageFilterPtr filter = CreateImageFilter("Gaussian");
  ASSERT_TRUE(filter != nullptr);
  filter->SetActive(true);
  pipeline.AddFilter(filter);
  ASSERT_TRUE(pipeline.ConvertFrame());
  EXPECT_FALSE(counted.valid) << "a filter ran";
}

} // namespace
} // namespace qor::ir
