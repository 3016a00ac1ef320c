// The names an export writes under, from arbitrary texts: an output path
// split and composed as the export dialog does it, the file names of the
// export record, the settings texts it is stored as, the overwrite check of
// numbered images and the ROI names of the side files.
//
// The input is cut at its NUL bytes into: a format code (first byte), an
// output path, a folder, a name, an extension, a settings text, a ROI name
// and a file name. Besides "no crash, no undefined behaviour", each input
// checks:
//  - a split path composed and split again gives the same parts (unless
//    it left no folder);
//  - a numbered path is the single path with "_<index>" inside its file
//    name, the pattern the same with "_*", both under the folder given;
//  - the numbered-file check agrees with a regular expression over the
//    escaped name and extension (wildcards in a name match only
//    themselves);
//  - a ROI name becomes one file-name part: no separator, no control
//    character, no run of dots, within its length, and the mask file lies
//    in the export's folder;
//  - stored texts read back as values in range, numbers from text are
//    usable only when finite and within the writers' ranges.

#include "core/base/StringUtils.h"
#include "core/roi/RoiExport.h"
#include "fuzz/FuzzQtCheck.h"
#include "qorir/export/ExportPaths.h"
#include "qorir/export/ExportSettings.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace qor::ir;
using qor::fuzz::Check;

std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t count)
{
  std::vector<std::string> parts(count);
  size_t part = 0;
  for (size_t i = 0; i < size && part < count; ++i) {
    if (data[i] == 0)
      ++part;
    else
      parts[part].push_back(char(data[i]));
  }
  return parts;
}

QString Text(const std::string& bytes)
{
  return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

void CheckSplit(const QString& path)
{
  const SOutputPath first = SplitOutputPath(path);
  Check(first.name.indexOf(QLatin1Char('/')) < 0 && first.extension.indexOf(QLatin1Char('/')) < 0);
  Check(first.extension.isEmpty() || first.extension.startsWith(QLatin1Char('.')));
  // An empty path leaves no folder, which composes as the root.
  if (first.folder.isEmpty())
    return;
  const SOutputPath second = SplitOutputPath(ComposeOutputPath(first.folder, first.name, first.extension));
  Check(second.folder == first.folder);
  Check(second.name == first.name);
  Check(second.extension == first.extension);
}

void CheckFileNames(ExportSettings settings, int64_t index)
{
  const QString single = settings.GetFilePath(-1);
  const QString name = settings.GetFileName();
  Check(single.endsWith(name));
  QString folder = settings.outputDir;
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
    folder += QLatin1Char('/');
  Check(single == folder + name);
  if (index == -1)
    index = 0;
  const QString mark = QStringLiteral("_%1").arg(index);
  const QString numbered = settings.GetFilePath(index);
  const QString pattern = settings.GetFilePattern();
  Check(numbered.size() == single.size() + mark.size());
  Check(pattern.size() == single.size() + 2);
  // The mark goes before the extension of the last path component (or at
  // its end), never into the folder.
  const qsizetype lastSeparator =
      std::max(single.lastIndexOf(QLatin1Char('/')), single.lastIndexOf(QLatin1Char('\\')));
  const qsizetype dot = single.lastIndexOf(QLatin1Char('.'));
  const qsizetype at = dot > lastSeparator ? dot : single.size();
  Check(at > lastSeparator && at >= folder.size());
  Check(numbered == single.left(at) + mark + single.mid(at));
  Check(pattern == single.left(at) + QStringLiteral("_*") + single.mid(at));
  if (ExportSettings::DefaultExtension(settings.exportFormat).isEmpty())
    Check(name == settings.outputName + settings.outputExtension);
  else
    Check(ExportSettings::EndsWithFormatExtension(settings.exportFormat, name));
}

void CheckNumberedMatch(const QString& fileName, const QString& name, const QString& extension)
{
  const QRegularExpression expression(
      QStringLiteral("\\A") + QRegularExpression::escape(name + QLatin1Char('_')) + QStringLiteral(".*") +
          QRegularExpression::escape(extension) + QStringLiteral("\\z"),
      QRegularExpression::DotMatchesEverythingOption);
  if (!expression.isValid())
    return;
  Check(IsNumberedFileName(fileName, name, extension) == expression.match(fileName).hasMatch());
}

void CheckRoiName(const std::string& roiName, const std::string& exportPath)
{
  const std::string part = qor::reduce::MakeExportNamePart(roiName);
  Check(part.size() <= qor::reduce::kMaxExportNameBytes);
  Check(part.find("..") == std::string::npos);
  for (unsigned char c : part)
    Check(c >= 0x20 && c != 0x7F && c != '/' && c != '\\');
  const std::wstring base = qor::ToWide(exportPath);
  const std::wstring mask = qor::reduce::MakeMaskImagePath(base, roiName);
  // The mask file is the export path with " - <part>.png": the folder stays.
  Check(mask.compare(0, base.size(), base) == 0);
  const std::wstring tail = mask.substr(base.size());
  Check(tail.find(L'/') == std::wstring::npos && tail.find(L'\\') == std::wstring::npos);
}

void CheckSettingsTexts(const QString& text)
{
  const int32_t format = ExportSettings::FormatFromSettingsText(text, -1);
  Check(format == -1 || (format >= 0 && format < ExportSettings::kFormatCount));
  if (format >= 0)
    Check(ExportSettings::FormatSettingsText(format) == text);
  const int32_t bar = ExportSettings::ColorBarLocationFromSettingsText(text);
  Check(bar == 0 || bar == 1);
  const int32_t stamp = ExportSettings::TimestampLocationFromSettingsText(text);
  Check(stamp >= 0 && stamp <= 2);
  bool ok = false;
  const float number = text.toFloat(&ok);
  if (ok) {
    if (ExportSettings::IsUsableFrameRate(number))
      Check(std::isfinite(number) && number > 0.0f && number <= ExportSettings::kMaxFrameRate);
    if (ExportSettings::IsUsableQuality(number))
      Check(number >= 0.0f && number <= 100.0f);
    if (ExportSettings::IsUsableScaleFactor(number))
      Check(std::isfinite(number) && number > 0.0f);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The stored choices the export's texts read lie in a folder of this run
  // only, with the rest of the user's folders.
  static const QString sandbox = qor::fuzz::SealIntoRunFolder("exportpaths");
  if (size == 0 || size > 4096)
    return 0;
  const int32_t format = int32_t(int8_t(data[0])) % 17;
  const std::vector<std::string> parts = Parts(data + 1, size - 1, 8);
  const QString path = Text(parts[0]);
  const QString folder = Text(parts[1]);
  const QString name = Text(parts[2]);
  const QString extension = Text(parts[3]);
  const QString settingsText = Text(parts[4]);
  const QString fileName = Text(parts[6]);

  CheckSplit(path);

  ExportSettings settings;
  settings.exportFormat = format;
  settings.outputDir = folder;
  settings.outputName = name;
  settings.outputExtension = extension;
  CheckFileNames(settings, int64_t(size) * (format % 3 == 0 ? -1 : 7919));

  CheckNumberedMatch(fileName, name, extension);
  CheckRoiName(parts[5], parts[1] + "/" + parts[2]);
  CheckSettingsTexts(settingsText);
  return 0;
}
