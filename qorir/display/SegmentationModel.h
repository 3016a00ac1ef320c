#pragma once

// The interface-thread face of one document's segmentation: on or off and
// the bounds in the display unit, also offered as fractions of the whole
// image's value range. A write stores, posts the segmentation request to
// the document's worker and announces; the worker's reports (the slots
// named ...Worker) store and announce but post nothing.

#ifndef Q_MOC_RUN
#include "qorir/worker/DocumentModelWorker.h"
#endif

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class DocumentModel;

class SegmentationModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(double minValue READ minValue WRITE setMinValue NOTIFY minValueChanged)
  Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue NOTIFY maxValueChanged)
  Q_PROPERTY(double minValueScaled READ minValueScaled WRITE setMinValueScaled NOTIFY minValueScaledChanged)
  Q_PROPERTY(double maxValueScaled READ maxValueScaled WRITE setMaxValueScaled NOTIFY maxValueScaledChanged)

public:
  // The document's worker must exist.
  explicit SegmentationModel(DocumentModel* document);

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  double minValue() const { return m_minValue; }
  void setMinValue(double value);
  double maxValue() const { return m_maxValue; }
  void setMaxValue(double value);
  double minValueScaled() const { return m_minValueScaled; }
  void setMinValueScaled(double scaled);
  double maxValueScaled() const { return m_maxValueScaled; }
  void setMaxValueScaled(double scaled);

public Q_SLOTS:
  void initSegmentationWorker(bool enabled, double minValue, double maxValue);
  void imageRangeUpdatedWorker(double minValue, double maxValue);

Q_SIGNALS:
  void enabledChanged();
  void minValueChanged();
  void maxValueChanged();
  void minValueScaledChanged();
  void maxValueScaledChanged();

private:
  DocumentModelWorker* worker() const;
  void post();
  // The fraction of a bound in the image range; `empty` for an empty range.
  double Fraction(double value, double empty) const;
  // Stores and announces the fractions of both bounds that changed.
  void UpdateScaled();

  DocumentModel* m_document;
  bool m_enabled = false;
  double m_minValue = 0.0;
  double m_maxValue = 0.0;
  double m_minValueScaled = 0.0;
  double m_maxValueScaled = 1.0;
  double m_imageRangeMin = 0.0;
  double m_imageRangeMax = 0.0;
};

} // namespace qor::ir
