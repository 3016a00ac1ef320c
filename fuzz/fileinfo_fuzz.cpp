// The description of a recording file (the thumbnail preview's and the
// playback dialog's getFileInfo) over container bytes from the input: the
// container's header, directory and entries, and the recording inside it
// with its frame headers and times, are all hostile.
//
// Checks: the map is empty or holds the three numbers and the size text,
// only the known keys, and a duration exactly when there are frames; the
// size text names the input's size.

#include "app/backend/RecordingFileInfo.h"
// The application library needs Qt Quick, which the fuzz build lacks: the
// description's one source, on Qt Core and the core, is compiled in here.
#include "app/backend/RecordingFileInfo.cpp"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <QSet>
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  qor::fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"/info.obx", data, size);
  const QVariantMap info = RecordingFileInfo::describeContainer(&fs, L"/info.obx", size);
  if (info.isEmpty())
    return 0;
  static const QSet<QString> known = {QStringLiteral("frameCount"),    QStringLiteral("xPixels"),
                                      QStringLiteral("yPixels"),       QStringLiteral("size"),
                                      QStringLiteral("duration"),      QStringLiteral("irigFirstFrame"),
                                      QStringLiteral("irigLastFrame"), QStringLiteral("irigRelativeLastFrame")};
  for (auto it = info.cbegin(); it != info.cend(); ++it)
    qor::fuzz::Check(known.contains(it.key()));
  for (const char* key : {"frameCount", "xPixels", "yPixels", "size"})
    qor::fuzz::Check(info.contains(QLatin1String(key)));
  const uint frames = info.value(QStringLiteral("frameCount")).toUInt();
  qor::fuzz::Check(info.contains(QStringLiteral("duration")) == (frames > 0));
  qor::fuzz::Check(info.value(QStringLiteral("size")).toString().contains(QString::number(size)));
  return 0;
}
