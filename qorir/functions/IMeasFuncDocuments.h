#pragma once

// The open documents as the function list sees them: their order, names,
// units, ROIs (with the records their workers share), frame information and
// object parameters, and the child models whose change signals the list and
// its functions follow. The library's root
// model implements it over its documents; the tests implement it with
// stand-ins. Documents, ROIs and child models are handed over as plain
// QObjects: the list compares them, guards them and connects to their
// signals by name ("moduleNameChanged", "closed", "namesChanged",
// "nameChanged"; the ROI list is an item model whose row signals it follows).
//
// Interface thread only.

#include "qorir/functions/MeasFuncResolution.h"
#include "qorir/functions/StandardUnits.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <memory>

namespace qor::reduce {
struct SRoi;
}

namespace qor::ir {

class IMeasFuncDocuments
{
public:
  virtual ~IMeasFuncDocuments() = default;

  // The open documents in the root model's order.
  virtual QList<QObject*> documents() const = 0;
  virtual QString moduleName(const QObject* document) const = 0;
  virtual QUuid documentIdentity(const QObject* document) const = 0;
  // The standard unit of the document's current values.
  virtual StandardUnit documentUnit(const QObject* document) const = 0;
  // False for a live source.
  virtual bool documentIsFile(const QObject* document) const = 0;

  // The document's ROIs in list order, and what one of them is.
  virtual QList<QObject*> rois(const QObject* document) const = 0;
  virtual QString roiName(const QObject* roi) const = 0;
  // The shape, a qor::reduce::ERoiType code.
  virtual int32_t roiType(const QObject* roi) const = 0;
  // The ROI's current statistics; false when the ROI is not the document's.
  virtual bool roiData(const QObject* roi, MeasFuncRoiData& data) const = 0;
  // The ROI record the document's worker shares with the ROI object, which
  // a function plot built on that worker reads; null when there is none.
  virtual std::shared_ptr<reduce::SRoi> roiRecord(const QObject* roi) const
  {
    (void)roi;
    return {};
  }

  // The names of every frame-information field, row 0 first (also the
  // fields past the rows the views are handed).
  virtual QStringList frameInfoNames(const QObject* document) const = 0;
  // The field with exactly this name: its value, type and unit texts.
  virtual bool frameInfoRow(const QObject* document, const QString& key, QString& value, QString& type,
                            QString& unit) const = 0;
  // Object parameter 0 to 7 (MeasFuncResolution.h has the order).
  virtual bool objectParameter(const QObject* document, int index, double& value) const = 0;

  // Whether the document's player is running (play speed not 0), and the
  // frame it shows; a plot over several documents moves on to a new point
  // only when every playing document shows another frame.
  virtual bool documentPlaying(const QObject* document) const
  {
    (void)document;
    return false;
  }
  virtual int64_t documentFrameNumber(const QObject* document) const
  {
    (void)document;
    return 0;
  }

  // The child models whose signals functions and the list follow.
  virtual QObject* frameInfoModel(const QObject* document) const = 0;
  virtual QObject* objectParametersModel(const QObject* document) const = 0;
  virtual QObject* roiListModel(const QObject* document) const = 0;
};

} // namespace qor::ir
