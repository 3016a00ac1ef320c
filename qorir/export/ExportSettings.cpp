/*
 * Turns an export record into file names, and its enumerated choices into stored texts and back.
 * File names build on one another: GetFileName settles the extension, GetFilePath adds the folder
 * and the index, and GetFilePattern puts "_*" in the index's place. The codes are plain integers
 * that may lie outside their enumerations, so a table is read only after a range check.
 */
#include "qorir/export/ExportSettings.h"

#include <algorithm>
#include <cmath>

namespace {

struct SFormatTexts
{
  const char* settings;
  const char* extension;
  const char* otherExtension; // a second accepted ending, or null
};

// Indexed by EFormat, so the rows must keep its order. The first text is the stored form; after
// changing one, choices stored under the old text read as the fallback.
constexpr SFormatTexts kFormats[ExportSettings::kFormatCount] = {
    {"Jpeg", ".jpg", ".jpeg"},     {"RadiometricJpeg", ".jpg", ".jpeg"}, {"Png", ".png", nullptr},
    {"Png16", ".png", nullptr},    {"Png16Scaled", ".png", nullptr},     {"Tiff", ".tif", ".tiff"},
    {"Tiff16", ".tif", ".tiff"},   {"Tiff16Scaled", ".tif", ".tiff"},    {"Tiff32", ".tif", ".tiff"},
    {"Csv", ".csv", nullptr},      {"Mp4", ".mp4", nullptr},             {"WebM", ".webm", nullptr},
    {"Obx", ".obx", nullptr},      {"Bmp", ".bmp", nullptr},             {"Avi", ".avi", nullptr},
};

constexpr const char* kColorBarLocations[] = {"Overlay", "Append"};
constexpr const char* kTimestampLocations[] = {"Overlay", "Append", "MergeWithClassification"};

const QLatin1String kUnknown("Unk");

bool IsFormat(int32_t format)
{
  return format >= 0 && format < ExportSettings::kFormatCount;
}

template <size_t N>
QString EnumText(const char* const (&texts)[N], int32_t value)
{
  return value >= 0 && size_t(value) < N ? QString::fromLatin1(texts[value]) : QString(kUnknown);
}

// "Unk" is in neither table, so a value that EnumText could not name comes back as the fallback.
template <size_t N>
int32_t EnumFromText(const char* const (&texts)[N], const QString& text, int32_t fallback)
{
  for (size_t i = 0; i < N; ++i) {
    if (text == QLatin1String(texts[i]))
      return int32_t(i);
  }
  return fallback;
}

// The position of the extension's "." in the last component, or -1.
qsizetype ExtensionDot(const QString& path)
{
  // The separator test keeps a dot in a folder name from counting: "/data.v1/run" has its last dot
  // at 5 and its last separator at 8, which gives -1.
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return dot > separator ? dot : -1;
}

QString InsertBeforeExtension(const QString& path, const QString& part)
{
  const qsizetype dot = ExtensionDot(path);
  if (dot < 0)
    return path + part;
  QString result = path;
  result.insert(dot, part);
  return result;
}

} // namespace

QString ExportSettings::DefaultExtension(int32_t format)
{
  return IsFormat(format) ? QString::fromLatin1(kFormats[format].extension) : QString();
}

bool ExportSettings::EndsWithFormatExtension(int32_t format, const QString& name)
{
  if (!IsFormat(format))
    return false;
  const SFormatTexts& texts = kFormats[format];
  const QLatin1String extension(texts.extension);
  // "run.PNG" fails here, so GetFileName makes it "run.PNG.png", while "run.JPEG" passes for the
  // JPEG formats.
  if (extension == QLatin1String(".png"))
    return name.endsWith(extension, Qt::CaseSensitive);
  if (name.endsWith(extension, Qt::CaseInsensitive))
    return true;
  return texts.otherExtension != nullptr && name.endsWith(QLatin1String(texts.otherExtension), Qt::CaseInsensitive);
}

QString ExportSettings::GetFileName() const
{
  // An extension the format does not accept stays in the name: "run" with ".bmp" written as
  // FormatTiff becomes "run.bmp.tif". A code outside the formats adds nothing.
  QString name = outputName + outputExtension;
  if (!EndsWithFormatExtension(exportFormat, name))
    name += DefaultExtension(exportFormat);
  return name;
}

QString ExportSettings::GetFilePath(int64_t index) const
{
  QString path = outputDir;
  if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
    path += QLatin1Char('/');
  path += GetFileName();
  if (index == -1)
    return path;
  // The number is formatted apart from the path, so a "%1" in a folder or file name is left as it
  // is. Index 7 turns "/out/run.tif" into "/out/run_7.tif", without padding zeros.
  return InsertBeforeExtension(path, QStringLiteral("_%1").arg(index));
}

QString ExportSettings::GetFilePattern() const
{
  return InsertBeforeExtension(GetFilePath(-1), QStringLiteral("_*"));
}

QString ExportSettings::FormatSettingsText(int32_t format)
{
  return IsFormat(format) ? QString::fromLatin1(kFormats[format].settings) : QString(kUnknown);
}

int32_t ExportSettings::FormatFromSettingsText(const QString& text, int32_t fallback)
{
  for (int32_t format = 0; format < kFormatCount; ++format) {
    if (text == QLatin1String(kFormats[format].settings))
      return format;
  }
  return fallback;
}

QString ExportSettings::ColorBarLocationSettingsText(int32_t location)
{
  return EnumText(kColorBarLocations, location);
}

int32_t ExportSettings::ColorBarLocationFromSettingsText(const QString& text)
{
  return EnumFromText(kColorBarLocations, text, ColorBarOverlay);
}

QString ExportSettings::TimestampLocationSettingsText(int32_t location)
{
  return EnumText(kTimestampLocations, location);
}

int32_t ExportSettings::TimestampLocationFromSettingsText(const QString& text)
{
  return EnumFromText(kTimestampLocations, text, TimestampOverlay);
}

// Both bounds are themselves accepted, so 0.01 passes and 0 does not.
bool ExportSettings::IsUsableFrameRate(float rate)
{
  return std::isfinite(rate) && rate >= kMinFrameRate && rate <= kMaxFrameRate;
}

bool ExportSettings::IsUsableQuality(float quality)
{
  return std::isfinite(quality) && quality >= kMinQuality && quality <= kMaxQuality;
}

bool ExportSettings::IsUsableScaleFactor(float factor)
{
  // The finite test is what rejects positive infinity, which would pass the comparison with 0.
  return std::isfinite(factor) && factor > 0.0f;
}
