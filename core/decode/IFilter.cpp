/*
 * Supplies the fallback answers a filter inherits for queries it does not override, and two checks
 * that tell a filter how much it may write into a caller's view. Most fallbacks ignore the frame,
 * reset their outputs and report failure, so a caller never reads a stale value. A few do real
 * work by calling other virtual methods, so an override of Decode or GetPreset also changes what
 * they do.
 */
#include "core/decode/IFilter.h"

#include <algorithm>
#include <cstring>

namespace qor::reduce {

IFilter::~IFilter() = default;

bool IFilter::Decode(ByteSpan, const SGuid&, uint16_t, uint16_t, uint16_t, TypedImageView, CReduceObjectSet&,
                     uint8_t& preset)
{
  preset = 0;
  return false;
}

bool IFilter::DecodeHeader(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                           CReduceObjectSet& objects, uint8_t& preset)
{
  // Virtual dispatch reaches the derived Decode, so its side effects happen here too; only the
  // pixel output drops out, because the empty view fails IsViewPresent.
  return Decode(raw, format, width, height, stream, EmptyImageView(), objects, preset);
}

bool IFilter::GetPreset(ByteSpan, const SGuid&, uint16_t, uint16_t, uint8_t& preset)
{
  preset = 0;
  return false;
}

bool IFilter::GetFrameId(ByteSpan, const SGuid&, uint16_t, uint16_t, uint64_t& id)
{
  id = 0;
  return false;
}

bool IFilter::ExtractSubframe(ByteSpan superframe, const SGuid&, uint16_t, uint16_t, uint16_t, uint16_t, ByteSpan frame)
{
  // The smaller size bounds both the read and the write; a longer destination keeps its old bytes
  // past count.
  const uint64_t count = std::min(superframe.size, frame.size);
  // Zero bytes may come with null pointers, which memmove must not be given even for an empty
  // copy.
  if (count != 0)
    std::memmove(frame.data, superframe.data, count);
  return true;
}

bool IFilter::GetEventState(ByteSpan, const SGuid&, uint16_t, uint16_t, uint16_t, uint8_t, bool& state,
                            uint16_t& subframe)
{
  state = false;
  subframe = 0;
  return true;
}

bool IFilter::HasFrameTime(const SGuid&) const
{
  return false;
}

bool IFilter::ReservedFlag() const
{
  return false;
}

bool IFilter::HasFrameId(const SGuid&) const
{
  return false;
}

uint32_t IFilter::GetFrameIdMask() const
{
  return 0xFFFF;
}

bool IFilter::GetEventNames(const SGuid&, std::vector<std::string>& names) const
{
  names.clear();
  return false;
}

bool IFilter::CountFramePreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height,
                               uint16_t subframeCount, PresetCounters& counters)
{
  if (subframeCount != 0)
    return false;
  uint8_t preset = 0;
  // The range test comes before the increment because preset indexes the array directly: 7 is
  // counted, 8 is refused.
  if (!GetPreset(raw, format, width, height, preset) || preset >= counters.size())
    return false;
  ++counters[preset];
  return true;
}

bool IFilter::HasFrameHeader(const SGuid&) const
{
  return false;
}

bool IFilter::IsFrameHeaderLayout(const SGuid&) const
{
  return false;
}

bool IFilter::GetFrameHeaderLayout(const SGuid&, uint16_t, uint16_t, uint32_t, SGuid& layoutId, int32_t& headerBytes)
{
  layoutId = SGuid{};
  headerBytes = 0;
  return false;
}

bool IFilter::ExtractFrameHeader(ByteSpan, const SGuid&, uint16_t, uint16_t, ByteSpan)
{
  return false;
}

bool IFilter::ReservedQuery(const SGuid&, int32_t& value)
{
  value = 0;
  return false;
}

bool IFilter::SetHeaderDefinition(const SGuid&, ByteSpan)
{
  return false;
}

bool IFilter::ReservedAction()
{
  return false;
}

bool IFilter::HasVariableFrameSize(const SGuid&) const
{
  return false;
}

bool IFilter::IsCompressed(const SGuid&) const
{
  return false;
}

uint64_t GetViewCapacity(const TypedImageView& view)
{
  if (view.data == nullptr)
    return 0;
  uint64_t rows = 0;
  uint64_t bytes = 0;
  // A wrapped product could pass for a small valid size, so overflow yields capacity 0.
  if (__builtin_mul_overflow(view.planes, view.height, &rows) || __builtin_mul_overflow(rows, view.stride, &bytes))
    return 0;
  return std::min(bytes, view.byteSize);
}

bool CanHoldImage(const TypedImageView& view, EElementType type, uint16_t width, uint16_t height)
{
  if (!IsViewPresent(view) || view.type != type)
    return false;
  // Widening width first keeps the product out of int, which 65535 x 65535 would overflow; 640 x
  // 512 two-byte elements need 655360 bytes.
  const uint64_t needed = uint64_t{width} * height * static_cast<uint64_t>(GetElementSize(type));
  return GetViewCapacity(view) >= needed;
}

} // namespace qor::reduce
