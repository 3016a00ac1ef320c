/*
 * Backs a module that shows the imagery of one document. The constructor builds the tool models
 * and connects the document's and the settings' signals, so that derived texts (level and span
 * limits, preset and camera mode, filter names) are announced again when their inputs change.
 * Document and settings may each be null, and the methods that use them test for it. Two
 * controller views, visible and infrared, are created asynchronously by incubators that hand the
 * result to controllerViewReady, which fills the matching slot and ends its loading state.
 */
#include "app/modules/ImageryViewModuleModel.h"

#include "app/backend/Backend.h"
#include "app/camera/RecordStatusModel.h"
#include "app/settings/AppSettingsPrecisionModel.h"

#include "app/tools/ImageryViewConfigModel.h"
#include "app/tools/IsothermsModel.h"
#include "app/tools/LibraryToolDocument.h"
#include "app/tools/RecordDestinationsModel.h"
#include "app/tools/SpatialCalibrationModel.h"
#include "app/tools/UserWindowModels.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/player/DocumentModel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QQmlEngine>
#include <QVariant>

#include <utility>

namespace {

// The filter names come from the image library, which translates nothing;
// listed here for the catalogues, in the context they are looked up in.
[[maybe_unused]] const char* const kFilterNames[] = {
    QT_TRANSLATE_NOOP("MetadataModule", "Reference Frame Subtraction"),
    QT_TRANSLATE_NOOP("MetadataModule", "Decision Based Median"),
    QT_TRANSLATE_NOOP("MetadataModule", "Frame Average"),
    QT_TRANSLATE_NOOP("MetadataModule", "Sliding Subtraction"),
    QT_TRANSLATE_NOOP("MetadataModule", "File Subtraction"),
    QT_TRANSLATE_NOOP("MetadataModule", "High Sensitivity Mode (HSM)"),
    QT_TRANSLATE_NOOP("MetadataModule", "Window Average"),
    QT_TRANSLATE_NOOP("MetadataModule", "Max - Continuous"),
    QT_TRANSLATE_NOOP("MetadataModule", "Max - Frame Interval"),
    QT_TRANSLATE_NOOP("MetadataModule", "Min - Continuous"),
    QT_TRANSLATE_NOOP("MetadataModule", "Min - Frame Interval"),
    QT_TRANSLATE_NOOP("MetadataModule", "Gain"),
    QT_TRANSLATE_NOOP("MetadataModule", "Offset"),
    QT_TRANSLATE_NOOP("MetadataModule", "Absolute Value"),
    QT_TRANSLATE_NOOP("MetadataModule", "Natural Log"),
    QT_TRANSLATE_NOOP("MetadataModule", "Power"),
    QT_TRANSLATE_NOOP("MetadataModule", "Square Root"),
    QT_TRANSLATE_NOOP("MetadataModule", "Exponential"),
    QT_TRANSLATE_NOOP("MetadataModule", "Gaussian"),
    QT_TRANSLATE_NOOP("MetadataModule", "Median"),
};

} // namespace

// Passes a finished view to the owner. An object that is not a visual item is scheduled for
// deletion and the owner gets null, which still ends the loading state of that slot.
void ControllerViewIncubator::statusChanged(Status status)
{
  if (status == Ready) {
    QObject* created = object();
    auto* item = qobject_cast<QQuickItem*>(created);
    // Not a view: nothing would ever show or free it.
    if (created && !item)
      created->deleteLater();
    m_owner->controllerViewReady(m_visible, item);
  } else if (status == Error) {
    for (const QQmlError& error : errors())
      qCritical().noquote() << error.toString();
    // The view engine keeps what it made of a view that failed; nothing
    // would ever free it.
    if (m_created && !m_created->parent())
      m_created->deleteLater();
  }
  // The reference is needed only while the view is being made; in any other state it is dropped,
  // so a later error cannot delete an object that has already been handed over.
  if (status != Loading)
    m_created.clear();
}

// The engine calls this once the object exists but before the view is ready. It is remembered here
// because object() returns null unless the status is Ready, so the error branch of statusChanged
// would have no other way to reach it.
void ControllerViewIncubator::setInitialState(QObject* object)
{
  m_created = object;
  QQmlIncubator::setInitialState(object);
}

ImageryViewModuleModel::ImageryViewModuleModel(qor::ir::DocumentModel* document, const QString& text, Backend* backend)
    : DocumentModuleModel(ModuleKind::IMAGERY_VIEW, text, backend, document)
{
  setSourceCameraIdentity(text);
  setRoiAnalysisCanBeAdded(false);
  setAnalysisOnlyAcceptsDocsAndNoRois(false);
  m_canRespondToHotkeys = true;
  // The name is pushed once by hand, since the connection made below reports only later changes.
  if (document)
    document->setModuleName(name());
  connect(this, &Module::nameChanged, this, &ImageryViewModuleModel::moduleNameChanged);
  m_lastFilename = tr("N/A");
  m_settings = backend ? backend->appSettingsModel() : nullptr;
  // The default is copied once; this constructor connects nothing that would follow later changes
  // of it.
  if (m_settings)
    setSliderDisplayUnit(m_settings->sliderDisplayUnitDefault());
  // The document is set before the tool models are made: the isotherms and
  // the spatial calibration read it as they are constructed.
  LibraryToolDocument* tools = LibraryToolDocument::of(document);
  m_recordDestinations = new RecordDestinationsModel(this);
  m_spatialCalibration = new SpatialCalibrationModel(tools, this);
  m_userCorrectionWindow = new UserCorrectionWindowModel(this);
  m_userCalibrationWindow = new UserCalibrationWindowModel(this);
  m_isotherms = new IsothermsModel(tools, this);
  // Only a file document has a player to offer; for any other document, or none, the configuration
  // gets null.
  m_viewConfig = new ImageryViewConfigModel(this, tools && tools->isFile() ? tools->filePlayer() : nullptr);
  if (document) {
    using qor::ir::DocumentModel;
    using qor::ir::ImageEnhancementModel;
    // The printed limits are computed on each read and not stored, so every input of
    // precisionPrinted has to announce them: the unit, the precision setting and the limit itself.
    // An input without a connection here would leave an old text on screen until another one
    // changed.
    connect(document, &DocumentModel::unitChanged, this, &ImageryViewModuleModel::precisionPrintedLevelAndSpanMaxChanged);
    connect(document, &DocumentModel::unitChanged, this, &ImageryViewModuleModel::precisionPrintedLevelAndSpanMinChanged);
    if (m_settings) {
      connect(m_settings, &AppSettingsModel::precisionChanged, this,
              &ImageryViewModuleModel::precisionPrintedLevelAndSpanMaxChanged);
      connect(m_settings, &AppSettingsModel::precisionChanged, this,
              &ImageryViewModuleModel::precisionPrintedLevelAndSpanMinChanged);
    }
    if (ImageEnhancementModel* enhancement = document->imageEnhancement()) {
      connect(enhancement, &ImageEnhancementModel::levelAndSpanMaxChanged, this,
              &ImageryViewModuleModel::precisionPrintedLevelAndSpanMaxChanged);
      connect(enhancement, &ImageEnhancementModel::levelAndSpanMinChanged, this,
              &ImageryViewModuleModel::precisionPrintedLevelAndSpanMinChanged);
    }
    // These four are exactly the values updateTextHelpers reads from the document. A new input
    // there needs its connection here.
    connect(document, &DocumentModel::isSuperframingChanged, this, &ImageryViewModuleModel::updateTextHelpers);
    connect(document, &DocumentModel::isSequencingChanged, this, &ImageryViewModuleModel::updateTextHelpers);
    connect(document, &DocumentModel::availablePresetsChanged, this, &ImageryViewModuleModel::updateTextHelpers);
    connect(document, &DocumentModel::activePresetChanged, this, &ImageryViewModuleModel::updateTextHelpers);
  }
  // The names are translated once, in the order of the filter chain, so an index into the
  // translated list matches the chain's own list as it was at construction.
  if (document && document->filterChain()) {
    for (const QString& name : document->filterChain()->filterNames())
      m_filterNamesTx.append(translateFilterName(name));
  }
  Q_EMIT filterNamesTxCopyChanged();
  if (document) {
    connect(document, &qor::ir::DocumentModel::closed, this, &ImageryViewModuleModel::documentClosed);
    connect(document, &QObject::destroyed, this, &ImageryViewModuleModel::documentDestroyed);
  }
}

void ImageryViewModuleModel::moduleNameChanged()
{
  if (qor::ir::DocumentModel* document = documentModel())
    document->setModuleName(name());
}

// Ignores a null document and any document but the module's own. Closing takes the view down; the
// later destruction of the document, handled separately, only makes bindings read again.
void ImageryViewModuleModel::documentClosed(qor::ir::DocumentModel* document)
{
  if (!document || document != documentModel())
    return;
  destroyView();
}

void ImageryViewModuleModel::documentDestroyed()
{
  // Connected to the own document only; the reference is already null.
  // Bindings on what came from the document read again, and find nothing.
  Q_EMIT roiListModelChanged();
  Q_EMIT precisionPrintedLevelAndSpanMaxChanged();
  Q_EMIT precisionPrintedLevelAndSpanMinChanged();
}

void ImageryViewModuleModel::createView()
{
  Module::createView();
}

void ImageryViewModuleModel::destroyView()
{
  Module::destroyView();
}

// Like the other setters here, it returns early on an equal value, so bindings are not evaluated
// again for nothing and a two-way binding comes to rest.
void ImageryViewModuleModel::setLastFilename(const QString& name)
{
  if (name == m_lastFilename)
    return;
  m_lastFilename = name;
  Q_EMIT lastFilenameChanged();
}

void ImageryViewModuleModel::setSliderDisplayUnit(AppSettingsModel::QSettingPlaybackSliderDisplayUnit unit)
{
  if (unit == m_sliderDisplayUnit)
    return;
  m_sliderDisplayUnit = unit;
  Q_EMIT sliderDisplayUnitChanged();
}

void ImageryViewModuleModel::setAllButtonsEnabled(bool enabled)
{
  if (enabled == m_allButtonsEnabled)
    return;
  m_allButtonsEnabled = enabled;
  Q_EMIT allButtonsEnabledChanged();
}

void ImageryViewModuleModel::switchToThisPaletteTemporarily(int palIndex)
{
  qor::ir::DocumentModel* document = documentModel();
  if (!document)
    return;
  // The index has to be read before the new one is set, since afterwards the document reports the
  // temporary one. With palette 3 active, a call with 5 saves 3, and switchBackToPreviousPalette
  // sets 3 again.
  m_previousPaletteIndex = document->paletteIndex();
  document->setPaletteIndex(palIndex);
}

void ImageryViewModuleModel::switchBackToPreviousPalette()
{
  // Without a saved palette there is nothing to go back to: the user's
  // palette stays.
  if (!m_previousPaletteIndex)
    return;
  // Reading and clearing are one step, done before the document is touched, so a second call finds
  // nothing saved and leaves the palette alone. The saved index is used up even when the document
  // is gone.
  const int index = *std::exchange(m_previousPaletteIndex, std::nullopt);
  if (qor::ir::DocumentModel* document = documentModel())
    document->setPaletteIndex(index);
}

// A status without a readable count is treated like a count of zero: both answer false.
bool ImageryViewModuleModel::recordStatusHasDroppedFrames(QObject* status)
{
  const std::optional<quint64> count = RecordStatusDroppedCount(status, "periodicDroppedFrames");
  return count && *count != 0;
}

// Derives the effective preset and two texts from the document's state. Without a document the
// earlier values stay and nothing is announced.
void ImageryViewModuleModel::updateTextHelpers()
{
  const qor::ir::DocumentModel* document = documentModel();
  if (!document)
    return;
  int number = -1;
  // A value with a single bit set gives the position of that bit, so 4 gives 2. Any other value,
  // such as 0 or 6, leaves -1, meaning that no single preset is determined.
  switch (document->availablePresets()) {
  case 8:
    number = 3;
    break;
  case 4:
    number = 2;
    break;
  case 2:
    number = 1;
    break;
  case 1:
    number = 0;
    break;
  default:
    break;
  }
  const bool superframing = document->isSuperframing();
  const bool sequencing = document->isSequencing();
  const int active = document->activePreset();
  // In the superframing and sequencing modes the active preset fills the gap when the available
  // ones did not settle it, but only within 0 to 3. This has to come before the texts, which are
  // built from the final number.
  if ((superframing || sequencing) && number == -1 && active >= 0 && active <= 3)
    number = active;
  m_effectivePresetNumber = number;
  // With sequencing on, six as the available value and -1 as the active preset, the number stays
  // -1 and the texts become "All Available Presets" and "Preset Sequencing Mode". Superframing is
  // tested first and so wins when both modes are on.
  m_effectivePresetText = number >= 0 ? tr("Preset %1").arg(number) : tr("All Available Presets");
  if (superframing)
    m_cameraModeText = tr("Superframing Mode");
  else if (sequencing && number == -1)
    m_cameraModeText = tr("Preset Sequencing Mode");
  else
    m_cameraModeText = tr("Single Preset Mode");
  // One signal covers the number and both texts, so it is sent only after all three are set; a
  // reader never meets a mixture of old and new.
  Q_EMIT textHelpersChanged();
}

QString ImageryViewModuleModel::precisionPrintedLevelAndSpanMax() const
{
  const qor::ir::DocumentModel* document = documentModel();
  return document && document->imageEnhancement() ? precisionPrinted(document->imageEnhancement()->levelAndSpanMax())
                                                  : QString();
}

QString ImageryViewModuleModel::precisionPrintedLevelAndSpanMin() const
{
  const qor::ir::DocumentModel* document = documentModel();
  return document && document->imageEnhancement() ? precisionPrinted(document->imageEnhancement()->levelAndSpanMin())
                                                  : QString();
}

// Gives the value as text in the user's locale, with the digits the settings ask for in the colour
// bar. The result is empty without a document, without settings, or for a unit that has no numeric
// scale.
QString ImageryViewModuleModel::precisionPrinted(double value) const
{
  const qor::ir::DocumentModel* document = documentModel();
  if (!document || !m_settings)
    return {};
  // The precision family asked for each unit, and its notation.
  uint unitType = 0;
  char format = 'f';
  // The unit code selects both the precision family and the notation: codes 1 and 4 are printed
  // with an exponent, the others listed here in fixed notation. A unit added to the document
  // prints nothing until it gets a case here.
  switch (static_cast<int>(document->unit())) {
  case 0:
    unitType = 0;
    break;
  case 1:
  case 4:
    unitType = 4;
    format = 'e';
    break;
  case 2:
  case 3:
  case 5:
  case 8:
  case 9:
  case 10:
  case 11:
    unitType = 5;
    break;
  default:
    // RGB, no unit, or a code outside the table: no numeric scale.
    return {};
  }
  const uint precision =
      m_settings->getPrecisionForUnitTypeAndField(unitType, AppSettingsPrecisionModel::IMG_VIEW_COLOR_BAR);
  QLocale locale;
  // The option is added to those the locale already has, so they stay in force. With two digits in
  // an English locale 1234.5 prints as "1234.50", not as "1,234.50".
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return locale.toString(value, format, static_cast<int>(precision));
}

void ImageryViewModuleModel::setVisibleCameraControllerLocation(ECONTROLLER_LOCATION location)
{
  if (location == m_visibleControllerLocation)
    return;
  m_visibleControllerLocation = location;
  Q_EMIT visibleCameraControllerLocationChanged();
}

void ImageryViewModuleModel::setIrCameraControllerLocation(ECONTROLLER_LOCATION location)
{
  if (location == m_irControllerLocation)
    return;
  m_irControllerLocation = location;
  Q_EMIT irCameraControllerLocationChanged();
}

// The context has to be the one the names above are listed under, or the lookup misses. A name the
// catalogue lacks comes back unchanged in English.
QString ImageryViewModuleModel::translateFilterName(const QString& name) const
{
  const QByteArray source = name.toUtf8();
  return QCoreApplication::translate("MetadataModule", source.constData());
}

QString ImageryViewModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/ImageryViewModule.qml");
}

qor::ir::RoiListModel* ImageryViewModuleModel::roiListModel() const
{
  return documentModel() ? documentModel()->rois() : nullptr;
}

// Stores the view in the slot of its camera, together with a script value that wraps it. A null
// item empties both. The signal goes out last, when item and script value already belong together.
void ImageryViewModuleModel::setControllerView(bool visible, QQuickItem* item)
{
  SControllerSlot& slot = visible ? m_visibleController : m_irController;
  if (item == slot.item)
    return;
  slot.item = item;
  if (!item)
    slot.script = QJSValue();
  else if (QJSEngine* engine = qjsEngine(item))
    slot.script = engine->newQObject(item);
  Q_EMIT visible ? visibleControllerViewChanged() : irControllerViewChanged();
}

void ImageryViewModuleModel::setControllerViewLoading(bool visible, bool loading)
{
  SControllerSlot& slot = visible ? m_visibleController : m_irController;
  if (loading == slot.loading)
    return;
  slot.loading = loading;
  Q_EMIT visible ? visibleControllerViewLoadingChanged() : irControllerViewLoadingChanged();
}

void ImageryViewModuleModel::setVisibleControllerView(QQuickItem* item)
{
  setControllerView(true, item);
}

void ImageryViewModuleModel::setIrControllerView(QQuickItem* item)
{
  setControllerView(false, item);
}

void ImageryViewModuleModel::setVisibleControllerViewLoading(bool loading)
{
  setControllerViewLoading(true, loading);
}

void ImageryViewModuleModel::setIrControllerViewLoading(bool loading)
{
  setControllerViewLoading(false, loading);
}

// The view is set before loading is switched off, so whoever reacts to the end of loading already
// finds it in place. A null item, from an object that was no visual item, goes the same way.
void ImageryViewModuleModel::controllerViewReady(bool visible, QQuickItem* item)
{
  setControllerView(visible, item);
  setControllerViewLoading(visible, false);
  Q_EMIT visible ? visibleControllerViewLoaded() : irControllerViewLoaded();
  // From here on the script engine's garbage collector frees the view once no script value refers
  // to it. The slot's script value, set at the start of this method, is such a reference and keeps
  // the view alive while it is in use.
  if (item)
    QJSEngine::setObjectOwnership(item, QJSEngine::JavaScriptOwnership);
}
