/*
 * Builds the models through which the user interface reads and changes the settings of image
 * filters, and picks the model class for a given filter. A constructor hands its filter to the
 * FilterModel base and then copies the current settings, so getters answer from the model's own
 * members. Most setters pass changeSetting the cached member, the wanted value, whether that value
 * is acceptable, a callback that emits the signal and one that writes to the filter.
 * MakeFilterModel walks a table of type tests and makes the first model that fits; the unchecked
 * casts in the constructors rely on that test.
 */
#include "qorir/filters/FilterModels.h"

#include "core/base/StringUtils.h"
#include "core/filter/ConvolutionImageFilters.h"
#include "core/filter/MedianImageFilters.h"
#include "core/filter/PointImageFilters.h"
#include "core/filter/SubtractionImageFilters.h"
#include "core/filter/TemporalImageFilters.h"
#include "qorui/paths/LocalPath.h"

#include <QUrl>

#include <limits>

namespace qor::ir {

namespace {

// The cast is unchecked: the filter must be non-null and really of class Filter, or the behaviour
// is undefined. MakeIf meets this by testing the class with dynamic_cast before it calls a
// constructor; code that constructs a model directly has to make sure of it itself.
template <class Filter>
const Filter& As(const ImageFilterPtr& filter)
{
  return static_cast<const Filter&>(*filter);
}

// Both ends are included, and the upper one comes from the filter class, so the check follows the
// filter when its limit changes. With a kMaxDepth of 16, depths 1 and 16 pass while -1, 0 and 17
// do not.
template <class Filter>
bool IsDepthOf(int depth)
{
  return depth >= 1 && depth <= Filter::kMaxDepth;
}

} // namespace

// ---- Point filters ----

GainFilterModel::GainFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)), m_gain(As<CGainImageFilter>(this->filter()).GetGain())
{
}

void GainFilterModel::setGain(float gain)
{
  // Any float counts as acceptable, hence the plain true. The notifying lambda captures the model,
  // while the one that writes to the filter captures nothing and gets the value as its parameter,
  // so it does not depend on the model wherever it runs.
  changeSetting<CGainImageFilter>(
      m_gain, gain, true, [this] { Q_EMIT gainChanged(); }, [](CGainImageFilter& f, float v) { f.SetGain(v); });
}

// The base receives the filter by std::move before the members are initialised, so they read it
// back through this->filter(). A bare filter would name the parameter, which may already be empty,
// and As would then dereference null.
OffsetFilterModel::OffsetFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)), m_offset(As<COffsetImageFilter>(this->filter()).GetOffset())
{
}

void OffsetFilterModel::setOffset(float offset)
{
  changeSetting<COffsetImageFilter>(
      m_offset, offset, true, [this] { Q_EMIT offsetChanged(); },
      [](COffsetImageFilter& f, float v) { f.SetOffset(v); });
}

// The exponent is copied without asking IsOfferedExponent, so the model can show a value that
// setExponent would not take, such as 1 from a filter that was set up elsewhere.
PowerFilterModel::PowerFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)), m_exponent(As<CPowerImageFilter>(this->filter()).GetExponent())
{
}

void PowerFilterModel::setExponent(int exponent)
{
  // IsOfferedExponent lets through -5 to -1 and 2 to 5, so 0, 1 and 6 are turned down. A power of
  // 1 would leave each pixel as it is.
  changeSetting<CPowerImageFilter>(
      m_exponent, exponent, IsOfferedExponent(exponent), [this] { Q_EMIT exponentChanged(); },
      [](CPowerImageFilter& f, int v) { f.SetExponent(v); });
}

// ---- Spatial filters ----

GaussianFilterModel::GaussianFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)), m_sigma(As<CGaussianImageFilter>(this->filter()).GetSigma()),
    m_kernelSize(As<CGaussianImageFilter>(this->filter()).GetKernelSize())
{
}

void GaussianFilterModel::setSigma(float sigma)
{
  // The filter class itself judges the sigma, which keeps that rule in one place. This setter
  // neither looks at the kernel size nor sends it.
  changeSetting<CGaussianImageFilter>(
      m_sigma, sigma, CGaussianImageFilter::IsValidSigma(sigma), [this] { Q_EMIT sigmaChanged(); },
      [](CGaussianImageFilter& f, float v) { f.SetSigma(v); });
}

void GaussianFilterModel::setKernelSize(int size)
{
  // The size is judged by CWindowImageFilter, which the window average, median and Dbmf setters
  // ask as well, so one rule governs the kernel size of all four.
  changeSetting<CGaussianImageFilter>(
      m_kernelSize, size, CWindowImageFilter::IsValidKernelSize(size), [this] { Q_EMIT kernelSizeChanged(); },
      [](CGaussianImageFilter& f, int v) { f.SetKernelSize(v); });
}

WindowAverageFilterModel::WindowAverageFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)),
    m_kernelSize(As<CWindowAverageImageFilter>(this->filter()).GetKernelSize())
{
}

void WindowAverageFilterModel::setKernelSize(int size)
{
  changeSetting<CWindowAverageImageFilter>(
      m_kernelSize, size, CWindowImageFilter::IsValidKernelSize(size), [this] { Q_EMIT kernelSizeChanged(); },
      [](CWindowAverageImageFilter& f, int v) { f.SetKernelSize(v); });
}

MedianFilterModel::MedianFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)), m_kernelSize(As<CMedianImageFilter>(this->filter()).GetKernelSize())
{
}

void MedianFilterModel::setKernelSize(int size)
{
  // The filter class given as the template argument and the parameter type of the writing lambda
  // have to agree, and both must be the class that the constructor cast to.
  changeSetting<CMedianImageFilter>(
      m_kernelSize, size, CWindowImageFilter::IsValidKernelSize(size), [this] { Q_EMIT kernelSizeChanged(); },
      [](CMedianImageFilter& f, int v) { f.SetKernelSize(v); });
}

DbmfFilterModel::DbmfFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)), m_kernelSize(As<CDbmfImageFilter>(this->filter()).GetKernelSize()),
    m_threshold(As<CDbmfImageFilter>(this->filter()).GetThreshold())
{
}

void DbmfFilterModel::setKernelSize(int size)
{
  changeSetting<CDbmfImageFilter>(
      m_kernelSize, size, CWindowImageFilter::IsValidKernelSize(size), [this] { Q_EMIT kernelSizeChanged(); },
      [](CDbmfImageFilter& f, int v) { f.SetKernelSize(v); });
}

void DbmfFilterModel::setThreshold(float threshold)
{
  // The threshold goes through without a range check, unlike the kernel size; what a zero or
  // negative one does is up to the filter.
  changeSetting<CDbmfImageFilter>(
      m_threshold, threshold, true, [this] { Q_EMIT thresholdChanged(); },
      [](CDbmfImageFilter& f, float v) { f.SetThreshold(v); });
}

// ---- Temporal filters ----

FrameAverageFilterModel::FrameAverageFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)), m_depth(As<CFrameAverageImageFilter>(this->filter()).GetDepth())
{
}

void FrameAverageFilterModel::setDepth(int depth)
{
  // IsDepthOf must be asked with the class that the change is sent to, because the limits differ:
  // this filter takes up to 32 frames, the interval filters up to 16. Naming another class here
  // would still compile and apply the wrong limit.
  changeSetting<CFrameAverageImageFilter>(
      m_depth, depth, IsDepthOf<CFrameAverageImageFilter>(depth), [this] { Q_EMIT depthChanged(); },
      [](CFrameAverageImageFilter& f, int v) { f.SetDepth(v); });
}

MaxFrameIntervalFilterModel::MaxFrameIntervalFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)), m_depth(As<CMaxFrameIntervalImageFilter>(this->filter()).GetDepth())
{
}

void MaxFrameIntervalFilterModel::setDepth(int depth)
{
  changeSetting<CMaxFrameIntervalImageFilter>(
      m_depth, depth, IsDepthOf<CMaxFrameIntervalImageFilter>(depth), [this] { Q_EMIT depthChanged(); },
      [](CMaxFrameIntervalImageFilter& f, int v) { f.SetDepth(v); });
}

MinFrameIntervalFilterModel::MinFrameIntervalFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)), m_depth(As<CMinFrameIntervalImageFilter>(this->filter()).GetDepth())
{
}

void MinFrameIntervalFilterModel::setDepth(int depth)
{
  // The limit is read from the minimum filter's own kMaxDepth, not shared with the maximum filter,
  // so the two can differ without an edit here.
  changeSetting<CMinFrameIntervalImageFilter>(
      m_depth, depth, IsDepthOf<CMinFrameIntervalImageFilter>(depth), [this] { Q_EMIT depthChanged(); },
      [](CMinFrameIntervalImageFilter& f, int v) { f.SetDepth(v); });
}

HighSensitivityModeFilterModel::HighSensitivityModeFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)),
    m_depth(As<CHighSensitivityModeImageFilter>(this->filter()).GetDepth()),
    m_scaleFactor(As<CHighSensitivityModeImageFilter>(this->filter()).GetScaleFactor())
{
}

void HighSensitivityModeFilterModel::setDepth(int depth)
{
  changeSetting<CHighSensitivityModeImageFilter>(
      m_depth, depth, IsDepthOf<CHighSensitivityModeImageFilter>(depth), [this] { Q_EMIT depthChanged(); },
      [](CHighSensitivityModeImageFilter& f, int v) { f.SetDepth(v); });
}

void HighSensitivityModeFilterModel::setScaleFactor(float factor)
{
  // Only the depth of this filter is checked against a range; the factor is handed on whatever it
  // is, zero and negative numbers included.
  changeSetting<CHighSensitivityModeImageFilter>(
      m_scaleFactor, factor, true, [this] { Q_EMIT scaleFactorChanged(); },
      [](CHighSensitivityModeImageFilter& f, float v) { f.SetScaleFactor(v); });
}

// ---- Subtraction filters ----

SlidingSubtractionFilterModel::SlidingSubtractionFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)),
    m_delay(As<CSlidingSubtractionImageFilter>(this->filter()).GetDelay()),
    m_isAbsolute(As<CSlidingSubtractionImageFilter>(this->filter()).GetIsAbsolute())
{
}

void SlidingSubtractionFilterModel::setDelay(int delay)
{
  // The range is written out because the limit is called kMaxDelay, while IsDepthOf looks for a
  // kMaxDepth. The lower end of 1 rules out a delay of 0, which would mean subtracting a frame
  // from itself.
  changeSetting<CSlidingSubtractionImageFilter>(
      m_delay, delay, delay >= 1 && delay <= CSlidingSubtractionImageFilter::kMaxDelay,
      [this] { Q_EMIT delayChanged(); }, [](CSlidingSubtractionImageFilter& f, int v) { f.SetDelay(v); });
}

void SlidingSubtractionFilterModel::setIsAbsolute(bool absolute)
{
  // Both values of a bool are acceptable, so the check is constant. The flag is sent as a change
  // of its own, apart from the delay.
  changeSetting<CSlidingSubtractionImageFilter>(
      m_isAbsolute, absolute, true, [this] { Q_EMIT isAbsoluteChanged(); },
      [](CSlidingSubtractionImageFilter& f, bool v) { f.SetIsAbsolute(v); });
}

// The frame number is clamped before the cast to uint: a filter holding -1 gives 0 here, where the
// cast alone would give 4294967295. The narrowed file name is read as UTF-8 by fromStdString.
FileSubtractionFilterModel::FileSubtractionFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)),
    m_path(QString::fromStdString(ToNarrow(As<CFileSubtractionImageFilter>(this->filter()).GetFile()))),
    m_frameNumber(uint(std::max(0, As<CFileSubtractionImageFilter>(this->filter()).GetFrameNumber()))),
    m_isAbsolute(As<CFileSubtractionImageFilter>(this->filter()).GetIsAbsolute())
{
}

QString FileSubtractionFilterModel::file() const
{
  return m_path.isEmpty() ? QString() : QUrl::fromLocalFile(m_path).toString();
}

// Does by hand what the other setters leave to changeSetting, because the value has three forms:
// it arrives as a URL text, is kept as a local path and reaches the filter as a wide string. An
// empty path is not turned away, so clearing the file is passed on to the filter too.
void FileSubtractionFilterModel::setFile(const QString& url)
{
  const QString path = ui::LocalFileOfUrl(url);
  // The comparison is made on the converted path, so two texts that lead to the same local file
  // raise no signal and send nothing to the filter.
  if (path == m_path)
    return;
  // The member is set before the signal goes out, because a binding that reacts to fileChanged
  // reads file() at once and must find the new path.
  m_path = path;
  Q_EMIT fileChanged();
  // toStdString gives UTF-8, the counterpart of fromStdString in the constructor. The wide copy is
  // captured by value, so the callable owns its text and does not depend on this method's locals
  // or on m_path.
  const std::wstring wide = ToWide(path.toStdString());
  applyToFilter<CFileSubtractionImageFilter>([wide](CFileSubtractionImageFilter& f) { f.SetFile(wide); });
}

void FileSubtractionFilterModel::setFrameNumber(uint frame)
{
  // The largest number accepted is 2147483647, which makes the later int32_t(v) lossless; one more
  // would no longer fit. An unsigned value needs no lower check. Whether the file has such a frame
  // is not looked at here.
  changeSetting<CFileSubtractionImageFilter>(
      m_frameNumber, frame, frame <= uint(std::numeric_limits<int32_t>::max()),
      [this] { Q_EMIT frameNumberChanged(); },
      [](CFileSubtractionImageFilter& f, uint v) { f.SetFrameNumber(int32_t(v)); });
}

void FileSubtractionFilterModel::setIsAbsolute(bool absolute)
{
  changeSetting<CFileSubtractionImageFilter>(
      m_isAbsolute, absolute, true, [this] { Q_EMIT isAbsoluteChanged(); },
      [](CFileSubtractionImageFilter& f, bool v) { f.SetIsAbsolute(v); });
}

ReferenceFrameSubtractionFilterModel::ReferenceFrameSubtractionFilterModel(QObject* parent, ImageFilterPtr filter)
  : FilterModel(parent, std::move(filter)),
    m_isAbsolute(As<CReferenceFrameSubtractionImageFilter>(this->filter()).GetIsAbsolute())
{
}

void ReferenceFrameSubtractionFilterModel::setIsAbsolute(bool absolute)
{
  changeSetting<CReferenceFrameSubtractionImageFilter>(
      m_isAbsolute, absolute, true, [this] { Q_EMIT isAbsoluteChanged(); },
      [](CReferenceFrameSubtractionImageFilter& f, bool v) { f.SetIsAbsolute(v); });
}

void ReferenceFrameSubtractionFilterModel::setGrabInitialReference(bool grab)
{
  // The early return keeps a binding that writes back the same value from raising the signal
  // again. Nothing goes to the filter in this setter.
  if (grab == m_grabInitialReference)
    return;
  m_grabInitialReference = grab;
  Q_EMIT grabInitialReferenceChanged();
}

// Asks for an action and does not set a value: no member changes and no signal is emitted here. It
// neither reads nor clears m_grabInitialReference, so a grab made by hand leaves that flag as it
// was.
void ReferenceFrameSubtractionFilterModel::grabReference()
{
  applyToFilter<CReferenceFrameSubtractionImageFilter>(
      [](CReferenceFrameSubtractionImageFilter& f) { f.GrabReference(); });
}

// ---- Making models ----

namespace {

// dynamic_cast on the pointer yields null for a filter of another class, and the null result tells
// MakeFilterModel to try the next entry. A class derived from Filter matches too. The new model
// has no parent, so whoever receives it must give it one or delete it.
template <class Filter, class Model>
FilterModel* MakeIf(const ImageFilterPtr& filter)
{
  return dynamic_cast<const Filter*>(filter.get()) != nullptr ? new Model(nullptr, filter) : nullptr;
}

using MakeFunction = FilterModel* (*)(const ImageFilterPtr&);

// The first match wins: a filter class that derives from another listed class has to stand before
// it, or it would get the model of its base. Each line must pair a filter with the model whose
// constructor casts to that same class; the compiler does not check the pairing.
constexpr MakeFunction kMakers[] = {
    MakeIf<CGainImageFilter, GainFilterModel>,
    MakeIf<COffsetImageFilter, OffsetFilterModel>,
    MakeIf<CAbsoluteValueImageFilter, AbsoluteValueFilterModel>,
    MakeIf<CNaturalLogImageFilter, NaturalLogFilterModel>,
    MakeIf<CPowerImageFilter, PowerFilterModel>,
    MakeIf<CSquareRootImageFilter, SquareRootFilterModel>,
    MakeIf<CExponentialImageFilter, ExponentialFilterModel>,
    MakeIf<CGaussianImageFilter, GaussianFilterModel>,
    MakeIf<CWindowAverageImageFilter, WindowAverageFilterModel>,
    MakeIf<CMedianImageFilter, MedianFilterModel>,
    MakeIf<CDbmfImageFilter, DbmfFilterModel>,
    MakeIf<CFrameAverageImageFilter, FrameAverageFilterModel>,
    MakeIf<CMaxContinuousImageFilter, MaxContinuousFilterModel>,
    MakeIf<CMinContinuousImageFilter, MinContinuousFilterModel>,
    MakeIf<CMaxFrameIntervalImageFilter, MaxFrameIntervalFilterModel>,
    MakeIf<CMinFrameIntervalImageFilter, MinFrameIntervalFilterModel>,
    MakeIf<CSlidingSubtractionImageFilter, SlidingSubtractionFilterModel>,
    MakeIf<CFileSubtractionImageFilter, FileSubtractionFilterModel>,
    MakeIf<CReferenceFrameSubtractionImageFilter, ReferenceFrameSubtractionFilterModel>,
    MakeIf<CHighSensitivityModeImageFilter, HighSensitivityModeFilterModel>,
};

} // namespace

FilterModel* MakeFilterModel(const ImageFilterPtr& filter)
{
  // Each entry of the table would refuse a null filter, so without this test the fallback at the
  // end would wrap the null in a model.
  if (!filter)
    return nullptr;
  // A maker that does not match allocates nothing, so at most one model is created. A square root
  // filter, for example, fails the five tests before its own and stops at the sixth.
  for (MakeFunction make : kMakers) {
    if (FilterModel* model = make(filter))
      return model;
  }
  // A filter class without an entry still gets a model, so a null result means only that no filter
  // was given.
  return new FilterModel(nullptr, filter);
}

// ---- Descriptions ----

QString GainFilterModel::description() const
{
  // The text is looked up on every call, so a change of language shows at the next read. The
  // English wording is the key of that lookup: editing it, even by a full stop, makes existing
  // translations miss until they are updated too. This holds for all the descriptions below.
  return QObject::tr("This filter will multiply each pixel by the gain value.");
}

QString OffsetFilterModel::description() const
{
  return QObject::tr("This filter will add the offset value to each pixel.");
}

QString AbsoluteValueFilterModel::description() const
{
  return QObject::tr("This filter will make each pixel its absolute value.");
}

QString NaturalLogFilterModel::description() const
{
  return QObject::tr("This filter will apply the natural logarithm to each pixel's value.");
}

QString PowerFilterModel::description() const
{
  return QObject::tr("This filter will apply an exponent of the value specified to each pixel.");
}

QString SquareRootFilterModel::description() const
{
  return QObject::tr("This filter will apply a square root to each pixel's value");
}

QString ExponentialFilterModel::description() const
{
  return QObject::tr("This filter will apply the exponential function to each pixel's value");
}

QString GaussianFilterModel::description() const
{
  return QObject::tr("This filter will apply a Gaussian blur to the image.");
}

QString WindowAverageFilterModel::description() const
{
  return QObject::tr("This filter will make each pixel the average value of the selected kernel size.");
}

QString MedianFilterModel::description() const
{
  return QObject::tr("This filter will make each pixel the median of the selected kernel size.");
}

QString DbmfFilterModel::description() const
{
  return QObject::tr("This filter will dynamically identify outlier pixels and correct them with the median of a 3x3 kernel.");
}

QString FrameAverageFilterModel::description() const
{
  return QObject::tr("This filter will make the current image the average of the last N frames. Relative mode shows the actual delta values. If this output will be fed into another filter than cannot accept negative numbers, the absolute mode will add the minimum value of the image make all pixels greater than zero.");
}

QString MaxContinuousFilterModel::description() const
{
  return QObject::tr("This filter will make each pixel the temporal maximum until it is reset.");
}

QString MinContinuousFilterModel::description() const
{
  return QObject::tr("This filter will make each pixel the temporal minimum until it is reset.");
}

QString MaxFrameIntervalFilterModel::description() const
{
  // N stands for the depth property. The letter is fixed wording, so the text stays the same when
  // the depth changes.
  return QObject::tr("This filter will make each pixel the temporal maximum over the last N frames.");
}

QString MinFrameIntervalFilterModel::description() const
{
  return QObject::tr("This filter will make each pixel the temporal minimum over the last N frames.");
}

QString SlidingSubtractionFilterModel::description() const
{
  return QObject::tr("This filter will subtract the previous Nth frame from the current frame. Relative mode shows the actual delta values. If this output will be fed into another filter that cannot accept negative numbers, the absolute mode will add the minimum value of the image to make all pixels greater than zero.");
}

QString FileSubtractionFilterModel::description() const
{
  return QObject::tr("This filter will subtract a selected file from the current frame. Relative mode shows the actual delta values. If this output will be fed into another filter that cannot accept negative numbers, the absolute mode will add the minimum value of the image to make all pixels greater than zero.");
}

QString ReferenceFrameSubtractionFilterModel::description() const
{
  return QObject::tr("This filter will subtract a frame that was captured with the Grab Reference button. Relative mode shows the actual delta values. If this output will be fed into another filter that cannot accept negative numbers, the absolute mode will add the minimum value of the image to make all pixels greater than zero.");
}

QString HighSensitivityModeFilterModel::description() const
{
  return QObject::tr("This filter will emulate the High Sensitivity Mode that is found in YV-series cameras.");
}

} // namespace qor::ir
