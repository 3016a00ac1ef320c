// Segmentation: switch, per-unit range, flag marking and its settings.

#include "qorir/document/DocumentSegmentation.h"

#include "core/base/ValueText.h"
#include "core/filter/ImageFilterChain.h"
#include "core/markup/Xml.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/Roi.h"
#include "qorir/document/MarkOutOfRange.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>
#include <cstring>

namespace qor::ir {

namespace {

// Below this many bytes one thread clears faster than a split.
constexpr uint64_t kParallelBytes = uint64_t{1} << 20;

// Eight flag bytes at a time as one 64-bit word (the same bits as the byte
// loop, which the compiler does not pack by itself), the rest byte by byte.
void ClearRows(const TypedImageView& flags, uint8_t keep, uint64_t first, uint64_t last)
{
  uint8_t* const base = static_cast<uint8_t*>(flags.data);
  const uint64_t width = flags.width;
  const uint64_t stride = flags.stride;
  // The multiplication copies the keep byte into all eight bytes of the word; no byte carries into
  // the next. Clearing bits 0x04 gives keep 0xFB and the word 0xFBFBFBFBFBFBFBFB.
  const uint64_t keepWord = uint64_t{keep} * 0x0101010101010101ull;
  for (uint64_t y = first; y < last; ++y) {
    uint8_t* const row = base + y * stride;
    uint64_t x = 0;
    // memcpy is used because a row may start at any address. A width of 20 takes two words for
    // bytes 0 to 15 and leaves 16 to 19 to the byte loop. Bytes between width and stride are not
    // touched.
    for (; x + 8 <= width; x += 8) {
      uint64_t word = 0;
      std::memcpy(&word, row + x, 8);
      word &= keepWord;
      std::memcpy(row + x, &word, 8);
    }
    for (; x < width; ++x)
      row[x] &= keep;
  }
}

} // namespace

void ClearFlagBits(const TypedImageView& flags, uint8_t bits)
{
  // The zero tests come first so that height - 1 cannot wrap. The last row needs only its width,
  // not a full stride: 640 x 480 with a stride of 704 needs 704 * 479 + 640 = 337856 bytes.
  if (flags.type != EElementType::UInt8 || flags.data == nullptr || flags.width == 0 || flags.height == 0 ||
      flags.stride < flags.width || flags.byteSize < flags.stride * (flags.height - 1) + flags.width)
    return;
  const auto keep = static_cast<uint8_t>(~bits);
  // A 640 x 480 image has 307200 flags and stays on this thread; 1024 x 1024 reaches the limit
  // exactly and is split.
  if (flags.width * flags.height < kParallelBytes) {
    ClearRows(flags, keep, 0, flags.height);
    return;
  }
  // The tasks get separate blocks of rows, so no two write the same byte and no lock is needed.
  // The call returns when all rows are done, which keeps the captured references valid.
  tbb::parallel_for(tbb::blocked_range<uint64_t>(0, flags.height, 16),
                    [&](const tbb::blocked_range<uint64_t>& rows) { ClearRows(flags, keep, rows.begin(), rows.end()); });
}

// Both pointers are kept for later calls, so their objects must outlive this one.
// CDocumentPipeline ensures this by declaring its frames and chain before its segmentation.
CDocumentSegmentation::CDocumentSegmentation(SFrameBuffers* frames, const CImageFilterChain* chain)
    : m_frames(frames), m_chain(chain)
{
}

// Worked out from the chain on each call, so it follows a unit change at once, while m_slot
// changes only in Apply. Without a chain the last slot stands.
int32_t CDocumentSegmentation::DisplaySlot() const
{
  if (m_chain == nullptr)
    return m_slot;
  return static_cast<int32_t>(
      reduce::ToValueUnit(static_cast<EUnit>(m_chain->GetUnit()), static_cast<ETempType>(m_chain->GetTempType())));
}

// Changes the switch alone: flags already marked stay as they are, and new ones are set by the
// next Apply.
void CDocumentSegmentation::SetEnabled(bool enabled)
{
  if (m_state.enabled != enabled)
    m_state.enabled = enabled;
}

double CDocumentSegmentation::GetMin() const
{
  double low = 0.0;
  double high = 0.0;
  // Reads the slot of the last Apply, so after a unit change the answer is in the new unit only
  // once Apply has run.
  m_state.ranges.GetRange(m_slot, low, high);
  return low;
}

double CDocumentSegmentation::GetMax() const
{
  double low = 0.0;
  double high = 0.0;
  m_state.ranges.GetRange(m_slot, low, high);
  return high;
}

void CDocumentSegmentation::SetMin(double value)
{
  // A NaN or infinite end would reach every later comparison and the saved settings, so the old
  // one is kept.
  if (!std::isfinite(value))
    return;
  double low = 0.0;
  double high = 0.0;
  // SetRange takes both ends, so the other one is read first and handed back unchanged.
  m_state.ranges.GetRange(m_slot, low, high);
  m_state.ranges.SetRange(m_slot, value, high, true);
}

void CDocumentSegmentation::SetMax(double value)
{
  if (!std::isfinite(value))
    return;
  double low = 0.0;
  double high = 0.0;
  m_state.ranges.GetRange(m_slot, low, high);
  m_state.ranges.SetRange(m_slot, low, value, true);
}

void CDocumentSegmentation::Apply()
{
  const int32_t slot = DisplaySlot();
  double low = 0.0;
  double high = 0.0;
  m_state.ranges.GetRange(slot, low, high);
  if (m_state.enabled && m_frames != nullptr) {
    const TypedImageView& flags = m_frames->pixelFlags;
    if (flags.width != 0 && flags.height != 0 && flags.planes != 0)
      MarkOutOfRange(flags, m_frames->valueImage, low, high);
  }
  // Moved even while segmentation is off, so that GetMin, GetMax and the setters work in the
  // display unit all the same.
  m_slot = slot;
}

bool CDocumentSegmentation::LoadSettings(const CXmlNode& node)
{
  if (node.m_eType != EXmlNodeType::Element || node.m_strName != "segmentation")
    return false;
  double low = 0.0;
  double high = 1.0;
  // Read before Reset, so that the positions in force can stand in for attributes that are absent
  // or not finite.
  m_state.ranges.GetRelativeRange(low, high);
  m_state.ranges.Reset();
  m_state.enabled = ParseBool(node.GetAttributeOr("enabled", BoolToString(m_state.enabled)));
  // Stored positions that are no finite numbers keep the ones in force.
  const double storedLow = ParseDouble(node.GetAttributeOr("scaledMin", DoubleToString(low)));
  const double storedHigh = ParseDouble(node.GetAttributeOr("scaledMax", DoubleToString(high)));
  m_state.ranges.SetRelativeRange(std::isfinite(storedLow) ? storedLow : low,
                                  std::isfinite(storedHigh) ? storedHigh : high);
  if (const CXmlNode* values = node.FindChild("segmentationValues")) {
    for (const CXmlNode* value = values->FindChild("segmentationValue"); value != nullptr;
         value = value->FindNextSibling("segmentationValue")) {
      // The cast to an unsigned type turns a negative slot into a huge number, so the single size
      // test below refuses it too.
      const auto slot = static_cast<std::size_t>(reduce::ParseValueUnit(value->GetAttributeOr("unit", "")));
      const double min = ParseDouble(value->GetAttributeOr("min", ""));
      const double max = ParseDouble(value->GetAttributeOr("max", ""));
      // Stored as read: a range of 0 to 0 equals what a cleared slot holds
      // and is a range all the same.
      if (slot < m_state.ranges.stale.size() && std::isfinite(min) && std::isfinite(max)) {
        // Written past SetRange, so the stale mark has to be cleared by hand. If a unit occurs
        // twice, the last valid entry wins.
        m_state.ranges.min[slot] = min;
        m_state.ranges.max[slot] = max;
        m_state.ranges.stale[slot] = false;
      }
    }
  }
  return true;
}

// Element and attribute names must match those LoadSettings looks for.
void CDocumentSegmentation::SaveSettings(CXmlNode& parent) const
{
  double low = 0.0;
  double high = 1.0;
  m_state.ranges.GetRelativeRange(low, high);
  auto* element = new CXmlNode("segmentation", {{"enabled", BoolToString(m_state.enabled)},
                                                {"scaledMin", DoubleToString(low)},
                                                {"scaledMax", DoubleToString(high)}});
  auto* values = new CXmlNode("segmentationValues");
  element->AppendChild(values);
  for (int32_t slot = 0; slot < reduce::SUnitRanges::kSlots; ++slot) {
    double min = 0.0;
    double max = 0.0;
    // A slot without a range is left out, because LoadSettings would mark any finite pair it finds
    // as a valid range.
    if (!m_state.ranges.GetRange(slot, min, max))
      continue;
    values->AppendChild(new CXmlNode("segmentationValue",
                                     {{"unit", reduce::GetValueUnitName(static_cast<reduce::EValueUnit>(slot))},
                                      {"min", DoubleToString(min)},
                                      {"max", DoubleToString(max)}}));
  }
  parent.AppendChild(element);
}

} // namespace qor::ir
