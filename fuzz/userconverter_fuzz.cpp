// The user converter on arbitrary calibrations, range maps and pixel lists.
//
// The input builds a recording: frame size, present ranges, source unit,
// object parameters, and up to eight calibration pages whose fields are set
// directly (any order code with any number of coefficients, tables of any
// two lengths and values, background types, values and images of any size).
// The converter is initialised for user radiance or temperature in any
// scale, ranges are enabled, and frames with arbitrary range bytes, pixel
// lists inside the frame, single values and object-parameter pushes go
// through it. Besides "no crash, no read outside a model": a frame
// conversion that succeeds leaves every flag 0 or 0x20, and pops undo
// exactly the pushes.

#include "core/convert/UserConverter.h"
#include "core/pixels/TypedBuffer.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using qor::fuzz::Check;
using qor::fuzz::CInputReader;

namespace {

using namespace qor;
using namespace qor::reduce;

// The next count doubles of the input.
std::vector<double> TakeDoubles(CInputReader& in, size_t count)
{
  std::vector<double> values(count);
  for (double& v : values)
    v = in.Take<double>();
  return values;
}

void FillPage(CInputReader& in, CVemkFile& calibration, size_t index, int32_t width, int32_t height)
{
  CVemkFile::SCalPage& page = *calibration.AddPage();
  const uint8_t bits = in.Take<uint8_t>();
  page.coeffsOverride.valid = (bits & 1) != 0;
  page.coeffsOverride.order = in.Take<int8_t>();
  page.coeffsOverride.coeffs = TakeDoubles(in, in.Take<uint8_t>() % 8);
  page.tempCoeffsOverride.valid = (bits & 2) != 0;
  page.tempCoeffsOverride.order = in.Take<int8_t>();
  page.tempCoeffsOverride.coeffs = TakeDoubles(in, in.Take<uint8_t>() % 8);
  page.order = in.Take<int8_t>();
  page.tempOrder = in.Take<int8_t>();
  page.lookupRadiance = TakeDoubles(in, in.Take<uint8_t>() % 12);
  page.lookupTemperature = TakeDoubles(in, in.Take<uint8_t>() % 12);
  if ((bits & 4) != 0) {
    std::sort(page.lookupRadiance.begin(), page.lookupRadiance.end());
    page.lookupTemperature.resize(page.lookupRadiance.size());
  }
  page.SetRange(in.Take<float>(), in.Take<float>(), in.Take<float>(), in.Take<float>(), in.Take<float>(),
                in.Take<float>());
  page.background.type = (bits >> 3) & 3;
  page.background.value = in.Take<float>();
  if ((bits & 0x20) != 0) {
    // An image of the frame's size, or one row taller.
    const int32_t h = height + ((bits & 0x40) != 0 ? 1 : 0);
    const auto image = CreateTypedBuffer(EElementType::UInt16, uint32_t(width * h));
    for (uint32_t k = 0; k < image->GetCount(); ++k)
      image->GetDataAs<uint16_t>()[k] = in.Take<uint16_t>();
    calibration.AddBackgroundFile(index, width, h, image);
  }
}

TypedPointer Frame(std::vector<double>& storage, EElementType type)
{
  return TypedPointer{storage.data(), type};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CInputReader in(data, size);
  const uint8_t shape = in.Take<uint8_t>();
  const int32_t width = 1 + shape % 6;
  const int32_t height = 1 + (shape / 6) % 5;
  const uint32_t pixels = uint32_t(width * height);
  const uint8_t present = in.Take<uint8_t>();
  const uint8_t units = in.Take<uint8_t>();
  const EUnit source = (units & 1) != 0 ? UnitRadianceUser : UnitCounts;
  const EUnit target = (units & 2) != 0 ? UnitTemperatureUser : UnitRadianceUser;
  const auto scale = static_cast<ETempType>((units >> 2) % 5);

  CReduceObjectSet set;
  const auto info = GetSourceInfo(set, true);
  info->unit = source;
  info->width = uint16_t(width);
  info->height = uint16_t(height);
  for (size_t r = 0; r < info->presets.size(); ++r)
    info->presets[r].enabled = (present >> r & 1) != 0;
  const auto parameters = set.GetObjectParameters(true);
  parameters->emissivity = in.Take<float>();
  parameters->estAtmosphericTransmission = in.Take<float>();
  auto vemk = std::make_shared<CVemkReduceObject>();
  vemk->valid = true;
  const size_t pages = in.Take<uint8_t>() % 9;
  for (size_t i = 0; i < pages; ++i)
    FillPage(in, vemk->calibration, i, width, height);
  set.Add(vemk);

  CUserConverter converter;
  if (!converter.Init(source, ETempType::Celsius, &set, target, scale))
    return 0;
  bool enabled[8];
  const uint8_t mask = in.Take<uint8_t>();
  for (int r = 0; r < 8; ++r)
    enabled[r] = (mask >> r & 1) != 0;
  converter.SetRangeMask(&set, enabled, 8);

  const int pushes = in.Take<uint8_t>() % 3;
  CObjectParametersReduceObject region;
  region.emissivity = in.Take<float>();
  region.estAtmosphericTransmission = in.Take<float>();
  for (int p = 0; p < pushes; ++p)
    Check(converter.PushObjectParameters(region));

  // A frame of counts or radiance, range bytes of any value.
  static constexpr EElementType kTypes[] = {EElementType::UInt16, EElementType::Int8,   EElementType::Flt32,
                                            EElementType::Flt64,  EElementType::UInt64, EElementType::RGB24};
  const uint8_t types = in.Take<uint8_t>();
  const EElementType srcType = kTypes[types % 6];
  const EElementType dstType = kTypes[(types / 6) % 6];
  std::vector<double> src(pixels + 1);
  for (uint32_t k = 0; k < pixels; ++k) {
    if (srcType == EElementType::Flt64)
      src[k] = in.Take<double>();
    else
      reinterpret_cast<uint64_t*>(src.data())[k] = in.Take<uint64_t>();
  }
  std::vector<uint8_t> ranges(pixels);
  for (uint8_t& r : ranges)
    r = in.Take<uint8_t>();
  // Room for a frame and for the longest pixel list.
  constexpr uint32_t kMaxListed = 8;
  std::vector<double> dst(std::max(pixels, kMaxListed) + 1);
  std::vector<uint8_t> flags(std::max(pixels, kMaxListed), 0x55);
  if (converter.ConvertFrameRanged(Frame(src, srcType), ranges.data(), Frame(dst, dstType), flags.data(), pixels))
    for (uint32_t k = 0; k < pixels; ++k)
      Check(flags[k] == 0 || flags[k] == 0x20);
  converter.ConvertFrame(Frame(src, srcType), Frame(dst, dstType), flags.data(), pixels);

  const uint32_t listed = in.Take<uint8_t>() % (kMaxListed + 1);
  std::vector<uint32_t> list(listed);
  for (uint32_t& p : list)
    p = in.Take<uint8_t>() % pixels;
  std::fill(flags.begin(), flags.end(), 0x55);
  if (converter.ConvertPixelsRanged(Frame(src, srcType), ranges.data(), list.data(), listed, Frame(dst, dstType),
                                    flags.data()))
    for (uint32_t k = 0; k < listed; ++k)
      Check(flags[k] == 0 || flags[k] == 0x20);
  converter.ConvertPixels(Frame(src, srcType), list.data(), listed, Frame(dst, dstType), nullptr);

  const float value = in.Take<float>();
  const uint8_t range = in.Take<uint8_t>();
  float out = 0.0f;
  uint16_t count = 0;
  uint8_t flag = 0;
  converter.ConvertValue(value, &out, &flag, range);
  converter.InvertValue(value, &out, &flag, range);
  converter.InvertToCount(value, &count, &flag, range);
  converter.ConvertCount(in.Take<uint16_t>(), &out, &flag, range);
  float run[16];
  const uint16_t first = in.Take<uint16_t>();
  converter.ConvertCountRange(first, uint16_t(first + in.Take<uint8_t>() % 16), run, nullptr, range);
  const uint8_t found = converter.FindRangeForValue(value);
  Check(found < 8 || found == converter.GetActiveRange());

  for (int p = 0; p < pushes; ++p)
    Check(converter.PopObjectParameters());
  Check(!converter.PopObjectParameters());
  return 0;
}
