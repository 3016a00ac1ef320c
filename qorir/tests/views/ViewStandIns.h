#pragma once

// Stand-ins of a document's image-enhancement and segmentation models for
// the view tests, with the properties and signals the colour bar reads by
// name, and a document that offers them (its own properties win over any
// of the same names the document class may have). The enhancement
// stand-in behaves as the document's model does: a mode change is
// announced; a changed minimum or maximum is announced only in the manual
// mode; every write is passed on (here to a log and to an optional sink,
// which the benchmark points at the document's worker).

#include "qorir/player/DocumentModel.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace qor::test {

class CEnhancementStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(int levelAndSpan READ levelAndSpan WRITE setLevelAndSpan NOTIFY levelAndSpanChanged)
  Q_PROPERTY(double levelAndSpanMin READ levelAndSpanMin WRITE setLevelAndSpanMin NOTIFY levelAndSpanMinChanged)
  Q_PROPERTY(double levelAndSpanMax READ levelAndSpanMax WRITE setLevelAndSpanMax NOTIFY levelAndSpanMaxChanged)
  Q_PROPERTY(QList<double> scaleValues READ scaleValues NOTIFY scaleChanged)
  Q_PROPERTY(QList<uint32_t> scaleCounts READ scaleCounts NOTIFY scaleChanged)
  Q_PROPERTY(QRect quvoFusionPIPWindow READ quvoFusionPIPWindow WRITE setQuvoFusionPIPWindow NOTIFY
                 quvoFusionPIPWindowChanged)

public:
  using CSink = std::function<void(int mode, double min, double max)>;

  explicit CEnhancementStandIn(QObject* parent = nullptr) : QObject(parent) {}

  int levelAndSpan() const { return m_mode; }
  void setLevelAndSpan(int mode);
  double levelAndSpanMin() const { return m_min; }
  void setLevelAndSpanMin(double value);
  double levelAndSpanMax() const { return m_max; }
  void setLevelAndSpanMax(double value);
  QList<double> scaleValues() const { return m_scaleValues; }
  QList<uint32_t> scaleCounts() const { return m_scaleCounts; }
  QRect quvoFusionPIPWindow() const { return m_pip; }
  void setQuvoFusionPIPWindow(const QRect& window);

  // A linear scale from lo to hi (257 edges) with the given counts.
  Q_INVOKABLE void setLinearScale(double lo, double hi);
  void setScale(const QList<double>& values, const QList<uint32_t>& counts);

  // "mode 2", "min 20.5", "max 30.39", in the order written.
  QStringList writes;
  CSink sink;

Q_SIGNALS:
  void levelAndSpanChanged();
  void levelAndSpanMinChanged();
  void levelAndSpanMaxChanged();
  void scaleChanged();
  void quvoFusionPIPWindowChanged();

private:
  void post();

  int m_mode = 0;
  double m_min = 0.0;
  double m_max = 0.0;
  QList<double> m_scaleValues;
  QList<uint32_t> m_scaleCounts;
  QRect m_pip;
};

class CSegmentationStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(double minValue READ minValue WRITE setMinValue NOTIFY minValueChanged)
  Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue NOTIFY maxValueChanged)

public:
  explicit CSegmentationStandIn(QObject* parent = nullptr) : QObject(parent) {}

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  double minValue() const { return m_min; }
  void setMinValue(double value);
  double maxValue() const { return m_max; }
  void setMaxValue(double value);

Q_SIGNALS:
  void enabledChanged();
  void minValueChanged();
  void maxValueChanged();

private:
  bool m_enabled = false;
  double m_min = 0.0;
  double m_max = 0.0;
};

// A document (real worker, optional recording) with the two stand-ins.
class CStandInDocument : public ir::DocumentModel
{
  Q_OBJECT
  Q_PROPERTY(QObject* imageEnhancement READ imageEnhancementObject CONSTANT)
  Q_PROPERTY(QObject* segmentation READ segmentationObject CONSTANT)

public:
  explicit CStandInDocument(ir::PaletteListModel* palettes = nullptr) : ir::DocumentModel(nullptr, palettes) {}

  QObject* imageEnhancementObject() { return &enhancement; }
  QObject* segmentationObject() { return &segmentation; }

  CEnhancementStandIn enhancement;
  CSegmentationStandIn segmentation;
};

} // namespace qor::test
