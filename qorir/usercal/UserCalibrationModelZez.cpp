// ZEZ tags of a user calibration: export to and import from an include file
// (a keyword header and nothing else), and the removal of the free tags.

#include "qorir/usercal/UserCalibrationModel.h"

#include "core/base/Log.h"
#include "core/calibration/FileAccess.h"
#include "core/io/FileSystem.h"
#include "core/markup/KeywordHeader.h"
#include "qorir/usercal/UserCalibrationFiles.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationTagListModel.h"
#include "qorui/text/WideString.h"

#include <fmt/format.h>

namespace qor::ir {

bool UserCalibrationModel::exportZezFile(const QString& filename)
{
  if (filename.isEmpty())
    return false;
  CKeywordHeader header;
  BuildZezHeader(m_calibration, header);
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

  using K = SZezLine::EKind;
  for (const STextPair& tag : header.GetTags()) {
    const SZezLine line = ParseZezLine(tag, pageCount());
    switch (line.kind) {
    case K::TpFact:
      setCommonTPFactValid(true);
      setCommonTPFact(line.number);
      break;
    case K::SlantRange:
      setSlantRangeValid(true);
      setSlantRange(line.number);
      markHasCal();
      break;
    case K::FovHorz:
    case K::FovVert:
      setFovValid(true);
      if (line.kind == K::FovHorz)
        setFovHorz(line.number);
      else
        setFovVert(line.number);
      markHasCal();
      break;
    case K::BandLow:
    case K::BandHigh:
      setBandpassOverride(true);
      if (line.kind == K::BandLow)
        setBandpassOverrideLow(line.number);
      else
        setBandpassOverrideHigh(line.number);
      markHasCal();
      break;
    case K::Structure:
      break;
    case K::BadSetting:
      // Reading it as 0 would switch the setting on at a value that zeroes
      // or breaks every radiance; the old state stays.
      LogLine(fmt::format("User Cal, ZEZ Tags: While importing, the value \"{}\" of {} is not a number in its "
                          "range; the tag is skipped.",
                          tag.value, tag.name)
                  .c_str());
      break;
    case K::BadTag:
      LogLine(fmt::format("User Cal, ZEZ Tags: While importing, the tag {} cannot be kept as a tag; it is skipped.",
                          tag.name)
                  .c_str());
      break;
    case K::NoPage:
      LogLine(("User Cal, ZEZ Tags: While importing, subframe for this tag doesn't fit within the number of presets "
               "in this calibration: " +
               tag.name)
                  .c_str());
      break;
    case K::Tag: {
      UserCalibrationTagListModel* list = line.page < 0 ? m_tags : pageAt(line.page)->tags();
      list->addOrReplace(QString::fromStdString(line.name), QString::fromStdString(line.value));
      break;
    }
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
