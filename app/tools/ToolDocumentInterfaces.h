#pragma once

// The narrow views of a document that the tool models of an image view and
// of the statistics module work through: its ROIs and ROI list, colour scale,
// file player, field of view and the worker's field-of-view request. The
// document library's models reach the tool models through adapters of these
// classes; the tests give fakes. Every object here lives on the interface
// thread; only the field-of-view request crosses to the document's worker,
// as a posted request whose outcome comes back as the field-of-view model's
// modelChanged.

#include <QColor>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#ifndef Q_MOC_RUN
#include "core/reduce/FOVReduceObject.h"
#endif

// One ROI: its identity, its isotherm limits, its integer bounds and its
// current statistics.
class ToolRoi : public QObject
{
  Q_OBJECT

public:
  // The ROI type codes the tool models tell apart.
  static constexpr int kLine = 2;
  static constexpr int kIsotherm = 7;
  // Isotherm kinds.
  static constexpr int kIsoAbove = 0;
  static constexpr int kIsoBelow = 1;
  static constexpr int kIsoInterval = 2;
  static constexpr int kIsoInvertedInterval = 3;

  // What the statistics module shows of an ROI.
  struct SStats
  {
    double mean = 0;
    double sum = 0;
    double intensity = 0;
    double stdDev = 0;
    double minValue = 0;
    double maxValue = 0;
    double centerValue = 0;
    quint32 numPixels = 0;
    double pixelArea = 0;
    double area = 0;
    double length = 0;
    bool fovValid = false;
    bool isFilled = false;
  };

  using QObject::QObject;

  virtual QString name() const = 0;
  virtual void setName(const QString& name) = 0;
  virtual int type() const = 0;
  virtual int isothermType() const = 0;
  virtual double isothermMin() const = 0;
  virtual double isothermMax() const = 0;
  virtual void setIsothermMin(double value) = 0;
  virtual void setIsothermMax(double value) = 0;
  // Width and height of the bounds: the ceilings of the points' extents.
  virtual QSize boundsSize() const = 0;
  virtual SStats stats() const = 0;

Q_SIGNALS:
  void nameChanged();
  void isothermChanged();
  void pointsChanged();
  void statsChanged();
};

// The document's ROI list; it owns its ROIs.
class ToolRoiList : public QObject
{
  Q_OBJECT

public:
  using QObject::QObject;

  virtual QList<ToolRoi*> rois() const = 0;
  virtual ToolRoi* activeRoi() const = 0;
  virtual void setActiveRoi(ToolRoi* roi) = 0;
  virtual void removeRoi(ToolRoi* roi) = 0;
  // A free default name for a new ROI of the type.
  virtual QString newName(int type) const = 0;
  virtual int nextPaletteIndex() const = 0;
  // Appends the new isotherm and announces roisChanged before it returns;
  // null when none was made.
  virtual ToolRoi* createIsothermRoi(const QString& name, int kind, double minimum, double maximum,
                                     bool usePaletteIndex, int paletteIndex, const QColor& color) = 0;
  // The ROI palette: the whole-image ROI's colour first.
  virtual QList<QColor> palette() const = 0;

  // The first ROI of exactly that name, or null.
  ToolRoi* roiByName(const QString& name) const
  {
    for (ToolRoi* roi : rois())
      if (roi && roi->name() == name)
        return roi;
    return nullptr;
  }

Q_SIGNALS:
  void roisChanged();
  void activeRoiChanged();
};

// The colour scale of the document's image enhancement.
class ToolImageEnhancement : public QObject
{
  Q_OBJECT

public:
  using QObject::QObject;

  // Ascending.
  virtual QList<double> scaleValues() const = 0;
  virtual unsigned int findNearestScaleValueIndex(double value) const = 0;
  virtual double levelAndSpanMin() const = 0;
  virtual double levelAndSpanMax() const = 0;

Q_SIGNALS:
  void scaleChanged();
};

class ToolFilePlayer : public QObject
{
  Q_OBJECT

public:
  using QObject::QObject;

  virtual bool opened() const = 0;
  virtual bool hasMultipleFrames() const = 0;

Q_SIGNALS:
  void openedChanged();
};

// The field of view in force for the document, microradians.
class ToolFovModel : public QObject
{
  Q_OBJECT

public:
  using QObject::QObject;

  virtual bool valid() const = 0;
  virtual double ihFov() const = 0;
  virtual double ivFov() const = 0;
  virtual bool autoFovValid() const = 0;
  virtual bool useAutoFov() const = 0;
  virtual double autoIhFov() const = 0;
  virtual double autoIvFov() const = 0;

Q_SIGNALS:
  void modelChanged();
};

class ToolDocument : public QObject
{
  Q_OBJECT

public:
  // Unit codes of the values a document shows.
  static constexpr int kRadianceUser = 1;
  static constexpr int kTemperatureUser = 2;
  static constexpr int kRadianceFactory = 4;
  static constexpr int kTemperatureFactory = 5;

  using QObject::QObject;

  virtual QString name() const = 0;
  virtual int unit() const = 0;
  virtual int tempType() const = 0;
  virtual bool isFile() const = 0;
  // Null where the document has none.
  virtual ToolFilePlayer* filePlayer() const = 0;
  virtual ToolRoiList* roiList() const = 0;
  virtual ToolImageEnhancement* imageEnhancement() const = 0;
  virtual ToolFovModel* fovModel() const = 0;
  // Posts the worker's field-of-view request; never dropped, nothing is
  // answered: the field-of-view model announces the outcome.
  virtual void postSetFov(const qor::reduce::CFOVReduceObject& fov, bool save) = 0;

Q_SIGNALS:
  void nameChanged();
  void unitChanged();
  // The document is closing; it still answers until it is destroyed.
  void closed();
};
