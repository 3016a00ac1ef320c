// The file preview over container bytes from the input: the container's
// header, directory, entries and trailer (the stored settings that name a
// palette) are all hostile. The palette lookup answers one palette for any
// name, so that the stored name is followed too.
//
// Checks: a rendered picture is a 24-bit one of a sane size.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"
#include "qorir/display/FilePreview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  qor::fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"/preview.obx", data, size);
  static const auto palette = std::make_shared<const qor::reduce::CPalette>();
  const QImage image = qor::ir::RenderContainerPreview(&fs, L"/preview.obx", [](const QString&) { return palette; });
  if (!image.isNull()) {
    qor::fuzz::Check(image.format() == QImage::Format_RGB888);
    qor::fuzz::Check(image.width() > 0 && image.height() > 0 && image.width() <= 16384 && image.height() <= 16384);
  }
  return 0;
}
