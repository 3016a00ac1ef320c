// ZEZ tags of a user calibration: export to and import from an include file
// (a keyword header and nothing else), and the removal of the free tags.

#include "qorir/usercal/UserCalibrationModel.h"

#include "core/base/Log.h"
#include "core/calibration/FileAccess.h"
#include "core/io/FileSystem.h"
#include "core/markup/KeywordHeader.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationTagListModel.h"
#include "qorui/text/WideString.h"

#include <QLocale>
#include <QRegularExpression>

#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace qor::ir {

namespace {

// The shortest form of six significant digits, as "%g".
std::string ZezNumber(double value)
{
  return fmt::format("{:g}", value);
}

// A number of the C locale; an empty optional for anything else.
std::optional<double> ZezValue(const std::string& text)
{
  bool ok = false;
  const double value = QLocale::c().toDouble(QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed(), &ok);
  if (!ok || !std::isfinite(value))
    return std::nullopt;
  return value;
}

void LogSkipped(const std::string& keyword, const std::string& value)
{
  LogLine(fmt::format("User Cal, ZEZ Tags: While importing, the value \"{}\" of {} is not a number in its range; "
                      "the tag is skipped.",
                      value, keyword)
              .c_str());
}

} // namespace

bool UserCalibrationModel::exportZezFile(const QString& filename)
{
  if (filename.isEmpty())
    return false;
  CKeywordHeader header;
  header.InitNew(false);
  double factor = 0.0;
  bool factorOn = false;
  if (m_calibration.GetPageCount() > 0 && m_calibration.GetTpFactor(0, factor, factorOn) && factorOn)
    header.AddTag("TPFACT", ZezNumber(factor));
  if (m_calibration.range.valid)
    header.AddTag("SLTRNG", ZezNumber(m_calibration.range.value));
  if (m_calibration.fov.valid) {
    header.AddTag("IHFOV", ZezNumber(m_calibration.fov.horz));
    header.AddTag("IVFOV", ZezNumber(m_calibration.fov.vert));
  }
  if (m_calibration.bandpassOverride.valid) {
    header.AddTag("SBPLO", ZezNumber(m_calibration.bandpassOverride.low));
    header.AddTag("SBPUP", ZezNumber(m_calibration.bandpassOverride.high));
  }
  for (const STextPair& tag : m_calibration.tags)
    header.AddTag(tag.name, tag.value);
  for (std::size_t p = 0; p < m_calibration.GetPageCount(); ++p)
    for (const STextPair& tag : m_calibration.GetPage(p)->tags)
      header.AddTag(fmt::format("{}_{}", tag.name, p), tag.value);
  return header.Save(CFileSystem::GetInstance(), toWideString(filename), true);
}

bool UserCalibrationModel::importZezFile(const QString& filename, bool clearTagsFirst)
{
  if (filename.isEmpty())
    return false;
  const std::wstring path = toWideString(filename);
  IFileSystem& disk = *CFileSystem::GetInstance();
  // Regular files only: a pipe or a device would block the interface.
  if (!IsRegularFile(disk, path))
    return false;
  CKeywordHeader header;
  if (!header.Load(&disk, path))
    return false;

  if (clearTagsFirst) {
    for (int i = 0; i < pageCount(); ++i)
      pageAt(i)->setTpFactValid(false);
    Q_EMIT commonTPFactValidChanged();
    setSlantRangeValid(false);
    setFovValid(false);
    setBandpassOverride(false);
    markHasCal();
    m_tags->removeAll();
    for (int i = 0; i < pageCount(); ++i)
      pageAt(i)->tags()->removeAll();
  }

  static const QRegularExpression suffix(QStringLiteral("^(.*)_([0-9])$"));
  for (const STextPair& tag : header.GetTags()) {
    const QString keyword = QString::fromUtf8(tag.name.data(), qsizetype(tag.name.size()));
    QString name = keyword;
    int index = -1;
    const QRegularExpressionMatch match = suffix.match(keyword);
    if (match.hasMatch()) {
      name = match.captured(1);
      index = match.captured(2).toInt();
    }
    const QString upper = name.toUpper();
    const std::optional<double> number = ZezValue(tag.value);
    if (upper == QLatin1String("TPFACT")) {
      if (!number || *number <= 0.0) {
        LogSkipped(tag.name, tag.value);
        continue;
      }
      setCommonTPFactValid(true);
      setCommonTPFact(*number);
      continue;
    }
    if (upper == QLatin1String("SLTRNG")) {
      if (!number || *number < 0.0) {
        LogSkipped(tag.name, tag.value);
        continue;
      }
      setSlantRangeValid(true);
      setSlantRange(*number);
      markHasCal();
      continue;
    }
    if (upper == QLatin1String("IHFOV") || upper == QLatin1String("IVFOV")) {
      if (!number || *number <= 0.0) {
        LogSkipped(tag.name, tag.value);
        continue;
      }
      setFovValid(true);
      if (upper == QLatin1String("IHFOV"))
        setFovHorz(*number);
      else
        setFovVert(*number);
      markHasCal();
      continue;
    }
    if (upper == QLatin1String("SBPLO") || upper == QLatin1String("SBPUP")) {
      if (!number || *number < 0.01 || *number > 20.0) {
        LogSkipped(tag.name, tag.value);
        continue;
      }
      setBandpassOverride(true);
      if (upper == QLatin1String("SBPLO"))
        setBandpassOverrideLow(*number);
      else
        setBandpassOverrideHigh(*number);
      markHasCal();
      continue;
    }
    if (upper == QLatin1String("DATA") || upper == QLatin1String("HDSIZE"))
      continue;
    const QString value = QString::fromUtf8(tag.value.data(), qsizetype(tag.value.size()));
    // A name or value that would not survive the next export (a blank or a
    // line break splits the line) is refused by the tag lists.
    if (!UserCalibrationTagListModel::isSoundName(name) || !UserCalibrationTagListModel::isSoundValue(value)) {
      LogLine(fmt::format("User Cal, ZEZ Tags: While importing, the tag {} is not a sound name and value; it is "
                          "skipped.",
                          tag.name)
                  .c_str());
      continue;
    }
    if (index < 0) {
      m_tags->addOrReplace(name, value);
    } else if (index < pageCount()) {
      pageAt(index)->tags()->addOrReplace(name, value);
    } else {
      LogLine(("User Cal, ZEZ Tags: While importing, subframe for this tag doesn't fit within the number of presets "
               "in this calibration: " +
               tag.name)
                  .c_str());
    }
  }
  return true;
}

void UserCalibrationModel::removeAllAdditionalZezTags()
{
  m_tags->removeAll();
  for (int i = 0; i < pageCount(); ++i)
    pageAt(i)->tags()->removeAll();
}

} // namespace qor::ir
