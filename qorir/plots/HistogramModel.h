#pragma once

// Histograms of one histogram module: one item per plotted (document, ROI),
// each holding the record its document's worker fills (HistogramData) and a
// copy of its class values and counts for the views, taken under the
// record's mutex whenever the worker reports it. Every plot of the model
// divides one common range (the smallest minimum to the largest maximum of
// the plotted ROIs) into the model's number of classes; while no plotted ROI
// has statistics, the classes divide each ROI's own range. The least form
// the root model and the worker need: the axis texts, unit conflicts and the
// CSV file come with the module.
//
// Interface thread only.

#include "qorir/models/QtTypedBuffer.h"
#include "qorir/plots/PlotData.h"
#include "qorir/plots/PlotItems.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

Q_MOC_INCLUDE("qorir/models/DocumentModel.h")
Q_MOC_INCLUDE("qorir/models/RoiModel.h")

namespace qor::ir {

class DocumentModel;
class HistogramModel;
class RoiModel;

class HistogramItemModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(qor::ir::DocumentModel* document READ document CONSTANT)
  Q_PROPERTY(qor::ir::RoiModel* roi READ roi CONSTANT)
  Q_PROPERTY(ushort numClasses READ numClasses WRITE setNumClasses NOTIFY numClassesChanged)
  Q_PROPERTY(qor::ir::QtTypedBuffer* values READ values NOTIFY updated)
  Q_PROPERTY(qor::ir::QtTypedBuffer* counts READ counts NOTIFY updated)
  Q_PROPERTY(int axis READ axis WRITE setAxis NOTIFY axisChanged)

public:
  enum EAXIS
  {
    AXIS_LEFT = 0,
    AXIS_RIGHT = 1,
  };
  Q_ENUM(EAXIS)

  explicit HistogramItemModel(QObject* parent = nullptr);
  HistogramItemModel(HistogramModel* parent, DocumentModel* document, RoiModel* roi, uint16_t numClasses);

  DocumentModel* document() const { return m_document; }
  RoiModel* roi() const { return m_roi; }
  HistogramDataPtr data() const { return m_data; }
  ushort numClasses() const { return m_numClasses; }
  void setNumClasses(ushort n);
  QtTypedBuffer* values() { return &m_valuesBuffer; }
  QtTypedBuffer* counts() { return &m_countsBuffer; }
  const QList<float>& valueList() const { return m_values; }
  const QList<quint32>& countList() const { return m_counts; }
  int axis() const { return m_axis; }
  void setAxis(int axis);

  // Asks the worker for the classes and range given.
  void postSettings(uint16_t numClasses);
  void refreshFromData();

Q_SIGNALS:
  void numClassesChanged();
  void axisChanged();
  void updated();

private:
  HistogramModel* model() const;

  DocumentModel* m_document = nullptr;
  RoiModel* m_roi = nullptr;
  HistogramDataPtr m_data;
  uint16_t m_numClasses = 0;
  QList<float> m_values;
  QList<quint32> m_counts;
  QtTypedBuffer m_valuesBuffer{&m_values};
  QtTypedBuffer m_countsBuffer{&m_counts};
  int m_axis = AXIS_LEFT;
};

class HistogramModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ObjectListModel* items READ items CONSTANT)
  Q_PROPERTY(ushort numClasses READ numClasses WRITE setNumClasses NOTIFY numClassesChanged)

public:
  explicit HistogramModel(QObject* parent = nullptr);
  ~HistogramModel() override;

  ObjectListModel* items() { return m_plots.list(); }
  QList<HistogramItemModel*> plotItems() const { return m_plots.items(); }
  ushort numClasses() const { return m_numClasses; }
  // 0 classes hold no pixel: refused.
  void setNumClasses(ushort n);
  // The common range; valid once a plotted ROI has statistics.
  double xMinValue() const { return m_xMin; }
  double xMaxValue() const { return m_xMax; }
  bool rangeValid() const { return m_rangeValid; }

  // Null for a null document or ROI and for a (document, ROI) plotted
  // already.
  Q_INVOKABLE qor::ir::HistogramItemModel* addPlot(qor::ir::DocumentModel* doc, qor::ir::RoiModel* roi);
  // The worker stops computing the plot's record.
  Q_INVOKABLE void removePlot(qor::ir::HistogramItemModel* plot);
  Q_INVOKABLE void removeAllPlots();

public Q_SLOTS:
  void histogramUpdated(qor::ir::DocumentModel* doc, HistogramDataPtr data);
  void documentClosed(qor::ir::DocumentModel* doc);
  void roiRemoved(qor::ir::RoiModel* roi);
  // A plotted ROI's statistics changed: a new common range goes to every plot.
  void roiMinMaxChanged();

Q_SIGNALS:
  void updated();
  void allPlotsRemoved();
  void numClassesChanged();
  void xMinMaxValuesChanged();

private:
  // Recomputes the common range, with an extra ROI not plotted yet; true
  // when it changed.
  bool updateXMinMaxValues(const RoiModel* extra = nullptr);
  void takeOut(HistogramItemModel* plot);

  TPlotItems<HistogramItemModel> m_plots;
  uint16_t m_numClasses = 1024;
  double m_xMin = 0.0;
  double m_xMax = 0.0;
  bool m_rangeValid = false;
};

} // namespace qor::ir
