#include "MeasureTestSupport.h"

#include "app/samples/SampleRecordings.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/file/RecordingPackage.h"
#include "core/io/FileSystem.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FovModel.h"
#include "core/reduce/FOVReduceObject.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QDir>
#include <algorithm>
#include <QJSEngine>
#include <QUrl>

FakeCalibration::FakeCalibration() : m_model(new SpatialCalibrationModel(&m_document, this))
{
  QJSEngine::setObjectOwnership(m_model, QJSEngine::CppOwnership);
}

// Being a child of this object would not be enough: QObject deletes its children in the base
// destructor, after m_document is already gone.
FakeCalibration::~FakeCalibration()
{
  // The model follows the document's ROIs and field of view: it goes first.
  delete m_model;
}

// An absent key yields an invalid QVariant, which converts to false or 0, so each call replaces
// the whole state: a map with only ihFov = 24 reports valid as false and ivFov as 0.
void FakeCalibration::reportFov(const QVariantMap& state)
{
  FakeFovModel::SState s;
  s.valid = state.value(QStringLiteral("valid")).toBool();
  s.ihFov = state.value(QStringLiteral("ihFov")).toDouble();
  s.ivFov = state.value(QStringLiteral("ivFov")).toDouble();
  s.autoFovValid = state.value(QStringLiteral("autoFovValid")).toBool();
  s.useAutoFov = state.value(QStringLiteral("useAutoFov")).toBool();
  s.autoIhFov = state.value(QStringLiteral("autoIhFov")).toDouble();
  s.autoIvFov = state.value(QStringLiteral("autoIvFov")).toDouble();
  m_document.fov().update(s);
}

void FakeCalibration::addLineRoi(const QString& name, int width, int height)
{
  auto* roi = new FakeRoi(name, ToolRoi::kLine);
  roi->setBounds(QSize(width, height));
  m_document.rois().add(roi);
}

void FakeCalibration::removeRoi(const QString& name)
{
  if (ToolRoi* roi = m_document.rois().roiByName(name))
    m_document.rois().removeRoi(roi);
}

QVariantList FakeCalibration::requests() const
{
  QVariantList list;
  for (const SFovRequest& r : m_document.worker().requests())
    list.push_back(QVariantMap{{QStringLiteral("valid"), r.valid},
                               {QStringLiteral("ihFov"), r.ihFov},
                               {QStringLiteral("ivFov"), r.ivFov},
                               {QStringLiteral("useAutoFov"), r.useAutoFov},
                               {QStringLiteral("save"), r.save}});
  return list;
}

QVariantList FakeCalibration::requestsSoFar() const
{
  m_document.worker().waitForPosted();
  return requests();
}

MeasureTestSupport::MeasureTestSupport() = default;
MeasureTestSupport::~MeasureTestSupport() = default;

QString MeasureTestSupport::writeCalibratedRecording(const QString& name, int frames, int width, int height)
{
  // The upper bound also keeps the uint16_t casts below from wrapping: a width of 70000 would turn
  // into 4464.
  if (!m_recordings.isValid() || frames <= 0 || width <= 0 || height <= 0 || width > 4096 || height > 4096)
    return {};
  // The recording is first written to a folder of that name, then packed beside it: "cube" gives
  // the folder cube and the container cube.obx.
  const QString place = m_recordings.filePath(name);
  if (!QDir().mkpath(place))
    return {};
  qor::samples::SSceneSpec spec;
  spec.width = uint16_t(width);
  spec.height = uint16_t(height);
  spec.frames = uint32_t(frames);
  const auto& formats = qor::samples::GetSampleFormats();
  auto seq = std::find_if(formats.begin(), formats.end(),
                          [](const qor::samples::SSampleFormat& f) { return std::string(f.label) == "seq"; });
  if (seq == formats.end())
    return {};
  std::string error;
  const std::wstring recording = qor::samples::WriteSampleRecording(*seq, spec, qor::ToWide(place.toStdString()), error);
  if (recording.empty())
    return {};
  qor::file::SRecordingPackage package;
  const QString target = m_recordings.filePath(name + QStringLiteral(".obx"));
  if (!qor::file::PrepareRecordingPackage(recording, package) ||
      !qor::file::WriteRecordingPackage(package, qor::ToWide(target.toStdString()), {}))
    return {};
  return QUrl::fromLocalFile(target).toString();
}

void MeasureTestSupport::reportObjectParameters(qor::ir::DocumentModel* document, bool override,
                                                const QVariantMap& values)
{
  if (!document || !document->worker())
    return;
  qor::reduce::CObjectParametersReduceObject p;
  // Writes a field only when its key is present, so an absent one keeps the value the structure
  // was constructed with.
  const auto take = [&values](const char* key, float& field) {
    const QString name = QString::fromLatin1(key);
    if (values.contains(name))
      field = values.value(name).toFloat();
  };
  take("emissivity", p.emissivity);
  take("distance", p.distance);
  take("reflectedTemp", p.reflectedTemp);
  take("atmosphereTemp", p.atmosphereTemp);
  take("extOpticsTemp", p.extOpticsTemp);
  take("extOpticsTransmission", p.extOpticsTransmission);
  take("atmosphericTransmission", p.estAtmosphericTransmission);
  take("transmissionUsed", p.atmosphericTransmissionUsed);
  take("relativeHumidity", p.relativeHumidity);
  if (values.contains(QStringLiteral("editableMask")))
    p.editableMask = values.value(QStringLiteral("editableMask")).toUInt();
  // Emitting the worker's own signal sends the values down the path a real report takes, without
  // the worker having to open anything.
  Q_EMIT document->worker()->initImageObjectParameters(override, p);
}

FakeCalibration* MeasureTestSupport::newFakeCalibration()
{
  // The vector holds pointers, so its growth does not move the objects that tests already hold.
  m_fakes.push_back(std::make_unique<FakeCalibration>());
  QJSEngine::setObjectOwnership(m_fakes.back().get(), QJSEngine::CppOwnership);
  return m_fakes.back().get();
}

void MeasureTestSupport::releaseFakeCalibrations()
{
  m_fakes.clear();
}

void MeasureTestSupport::reportCameraFov(qor::ir::DocumentModel* document, double ih, double iv)
{
  if (!document || !document->fovModel())
    return;
  qor::reduce::CFOVReduceObject fov;
  fov.valid = true;
  fov.ihfov = 24.0;
  fov.ivfov = 18.0;
  fov.autoValid = true;
  fov.autoUse = false;
  fov.autoIhfov = ih;
  fov.autoIvfov = iv;
  document->fovModel()->updateFovWorker(fov);
}

void MeasureTestSupport::reportAvailableUnits(qor::ir::DocumentModel* document, const QVariantList& units)
{
  if (!document)
    return;
  QList<qor::EUnit> codes;
  // Order and duplicates are kept; a value that does not convert to a number becomes code 0.
  for (const QVariant& unit : units)
    codes.push_back(qor::EUnit(unit.toInt()));
  document->availableUnitsChangedWorker(codes);
}
