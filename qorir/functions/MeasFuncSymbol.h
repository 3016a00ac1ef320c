#pragma once

// One bound reference of a compiled measurement function: what it reads and
// the value slot that receives its value before each evaluation. Two
// references that read the same thing share one record and one slot.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace qor::ir {

class MeasurementFunctionModel;

struct MeasFuncSymbol
{
  enum EKind : int32_t
  {
    KindRoiStatistic = 0,
    KindFunction = 1,
    KindObjectParameter = 2,
    KindFrameInfo = 3,
  };

  // The module name of the document read (empty for function references).
  QString documentName;
  QUuid documentId;
  // Not owned; guarded, so a document or ROI that is gone reads as missing.
  QPointer<QObject> document;
  int32_t kind = KindRoiStatistic;
  QPointer<QObject> roi;
  QPointer<MeasurementFunctionModel> function;
  // ROI statistic code and object-parameter index (MeasFuncResolution.h).
  int32_t statistic = 0;
  int32_t parameter = 0;
  int64_t slot = 0;
  // The ROI name, the function name or the frame-information key.
  QString name;

  // Whether two records read the same thing (and so share a slot).
  bool sameTarget(const MeasFuncSymbol& other) const
  {
    return kind == other.kind && document == other.document && roi == other.roi && statistic == other.statistic &&
           parameter == other.parameter && name == other.name;
  }
};

} // namespace qor::ir
