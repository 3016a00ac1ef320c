/*
 * Turns raw 16-bit frames into images with frame information, either as a view onto the raw bytes
 * or as a copy into the caller's view. Decode checks the format, looks up the stream's objects,
 * stamps the frame information, adds the temperatures and copies the pixels last. Without a camera
 * object only the temperatures are left out. The registration function ties the pixel format's
 * identifier to this filter's create and destroy functions.
 */
#include "core/decode/ZentrikFilter.h"

#include "core/base/DateTime.h"
#include "core/decode/CameraFrameParts.h"
#include "core/decode/FilterFactory.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/ZentrikCameraInfoReduceObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace qor::reduce {

namespace {

// The six temperatures as frame fields, read under the camera
// information's lock so that one frame's values come from one update.
void WriteTemperatures(const CZentrikCameraInfoReduceObject& camera, CFrameFieldTable& fields)
{
  // Held until the function returns, so it covers the formatting and the SetField calls too.
  const std::lock_guard lock(camera.tempLock);
  const struct
  {
    const char* name;
    float value;
    const char* unit;
  } temperatures[] = {
      {"CalibrationTemp", camera.calibrationTemp, "deg C"},
      {"LensTemp", camera.lensTemp, "deg C"},
      {"FPATemp", camera.fpaTemp, "K"},
      {"CoreTemp", camera.coreTemp, "deg C"},
      {"CarrierTemp", camera.carrierTemp, "deg C"},
      {"CPUTemp", camera.cpuTemp, "deg C"},
  };
  for (const auto& t : temperatures)
    fields.SetField(t.name, fmt::format("{:0.2f}", t.value), t.unit, "float");
}

} // namespace

bool CZentrikFilter::HasDirectView(const SGuid&) const
{
  return true;
}

bool CZentrikFilter::GetDirectView(ByteSpan raw, const SGuid&, uint16_t width, uint16_t height, TypedImageView& view)
{
  const uint64_t bytes = CountBytes(width, height);
  view = TypedImageView{EElementType::UInt16, raw.data, width, height, 1, uint64_t{width} * 2, bytes};
  return raw.Holds(0, bytes);
}

bool CZentrikFilter::Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                            TypedImageView view, CReduceObjectSet& objects, uint8_t& preset)
{
  if (format != kPixelFormatZentrik)
    return false;
  const bool hasSource = FindSourceInfo(objects, stream) != nullptr;
  const std::shared_ptr<CFrameInfoReduceObject> info = objects.GetFrameInfoForStream(stream, 0, true);
  const auto camera = objects.GetTyped<CZentrikCameraInfoReduceObject>(stream, AnyPreset, false);
  // Source information is needed only when pixels are wanted; a call without a view can still
  // deliver the metadata.
  if (!info || (IsViewPresent(view) && !hasSource))
    return false;

  // The number is taken before the view is checked, so a frame refused for its view still uses one
  // up.
  StampFrameInfo(*info, 0, TakeFrameNumber(), CDateTime::Now(), TimeSourcePC);
  if (camera)
    WriteTemperatures(*camera, info->extraFields);

  if (IsViewPresent(view)) {
    if (view.width != width || view.height != height || view.type != EElementType::UInt16)
      return false;
    // A raw frame shorter than the view fills only the start; the rest keeps its old bytes and the
    // result is still true.
    const uint64_t bytes = std::min(raw.size, GetViewCapacity(view));
    if (bytes != 0)
      std::memcpy(view.data, raw.data, bytes);
  }
  preset = 0;
  return true;
}

bool RegisterZentrikFilter()
{
  RegisterPixelFormat(kPixelFormatZentrik, "Zentrik", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16);
  return CFilterFactory::GetInstance().Register(CZentrikFilter::ClassName, {kPixelFormatZentrik},
                                                &CreateFilterOf<CZentrikFilter>, &DestroyFilterOf<CZentrikFilter>);
}

} // namespace qor::reduce
