// A temporal or subtraction filter configured from hostile settings XML,
// then fed a sequence of frames of any size and type (NaN and infinities
// included) with resets, reference grabs and setting changes between them.
// The file subtraction opens recordings of an in-memory file system: an ATS
// recording of one range and one of superframes, both 6 x 4, and whatever
// else the settings name.
//
// Input: byte 0 the filter (0-8: Frame Average, HSM, Max/Min - Continuous,
// Max/Min - Frame Interval, Sliding, Reference and File Subtraction); bytes
// 1-3 width and height (1-24) and the frame count (1-24); a 16-bit length and
// that many bytes of the "filter" element; then per frame one byte of
// actions (bits 0-1 the element type: uint16, float, int16, uint16; bit 2
// reset; bit 3 grab; bit 4 toggle active; bit 5 a new window from the next
// byte; bit 6 the other size) and the frame's bytes, taken cyclically from
// the rest.
//
// Checks: a frame comes back as itself or as the filter's image of its size;
// the status is 0-2; single values map without fault.

#include "core/file/ats/ATSImagerFile.h"
#include "core/filter/SubtractionImageFilters.h"
#include "core/filter/TemporalImageFilters.h"
#include "core/markup/Xml.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/ats/AtsTestSupport.h"
#include "fuzz/FuzzCheck.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace qor;
using namespace qor::ir;
using qor::fuzz::Check;

test::CMemoryFileSystem& Recordings()
{
  static test::CMemoryFileSystem fs;
  static const bool written = [] {
    for (const bool super : {false, true}) {
      reduce::CReduceObjectSet set;
      auto source = test::AddSource(set, 0, 6, 4, EElementType::UInt16,
                                    super ? std::initializer_list<int>{0, 1} : std::initializer_list<int>{0});
      source->superframeStream = super;
      file::CATSImagerFile writer;
      if (!writer.Create(&fs, super ? L"/super.ats" : L"/ref.ats", set, file::CreateConversion) ||
          !test::WriteDecoded(writer, 0, 6, 4, 4, super ? std::initializer_list<int>{0, 1} : std::initializer_list<int>{0}) ||
          !writer.Finish())
        return false;
    }
    return true;
  }();
  Check(written);
  return fs;
}

ImageFilterPtr MakeFilter(uint8_t which)
{
  switch (which % 9) {
  case 0:
    return std::make_shared<CFrameAverageImageFilter>();
  case 1:
    return std::make_shared<CHighSensitivityModeImageFilter>();
  case 2:
    return std::make_shared<CMaxContinuousImageFilter>();
  case 3:
    return std::make_shared<CMinContinuousImageFilter>();
  case 4:
    return std::make_shared<CMaxFrameIntervalImageFilter>();
  case 5:
    return std::make_shared<CMinFrameIntervalImageFilter>();
  case 6:
    return std::make_shared<CSlidingSubtractionImageFilter>();
  case 7:
    return std::make_shared<CReferenceFrameSubtractionImageFilter>();
  default:
    return std::make_shared<CFileSubtractionImageFilter>(&Recordings());
  }
}

void SetWindow(IImageFilter& filter, int32_t window)
{
  if (auto* average = dynamic_cast<CFrameAverageImageFilter*>(&filter))
    average->SetDepth(window);
  else if (auto* hsm = dynamic_cast<CHighSensitivityModeImageFilter*>(&filter))
    hsm->SetDepth(window);
  else if (auto* max = dynamic_cast<CMaxFrameIntervalImageFilter*>(&filter))
    max->SetDepth(window);
  else if (auto* min = dynamic_cast<CMinFrameIntervalImageFilter*>(&filter))
    min->SetDepth(window);
  else if (auto* sliding = dynamic_cast<CSlidingSubtractionImageFilter*>(&filter))
    sliding->SetDelay(window);
  else if (auto* file = dynamic_cast<CFileSubtractionImageFilter*>(&filter))
    file->SetFrameNumber(window);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz::CInputReader input(data, size);
  const ImageFilterPtr filter = MakeFilter(input.Take<uint8_t>());
  const auto width = uint16_t(1 + input.Take<uint8_t>() % 24);
  const auto height = uint16_t(1 + input.Take<uint8_t>() % 24);
  const int frames = 1 + input.Take<uint8_t>() % 24;
  const uint16_t xmlLength = input.Take<uint16_t>();
  const size_t at = size - input.Remaining();
  const size_t xmlBytes = std::min<size_t>(xmlLength, input.Remaining());
  CXmlDocument document;
  if (document.LoadFromString(std::string(reinterpret_cast<const char*>(data) + at, xmlBytes))) {
    document.ResetPos();
    filter->LoadSettings(document, L"/");
  }
  const uint8_t* bytes = data + at + xmlBytes;
  const size_t byteCount = size - at - xmlBytes;
  size_t cursor = 0;
  const auto next = [&]() -> uint8_t { return byteCount == 0 ? uint8_t(cursor++) : bytes[cursor++ % byteCount]; };

  filter->SetUnit(UnitCounts, 0);
  std::vector<uint8_t> frame;
  for (int f = 0; f < frames; ++f) {
    const uint8_t actions = next();
    const EElementType types[] = {EElementType::UInt16, EElementType::Flt32, EElementType::Int16,
                                  EElementType::UInt16};
    const EElementType type = types[actions & 3];
    if (actions & 4)
      filter->RequestReset();
    if (actions & 8)
      if (auto* reference = dynamic_cast<CReferenceFrameSubtractionImageFilter*>(filter.get()))
        reference->GrabReference();
    if (actions & 16) {
      filter->SetActive(false);
      filter->SetActive(true);
    }
    if (actions & 32)
      SetWindow(*filter, int32_t(int8_t(next())));
    const uint16_t w = (actions & 64) ? uint16_t(width + 1) : width;
    const uint64_t elementSize = uint64_t(GetElementSize(type));
    frame.resize(size_t(w) * height * elementSize);
    for (uint8_t& b : frame)
      b = next();
    const TypedImageView view{type, frame.data(), w, height, 1, w * elementSize, frame.size()};
    const TypedImageView out = filter->Process(view, nullptr);
    Check(out.data == view.data || (out.width == w && out.height == height && out.data != nullptr));
    const int32_t status = filter->GetStatus();
    Check(status >= FilterReady && status <= FilterError);
    float value = 0.0f;
    std::memcpy(&value, frame.data(), std::min<size_t>(sizeof value, frame.size()));
    filter->InverseValue(filter->ForwardValue(value));
  }
  CXmlDocument saved;
  Check(filter->SaveSettings(saved, L"/"));
  return 0;
}
