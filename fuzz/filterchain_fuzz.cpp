// A stored filter chain ("filterChain" XML) read from hostile bytes, then a
// frame of any size and element type through the frame block and the chain,
// the value mappings, the emissivity search and a round trip of the chain
// through its stored form.
//
// Input: byte 0 the stream kind (bits 0-1: single range, range map,
// superframe) and flags (bit 2 the frame read with its range map, bit 3 as a
// superframe, bit 4 convert into Radiance (Factory), bit 5 a second region
// with its own emissivity); byte 1 the raw element type (low nibble);
// bytes 2-3 width and height (1-48); byte 4 the active preset; byte 5 the
// delivered presets; then a 16-bit length and that many bytes of XML; the
// rest fill the raw frame, the preset frames and the range map cyclically.
//
// Checks: a converted frame leaves a value image of the frame's size; the
// status is 0-2; the chain saved and loaded again holds the same filters.

#include "core/filter/ImageFilterChain.h"
#include "core/markup/Xml.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/RoiList.h"
#include "core/tests/convert/ConverterTestSupport.h"
#include "core/tests/filter/LinearTestConverter.h"
#include "fuzz/FuzzCheck.h"

#include <cstring>
#include <string>

namespace {

using namespace qor;
using qor::fuzz::Check;

void Fill(const TypedImageView& view, const uint8_t* bytes, size_t size)
{
  auto* out = static_cast<uint8_t*>(view.data);
  for (uint64_t i = 0; i < view.byteSize; ++i)
    out[i] = size == 0 ? uint8_t(i) : bytes[i % size];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz::CInputReader input(data, size);
  const uint8_t options = input.Take<uint8_t>();
  const auto type = EElementType(input.Take<uint8_t>() & 0x0F);
  const uint16_t width = uint16_t(1 + input.Take<uint8_t>() % 48);
  const uint16_t height = uint16_t(1 + input.Take<uint8_t>() % 48);
  const uint8_t preset = input.Take<uint8_t>();
  const uint8_t delivered = input.Take<uint8_t>();
  const uint16_t xmlLength = input.Take<uint16_t>();
  const size_t offset = size - input.Remaining();
  const size_t xmlBytes = std::min<size_t>(xmlLength, input.Remaining());
  const std::string xml(reinterpret_cast<const char*>(data) + offset, xmlBytes);
  const uint8_t* frameBytes = data + offset + xmlBytes;
  const size_t frameSize = size - offset - xmlBytes;

  SFrameBuffers buffers;
  test::MakeRecording(UnitCounts, ETempType::Celsius, {0, 1, 2})->CloneInto(buffers.reduceObjects);
  const int32_t kinds[] = {FrameStreamSingleRange, FrameStreamRangeMap, FrameStreamSuperframe, 2};
  if (!buffers.Resize(width, height, type, kinds[options & 3]))
    return 0;
  Fill(buffers.rawFrame, frameBytes, frameSize);
  Fill(buffers.rangeMap, frameBytes, frameSize);
  for (const TypedImageView& frame : buffers.presetFrames)
    Fill(frame, frameBytes, frameSize);
  buffers.ownRangeMap = (options & 4) != 0;
  buffers.superframe = (options & 8) != 0;
  buffers.activePreset = preset;
  for (int r = 0; r < 8; ++r)
    buffers.rangePresent[r] = (delivered >> r & 1) != 0;

  reduce::CRoiList rois;
  rois.SetImageSize(width, height);
  const reduce::SRoiPtr region = rois.AddRectRoi(reduce::SRoiBounds(0, 0, width / 2.0 + 1, height / 2.0 + 1));
  region->useEmissivity = (options & 32) != 0;
  region->emissivity = 0.25 + (preset & 3) / 4.0;
  ir::CImageFilterChain chain(&buffers, &rois, test::LinearFactory());
  chain.SetUnit((options & 16) != 0 ? UnitRadianceFactory : UnitCounts);

  CXmlDocument document;
  if (document.LoadFromString(xml)) {
    document.ResetPos();
    chain.Load(document, L"/recordings");
  }
  Check(chain.GetFilterCount() <= ir::CImageFilterChain::kMaxFilters);

  for (int pass = 0; pass < 2; ++pass) {
    if (chain.ConvertFrame()) {
      Check(buffers.valueImage.width == width && buffers.valueImage.height == height);
      Check(buffers.valueImage.data != nullptr);
    }
    Check(chain.GetStatus() >= ir::FilterReady && chain.GetStatus() <= ir::FilterError);
  }

  float raw = 0.0f;
  std::memcpy(&raw, data, std::min<size_t>(size, sizeof raw));
  float value = 0.0f;
  uint8_t flag = 0;
  chain.ConvertValue(raw, value, flag, preset);
  chain.GetRangeForValue(value);
  chain.InvertValueToRaw(value, raw, flag, preset);
  chain.IsInvertible();
  float emissivity = 0.0f;
  if (chain.CalculateEmissivity(1, value, emissivity, value))
    Check(emissivity > 0.0f && emissivity <= 1.0f);

  CXmlDocument saved;
  Check(chain.Save(saved, L"/recordings"));
  CXmlDocument reread;
  Check(reread.LoadFromString(saved.SaveToString()));
  reread.ResetPos();
  ir::CImageFilterChain copy(&buffers, &rois, test::LinearFactory());
  copy.Load(reread, L"/recordings");
  Check(copy.GetFilterCount() == chain.GetFilterCount());
  for (uint32_t i = 0; i < chain.GetFilterCount(); ++i)
    Check(copy.GetFilter(i)->GetName() == chain.GetFilter(i)->GetName());
  return 0;
}
