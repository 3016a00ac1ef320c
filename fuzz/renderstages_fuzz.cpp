// Frames of any element type and size, limits and stage settings through
// every scaling stage and the histogram kernel. The input is a header
// (element type, width, height, the limits, plateau, sharpness, ignore
// count, flags, a fixed factor, a class count) followed by the pixel bytes
// and mask bytes. A stage that renders writes every index, sizes the value
// indexes to the values and counts every pixel once; one that does not
// (element types without a kernel) writes nothing.

#include "core/kernels/plot/Histogram.h"
#include "core/render/APERenderer.h"
#include "core/render/CustomScale.h"
#include "core/render/KivuRenderer.h"
#include "core/render/LinearRenderer.h"
#include "core/render/PERenderer.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

using qor::fuzz::Check;
using namespace qor;
using namespace qor::ir;

namespace {

// Runs one input through five scaling paths and then the histogram kernel, checking results by
// count, not by exact value. The header is decoded first, the remaining bytes fill a pixel buffer
// and a mask, and the same frame goes to each path in turn. Each scaling path gets fresh buffers
// filled with markers, so what it wrote can be told from what it left alone. The renderer objects
// outlive a single input, so their settings are applied again before they render.
struct SOutputs
{
  std::vector<uint8_t> out;
  std::vector<uint8_t> indexes;
  double legend[257];
  int32_t counts[258];

  explicit SOutputs(std::size_t n) : out(n, 0xCD)
  {
    std::fill(std::begin(legend), std::end(legend), -7.0);
    std::fill(std::begin(counts), std::end(counts), -7);
  }
  void CheckAfter(bool rendered, bool numeric, std::size_t values, bool counted) const
  {
    Check(rendered == numeric);
    if (!rendered) {
      // The markers must have survived. For counts the first entry stands for the whole table, and
      // an empty frame passes the pixel test trivially.
      Check(indexes.empty() && counts[0] == -7 && std::all_of(out.begin(), out.end(), [](uint8_t v) { return v == 0xCD; }));
      return;
    }
    Check(indexes.size() == values);
    // A counter left at -7 lowers the sum, so a partly filled table fails here too.
    if (counted)
      Check(std::accumulate(std::begin(counts), std::end(counts), int64_t(0)) == int64_t(out.size()));
  }
};

// One renderer set for the whole run, as a document keeps its own.
struct SStages
{
  CAPERenderer ape;
  CPERenderer pe;
  CKivuRenderer kivu;
  CLinearRenderer linear;
  // The setup calls run once, when the first input constructs the static set, and so come before
  // any render.
  SStages()
  {
    ape.Allocate();
    pe.SetUp();
    kivu.SetUp();
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  static SStages stages;
  fuzz::CByteReader reader(data, size);
  const auto type = EElementType(reader.Take<uint8_t>() % 16);
  const uint32_t width = reader.Take<uint8_t>() % 72;
  const uint32_t height = reader.Take<uint8_t>() % 72;
  const double lo = reader.Take<double>();
  const double hi = reader.Take<double>();
  const uint32_t plateau = reader.Take<uint32_t>();
  const uint8_t sharpness = reader.Take<uint8_t>();
  const int32_t ignore = reader.Take<int32_t>();
  const uint8_t flags = reader.Take<uint8_t>();
  const float factor = reader.Take<float>();
  const uint16_t classes = reader.Take<uint16_t>() % 2048;
  // The low four bits are switches and the high four a number: 0x5A gives no log, a fixed factor,
  // kept limits, the mask in use and a value shift of 5.
  const bool useLog = flags & 1;
  const bool fixed = flags & 2;
  const bool keepLimits = !(flags & 4);

  const std::size_t n = std::size_t(width) * height;
  const std::size_t bytes = n * GetElementSize(type);
  // The 8 spare bytes keep the buffer non-empty for a 0-pixel frame; pixels the input does not
  // reach stay 0.
  std::vector<uint8_t> pixels(bytes + 8, 0);
  if (reader.Size() != 0)
    std::memcpy(pixels.data(), reader.Data(), std::min(bytes, reader.Size()));
  std::vector<uint8_t> mask(n, 1);
  // Mask bytes follow the pixel bytes. For 8 two-byte pixels and 20 bytes left, 4 go to the mask
  // and its other 4 entries stay 1, which counts as selected.
  if (reader.Size() > bytes && n != 0)
    std::memcpy(mask.data(), reader.Data() + bytes, std::min(n, reader.Size() - bytes));
  const TypedPointer frame{pixels.data(), type};
  const bool numeric = ElementCode(type) <= 9 && type != EElementType::UInt64;
  const std::vector<float> values{float(lo), float(hi), float(lo + (hi - lo) / 2), -1.0f, 1e30f};

  stages.ape.SetPlateauValue(plateau);
  stages.ape.SetUseLog(useLog);
  stages.ape.SetValueShift(flags >> 4);
  // Clearing matters as much as setting, since a factor from an earlier input would otherwise
  // still be in force.
  if (fixed)
    stages.ape.SetScaleFactor(factor);
  else
    stages.ape.ClearScaleFactor();
  {
    SOutputs o(n);
    const bool r = stages.ape.BuildPaletteIndexes(o.out.data(), frame, width, height, values, o.indexes, keepLimits, lo,
                                                  hi, o.legend, o.counts);
    o.CheckAfter(r, numeric, values.size(), true);
  }

  stages.pe.SetPlateau(plateau);
  stages.kivu.SetPlateau(plateau);
  stages.kivu.SetSharpness(sharpness);
  stages.linear.SetIgnoreLow(ignore);
  stages.linear.SetIgnoreHigh(ignore);
  stages.pe.SetUseLog(useLog);
  stages.kivu.SetUseLog(useLog);
  stages.linear.SetUseLog(useLog);
  if (fixed) {
    stages.pe.SetExternalScale(factor);
    stages.kivu.SetExternalScale(factor);
  } else {
    stages.pe.ClearExternalScale();
    stages.kivu.ClearExternalScale();
  }
  {
    SOutputs o(n);
    // The render call is an argument, so it has finished filling the buffers before CheckAfter
    // looks at them.
    o.CheckAfter(stages.pe.Render(o.out.data(), frame, width, height, values, o.indexes, lo, hi, o.legend, o.counts),
                 numeric, values.size(), true);
  }
  {
    SOutputs o(n);
    o.CheckAfter(stages.kivu.Render(o.out.data(), frame, width, height, values, o.indexes, lo, hi, o.legend, o.counts),
                 numeric, values.size(), true);
  }
  {
    SOutputs o(n);
    o.CheckAfter(stages.linear.Render(o.out.data(), frame, width, height, values, o.indexes, lo, hi, o.legend,
                                      o.counts),
                 numeric, values.size(), true);
  }
  {
    // A table of the limits' span, made ascending.
    TScaleTable table;
    // With lo 20 and hi 532 the step is 2, so entry 3 is 20 + 512 * 3 / 256 = 26.
    for (uint32_t k = 0; k < kScaleTableSize; ++k)
      table[k] = lo + (hi - lo) * k / 256.0;
    SOutputs o(n);
    TScaleTable copy{};
    o.CheckAfter(BuildCustomScaleIndexes(table, o.out.data(), frame, width, height, values, o.indexes, &copy, o.counts),
                 numeric, values.size(), true);
  }
  {
    // At least one element exists even for 0 classes. The 77s would spoil the total below if the
    // kernel added to old contents or skipped a class.
    std::vector<uint32_t> counts(std::max<uint16_t>(classes, 1), 77u);
    std::vector<float> centres(counts.size());
    ComputeHistogramTyped(frame, width, height, (flags & 8) ? mask.data() : nullptr, width, counts.data(),
                          centres.data(), fixed, lo, hi, classes);
    if (classes != 0 && numeric) {
      const uint64_t counted = (flags & 8) ? std::count_if(mask.begin(), mask.end(), [](uint8_t m) { return m != 0; })
                                           : n;
      const uint64_t total = std::accumulate(counts.begin(), counts.end(), uint64_t(0));
      // Either total is accepted: with 4 selected pixels and 5 classes, 4 or 20. With nothing
      // selected only 0 passes.
      Check(total == counted || total == counted * classes);
    }
  }
  return 0;
}
