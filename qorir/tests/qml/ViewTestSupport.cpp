/*
 * Implements a substitute document for view tests, together with probes that watch or drive the
 * views. A setter stores its value and emits its signal, mostly only on a real change, while the
 * level, span and isotherm limit setters first log the write, so that a test can compare the
 * sequence of writes as text. The document holds its models as members and shares its lifetime
 * with them. The probes attach to a target object and undo their hold on the old one when the
 * target changes. RegisterViewTestTypes() must run before QML imports the module.
 */
#include "qorir/tests/qml/ViewTestSupport.h"

#include "qorir/display/PaletteListModel.h"
#include "qorir/views/LevelAndSpanHistogram.h"
#include "qorir/views/SegmentedPaletteView.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QtQml/qqml.h>

#include <cmath>

namespace qor::ir::test {

namespace {

QString Number(double value)
{
  return QString::number(value, 'g', 10);
}

QVariantMap Rect(const QRectF& rect)
{
  return {{"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

} // namespace

// --- Image enhancement

void StandInImageEnhancement::Log(const QString& entry)
{
  m_writes.append(entry);
  Q_EMIT writesChanged();
}

void StandInImageEnhancement::setLevelAndSpan(int mode)
{
  // Logged before the comparison, so a view that writes the same value again is still seen,
  // although no change signal follows.
  Log(QStringLiteral("mode %1").arg(mode));
  if (mode == m_mode)
    return;
  m_mode = mode;
  Q_EMIT levelAndSpanChanged();
}

void StandInImageEnhancement::setLevelAndSpanMin(double value)
{
  Log(QStringLiteral("min ") + Number(value));
  if (value == m_min)
    return;
  m_min = value;
  Q_EMIT levelAndSpanMinChanged();
}

void StandInImageEnhancement::setLevelAndSpanMax(double value)
{
  Log(QStringLiteral("max ") + Number(value));
  if (value == m_max)
    return;
  m_max = value;
  Q_EMIT levelAndSpanMaxChanged();
}

// Both limits are stored before the first signal, so a listener that reads the pair never sees a
// new minimum beside an old maximum. The signals are emitted even when the values stay the same.
void StandInImageEnhancement::report(double low, double high)
{
  m_min = low;
  m_max = high;
  Q_EMIT levelAndSpanMinChanged();
  Q_EMIT levelAndSpanMaxChanged();
}

void StandInImageEnhancement::clearWrites()
{
  m_writes.clear();
  Q_EMIT writesChanged();
}

// Each bin's count is a sum of Gaussian humps over the position t from 0 to 1. With 2 peaks the
// centres lie at 1/3 and 2/3, the heights are 1000 and 500 and the widths 0.06 and 0.09. With 5
// bins from 0 to 100 the values are 0, 25, 50, 75 and 100 and the palette indices 0, 51, 102, 153
// and 204. Fewer than one peak counts as one, and a negative bin count gives empty lists.
void StandInImageEnhancement::setSyntheticHistogram(double first, double last, int peaks, int bins)
{
  m_values.clear();
  m_counts.clear();
  m_colors.clear();
  const int n = std::max(bins, 0);
  const int humps = std::max(peaks, 1);
  for (int i = 0; i < n; ++i) {
    // A single bin sits at the first value, which avoids a division by zero.
    const double t = n > 1 ? double(i) / (n - 1) : 0;
    m_values.append(float(first + (last - first) * t));
    double count = 0;
    for (int k = 0; k < humps; ++k) {
      const double centre = (k + 1.0) / (humps + 1);
      const double width = 0.06 + 0.03 * k;
      count += (1000.0 / (k + 1)) * std::exp(-(t - centre) * (t - centre) / (2 * width * width));
    }
    m_counts.append(uint32_t(count));
    m_colors.append(uint8_t(n > 0 ? i * 256 / n : 0));
  }
  m_scale.clear();
  // Runs to 256 inclusive, as 256 intervals have 257 boundaries: from 20 to 148 the step is 0.5
  // and the last entry is 148.
  for (int i = 0; i <= 256; ++i)
    m_scale.append(first + (last - first) * i / 256.0);
  Q_EMIT histogramChanged();
  Q_EMIT scaleChanged();
}

// The lists are taken as they come, without matching their lengths. An entry that does not convert
// to a number becomes 0, and a colour keeps only its low 8 bits, so 256 becomes 0.
void StandInImageEnhancement::setHistogramLists(const QVariantList& values, const QVariantList& counts,
                                                const QVariantList& colors)
{
  m_values.clear();
  m_counts.clear();
  m_colors.clear();
  for (const QVariant& v : values)
    m_values.append(v.toFloat());
  for (const QVariant& v : counts)
    m_counts.append(v.toUInt());
  for (const QVariant& v : colors)
    m_colors.append(uint8_t(v.toUInt()));
  Q_EMIT histogramChanged();
}

void StandInImageEnhancement::setScaleValues(const QVariantList& values)
{
  m_scale.clear();
  for (const QVariant& v : values)
    m_scale.append(v.toDouble());
  Q_EMIT scaleChanged();
}

// --- Segmentation

void StandInSegmentation::setEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  Q_EMIT enabledChanged();
}

void StandInSegmentation::setMinValue(double value)
{
  if (value == m_min)
    return;
  m_min = value;
  Q_EMIT minValueChanged();
}

void StandInSegmentation::setMaxValue(double value)
{
  if (value == m_max)
    return;
  m_max = value;
  Q_EMIT maxValueChanged();
}

// --- ROIs

StandInRoi::StandInRoi(int type, QString name, QObject* parent) : QObject(parent), m_type(type), m_name(std::move(name))
{
}

void StandInRoi::Log(const QString& entry)
{
  m_writes.append(entry);
  Q_EMIT writesChanged();
}

void StandInRoi::setColor(const QColor& color)
{
  if (color == m_color)
    return;
  m_color = color;
  Q_EMIT colorChanged();
}

void StandInRoi::setIsothermType(int type)
{
  if (type == m_isothermType)
    return;
  m_isothermType = type;
  Q_EMIT isothermTypeChanged();
}

void StandInRoi::setIsothermMin(double value)
{
  Log(QStringLiteral("min ") + Number(value));
  if (value == m_min)
    return;
  m_min = value;
  Q_EMIT isothermMinChanged();
}

void StandInRoi::setIsothermMax(double value)
{
  Log(QStringLiteral("max ") + Number(value));
  if (value == m_max)
    return;
  m_max = value;
  Q_EMIT isothermMaxChanged();
}

void StandInRoi::setIsothermRange(double low, double high)
{
  // One entry for the pair, which lets a test tell a joint write from two single ones.
  Log(QStringLiteral("range %1 %2").arg(Number(low), Number(high)));
  // Compared before the fields are overwritten, and signalled only after both are stored, so a
  // listener on either signal reads the complete new range.
  const bool maxChanged = high != m_max;
  const bool minChanged = low != m_min;
  m_min = low;
  m_max = high;
  if (maxChanged)
    Q_EMIT isothermMaxChanged();
  if (minChanged)
    Q_EMIT isothermMinChanged();
}

void StandInRoi::clearWrites()
{
  m_writes.clear();
  Q_EMIT writesChanged();
}

StandInRoiList::StandInRoiList(QObject* parent) : QObject(parent)
{
  // The model is a member and is destroyed with this list, so the script engine must never delete
  // it.
  QJSEngine::setObjectOwnership(&m_rois, QJSEngine::CppOwnership);
}

void StandInRoiList::setActiveRoi(QObject* roi)
{
  if (roi == m_active)
    return;
  m_active = roi;
  Q_EMIT activeRoiChanged();
}

// The ROI is complete before it joins the list, so views meet it with its limits and colour in
// place. Its log is cleared after the limits are set, leaving only later writes for the test to
// see; setting the colour is not logged.
QObject* StandInRoiList::addIsotherm(int isothermType, double low, double high, const QColor& color)
{
  auto* roi = new StandInRoi(7, QStringLiteral("Iso%1").arg(m_rois.size() + 1));
  roi->setIsothermType(isothermType);
  roi->setIsothermMin(low);
  roi->setIsothermMax(high);
  roi->clearWrites();
  roi->setColor(color);
  m_rois.append(roi);
  Q_EMIT roisChanged();
  return roi;
}

QObject* StandInRoiList::addRoi(int type)
{
  auto* roi = new StandInRoi(type, QStringLiteral("Roi%1").arg(m_rois.size() + 1));
  m_rois.append(roi);
  Q_EMIT roisChanged();
  return roi;
}

void StandInRoiList::removeAt(int index)
{
  // An index out of range is ignored and raises no signal.
  if (index < 0 || index >= m_rois.size())
    return;
  m_rois.removeAt(index);
  Q_EMIT roisChanged();
}

void StandInRoiList::clear()
{
  m_rois.removeAll();
  Q_EMIT roisChanged();
}

// --- Document

StandInDocument::StandInDocument(QObject* parent) : QObject(parent)
{
  // These three are members too, so they must stay out of the reach of the script engine's garbage
  // collector.
  for (QObject* child : {static_cast<QObject*>(&m_imageEnhancement), static_cast<QObject*>(&m_segmentation),
                         static_cast<QObject*>(&m_rois)})
    QJSEngine::setObjectOwnership(child, QJSEngine::CppOwnership);
}

void StandInDocument::setPaletteIndex(int index)
{
  if (index == m_paletteIndex)
    return;
  m_paletteIndex = index;
  Q_EMIT paletteIndexChanged();
}

void StandInDocument::setUnit(int unit)
{
  if (unit == m_unit)
    return;
  m_unit = unit;
  Q_EMIT unitChanged();
}

void StandInDocument::setImage(const QImage& image)
{
  // Pictures are not compared: assigning the same one again still emits the signal.
  m_image = image;
  Q_EMIT imageChanged();
}

bool StandInDocument::usePalette(const QString& title)
{
  // The palette index is replaced even when the lookup fails; without a palette list it becomes -1
  // and the result is false.
  const PaletteListModel* list = PaletteListModel::instance();
  const int index = list != nullptr ? list->indexOf(title) : -1;
  setPaletteIndex(index);
  return index >= 0;
}

// --- Probes

void ThreadProbe::setTarget(QObject* target)
{
  if (target == m_target)
    return;
  // Signals of the old target must stop counting before the new one is connected. The counters
  // themselves are not reset and run on across targets.
  for (const QMetaObject::Connection& connection : m_connections)
    QObject::disconnect(connection);
  m_connections.clear();
  m_target = target;
  if (target != nullptr) {
    const QMetaObject* meta = target->metaObject();
    // The signals are known only at run time, so the connection is made through meta methods.
    // heard() takes no arguments and therefore fits a signal of any signature.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("heard()"));
    // Starts behind QObject's own methods, so destroyed and objectNameChanged are not counted.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      // The direct connection runs heard() on the emitting thread; a queued one would always
      // arrive on the probe's thread and hide where the signal came from.
      if (method.methodType() == QMetaMethod::Signal)
        m_connections.push_back(QObject::connect(target, method, this, slot, Qt::DirectConnection));
    }
    if (auto* item = qobject_cast<QQuickItem*>(target)) {
      const auto watch = [this](QQuickWindow* window) {
        if (window == nullptr)
          return;
        // Qt Quick emits beforeRendering on the render thread when it uses one, and the direct
        // connection keeps the handler there, so that comparing threads tells the two cases apart.
        m_connections.push_back(QObject::connect(
            window, &QQuickWindow::beforeRendering, this,
            [this] {
              if (QThread::currentThread() != thread())
                m_ownThread = true;
              ++m_frames;
            },
            Qt::DirectConnection));
      };
      // The item may already be in a window, or enter one only later; the direct call covers the
      // first case and windowChanged the second.
      watch(item->window());
      m_connections.push_back(QObject::connect(item, &QQuickItem::windowChanged, this, watch));
    }
  }
  Q_EMIT targetChanged();
}

// Can run on several threads at once, hence the atomic counters. An off-thread signal raises both
// counts: three signals, one of them from a worker, give 3 and 1.
void ThreadProbe::heard()
{
  ++m_signals;
  if (QThread::currentThread() != thread())
    ++m_offThread;
  // Announced on this object's thread, whichever thread the signal came on.
  QMetaObject::invokeMethod(this, &ThreadProbe::countsChanged, Qt::QueuedConnection);
}

FakeClock::~FakeClock()
{
  // The installed clock captures this object, so it must be taken back before the object goes. If
  // the histogram was destroyed first, the guarded pointer is null and nothing is done.
  if (auto* histogram = qobject_cast<LevelAndSpanHistogram*>(m_target.data()))
    histogram->setClock({});
}

void FakeClock::setTarget(QObject* target)
{
  if (target == m_target)
    return;
  // The old histogram gets an empty clock function, so that it no longer reads the time from here.
  if (auto* old = qobject_cast<LevelAndSpanHistogram*>(m_target.data()))
    old->setClock({});
  m_target = target;
  if (auto* histogram = qobject_cast<LevelAndSpanHistogram*>(target)) {
    // Real time is read once, when attaching, and serves as a fixed base. The histogram then sees
    // base + 1000 ms at the initial setting and base + 1016 ms after advance(16); between such
    // calls its time stands still.
    const auto epoch = LevelAndSpanHistogram::Clock::now();
    histogram->setClock([this, epoch] {
      return epoch + std::chrono::duration_cast<LevelAndSpanHistogram::Clock::duration>(
                         std::chrono::duration<double, std::milli>(m_ms.load()));
    });
  }
  Q_EMIT targetChanged();
}

void FakeClock::setMilliseconds(double ms)
{
  if (ms == m_ms.load())
    return;
  m_ms = ms;
  Q_EMIT millisecondsChanged();
}

QVariantMap ViewInspector::histogramState(QObject* item) const
{
  // A null pointer or an object of another type gives an empty map. Otherwise everything below
  // comes from one copy of the state, so the entries belong together.
  const auto* histogram = qobject_cast<const LevelAndSpanHistogram*>(item);
  if (histogram == nullptr)
    return {};
  const LevelAndSpanHistogram::SState s = histogram->state();
  QVariantList isotherms;
  for (const LevelAndSpanHistogram::SIsothermState& entry : s.isotherms)
    isotherms.append(QVariantMap{{"roi", QVariant::fromValue(entry.roi)},
                                 {"row", entry.row},
                                 {"shown", entry.shown},
                                 {"band", Rect(entry.displayedBand)},
                                 {"collapsedBand", Rect(entry.collapsedBand)}});
  return {{"expansion", s.expansion},
          {"rowCount", s.rowCount},
          {"scrollPosition", s.scrollPosition},
          {"axisLow", s.axisLow},
          {"axisHigh", s.axisHigh},
          {"labelCount", s.labelCount},
          {"labelPicture", s.labelPicture},
          {"band", Rect(s.levelAndSpanBand)},
          {"leftZone", Rect(s.leftZone)},
          {"rightZone", Rect(s.rightZone)},
          {"segmentationBand", Rect(s.segmentationBand)},
          {"scrollThumb", Rect(s.scrollThumb)},
          {"hoverKind", s.hover.kind},
          {"hoverPart", s.hover.part},
          {"hoverIndex", s.hover.index},
          {"pressKind", s.press.kind},
          {"pressPart", s.press.part},
          {"pressIndex", s.press.index},
          {"collapseTimerActive", s.collapseTimerActive},
          {"animationTimerActive", s.animationTimerActive},
          {"animationStarted", s.animationStarted},
          {"isotherms", isotherms}};
}

QImage ViewInspector::quadrantImage(int width, int height) const
{
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB888);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // With an odd size the extra column or row goes to the right or bottom: a width of 5 gives 2
      // columns left and 3 right. A 1 x 1 picture is white, and sizes below 1 are raised to 1.
      const bool right = x >= image.width() / 2;
      const bool bottom = y >= image.height() / 2;
      const QColor color = !bottom ? (right ? Qt::green : Qt::red) : (right ? Qt::white : Qt::blue);
      image.setPixelColor(x, y, color);
    }
  }
  return image;
}

QColor ViewInspector::pixel(const QImage& image, int x, int y) const
{
  // Outside the picture the result is an invalid colour, which a test can tell from black.
  return image.valid(x, y) ? image.pixelColor(x, y) : QColor();
}

QImage ViewInspector::segmentedStrip(QObject* item) const
{
  const auto* view = qobject_cast<const SegmentedPaletteView*>(item);
  return view != nullptr ? view->strip() : QImage();
}

QVariantMap ViewInspector::paletteColors(const QString& title) const
{
  const PaletteListModel* list = PaletteListModel::instance();
  const auto palette = list != nullptr ? list->paletteAt(list->indexOf(title)) : nullptr;
  reduce::SRenderColors colors;
  // An empty map stands for a missing list, an unknown palette or one that yields no render
  // colours.
  if (palette == nullptr || !palette->GetRenderColors(colors))
    return {};
  QVariantList table;
  for (const reduce::SRgb& c : colors.table)
    table.append(QColor(c.r, c.g, c.b));
  return {{"table", table},
          {"below", QColor(colors.slots[0].r, colors.slots[0].g, colors.slots[0].b)},
          {"above", QColor(colors.slots[1].r, colors.slots[1].g, colors.slots[1].b)}};
}

QString ViewInspector::renderLoop() const
{
  // Reports the environment's request, not the loop that Qt actually chose.
  return qEnvironmentVariable("QSG_RENDER_LOOP");
}

void RegisterViewTestTypes()
{
  static PaletteListModel* palettes = nullptr;
  // Made only when no list exists yet, so a repeated call adds none. It is never deleted and lives
  // until the process ends.
  if (PaletteListModel::instance() == nullptr)
    palettes = new PaletteListModel();
  Q_UNUSED(palettes);
  constexpr const char* uri = "QorirViewTests";
  qmlRegisterType<StandInDocument>(uri, 1, 0, "StandInDocument");
  // The document's parts are known to QML by type but cannot be made there; a script asking for
  // one gets the message given here.
  qmlRegisterUncreatableType<StandInImageEnhancement>(uri, 1, 0, "StandInImageEnhancement", "Get from document");
  qmlRegisterUncreatableType<StandInSegmentation>(uri, 1, 0, "StandInSegmentation", "Get from document");
  qmlRegisterUncreatableType<StandInRoiList>(uri, 1, 0, "StandInRoiList", "Get from document");
  qmlRegisterUncreatableType<StandInRoi>(uri, 1, 0, "StandInRoi", "Get from the ROI list");
  qmlRegisterType<ThreadProbe>(uri, 1, 0, "ThreadProbe");
  qmlRegisterType<FakeClock>(uri, 1, 0, "FakeClock");
  // The callback runs once per QML engine, on first use, and that engine then owns the inspector.
  qmlRegisterSingletonType<ViewInspector>(uri, 1, 0, "ViewInspector",
                                          [](QQmlEngine*, QJSEngine*) -> QObject* { return new ViewInspector(); });
}

} // namespace qor::ir::test
