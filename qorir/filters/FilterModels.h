/*
 * Gives QML a typed view of each filter: READ returns a value cached in the model, WRITE goes
 * through a setter, and the NOTIFY signal makes bindings read again. Filters with settings derive
 * from FilterModel and name the panel that edits them; those without use
 * NonconfigurableFilterModel, and the running maximum and minimum use ResetableFilterModel. QML
 * can use these types but not create them, so instances come from C++, where MakeFilterModel
 * chooses the class by the filter's dynamic type.
 */
#pragma once

// One model per image-filter class (see FilterModel.h): each copies its
// filter's settings when it is made and carries every change of one to the
// filter. The descriptions are translated in the context "QObject".

#include "qorir/filters/FilterModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace qor::ir {

// ---- Point filters ----

class GainFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(float gain READ gain WRITE setGain NOTIFY gainChanged)

public:
  // The filter must be a non-null CGainImageFilter, because the constructor downcasts it without a
  // check. The same holds for each constructor below with its own filter class.
  GainFilterModel(QObject* parent, ImageFilterPtr filter);
  // The models here that derive directly from FilterModel answer true and name a panel in
  // configQml; the others leave both answers to their base.
  bool canConfigure() const override { return true; }
  QString description() const override;
  // The name is plain text that the compiler cannot check, so renaming the panel's QML file means
  // changing it here as well.
  QString configQml() const override { return panelAddress("Gain.qml"); }
  // Answers from the cached copy and does not ask the filter, whose settings are changed by
  // requests that run on the worker's thread.
  float gain() const { return m_gain; }
  void setGain(float gain);

Q_SIGNALS:
  void gainChanged();

private:
  // Has no default value because the constructor fills it from the filter. A further constructor
  // would have to do the same, or the getter would read an uninitialised number.
  float m_gain;
};

class OffsetFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(float offset READ offset WRITE setOffset NOTIFY offsetChanged)

public:
  OffsetFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("Offset.qml"); }
  float offset() const { return m_offset; }
  // Takes any float, negative ones included: an offset of -10 lowers each pixel by 10.
  void setOffset(float offset);

Q_SIGNALS:
  void offsetChanged();

private:
  float m_offset;
};

// With no setting to cache, the class needs no property, signal or member and inherits the base's
// constructors. Only the description is its own.
class AbsoluteValueFilterModel : public NonconfigurableFilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")

public:
  using NonconfigurableFilterModel::NonconfigurableFilterModel;
  QString description() const override;
};

class NaturalLogFilterModel : public NonconfigurableFilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")

public:
  using NonconfigurableFilterModel::NonconfigurableFilterModel;
  QString description() const override;
};

// The one point filter here whose setter limits its value. The rule is a public static function,
// so that other code can ask it without a model.
class PowerFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(int exponent READ exponent WRITE setExponent NOTIFY exponentChanged)

public:
  // The exponents the panel offers; the setter takes no other.
  static bool IsOfferedExponent(int exponent) { return exponent >= -5 && exponent <= 5 && exponent != 0 && exponent != 1; }

  PowerFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("Power.qml"); }
  int exponent() const { return m_exponent; }
  // A refused exponent is judged before anything reaches the filter; see IsOfferedExponent for the
  // gap at 0 and 1.
  void setExponent(int exponent);

Q_SIGNALS:
  void exponentChanged();

private:
  int m_exponent;
};

// Without settings, the model serves to give the filter a class and a description of its own;
// MakeFilterModel would otherwise fall back to a plain FilterModel.
class SquareRootFilterModel : public NonconfigurableFilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")

public:
  using NonconfigurableFilterModel::NonconfigurableFilterModel;
  QString description() const override;
};

class ExponentialFilterModel : public NonconfigurableFilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")

public:
  using NonconfigurableFilterModel::NonconfigurableFilterModel;
  QString description() const override;
};

// ---- Spatial filters ----

class GaussianFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(float sigma READ sigma WRITE setSigma NOTIFY sigmaChanged)
  Q_PROPERTY(int kernelSize READ kernelSize WRITE setKernelSize NOTIFY kernelSizeChanged)

public:
  GaussianFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("Gaussian.qml"); }
  float sigma() const { return m_sigma; }
  // Sigma and kernel size are separate settings, each with its own check and signal. A caller that
  // changes both makes two changes, one after the other.
  void setSigma(float sigma);
  int kernelSize() const { return m_kernelSize; }
  void setKernelSize(int size);

Q_SIGNALS:
  void sigmaChanged();
  void kernelSizeChanged();

private:
  float m_sigma;
  // Starts as the filter's own size, copied unchecked; only sizes set later are tested with
  // IsValidKernelSize.
  int m_kernelSize;
};

class WindowAverageFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(int kernelSize READ kernelSize WRITE setKernelSize NOTIFY kernelSizeChanged)

public:
  WindowAverageFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("WindowAverage.qml"); }
  int kernelSize() const { return m_kernelSize; }
  // Which sizes are valid is decided by CWindowImageFilter::IsValidKernelSize, not by this class,
  // so a panel should not assume that each integer it offers is taken.
  void setKernelSize(int size);

Q_SIGNALS:
  void kernelSizeChanged();

private:
  int m_kernelSize;
};

class MedianFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(int kernelSize READ kernelSize WRITE setKernelSize NOTIFY kernelSizeChanged)

public:
  MedianFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("Median.qml"); }
  int kernelSize() const { return m_kernelSize; }
  void setKernelSize(int size);

Q_SIGNALS:
  void kernelSizeChanged();

private:
  int m_kernelSize;
};

// Of the two settings only the kernel size is checked; the threshold takes any float.
class DbmfFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(int kernelSize READ kernelSize WRITE setKernelSize NOTIFY kernelSizeChanged)
  Q_PROPERTY(float threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)

public:
  DbmfFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("Dbmf.qml"); }
  int kernelSize() const { return m_kernelSize; }
  void setKernelSize(int size);
  float threshold() const { return m_threshold; }
  void setThreshold(float threshold);

Q_SIGNALS:
  void kernelSizeChanged();
  // Separate from kernelSizeChanged, so a change of the threshold does not make bindings on the
  // kernel size read again.
  void thresholdChanged();

private:
  int m_kernelSize;
  float m_threshold;
};

// ---- Temporal filters ----

class FrameAverageFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY depthChanged)

public:
  FrameAverageFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("FrameAverage.qml"); }
  int depth() const { return m_depth; }
  // Depths of 1 to 32 only, as the filter takes them.
  void setDepth(int depth);

Q_SIGNALS:
  void depthChanged();

private:
  // Begins as the depth the filter already has, so wrapping a filter in a model changes none of
  // its settings.
  int m_depth;
};

// The maximum runs until a reset, so the class builds on ResetableFilterModel and has no depth.
// MaxFrameIntervalFilterModel is the counterpart that looks at a limited number of frames.
class MaxContinuousFilterModel : public ResetableFilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")

public:
  using ResetableFilterModel::ResetableFilterModel;
  QString description() const override;
};

// Kept apart from the maximum although the two differ only in their text, because MakeFilterModel
// and QML tell the filters apart by class.
class MinContinuousFilterModel : public ResetableFilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")

public:
  using ResetableFilterModel::ResetableFilterModel;
  QString description() const override;
};

// The depth is the number of latest frames the maximum covers: with a depth of 4, a bright pixel
// no longer counts once it is more than four frames old.
class MaxFrameIntervalFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY depthChanged)

public:
  MaxFrameIntervalFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("MaxFrameInterval.qml"); }
  int depth() const { return m_depth; }
  // Depths of 1 to 16 only, as the filter takes them.
  void setDepth(int depth);

Q_SIGNALS:
  void depthChanged();

private:
  int m_depth;
};

// Has the same shape as MaxFrameIntervalFilterModel but shares no code with it, so a change to how
// the depth is handled has to be made in both.
class MinFrameIntervalFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY depthChanged)

public:
  MinFrameIntervalFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("MinFrameInterval.qml"); }
  int depth() const { return m_depth; }
  // Depths of 1 to 16 only, as the filter takes them.
  void setDepth(int depth);

Q_SIGNALS:
  void depthChanged();

private:
  int m_depth;
};

// Combines a depth, which is limited like that of the interval filters, with a scale factor, which
// takes any float.
class HighSensitivityModeFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY depthChanged)
  Q_PROPERTY(float scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)

public:
  HighSensitivityModeFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("HighSensitivityMode.qml"); }
  int depth() const { return m_depth; }
  // Depths of 1 to 16 only, as the filter takes them.
  void setDepth(int depth);
  float scaleFactor() const { return m_scaleFactor; }
  // There is no range to fall back on here: a factor of 0 is passed on like any other.
  void setScaleFactor(float factor);

Q_SIGNALS:
  void depthChanged();
  void scaleFactorChanged();

private:
  int m_depth;
  float m_scaleFactor;
};

// ---- Subtraction filters ----

class SlidingSubtractionFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
  Q_PROPERTY(bool isAbsolute READ isAbsolute WRITE setIsAbsolute NOTIFY isAbsoluteChanged)

public:
  SlidingSubtractionFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("SlidingSubtraction.qml"); }
  // Counts how many frames back the subtracted frame lies: with a delay of 3, frame 7 is
  // subtracted from frame 10.
  int delay() const { return m_delay; }
  // Delays of 1 to 16 only, as the filter takes them.
  void setDelay(int delay);
  bool isAbsolute() const { return m_isAbsolute; }
  void setIsAbsolute(bool absolute);

Q_SIGNALS:
  void delayChanged();
  void isAbsoluteChanged();

private:
  int m_delay;
  // Copied from the filter like the delay, so the model has no default of its own for the mode.
  bool m_isAbsolute;
};

// Keeps the file as a local path but speaks to QML in URL texts; file() and setFile convert at
// that border. The frame number is unsigned here and signed in the filter, so both the constructor
// and the setter guard the conversion.
class FileSubtractionFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(QString file READ file WRITE setFile NOTIFY fileChanged)
  Q_PROPERTY(uint frameNumber READ frameNumber WRITE setFrameNumber NOTIFY frameNumberChanged)
  Q_PROPERTY(bool isAbsolute READ isAbsolute WRITE setIsAbsolute NOTIFY isAbsoluteChanged)

public:
  FileSubtractionFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("FileSubtraction.qml"); }
  // The file as a file URL text; empty for none.
  QString file() const;
  // Takes the local file of a file URL text; any other text names no file.
  void setFile(const QString& url);
  // 0-based.
  uint frameNumber() const { return m_frameNumber; }
  // The filter counts frames in a signed 32-bit number: a larger one is refused.
  void setFrameNumber(uint frame);
  bool isAbsolute() const { return m_isAbsolute; }
  void setIsAbsolute(bool absolute);

Q_SIGNALS:
  void fileChanged();
  void frameNumberChanged();
  void isAbsoluteChanged();

private:
  // A local path, not a URL. setFile compares new values in this form, so anything else that
  // writes the member has to store a converted path.
  QString m_path;
  // Stays within 0 to 2147483647, because the filter's own number is clamped at 0 when it is read
  // and larger values are refused by the setter.
  uint m_frameNumber;
  bool m_isAbsolute;
};

// Holds two kinds of state: isAbsolute mirrors a setting of the filter, while grabInitialReference
// is never sent to it. Taking a reference is a separate action, grabReference.
class ReferenceFrameSubtractionFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(bool isAbsolute READ isAbsolute WRITE setIsAbsolute NOTIFY isAbsoluteChanged)
  Q_PROPERTY(bool grabInitialReference READ grabInitialReference WRITE setGrabInitialReference NOTIFY
                 grabInitialReferenceChanged)

public:
  ReferenceFrameSubtractionFilterModel(QObject* parent, ImageFilterPtr filter);
  bool canConfigure() const override { return true; }
  QString description() const override;
  QString configQml() const override { return panelAddress("ReferenceFrameSubtraction.qml"); }
  bool isAbsolute() const { return m_isAbsolute; }
  void setIsAbsolute(bool absolute);
  // Kept by the model only: the chain model grabs once when it attaches a
  // model with the flag set, and clears it.
  bool grabInitialReference() const { return m_grabInitialReference; }
  // Changes the flag and emits its signal, but grabs nothing by itself. Setting it on a model that
  // is already attached therefore has no immediate effect on the filter.
  void setGrabInitialReference(bool grab);

  // The filter takes the frame it processed last as its reference.
  Q_INVOKABLE void grabReference();

Q_SIGNALS:
  void isAbsoluteChanged();
  void grabInitialReferenceChanged();

private:
  bool m_isAbsolute;
  // True from the start and not read from the filter, so a new model asks for one grab when it is
  // attached unless the flag is cleared before that.
  bool m_grabInitialReference = true;
};

// A new detached model for the filter: the model class of the filter's
// class, a plain FilterModel for a class without one.
FilterModel* MakeFilterModel(const ImageFilterPtr& filter);

} // namespace qor::ir
