// Settings XML into a display scaler, then one frame pass. The input is a
// small header (frame element type and size, ROI statistics, the pipeline
// choice), the length of an XML text, the text and the pixel bytes. Every
// render either writes the frame or clears the output; the settings the
// scaler writes read back to the same settings.

#include "core/display/DisplayScaler.h"
#include "core/markup/Xml.h"
#include "core/pipeline/FramePipeline.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/roi/RoiList.h"
#include "fuzz/FuzzCheck.h"

#include <tbb/global_control.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using qor::fuzz::Check;
using namespace qor;
using namespace qor::reduce;

namespace {

constexpr EElementType kTypes[] = {EElementType::UInt8, EElementType::UInt16, EElementType::Flt32,
                                   EElementType::RGB24, EElementType::RGB48,  EElementType::Int16};

TypedImageView MakeView(std::vector<uint8_t>& bytes, EElementType type, uint32_t width, uint32_t height,
                        uint32_t padding)
{
  const uint64_t pixel = static_cast<uint64_t>(GetElementSize(type));
  TypedImageView view;
  view.type = type;
  view.width = width;
  view.height = height;
  view.stride = width * pixel + padding;
  view.byteSize = view.stride * height;
  bytes.resize(view.byteSize);
  view.data = bytes.data();
  return view;
}

// A written frame leaves the row padding alone; a refused one clears every
// pixel byte (and the padding too stays).
void CheckOutput(const std::vector<uint8_t>& bytes, const TypedImageView& view, uint64_t pixelBytes, bool written)
{
  for (uint64_t r = 0; r < view.height; ++r)
    for (uint64_t i = 0; i < view.stride; ++i) {
      const uint8_t b = bytes[r * view.stride + i];
      if (i >= view.width * pixelBytes)
        Check(b == 0xAB);
      else if (!written)
        Check(b == 0);
    }
}

void CheckSameSettings(const CDisplayScaler& a, const CDisplayScaler& b)
{
  Check(a.GetScaleMode() == b.GetScaleMode() || (GetDisplayScaleModeName(a.GetScaleMode())[0] == 'E'));
  Check(a.GetPlateau() == b.GetPlateau() && a.GetKivuSharpness() == b.GetKivuSharpness());
  Check(a.GetLinearIgnore() == b.GetLinearIgnore() && a.GetLockScale() == b.GetLockScale());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  // The scale engines work on the oneTBB pool: one thread does an input's
  // work without handing pieces to others and waiting for them.
  static const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
  fuzz::CByteReader reader(data, size);
  const EElementType type = kTypes[reader.Take<uint8_t>() % std::size(kTypes)];
  const uint32_t width = reader.Take<uint8_t>() % 40;
  const uint32_t height = reader.Take<uint8_t>() % 40;
  const uint8_t flags = reader.Take<uint8_t>();
  const double stats[4] = {reader.Take<double>(), reader.Take<double>(), reader.Take<double>(), reader.Take<double>()};
  const std::size_t textSize = std::min<std::size_t>(reader.Take<uint16_t>(), reader.Size());
  const std::string_view text(reinterpret_cast<const char*>(reader.Data()), textSize);
  reader.Take<char>(); // keeps the reader moving when the text is empty
  fuzz::CByteReader pixels(reader.Data() + std::min(textSize, reader.Size()),
                           reader.Size() - std::min(textSize, reader.Size()));

  // A Kelvin recording shown in Celsius gives the pass a converter.
  CReduceObjectSet set;
  const auto info = GetSourceInfo(set, true);
  info->unit = UnitTemperatureFactory;
  info->tempType = ETempType::Kelvin;
  CFramePipeline pipeline;
  pipeline.SetReduceObjectSet(&set);
  pipeline.SetUnit(UnitTemperatureFactory, (flags & 1) ? ETempType::Celsius : ETempType::Kelvin);

  CDisplayScaler scaler((flags & 2) ? &pipeline : nullptr);
  CXmlDocument document;
  if (document.LoadFromString(text)) {
    document.ResetPos();
    scaler.ReadXml(document);
  }
  if (flags & 4)
    scaler.SetScaleMode(int32_t(flags >> 4) - 2);

  CRoiList rois;
  CStats& image = rois.GetRoi(0)->stats;
  image.rawMinValue = stats[0];
  image.rawMaxValue = stats[1];
  image.minValue = stats[2];
  image.maxValue = stats[3];
  if (flags & 8)
    rois.activeRoiIndex = 5;

  std::vector<uint8_t> frameBytes;
  TypedImageView frame = MakeView(frameBytes, type, width, height, flags & 1);
  for (uint8_t& b : frameBytes)
    b = pixels.Take<uint8_t>();
  std::vector<uint8_t> countsBytes;
  TypedImageView counts = MakeView(countsBytes, EElementType::UInt16, width, height, 0);
  for (std::size_t i = 0; i < countsBytes.size(); ++i)
    countsBytes[i] = frameBytes.empty() ? 0 : frameBytes[i % frameBytes.size()];
  if (flags & 0x40)
    std::swap(frame, counts);

  const CPalette palette;
  const SPaletteColors32 colors = MakePaletteColors32(palette.table);
  for (int pass = 0; pass < 2; ++pass) {
    const TypedImageView source = scaler.Prepare(counts, frame, rois);
    std::vector<uint8_t> indexes, rgb, rgba;
    const TypedImageView outIndexes = MakeView(indexes, EElementType::UInt8, width, height, 3);
    const TypedImageView outRgb = MakeView(rgb, EElementType::RGB24, width, height, 1);
    const TypedImageView outRgba = MakeView(rgba, EElementType::RGBA32, width, height, 4);
    std::fill(indexes.begin(), indexes.end(), uint8_t(0xAB));
    std::fill(rgb.begin(), rgb.end(), uint8_t(0xAB));
    std::fill(rgba.begin(), rgba.end(), uint8_t(0xAB));
    CheckOutput(indexes, outIndexes, 1, scaler.RenderIndexes(source, outIndexes));
    CheckOutput(rgb, outRgb, 3, scaler.RenderRgb(source, outRgb, palette.table.data()));
    CheckOutput(rgba, outRgba, 4, scaler.RenderColors32(source, outRgba, colors.data()));
  }

  // The settings written read back the same.
  CXmlDocument written;
  Check(written.LoadFromString("<workspaceFileSettings/>"));
  written.ResetPos();
  scaler.WriteXml(written);
  CXmlDocument reread;
  Check(reread.LoadFromString(written.SaveToString()));
  reread.ResetPos();
  CDisplayScaler again(nullptr);
  again.SetScaleMode(scaler.GetScaleMode());
  again.ReadXml(reread);
  CheckSameSettings(scaler, again);
  if (scaler.GetLockScale()) {
    bool finite = true;
    for (float v : scaler.GetScaleValues())
      finite = finite && std::isfinite(v);
    if (finite)
      Check(again.GetScaleValues() == scaler.GetScaleValues());
  }
  return 0;
}
