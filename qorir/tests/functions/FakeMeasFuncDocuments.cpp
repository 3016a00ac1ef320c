/*
 * Answers queries about documents and their ROIs from the fields of FakeDocument objects held in
 * one list. Each query casts the plain QObject it is given and reads the current state, with
 * nothing cached, so a test's direct edits show at the next call. A null or foreign object yields
 * a neutral answer instead of an error. Queries with output parameters return false in that case
 * and leave those parameters untouched.
 */
#include "FakeMeasFuncDocuments.h"

namespace qor::ir::test {

namespace {

// Gives null for null and for objects of another class, which the callers rely on as their only
// check. Dropping const lets the model getters return mutable members.
FakeDocument* asDocument(const QObject* document)
{
  return qobject_cast<FakeDocument*>(const_cast<QObject*>(document));
}

} // namespace

FakeDocument* FakeMeasFuncDocuments::add(const QString& name)
{
  list.push_back(std::make_unique<FakeDocument>(name));
  return list.back().get();
}

void FakeMeasFuncDocuments::close(const QString& name)
{
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->moduleName == name) {
      // The document is still listed and alive while slots run, so they may query it. They must
      // not add or close documents, since the iterator is used next.
      Q_EMIT(*it)->closed();
      list.erase(it);
      return;
    }
  }
}

FakeDocument* FakeMeasFuncDocuments::find(const QString& name) const
{
  for (const auto& document : list) {
    if (document->moduleName == name)
      return document.get();
  }
  return nullptr;
}

// Keeps the order of adding. The pointers are borrowed and end with close().
QList<QObject*> FakeMeasFuncDocuments::documents() const
{
  QList<QObject*> result;
  for (const auto& document : list)
    result.append(document.get());
  return result;
}

QString FakeMeasFuncDocuments::moduleName(const QObject* document) const
{
  const FakeDocument* fake = asDocument(document);
  return fake != nullptr ? fake->moduleName : QString();
}

QUuid FakeMeasFuncDocuments::documentIdentity(const QObject* document) const
{
  const FakeDocument* fake = asDocument(document);
  return fake != nullptr ? fake->id : QUuid();
}

StandardUnit FakeMeasFuncDocuments::documentUnit(const QObject* document) const
{
  const FakeDocument* fake = asDocument(document);
  return fake != nullptr ? toStandardUnit(fake->unit, fake->tempType) : StandardUnit::None;
}

bool FakeMeasFuncDocuments::documentIsFile(const QObject* document) const
{
  const FakeDocument* fake = asDocument(document);
  // An unknown document counts as a file, whereas documentPlaying() answers false for it.
  return fake == nullptr || fake->isFile;
}

QList<QObject*> FakeMeasFuncDocuments::rois(const QObject* document) const
{
  QList<QObject*> result;
  if (const FakeDocument* fake = asDocument(document)) {
    for (const auto& roi : fake->rois)
      result.append(roi.get());
  }
  return result;
}

QString FakeMeasFuncDocuments::roiName(const QObject* roi) const
{
  const auto* fake = qobject_cast<const FakeRoi*>(roi);
  return fake != nullptr ? fake->name : QString();
}

int32_t FakeMeasFuncDocuments::roiType(const QObject* roi) const
{
  const auto* fake = qobject_cast<const FakeRoi*>(roi);
  // Type 0 is also what addRoi() assigns by default, so 0 does not prove that the ROI was
  // recognised.
  return fake != nullptr ? fake->data.type : 0;
}

bool FakeMeasFuncDocuments::roiData(const QObject* roi, MeasFuncRoiData& data) const
{
  const auto* fake = qobject_cast<const FakeRoi*>(roi);
  if (fake == nullptr)
    return false;
  // Copies the whole record, so later changes to the ROI do not reach the caller's data.
  data = fake->data;
  return true;
}

QStringList FakeMeasFuncDocuments::frameInfoNames(const QObject* document) const
{
  QStringList names;
  if (const FakeDocument* fake = asDocument(document)) {
    for (const FakeFrameInfo::SRow& row : fake->frameInfo.rows)
      names.append(row.name);
  }
  return names;
}

bool FakeMeasFuncDocuments::frameInfoRow(const QObject* document, const QString& key, QString& value, QString& type,
                                         QString& unit) const
{
  const FakeDocument* fake = asDocument(document);
  // The key must match exactly, including case; with duplicate names the first row is used.
  const FakeFrameInfo::SRow* row = fake != nullptr ? fake->frameInfo.find(key) : nullptr;
  if (row == nullptr)
    return false;
  value = row->value;
  type = row->type;
  unit = row->unit;
  return true;
}

bool FakeMeasFuncDocuments::objectParameter(const QObject* document, int index, double& value) const
{
  const FakeDocument* fake = asDocument(document);
  // The bounds are tested before the cast to size_t, where -1 would become a huge index.
  if (fake == nullptr || index < 0 || index >= kObjectParameterCount)
    return false;
  value = fake->objectParameters.values[static_cast<size_t>(index)];
  return true;
}

bool FakeMeasFuncDocuments::documentPlaying(const QObject* document) const
{
  const FakeDocument* fake = asDocument(document);
  return fake != nullptr && fake->playing;
}

int64_t FakeMeasFuncDocuments::documentFrameNumber(const QObject* document) const
{
  const FakeDocument* fake = asDocument(document);
  return fake != nullptr ? fake->frameNumber : 0;
}

QObject* FakeMeasFuncDocuments::frameInfoModel(const QObject* document) const
{
  FakeDocument* fake = asDocument(document);
  // Points into the document, so the result must not be deleted or kept after close().
  return fake != nullptr ? &fake->frameInfo : nullptr;
}

QObject* FakeMeasFuncDocuments::objectParametersModel(const QObject* document) const
{
  FakeDocument* fake = asDocument(document);
  return fake != nullptr ? &fake->objectParameters : nullptr;
}

QObject* FakeMeasFuncDocuments::roiListModel(const QObject* document) const
{
  FakeDocument* fake = asDocument(document);
  return fake != nullptr ? &fake->roiList : nullptr;
}

} // namespace qor::ir::test
