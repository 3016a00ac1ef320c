/*
 * Plays the correction side of a camera for QML tests, with the test deciding when and how each
 * file operation ends. The public load and save calls all go through operation(), which records
 * the call and either refuses it or queues it. answer() takes the oldest queued entry, lets
 * finish() write the file or change the document's masks, and hands the result to callLater().
 * Refusals take that last step too, so a script never sees its callback run inside its own call.
 */
#include "CorrectionSideStandIn.h"

#include "qorir/player/DocumentModel.h"
#include "qorui/paths/LocalPath.h"

#include <QFileInfo>
#include <QJSEngine>
#include <QSaveFile>
#include <QTimer>

namespace {

// Each preset is one bit of an 8-bit mask, so 7, the bit 0x80, is the last that fits.
bool IsPresetNumber(int preset)
{
  return preset >= 0 && preset <= 7;
}

// Relies on EKind listing each load directly before its save, starting at 0. A kind inserted out
// of that pattern would swap loads and saves for those after it.
bool IsLoad(int kind)
{
  // Loads are the even kinds of the list.
  return kind % 2 == 0;
}

} // namespace

CorrectionSideStandIn::CorrectionSideStandIn(QObject* parent) : QObject(parent)
{
  // The model is a member of this object and not a separate allocation, so the script engine must
  // never delete it.
  QJSEngine::setObjectOwnership(&m_userCorrection, QJSEngine::CppOwnership);
}

CorrectionSideStandIn::~CorrectionSideStandIn() = default;

void CorrectionSideStandIn::setUserCorrectionPresent(bool present)
{
  if (present == m_userCorrectionPresent)
    return;
  m_userCorrectionPresent = present;
  Q_EMIT userCorrectionChanged();
}

void CorrectionSideStandIn::clearCorrection(int preset)
{
  // Recorded before the checks, so a test also sees calls with a bad preset or without a document.
  m_calls.append(QVariant(QVariantList{QStringLiteral("clearCorrection"), preset}));
  Q_EMIT correctionCallsChanged();
  if (!IsPresetNumber(preset) || !m_document)
    return;
  // For preset 2 the bit is 0x04 and keep is 0xFB: a mask of 0x07 becomes 0x03, and the other
  // presets stay as they were.
  const uchar keep = uchar(~(1u << preset));
  m_document->updateNucMaskWorker(uchar(m_document->hasNucMask() & keep), uchar(m_document->hasBPMask() & keep));
}

void CorrectionSideStandIn::loadCorrectionThen(int preset, const QString& url, const QJSValue& callback)
{
  operation(EKind::LoadCorrection, QStringLiteral("loadCorrectionThen"), preset, url, callback);
}

void CorrectionSideStandIn::saveCorrectionThen(int preset, const QString& url, const QJSValue& callback)
{
  operation(EKind::SaveCorrection, QStringLiteral("saveCorrectionThen"), preset, url, callback);
}

void CorrectionSideStandIn::loadCorrectionPackThen(const QString& url, const QJSValue& callback)
{
  // -1 stands for "no preset"; operation() neither checks nor records it for kinds that do not
  // work on a single preset.
  operation(EKind::LoadPack, QStringLiteral("loadCorrectionPackThen"), -1, url, callback);
}

void CorrectionSideStandIn::saveCorrectionPackThen(const QString& url, const QJSValue& callback)
{
  operation(EKind::SavePack, QStringLiteral("saveCorrectionPackThen"), -1, url, callback);
}

void CorrectionSideStandIn::loadCalibrationThen(const QString& url, const QJSValue& callback)
{
  operation(EKind::LoadCalibration, QStringLiteral("loadCalibrationThen"), -1, url, callback);
}

void CorrectionSideStandIn::saveCalibrationThen(const QString& url, const QJSValue& callback)
{
  operation(EKind::SaveCalibration, QStringLiteral("saveCalibrationThen"), -1, url, callback);
}

void CorrectionSideStandIn::loadCalibrationPackThen(const QString& url, const QJSValue& callback)
{
  operation(EKind::LoadCalibrationPack, QStringLiteral("loadCalibrationPackThen"), -1, url, callback);
}

void CorrectionSideStandIn::saveCalibrationPackThen(const QString& url, const QJSValue& callback)
{
  operation(EKind::SaveCalibrationPack, QStringLiteral("saveCalibrationPackThen"), -1, url, callback);
}

void CorrectionSideStandIn::operation(EKind kind, const QString& name, int preset, const QString& url,
                                      const QJSValue& callback)
{
  const bool onePreset = kind == EKind::LoadCorrection || kind == EKind::SaveCorrection;
  m_calls.append(onePreset ? QVariant(QVariantList{name, preset, url}) : QVariant(QVariantList{name, url}));
  const QString localPath = qor::ui::LocalFileOfUrl(url);
  bool refused = localPath.isEmpty() || (onePreset && !IsPresetNumber(preset));
  // Only a load needs an existing file; a save may name a new one.
  if (!refused && IsLoad(int(kind)))
    refused = !QFileInfo(localPath).isFile();
  if (refused)
    callLater(callback, false);
  else
    m_waiting.push_back({kind, preset, localPath, callback});
  // Sent after the queue has changed, because waitingAnswers shares this signal with the list of
  // calls.
  Q_EMIT correctionCallsChanged();
}

bool CorrectionSideStandIn::answer(bool success)
{
  if (m_waiting.empty())
    return false;
  // A copy, since pop_front() destroys the entry. It leaves the queue before the signal goes out,
  // so a slot that calls answer() again gets the next operation.
  const SWaiting waiting = m_waiting.front();
  m_waiting.pop_front();
  Q_EMIT correctionCallsChanged();
  // With success false, finish() is not run, so no file is written and no mask changes. With
  // success true, a save that fails still reports false.
  callLater(waiting.callback, success && finish(waiting));
  return true;
}

bool CorrectionSideStandIn::answerWhenGone(QObject* object, bool success)
{
  if (m_waiting.empty() || !object)
    return false;
  connect(object, &QObject::destroyed, this, [this, success]() { (void)answer(success); });
  return true;
}

bool CorrectionSideStandIn::finish(const SWaiting& waiting)
{
  if (!IsLoad(int(waiting.kind))) {
    // Writes to a temporary file that commit() renames over the target; leaving before commit()
    // keeps an existing file as it was.
    QSaveFile file(waiting.localPath);
    if (!file.open(QIODevice::WriteOnly))
      return false;
    file.write("stand-in camera data\n");
    return file.commit();
  }
  // The pointer clears itself when the document is deleted; the load then still succeeds, with no
  // masks to update.
  if (!m_document)
    return true;
  switch (waiting.kind) {
  case EKind::LoadCorrection:
    // Sets the bit of the preset and keeps the rest: preset 3 turns 0x01 into 0x09. The second
    // mask is passed back unchanged.
    m_document->updateNucMaskWorker(uchar(m_document->hasNucMask() | (1u << waiting.preset)),
                                    m_document->hasBPMask());
    break;
  case EKind::LoadCalibration:
  case EKind::LoadCalibrationPack:
    m_document->updateHasUserCalWorker(true);
    break;
  default:
    break;
  }
  return true;
}

void CorrectionSideStandIn::callLater(const QJSValue& callback, bool success)
{
  // A callback of a view that is gone by then calls nothing: the engine
  // answers a call of a deleted object's function with undefined.
  QTimer::singleShot(0, this, [this, callback, success]() {
    // A missing or non-function callback is skipped and not counted in callbacksCalled.
    if (!callback.isCallable())
      return;
    QJSValue(callback).call({QJSValue(success)});
    ++m_callbacksCalled;
    Q_EMIT callbacksChanged();
  });
}
