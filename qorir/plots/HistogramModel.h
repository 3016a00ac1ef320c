#pragma once

// Histograms of one histogram module: one item per plotted (document, ROI),
// each holding the record its document's worker fills (HistogramData) and a
// copy of its class values and counts for the views, taken under the
// record's mutex whenever the worker reports it. Every plot of the model
// divides one common range (the smallest minimum to the largest maximum of
// the plotted ROIs) into the model's number of classes; while no plotted ROI
// has statistics, the classes divide each ROI's own range. The model names
// the x axis after one plotted document's unit (docToUseForXUnit), reports a
// unit conflict when the plots show different quantities, and writes the CSV
// file.
//
// Interface thread only.

#include "qorir/plots/PlotData.h"
#include "qorir/plots/PlotItems.h"
#include "qorir/plots/QtTypedBuffer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

Q_MOC_INCLUDE("qorir/player/DocumentModel.h")
Q_MOC_INCLUDE("qorir/rois/RoiModel.h")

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
  Q_PROPERTY(int numClasses READ numClasses WRITE setNumClasses NOTIFY numClassesChanged)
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
  int numClasses() const { return m_numClasses; }
  // Clamped as the model clamps.
  void setNumClasses(int n);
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
  Q_PROPERTY(int numClasses READ numClasses WRITE setNumClasses NOTIFY numClassesChanged)
  Q_PROPERTY(QString xAxisTitle READ xAxisTitle NOTIFY xAxisChanged)
  Q_PROPERTY(QString xAxisFormat READ xAxisFormat NOTIFY xAxisChanged)
  Q_PROPERTY(bool xAxisUnitConflict READ xAxisUnitConflict NOTIFY xAxisChanged)
  Q_PROPERTY(qor::ir::DocumentModel* docToUseForXUnit READ docToUseForXUnit NOTIFY xAxisChanged)

public:
  // The class counts a module offers, and the setting a new module's count
  // comes from.
  static constexpr int MinimumClasses = 2;
  static constexpr int MaximumClasses = 8192;
  static constexpr int DefaultClasses = 1024;
  static constexpr const char* InitialClassesKey = "histogramInitialBins";

  // The class count starts at the setting "histogramInitialBins".
  explicit HistogramModel(QObject* parent = nullptr);
  ~HistogramModel() override;

  ObjectListModel* items() { return m_plots.list(); }
  QList<HistogramItemModel*> plotItems() const { return m_plots.items(); }
  int numClasses() const { return m_numClasses; }
  // Counts outside 2 to 8192 are taken as the nearest of the two.
  void setNumClasses(int n);
  QString xAxisTitle() const;
  QString xAxisFormat() const;
  bool xAxisUnitConflict() const;
  DocumentModel* docToUseForXUnit() const { return m_docToUseForXUnit; }
  static uint16_t LimitedClasses(int n);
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
  // The view moves its graph item with the same indexes.
  Q_INVOKABLE void moveItemByIndex(int fromIndex, int toIndex);
  // Writes the classes and counts of every plot into one CSV file; false
  // with no plots or when nothing was written.
  Q_INVOKABLE bool save(const QString& fname) const;

public Q_SLOTS:
  void histogramUpdated(qor::ir::DocumentModel* doc, HistogramDataPtr data);
  void documentClosed(qor::ir::DocumentModel* doc);
  void roiRemoved(qor::ir::RoiModel* roi);
  // A plotted ROI's statistics changed: a new common range goes to every plot.
  void roiMinMaxChanged();
  void updateDocToUseForXUnit();

Q_SIGNALS:
  void updated();
  void allPlotsRemoved();
  void numClassesChanged();
  void xAxisChanged();
  void xMinMaxValuesChanged();

private:
  // Recomputes the common range and sends it to every plot when it moved.
  void updateAndPostRange();
  // Recomputes the common range, with an extra ROI not plotted yet; true
  // when it changed.
  bool updateXMinMaxValues(const RoiModel* extra = nullptr);
  void takeOut(HistogramItemModel* plot);

  TPlotItems<HistogramItemModel> m_plots;
  uint16_t m_numClasses = DefaultClasses;
  // Cleared when its document closes or is deleted.
  QPointer<DocumentModel> m_docToUseForXUnit;
  double m_xMin = 0.0;
  double m_xMax = 0.0;
  bool m_rangeValid = false;
};

} // namespace qor::ir
