/*
 * Turns camera model text into a camera type, and the 73-byte fusion record into a settings
 * element. The fusion path picks the mode text from three selector bytes, then copies numbers out
 * by offset and formats them as attribute text. Nothing is kept between calls.
 */
#include "core/file/seq/ZffMetadata.h"

#include "core/base/ValueText.h"
#include "core/file/seq/ZffLayout.h"
#include "core/markup/Xml.h"

#include <cstring>

namespace qor::file {

namespace {

// In the order they are tried: "H512W" before "H512".
constexpr const char* kCameraTypes[] = {"V930", "QJ430", "V950", "QJ450", "V910", "QJ410", "H36",   "H18",   "V83",
                                        "W83",  "V27",   "W27",  "H512W", "H517", "H512",  "Z110",  "Z160",  "Z210",
                                        "Z270", "Z310",  "u13",  "u15",   "u19",  "QJ108", "QJ118", "QJ435", "QJ445"};

constexpr uint8_t kFusionSubKindLevelSpan = 7;

// Copies bytes because the array promises no alignment for T. The value is taken in host order,
// and the caller must keep offset + sizeof(T) within the 73 bytes.
template <typename T>
T Take(const std::array<uint8_t, SZffFusionLayout::Size>& record, std::size_t offset)
{
  T value;
  std::memcpy(&value, record.data() + offset, sizeof(T));
  return value;
}

} // namespace

std::string GetZffCameraType(std::string_view model)
{
  for (const char* type : kCameraTypes)
    if (model.find(type) != std::string_view::npos)
      return type;
  return std::string(model);
}

// Returns string literals, so the caller frees nothing. The blending selector counts only for kind
// 1 with sub-kind 0: there 1 gives "Blending", 0 "Visible" and 2 "Thermal".
const char* GetZffFusionModeText(const std::array<uint8_t, 73>& record)
{
  switch (record[SZffFusionLayout::KindOffset]) {
  case 1:
    switch (record[SZffFusionLayout::SubKindOffset]) {
    case 0:
      switch (record[SZffFusionLayout::BlendingOffset]) {
      case 1:
        return "Blending";
      case 0:
        return "Visible";
      default:
        return "Thermal";
      }
    case kFusionSubKindLevelSpan:
      return "Fusion";
    default:
      return "Thermal";
    }
  case 2:
    return "PIP";
  case 3:
    return "QUVO";
  default:
    return "Thermal";
  }
}

CXmlNode* MakeZffFusionOptions(const std::array<uint8_t, 73>& record)
{
  auto* options = new CXmlNode("quvoFusionOptions");
  options->m_attributes["mode"] = GetZffFusionModeText(record);
  options->m_attributes["blend"] = DoubleToString(Take<float>(record, SZffFusionLayout::BlendOffset));
  options->m_attributes["hcfAlpha"] = DoubleToString(Take<float>(record, SZffFusionLayout::HcfAlphaOffset));
  // Tests the sub-kind alone, so a record of kind 2 with sub-kind 7 has mode "PIP" and still gets
  // a count range.
  if (record[SZffFusionLayout::SubKindOffset] == kFusionSubKindLevelSpan) {
    const uint32_t level = Take<uint32_t>(record, SZffFusionLayout::LevelOffset);
    // Integer halving drops the odd count: level 100 with span 5 gives a half span of 2 and the
    // range 98 to 102.
    const uint32_t halfSpan = Take<uint32_t>(record, SZffFusionLayout::SpanOffset) / 2;
    auto* range = new CXmlNode("levelAndSpanValue", {{"unit", "Counts"},
                                                     {"min", DoubleToString(uint32_t(level - halfSpan))},
                                                     {"max", DoubleToString(uint32_t(level + halfSpan))}});
    options->AppendChild(new CXmlNode(
        "levelAndSpanValues", {{"scaledMin", DoubleToString(0.0)}, {"scaledMax", DoubleToString(1.0)}}, {range}));
  }
  // Widens to 32 bits before adding, so an inclusive edge of 32767 becomes 32768 instead of
  // overflowing 16 bits. Left 10 and right 19 are written as 10 and 20, whose difference is the
  // width of 10.
  const auto edge = [&record](std::size_t offset, int32_t add) {
    return Int32ToString(int32_t{Take<int16_t>(record, offset)} + add);
  };
  options->AppendChild(new CXmlNode("pip", {{"top", edge(SZffFusionLayout::PipTopOffset, 0)},
                                            {"left", edge(SZffFusionLayout::PipLeftOffset, 0)},
                                            {"bottom", edge(SZffFusionLayout::PipBottomOffset, 1)},
                                            {"right", edge(SZffFusionLayout::PipRightOffset, 1)}}));
  return options;
}

} // namespace qor::file
