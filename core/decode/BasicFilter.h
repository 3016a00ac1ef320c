#pragma once

#include "core/decode/CountedFrameFilter.h"

#include <cstdint>
#include <vector>

namespace qor::reduce {

// Decodes frames that are plain arrays of one element type (the twelve
// element-type formats) or single compressed images: JPEG-LS grey frames of
// 8 or 16 bits ("Mono8 MJLS", "Mono16 MJLS") and Motion JPEG frames in
// colour or grey. Numbers frames with its own counter and stamps them with
// the computer's clock; every Decode, GetFrameId and GetFrameStamp takes the
// counter's value and advances it.
class CBasicFilter : public CCountedFrameFilter
{
public:
  static constexpr const char* ClassName = "Basic";

  const char* GetName() const override { return ClassName; }
  // True unless the format is one of the four compressed ones.
  bool HasDirectView(const SGuid& format) const override;
  // A view of the format's element type over the raw frame; false when the
  // raw frame is shorter than width x height elements.
  bool GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView& view) override;
  // Frame information of (stream, preset 0): frame number and the clock.
  // With a present view: compressed frames are decoded when the view has the
  // format's element type and the stream gives exactly the view's image;
  // plain frames are copied (as many bytes as both hold) into a view of the
  // format's own element type. Other views are refused, after the metadata
  // is written.
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override;
  // The clock; answers false.
  bool GetFrameTime(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, CDateTime& time) override;
  // The counter, advanced; answers false.
  bool GetFrameId(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint64_t& id) override;
  bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override;
  bool HasVariableFrameSize(const SGuid& format) const override;
  bool IsCompressed(const SGuid& format) const override;

  // The four compressed formats.
  static bool IsCompressedFormat(const SGuid& format);

private:
  // The element type of a format from the pixel-format registry, looked up
  // once: a filter serves one stream, and a registered format keeps its
  // entry (an unregistered one is asked again).
  EElementType ElementTypeOf(const SGuid& format);

  std::vector<uint8_t> m_scratch;
  SGuid m_typedFormat{};
  EElementType m_formatType = EElementType::none;
};

// Registers "Basic" with its sixteen formats and its four pixel formats;
// true.
bool RegisterBasicFilter();

} // namespace qor::reduce
