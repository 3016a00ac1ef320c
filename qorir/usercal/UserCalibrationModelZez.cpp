// ZEZ tags of a user calibration: export to and import from an include file
// (a keyword header and nothing else), and the removal of the free tags.

#include "qorir/usercal/UserCalibrationModel.h"

#include "core/io/FileSystem.h"
#include "core/markup/KeywordHeader.h"
#include "qorir/usercal/UserCalibrationFiles.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationTagListModel.h"
#include "qorui/text/WideString.h"

namespace qor::ir {

bool UserCalibrationModel::exportZezFile(const QString& filename)
{
  if (filename.isEmpty())
    return false;
  CKeywordHeader header;
  BuildZezHeader(m_calibration, header);
  return header.Save(CFileSystem::GetInstance(), toWideString(filename), true);
}

namespace {

// The import's changes made through the model's own setters, so that the
// views hear of each.
class CModelZezTarget : public IZezImportTarget
{
public:
  explicit CModelZezTarget(UserCalibrationModel& model) : m_model(model) {}

  int PageCount() const override { return m_model.pageCount(); }

  void ClearSettingsAndTags() override { m_model.clearZezSettingsAndTags(); }

  void ApplySetting(SZezLine::EKind kind, double number) override
  {
    using K = SZezLine::EKind;
    switch (kind) {
    case K::TpFact:
      m_model.setCommonTPFactValid(true);
      m_model.setCommonTPFact(number);
      break;
    case K::SlantRange:
      m_model.setSlantRangeValid(true);
      m_model.setSlantRange(number);
      break;
    case K::FovHorz:
    case K::FovVert:
      m_model.setFovValid(true);
      if (kind == K::FovHorz)
        m_model.setFovHorz(number);
      else
        m_model.setFovVert(number);
      break;
    case K::BandLow:
    case K::BandHigh:
      m_model.setBandpassOverride(true);
      if (kind == K::BandLow)
        m_model.setBandpassOverrideLow(number);
      else
        m_model.setBandpassOverrideHigh(number);
      break;
    default:
      return;
    }
    if (kind != K::TpFact)
      m_model.markHasCal();
  }

  void AddOrReplaceTag(int page, const std::string& name, const std::string& value) override
  {
    UserCalibrationTagListModel* list = page < 0 ? m_model.tags() : m_model.pageAt(page)->tags();
    list->addOrReplace(QString::fromStdString(name), QString::fromStdString(value));
  }

private:
  UserCalibrationModel& m_model;
};

} // namespace

bool UserCalibrationModel::importZezFile(const QString& filename, bool clearTagsFirst)
{
  if (filename.isEmpty())
    return false;
  CModelZezTarget target(*this);
  return ImportZezFile(*CFileSystem::GetInstance(), toWideString(filename), clearTagsFirst, target);
}

void UserCalibrationModel::clearZezSettingsAndTags()
{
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

void UserCalibrationModel::removeAllAdditionalZezTags()
{
  m_tags->removeAll();
  for (int i = 0; i < pageCount(); ++i)
    pageAt(i)->tags()->removeAll();
}

} // namespace qor::ir
