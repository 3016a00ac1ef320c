#include "core/render/FrameBuffers.h"

#include <cstdlib>

namespace qor {

namespace {

constexpr TypedImageView kEmptyView{EElementType::none, nullptr, 0, 0, 0, 0, 0};

// The storage that one Resize or Release frees, so that the aliases that
// still point into it can be moved off it afterwards.
class CFreedStorage
{
public:
  // Frees an owned buffer's storage; its element type stays.
  void Free(TypedImageView& buffer)
  {
    if (buffer.data != nullptr)
      m_freed[m_count++] = buffer.data;
    std::free(buffer.data);
    buffer = TypedImageView{buffer.type, nullptr, 0, 0, 0, 0, 0};
  }

  // Gives an owned buffer new packed storage of type and size unless it has
  // them already; false, with the buffer freed, when the storage cannot be had.
  bool Size(TypedImageView& buffer, EElementType type, uint16_t width, uint16_t height)
  {
    if (buffer.type == type && buffer.width == width && buffer.height == height)
      return true;
    const uint64_t stride = uint64_t{width} * uint64_t(GetElementSize(type));
    const uint64_t byteSize = stride * height;
    void* data = byteSize == 0 ? nullptr : std::malloc(byteSize);
    Free(buffer);
    if (byteSize != 0 && data == nullptr)
      return false;
    buffer = TypedImageView{type, data, width, height, 1, stride, byteSize};
    return true;
  }

  bool Contains(const void* data) const
  {
    for (int i = 0; i < m_count; ++i)
      if (m_freed[i] == data)
        return true;
    return false;
  }

private:
  const void* m_freed[32] = {};
  int m_count = 0;
};

} // namespace

SFrameBuffers::SFrameBuffers()
  : rawFrame(kEmptyView), frameToConvert(kEmptyView), correctedFrame(kEmptyView), convertedFrame(kEmptyView),
    converterOutputFrame(kEmptyView), filteredFrame(kEmptyView), valueImage(kEmptyView), rangeMap(kEmptyView),
    pixelFlags(kEmptyView), visibleImage(kEmptyView)
{
  for (TypedImageView& frame : presetFrames)
    frame = kEmptyView;
}

SFrameBuffers::~SFrameBuffers()
{
  Release();
  std::free(visibleImage.data);
}

bool SFrameBuffers::Resize(uint16_t newWidth, uint16_t newHeight, EElementType type, int32_t kind)
{
  const uint64_t pixels = uint64_t{newWidth} * newHeight;
  rawValues.Invalidate();
  if (ElementCode(type) > ElementCode(EElementType::RGBA64) || pixels > kMaxPixels) {
    Release();
    return false;
  }
  CFreedStorage freed;
  bool sized = freed.Size(rawFrame, type, newWidth, newHeight) &&
               freed.Size(correctedFrame, type, newWidth, newHeight) &&
               freed.Size(converterOutputFrame, EElementType::Flt32, newWidth, newHeight) &&
               freed.Size(pixelFlags, EElementType::UInt8, newWidth, newHeight);
  if (kind == FrameStreamSuperframe || kind == FrameStreamRangeMap)
    sized = sized && freed.Size(rangeMap, EElementType::UInt8, newWidth, newHeight);
  else
    freed.Free(rangeMap);
  for (TypedImageView& frame : presetFrames) {
    if (kind == FrameStreamSuperframe)
      sized = sized && freed.Size(frame, type, newWidth, newHeight);
    else
      freed.Free(frame);
  }
  frameToConvert = correctedFrame;
  convertedFrame = converterOutputFrame;
  filteredFrame = converterOutputFrame;
  // The value image would otherwise go on pointing into freed storage.
  if (freed.Contains(valueImage.data))
    valueImage = convertedFrame;
  if (!sized) {
    Release();
    return false;
  }
  width = newWidth;
  height = newHeight;
  pixelCount = uint32_t(pixels);
  elementType = type;
  return true;
}

void SFrameBuffers::Release()
{
  rawValues.Invalidate();
  CFreedStorage freed;
  freed.Free(rawFrame);
  freed.Free(correctedFrame);
  freed.Free(converterOutputFrame);
  freed.Free(rangeMap);
  freed.Free(pixelFlags);
  for (TypedImageView& frame : presetFrames)
    freed.Free(frame);
  frameToConvert = TypedImageView{correctedFrame.type, nullptr, 0, 0, 0, 0, 0};
  convertedFrame = TypedImageView{converterOutputFrame.type, nullptr, 0, 0, 0, 0, 0};
  // Aliases of freed storage take the (empty) converted frame instead of
  // pointing into freed memory.
  if (freed.Contains(filteredFrame.data))
    filteredFrame = convertedFrame;
  if (freed.Contains(valueImage.data))
    valueImage = convertedFrame;
  width = 0;
  height = 0;
  pixelCount = 0;
}

} // namespace qor
