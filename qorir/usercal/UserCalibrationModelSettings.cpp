// The radiometric settings of the calibration model: spectral response,
// atmosphere, additional responses, band, field of view, slant range,
// transmission factor, the defaults for new points, and the refreshes that
// follow a change of the band radiance.

#include "qorir/usercal/UserCalibrationModel.h"

#include "core/base/PathUtils.h"
#include "core/calibration/FileAccess.h"
#include "core/io/FileSystem.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationRowModel.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <cmath>

namespace qor::ir {

namespace {

IFileSystem& Disk()
{
  return *CFileSystem::GetInstance();
}

std::string Utf8(const std::wstring& path)
{
  return fromWideString(path).toUtf8().toStdString();
}

// A stored UTF-8 file name as local-file URL text; empty for no name.
QString FileUrl(const std::string& name)
{
  if (name.empty())
    return {};
  return QUrl::fromLocalFile(QString::fromUtf8(name.data(), qsizetype(name.size()))).toString();
}

uint32_t ModtranTerms(bool totalTransmission, bool pathThermal)
{
  return (totalTransmission ? 1u : 0u) | (pathThermal ? 2u : 0u);
}

} // namespace

// ---------------------------------------------------------------------------
// Files named by the calibration

void UserCalibrationModel::rememberChosenFile(const std::wstring& path)
{
  m_chosenFiles.insert(fromWideString(path));
}

std::wstring UserCalibrationModel::storedFilePath(const std::string& stored) const
{
  if (stored.empty())
    return {};
  const QString name = QString::fromUtf8(stored.data(), qsizetype(stored.size()));
  std::wstring path;
  if (m_chosenFiles.contains(name)) {
    path = toWideString(name);
  } else {
    const std::wstring calibrationFile = toWideString(ui::LocalPathOfUrlOrPath(m_url));
    if (calibrationFile.empty())
      return {};
    path = ResolveSiblingFile(Disk(), GetDirectoryName(calibrationFile), Utf8(GetFileName(toWideString(name))));
  }
  if (path.empty())
    return {};
  const QFileInfo info(fromWideString(path));
  return info.isFile() && info.size() <= kMaxStoredFileBytes ? path : std::wstring();
}

// ---------------------------------------------------------------------------
// Refreshes

void UserCalibrationModel::refreshSettings()
{
  m_specRespMethodIndex = m_calibration.HasResponseFile() ? 1 : 0;
  Q_EMIT updateGraph(kGraphSpectralResponse, -1);
  Q_EMIT tophatStartChanged();
  Q_EMIT tophatEndChanged();
  Q_EMIT tophatIncrementChanged();
  Q_EMIT spectralResponseTypeChanged();
  Q_EMIT specRespMethodIndexChanged();
  Q_EMIT spectralResponseStatusChanged();
  Q_EMIT spectralResponseUrlChanged();
  Q_EMIT modtranUrlChanged();
  Q_EMIT modtranStatusChanged();
  Q_EMIT modtranUsePathThermalChanged();
  Q_EMIT modtranUseTotalTransChanged();
  Q_EMIT fovValidChanged();
  Q_EMIT fovHorzChanged();
  Q_EMIT fovVertChanged();
  Q_EMIT bandpassOverrideChanged();
  Q_EMIT bandpassOverrideLowChanged();
  Q_EMIT bandpassOverrideHighChanged();
  Q_EMIT slantRangeValidChanged();
  Q_EMIT slantRangeChanged();
  Q_EMIT tagsChanged();
  // The band follows the response and its override.
  Q_EMIT bandpassChanged();
}

void UserCalibrationModel::refreshRadiances()
{
  m_defaultReflected->updateRadiance();
  for (QObject* item : m_rows->items()) {
    auto* row = static_cast<UserCalibrationRowModel*>(item);
    row->updateRadiance();
    row->reflectedRadiance()->updateRadiance();
  }
  for (int i = 0; i < pageCount(); ++i) {
    UserCalibrationPageModel* page = pageAt(i);
    Q_EMIT page->coeffsChanged();
    page->notifyAutoRange();
    Q_EMIT page->tempCoeffsChanged();
    Q_EMIT updateGraph(kGraphPagePoints, i);
  }
}

// ---------------------------------------------------------------------------
// Band, field of view, slant range

namespace {

// Writes a finite value that differs; whether it did.
bool Changed(double& stored, double value)
{
  if (!std::isfinite(value) || stored == value)
    return false;
  stored = value;
  return true;
}

bool Changed(bool& stored, bool value)
{
  if (stored == value)
    return false;
  stored = value;
  return true;
}

} // namespace

double UserCalibrationModel::bandpassLow() const
{
  double low = 0.0;
  double high = 0.0;
  m_calibration.GetBandpass(low, high);
  return low;
}

double UserCalibrationModel::bandpassHigh() const
{
  double low = 0.0;
  double high = 0.0;
  m_calibration.GetBandpass(low, high);
  return high;
}

void UserCalibrationModel::setSlantRangeValid(bool valid)
{
  if (Changed(m_calibration.range.valid, valid)) {
    Q_EMIT slantRangeValidChanged();
    markDirty();
  }
  markHasCal();
}

void UserCalibrationModel::setSlantRange(double value)
{
  if (!std::isfinite(value))
    return;
  if (Changed(m_calibration.range.value, value)) {
    Q_EMIT slantRangeChanged();
    markDirty();
  }
  markHasCal();
}

void UserCalibrationModel::setFovValid(bool valid)
{
  if (Changed(m_calibration.fov.valid, valid)) {
    Q_EMIT fovValidChanged();
    markDirty();
  }
  markHasCal();
}

void UserCalibrationModel::setFovHorz(double fov)
{
  if (!std::isfinite(fov))
    return;
  if (Changed(m_calibration.fov.horz, fov)) {
    Q_EMIT fovHorzChanged();
    markDirty();
  }
  markHasCal();
}

void UserCalibrationModel::setFovVert(double fov)
{
  if (!std::isfinite(fov))
    return;
  if (Changed(m_calibration.fov.vert, fov)) {
    Q_EMIT fovVertChanged();
    markDirty();
  }
  markHasCal();
}

void UserCalibrationModel::setBandpassOverride(bool on)
{
  if (Changed(m_calibration.bandpassOverride.valid, on)) {
    Q_EMIT bandpassOverrideChanged();
    Q_EMIT bandpassChanged();
    markDirty();
  }
  markHasCal();
}

void UserCalibrationModel::setBandpassOverrideLow(double low)
{
  if (!std::isfinite(low))
    return;
  if (Changed(m_calibration.bandpassOverride.low, low)) {
    Q_EMIT bandpassOverrideLowChanged();
    Q_EMIT bandpassChanged();
    markDirty();
  }
  markHasCal();
}

void UserCalibrationModel::setBandpassOverrideHigh(double high)
{
  if (!std::isfinite(high))
    return;
  if (Changed(m_calibration.bandpassOverride.high, high)) {
    Q_EMIT bandpassOverrideHighChanged();
    Q_EMIT bandpassChanged();
    markDirty();
  }
  markHasCal();
}

// ---------------------------------------------------------------------------
// Spectral response

QString UserCalibrationModel::spectralResponseUrl() const
{
  return FileUrl(m_calibration.spectralResponse.file);
}

UserCalibrationModel::ERESPONSE_STATUS UserCalibrationModel::spectralResponseStatus() const
{
  return static_cast<ERESPONSE_STATUS>(m_calibration.spectralResponse.status);
}

QString UserCalibrationModel::spectralResponseStatusString() const
{
  if (m_calibration.spectralResponse.file.empty())
    return tr("No file specified");
  return UserCalibrationResponseModel::statusText(m_calibration.spectralResponse.status);
}

UserCalibrationModel::ESPECTRAL_RESPONSE_TYPE UserCalibrationModel::spectralResponseType() const
{
  return m_calibration.HasResponseFile() ? File : Tophat;
}

QStringList UserCalibrationModel::specRespMethodNames() const
{
  return {tr("Use Bandpass (Tophat)"), tr("Use File")};
}

UserCalibrationModel::ERESPONSE_STATUS UserCalibrationModel::loadSpectralResponse(const std::wstring& path)
{
  const auto status = static_cast<ERESPONSE_STATUS>(m_calibration.SetResponseFile(Disk(), Utf8(path)));
  Q_EMIT spectralResponseTypeChanged();
  Q_EMIT specRespMethodIndexChanged();
  Q_EMIT spectralResponseStatusChanged();
  Q_EMIT spectralResponseUrlChanged();
  Q_EMIT updateGraph(kGraphSpectralResponse, -1);
  Q_EMIT bandpassChanged();
  // A failed file leaves a top-hat in force, which changes the radiances as
  // much as a good file does.
  refreshRadiances();
  markDirty();
  markHasCal();
  return status;
}

UserCalibrationModel::ERESPONSE_STATUS UserCalibrationModel::setSpectralResponseFile(const QString& url)
{
  const std::wstring path = toWideString(ui::LocalPathOfUrlOrPath(url));
  rememberChosenFile(path);
  return loadSpectralResponse(path);
}

void UserCalibrationModel::setSpectralResponseTophat(double start, double end, double inc)
{
  if (!IsSoundTopHat(start, end, inc))
    return;
  m_calibration.SetTopHatResponse(start, end, inc);
  Q_EMIT spectralResponseTypeChanged();
  Q_EMIT specRespMethodIndexChanged();
  Q_EMIT tophatStartChanged();
  Q_EMIT tophatEndChanged();
  Q_EMIT tophatIncrementChanged();
  Q_EMIT updateGraph(kGraphSpectralResponse, -1);
  Q_EMIT bandpassChanged();
  refreshRadiances();
  markDirty();
  markHasCal();
}

void UserCalibrationModel::setSpecRespMethodIndex(int index)
{
  if (index == m_specRespMethodIndex)
    return;
  m_specRespMethodIndex = index;
  Q_EMIT specRespMethodIndexChanged();
  if (index != 1) {
    setSpectralResponseTophat(m_calibration.start, m_calibration.end, 0.001);
    return;
  }
  const std::string stored = m_calibration.spectralResponse.file;
  if (stored.empty())
    return;
  // The stored name is read again only where it may be; otherwise it reads
  // as missing and stays as it was.
  const std::wstring path = storedFilePath(stored);
  loadSpectralResponse(path);
  if (path.empty())
    m_calibration.spectralResponse.file = stored;
}

void UserCalibrationModel::changeTophat(double start, double end, double step, void (UserCalibrationModel::*changed)())
{
  if (m_calibration.HasResponseFile() || !IsSoundTopHat(start, end, step))
    return;
  if (start != m_calibration.start || end != m_calibration.end || step != m_calibration.delta) {
    m_calibration.SetTopHatResponse(start, end, step);
    Q_EMIT(this->*changed)();
    Q_EMIT bandpassChanged();
    Q_EMIT updateGraph(kGraphSpectralResponse, -1);
    refreshRadiances();
    markDirty();
  }
  markHasCal();
}

void UserCalibrationModel::setTophatStart(double start)
{
  changeTophat(start, m_calibration.end, m_calibration.delta, &UserCalibrationModel::tophatStartChanged);
}

void UserCalibrationModel::setTophatEnd(double end)
{
  changeTophat(m_calibration.start, end, m_calibration.delta, &UserCalibrationModel::tophatEndChanged);
}

void UserCalibrationModel::setTophatIncrement(double increment)
{
  changeTophat(m_calibration.start, m_calibration.end, increment, &UserCalibrationModel::tophatIncrementChanged);
}

// ---------------------------------------------------------------------------
// Atmosphere

QString UserCalibrationModel::modtranUrl() const
{
  return FileUrl(m_calibration.modtranFile);
}

UserCalibrationModel::ERESPONSE_STATUS UserCalibrationModel::modtranStatus() const
{
  return static_cast<ERESPONSE_STATUS>(m_calibration.modtranStatus);
}

QString UserCalibrationModel::modtranStatusString() const
{
  if (m_calibration.modtranFile.empty())
    return tr("No file specified");
  return UserCalibrationResponseModel::statusText(m_calibration.modtranStatus);
}

bool UserCalibrationModel::modtranUseTotalTrans() const
{
  return m_calibration.modtranFile.empty() || m_calibration.totTransEnabled;
}

bool UserCalibrationModel::modtranUsePathThermal() const
{
  return m_calibration.modtranFile.empty() || m_calibration.pathThrmlEnabled;
}

void UserCalibrationModel::setModtranUseTotalTrans(bool use)
{
  if (m_calibration.modtranFile.empty() || use == m_calibration.totTransEnabled)
    return;
  m_calibration.SetModtranTerms(ModtranTerms(use, m_calibration.pathThrmlEnabled));
  Q_EMIT modtranUseTotalTransChanged();
  Q_EMIT updateGraph(kGraphTotalTransmission, -1);
  refreshRadiances();
  markDirty();
}

void UserCalibrationModel::setModtranUsePathThermal(bool use)
{
  if (m_calibration.modtranFile.empty() || use == m_calibration.pathThrmlEnabled)
    return;
  m_calibration.SetModtranTerms(ModtranTerms(m_calibration.totTransEnabled, use));
  Q_EMIT modtranUsePathThermalChanged();
  Q_EMIT updateGraph(kGraphPathThermal, -1);
  refreshRadiances();
  markDirty();
}

UserCalibrationModel::ERESPONSE_STATUS UserCalibrationModel::setModtranFile(const QString& url, bool useTotalTrans,
                                                                           bool usePathThermal)
{
  const std::wstring path = toWideString(ui::LocalPathOfUrlOrPath(url));
  rememberChosenFile(path);
  const bool applied = m_calibration.modtranStatus == LoadOk;
  const auto status = static_cast<ERESPONSE_STATUS>(
      m_calibration.SetModtranFile(Disk(), Utf8(path), ModtranTerms(useTotalTrans, usePathThermal)));
  if (status != Okay && applied)
    // The atmosphere that applied before no longer does.
    m_calibration.RecomputeAll();
  if (status == Okay || applied) {
    Q_EMIT updateGraph(kGraphModtran, -1);
    refreshRadiances();
  }
  markDirty();
  markHasCal();
  return status;
}

void UserCalibrationModel::setModtranUrl(const QString& url)
{
  markHasCal();
  if (url == modtranUrl())
    return;
  if (url.isEmpty()) {
    // Unloading is no failure: the atmosphere is simply not loaded.
    const bool applied = m_calibration.modtranStatus == LoadOk;
    m_calibration.modtranFile.clear();
    m_calibration.modtranStatus = LoadNotLoaded;
    for (CurveList* list : {&m_calibration.totTransWavelength, &m_calibration.totTrans,
                            &m_calibration.totTransGridWavelength, &m_calibration.totTransGrid,
                            &m_calibration.pathThrmlWavelength, &m_calibration.pathThrml,
                            &m_calibration.pathThrmlGridWavelength, &m_calibration.pathThrmlGrid})
      list->clear();
    if (applied) {
      m_calibration.RecomputeAll();
      Q_EMIT updateGraph(kGraphModtran, -1);
      refreshRadiances();
    }
    markDirty();
    Q_EMIT modtranUrlChanged();
    Q_EMIT modtranStatusChanged();
    return;
  }
  const bool named = !m_calibration.modtranFile.empty();
  setModtranFile(url, !named || m_calibration.totTransEnabled, !named || m_calibration.pathThrmlEnabled);
  Q_EMIT modtranUrlChanged();
  Q_EMIT modtranStatusChanged();
  if (m_calibration.modtranStatus != LoadOk)
    Q_EMIT loadModtranFailed();
}

// ---------------------------------------------------------------------------
// Additional responses

UserCalibrationResponseModel* UserCalibrationModel::addAdditionalResponse(const QString& url, bool enable)
{
  const std::wstring path = toWideString(ui::LocalPathOfUrlOrPath(url));
  rememberChosenFile(path);
  if (path.empty() || m_calibration.AddAdditionalResponse(Disk(), Utf8(path), enable) != LoadOk)
    return nullptr;
  const std::size_t index = m_calibration.GetAdditionalResponseCount() - 1;
  auto* model = new UserCalibrationResponseModel(m_calibration.GetAdditionalResponse(index), this);
  m_additionalResponses->append(model);
  refreshRadiances();
  Q_EMIT updateGraph(kGraphAdditionalResponses, -1);
  markDirty();
  markHasCal();
  return model;
}

void UserCalibrationModel::removeResponseModel(UserCalibrationResponseModel* resp)
{
  m_calibration.RemoveAdditionalResponse(
      static_cast<std::size_t>(m_calibration.GetAdditionalResponseIndex(resp->entry().get())));
  m_additionalResponses->remove(resp);
}

void UserCalibrationModel::removeAdditionalResponse(UserCalibrationResponseModel* resp)
{
  if (resp == nullptr || m_calibration.GetAdditionalResponseIndex(resp->entry().get()) < 0)
    return;
  removeResponseModel(resp);
  refreshRadiances();
  Q_EMIT updateGraph(kGraphAdditionalResponses, -1);
  markDirty();
}

void UserCalibrationModel::removeAllAdditionalResponses()
{
  const QList<QObject*> models = m_additionalResponses->items();
  for (QObject* item : models) {
    auto* resp = static_cast<UserCalibrationResponseModel*>(item);
    if (m_calibration.GetAdditionalResponseIndex(resp->entry().get()) >= 0)
      removeResponseModel(resp);
  }
  refreshRadiances();
  Q_EMIT updateGraph(kGraphAdditionalResponses, -1);
  markDirty();
}

int UserCalibrationModel::setAdditionalResponseEnabled(const std::shared_ptr<CVemkFile::SResponseFile>& entry,
                                                       bool enabled)
{
  const int index = m_calibration.GetAdditionalResponseIndex(entry.get());
  if (index < 0)
    return -1;
  if (entry->status == LoadOk) {
    m_calibration.SetAdditionalResponseEnabled(Disk(), std::size_t(index), enabled);
    return index;
  }
  // An entry that did not load is read again from its file, where that may
  // be read; otherwise it reads as missing and keeps its name.
  const std::string stored = entry->file;
  const std::wstring path = storedFilePath(stored);
  entry->file = path.empty() ? std::string() : Utf8(path);
  m_calibration.SetAdditionalResponseEnabled(Disk(), std::size_t(index), enabled);
  if (path.empty())
    entry->file = stored;
  return index;
}

void UserCalibrationModel::rebuildResponses()
{
  m_additionalResponses->removeAll();
  for (std::size_t i = 0; i < m_calibration.GetAdditionalResponseCount(); ++i)
    m_additionalResponses->append(new UserCalibrationResponseModel(m_calibration.GetAdditionalResponse(i), this));
}

// ---------------------------------------------------------------------------
// Radiance calculators

double UserCalibrationModel::calcRadiance(double temp, double emissivity,
                                          UserCalibrationReflectedRadianceModel::ETYPE reflType, double reflTemp,
                                          double reflEmiss, double reflConstant) const
{
  return m_calibration.CalcPointRadiance(temp, emissivity, int32_t(reflType), reflTemp, reflEmiss, reflConstant);
}

double UserCalibrationModel::calcReflectedRadiance(double temp, double reflEmissivity, double targetEmissivity) const
{
  return m_calibration.CalcBandRadiance(temp, (1.0 - targetEmissivity) * reflEmissivity);
}

// ---------------------------------------------------------------------------
// Transmission factor

bool UserCalibrationModel::commonTPFactValid() const
{
  return pageCount() > 0 && m_calibration.pages[0]->tpfact.valid;
}

double UserCalibrationModel::commonTPFact() const
{
  return pageCount() > 0 ? m_calibration.pages[0]->tpfact.value : 0.0;
}

void UserCalibrationModel::setCommonTPFactValid(bool valid)
{
  for (int i = 0; i < pageCount(); ++i)
    pageAt(i)->setTpFactValid(valid);
  Q_EMIT commonTPFactValidChanged();
}

void UserCalibrationModel::setCommonTPFact(double value)
{
  if (!std::isfinite(value))
    return;
  for (int i = 0; i < pageCount(); ++i)
    pageAt(i)->setTpFact(value);
  Q_EMIT commonTPFactChanged();
}

// ---------------------------------------------------------------------------
// Defaults for new points

void UserCalibrationModel::setDefaultEmissivity(double emissivity)
{
  if (!std::isfinite(emissivity) || emissivity == m_defaultEmissivity)
    return;
  m_defaultEmissivity = emissivity;
  Q_EMIT defaultEmissivityChanged();
  if (m_useDefaultEmissivity)
    applyDefaultEmissivityToAllRows();
  m_defaultReflected->updateRadiance();
  QSettings().setValue(QStringLiteral("userCalibrationDefaultEmissivity"), emissivity);
}

void UserCalibrationModel::setUseDefaultEmissivity(bool use)
{
  if (use == m_useDefaultEmissivity)
    return;
  m_useDefaultEmissivity = use;
  Q_EMIT useDefaultEmissivityChanged();
  if (use)
    applyDefaultEmissivityToAllRows();
}

void UserCalibrationModel::setUseDefaultReflectedRadiance(bool use)
{
  if (use == m_useDefaultReflected)
    return;
  m_useDefaultReflected = use;
  Q_EMIT useDefaultReflectedRadianceChanged();
  if (use)
    applyDefaultReflectedRadianceToAllRows();
}

namespace {

// Steps 2 to 5 of applying a default to every row.
void RefitAfterDefault(UserCalibrationModel& model)
{
  for (const auto& page : model.calibration().pages)
    page->Recompute(false);
  for (QObject* item : model.rows()->items())
    static_cast<UserCalibrationRowModel*>(item)->updateRadiance();
  for (int i = 0; i < model.pageCount(); ++i) {
    UserCalibrationPageModel* page = model.pageAt(i);
    Q_EMIT page->coeffsChanged();
    page->notifyAutoRange();
    Q_EMIT model.updateGraph(UserCalibrationModel::kGraphPagePoints, i);
  }
  model.markDirty();
}

} // namespace

void UserCalibrationModel::applyDefaultEmissivityToAllRows()
{
  const double emissivity = m_defaultEmissivity;
  for (QObject* item : m_rows->items()) {
    auto* row = static_cast<UserCalibrationRowModel*>(item);
    row->storeEmissivity(emissivity);
    row->reflectedRadiance()->updateRadiance();
    for (const auto& point : row->points())
      point->SetEmissivity(emissivity, false);
  }
  RefitAfterDefault(*this);
}

void UserCalibrationModel::applyDefaultReflectedRadianceToAllRows()
{
  const UserCalibrationReflectedRadianceModel& d = *m_defaultReflected;
  for (QObject* item : m_rows->items()) {
    auto* row = static_cast<UserCalibrationRowModel*>(item);
    row->reflectedRadiance()->applyDefault(m_defaultReflected);
    for (const auto& point : row->points()) {
      if (d.type() == UserCalibrationReflectedRadianceModel::Constant)
        point->SetReflectedConstant(d.constant(), false);
      else if (d.type() == UserCalibrationReflectedRadianceModel::Calculate)
        point->SetReflectedCalculate(d.temperature(), d.emissivity(), false);
      else
        point->SetReflectedNone(false);
    }
  }
  RefitAfterDefault(*this);
}

} // namespace qor::ir
