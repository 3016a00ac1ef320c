/*
 * Keeps an ordered, owning list of FakeDocument objects and answers the IMeasFuncDocuments queries
 * from them. Tests create a document with add(), change its public members directly and pass its
 * address to the code that asks. Unlike FakeMeasFuncContext it holds no functions and recompiles
 * nothing, so whoever follows the documents must react to their signals.
 */
#pragma once

// The open documents of a stand-in root model, for the function list, its
// validation and the symbol tree.

#include "FakeMeasFuncContext.h"

#include "qorir/functions/IMeasFuncDocuments.h"

#include <memory>
#include <vector>

namespace qor::ir::test {

class FakeMeasFuncDocuments : public IMeasFuncDocuments
{
public:
  FakeDocument* add(const QString& name);
  // Announces the close, then drops the document.
  void close(const QString& name);
  FakeDocument* find(const QString& name) const;

  QList<QObject*> documents() const override;
  QString moduleName(const QObject* document) const override;
  QUuid documentIdentity(const QObject* document) const override;
  StandardUnit documentUnit(const QObject* document) const override;
  bool documentIsFile(const QObject* document) const override;
  QList<QObject*> rois(const QObject* document) const override;
  QString roiName(const QObject* roi) const override;
  int32_t roiType(const QObject* roi) const override;
  bool roiData(const QObject* roi, MeasFuncRoiData& data) const override;
  QStringList frameInfoNames(const QObject* document) const override;
  bool frameInfoRow(const QObject* document, const QString& key, QString& value, QString& type,
                    QString& unit) const override;
  bool objectParameter(const QObject* document, int index, double& value) const override;
  bool documentPlaying(const QObject* document) const override;
  int64_t documentFrameNumber(const QObject* document) const override;
  QObject* frameInfoModel(const QObject* document) const override;
  QObject* objectParametersModel(const QObject* document) const override;
  QObject* roiListModel(const QObject* document) const override;

  // Held by unique_ptr, so a document keeps its address when the vector grows; pointers given out
  // stay valid until close() erases the entry.
  std::vector<std::unique_ptr<FakeDocument>> list;
};

} // namespace qor::ir::test
