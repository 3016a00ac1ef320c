/*
 * Renders one frame of a session into a picture and maps the alignment settings to a record field.
 * ReadTimeAlignFrame clears both outputs first and fills them only once reading and rendering have
 * succeeded, so each early return leaves them empty.
 */
#include "qorir/alignment/TimeAlignmentRequests.h"

#include "core/file/IImagerFileStream.h"

#include <exception>

namespace qor::ir {

void ReadTimeAlignFrame(file::CImagerSession& session, uint32_t frame, QImage& image, file::FrameInfo& info)
{
  image = QImage();
  info = file::FrameInfo{};
  if (!session.IsOpen() || frame >= session.GetFrameCount())
    return;
  file::IImagerFileStream* stream = session.GetStream();
  const uint64_t width = session.GetWidth();
  const uint64_t height = session.GetHeight();
  // With neither side zero, this limit also keeps both within int for the casts below.
  if (stream == nullptr || width == 0 || height == 0 || width * height > kMaxTimeAlignPixels)
    return;
  try {
    if (!session.ReadFrame(frame, true))
      return;
    QImage picture(int(width), int(height), QImage::Format_RGB888);
    if (picture.isNull())
      return;
    const qsizetype line = picture.bytesPerLine();
    // QImage pads rows to four bytes: a width of 5 needs 15 bytes but has a stride of 16.
    const uint64_t stride = line > 0 ? uint64_t(line) : width * 3;
    const TypedImageView view{EElementType::RGB24, picture.bits(), width, height, 1, stride, stride * height};
    if (!session.Render(view))
      return;
    info = stream->GetFrameInfo(frame);
    image = std::move(picture);
  } catch (const std::exception&) {
    image = QImage();
    info = file::FrameInfo{};
  }
}

// Mode 0 wins whatever the time source.
reduce::ETimeAlignField TimeAlignFieldOf(int alignMode, int timeSource)
{
  if (alignMode == 0)
    return reduce::TimeAlignTlFrame;
  return timeSource == 0 ? reduce::TimeAlignTlTime : reduce::TimeAlignPcTime;
}

} // namespace qor::ir
