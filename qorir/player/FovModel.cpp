/*
 * Copies each field-of-view report of the document's worker into the members behind the
 * properties, and signals only after the last one, so readers see one whole report.
 */
#include "qorir/player/FovModel.h"

#include "qorir/player/DocumentModel.h"

namespace qor::ir {

FovModel::FovModel(DocumentModel* document) : QObject(document)
{
  connect(document->worker(), &DocumentModelWorker::updateFov, this, &FovModel::updateFovWorker);
}

void FovModel::updateFovWorker(const reduce::CFOVReduceObject& fov)
{
  m_valid = fov.valid;
  m_ihFov = fov.ihfov;
  m_ivFov = fov.ivfov;
  m_useAutoFov = fov.autoUse;
  m_autoFovValid = fov.autoValid;
  m_autoIhFov = fov.autoIhfov;
  m_autoIvFov = fov.autoIvfov;
  Q_EMIT modelChanged();
}

} // namespace qor::ir
