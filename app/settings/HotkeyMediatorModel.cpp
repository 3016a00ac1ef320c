/*
 * Finds the binding of a key and carries out its action. findBinding merges modifiers and key and
 * searches the hotkey list, actionOf turns the row's storage key into an EAction through a static
 * table, and press runs it, on the open file documents or on the module that targetModule picks.
 * The result tells whether the key is consumed, not whether anything changed. Two things last
 * between keys: the remembered module, dropped by a matched press or release, and the play speed
 * that the start-stop key restores.
 */
#include "app/settings/HotkeyMediatorModel.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/settings/AppSettingsModel.h"
#include "app/settings/HotkeyModel.h"

#include <QHash>

using qor::ir::DocumentModel;
using qor::ir::FilePlayerModel;

enum class HotkeyMediatorModel::EAction
{
  None, // matched, does nothing, consumes the key
  NotHandled, // matched, does nothing, leaves the key to the view
  OpenFile,
  PlayAllFromFirst,
  PlayAllFromCurrent,
  StopAll,
  JumpAllToFirst,
  JumpAllToLast,
  ExportNonradioImage,
  OpenRecordSettings,
  Focus,
  StartStop,
  StepForward,
  StepBackward,
  JumpToFirst,
  JumpToLast,
  // Presets 0 to 7 take the eight values from here up to ShowSuperframes, here 16 to 23; only the
  // first has a name, the rest are reached by adding the preset number. An enumerator put in
  // between without a value of its own would share its number with a preset.
  ShowPreset0,
  ShowSuperframes = ShowPreset0 + 8,
  ShowAllPresets,
};

// Any other storage key is NotHandled.
const QHash<QString, HotkeyMediatorModel::EAction>& HotkeyMediatorModel::actionsByKey()
{
  // The table is built on the first call and then shared by all later ones.
  static const QHash<QString, EAction> actions = [] {
    QHash<QString, EAction> table{
        {QStringLiteral("hotkeyAppwideOpenFile"), EAction::OpenFile},
        {QStringLiteral("hotkeyEligibleStartRecord"), EAction::None},
        {QStringLiteral("hotkeyEligibleStopRecord"), EAction::None},
        {QStringLiteral("hotkeyEligibleStartRecordNorx"), EAction::None},
        {QStringLiteral("hotkeyEligibleStopRecordNorx"), EAction::None},
        {QStringLiteral("hotkeyEligibleStartRecordSsd"), EAction::None},
        {QStringLiteral("hotkeyEligibleStopRecordSsd"), EAction::None},
        {QStringLiteral("hotkeyEligibleTakeSnapshot"), EAction::None},
        {QStringLiteral("hotkeyEligiblePlayFromFirstBoundFrame"), EAction::PlayAllFromFirst},
        {QStringLiteral("hotkeyEligiblePlayFromCurrentFrame"), EAction::PlayAllFromCurrent},
        {QStringLiteral("hotkeyEligibleStopPlayback"), EAction::StopAll},
        {QStringLiteral("hotkeyEligibleJumpToFirstFrame"), EAction::JumpAllToFirst},
        {QStringLiteral("hotkeyEligibleJumpToLastFrame"), EAction::JumpAllToLast},
        {QStringLiteral("hotkeyActiveStartRecord"), EAction::None},
        {QStringLiteral("hotkeyActiveStopRecord"), EAction::None},
        {QStringLiteral("hotkeyActiveStartRecordNorx"), EAction::None},
        {QStringLiteral("hotkeyActiveStopRecordNorx"), EAction::None},
        {QStringLiteral("hotkeyActiveStartRecordSsd"), EAction::None},
        {QStringLiteral("hotkeyActiveStopRecordSsd"), EAction::None},
        {QStringLiteral("hotkeyActiveTakeSnapshot"), EAction::None},
        {QStringLiteral("hotkeyActiveExportNonradioImage"), EAction::ExportNonradioImage},
        {QStringLiteral("hotkeyActiveOpenRecordSettings"), EAction::OpenRecordSettings},
        {QStringLiteral("hotkeyActiveAutoFocus"), EAction::None},
        {QStringLiteral("hotkeyActiveFocusNear"), EAction::Focus},
        {QStringLiteral("hotkeyActiveFocusFar"), EAction::Focus},
        {QStringLiteral("hotkeyActiveUpdateOffset"), EAction::None},
        {QStringLiteral("hotkeyActiveStartStop"), EAction::StartStop},
        {QStringLiteral("hotkeyActiveForwardFrame"), EAction::StepForward},
        {QStringLiteral("hotkeyActiveBackwardFrame"), EAction::StepBackward},
        {QStringLiteral("hotkeyActiveJumpToFirstFrame"), EAction::JumpToFirst},
        {QStringLiteral("hotkeyActiveJumpToLastFrame"), EAction::JumpToLast},
        {QStringLiteral("hotkeyActiveTogglePause"), EAction::None},
        {QStringLiteral("hotkeyActiveShowSuperframes"), EAction::ShowSuperframes},
        {QStringLiteral("hotkeyActiveShowAllPresets"), EAction::ShowAllPresets},
    };
    // Preset 3, for example, gets the key hotkeyActiveShowPreset3 and the value ShowPreset0 + 3,
    // which press turns back into 3 by subtraction.
    for (int preset = 0; preset < 8; ++preset)
      table.insert(QStringLiteral("hotkeyActiveShowPreset%1").arg(preset),
                   static_cast<EAction>(static_cast<int>(EAction::ShowPreset0) + preset));
    return table;
  }();
  return actions;
}

namespace {

// The image view's document when the module is an image view that shows one.
DocumentModel* ImageryDocument(Module* module)
{
  return module && module->kind() == ModuleKind::IMAGERY_VIEW ? module->documentModel() : nullptr;
}

// Narrows the image view's document to a file with a player, so callers can use filePlayer() on a
// result that is not null without testing it again. A null module gives null.
DocumentModel* FileDocument(Module* module)
{
  DocumentModel* document = ImageryDocument(module);
  return document && document->isFile() && document->filePlayer() ? document : nullptr;
}

} // namespace

HotkeyMediatorModel::HotkeyMediatorModel(Backend* backend, QObject* parent) : QObject(parent), m_backend(backend)
{
  // Without a root object the list stays null and findBinding matches no key.
  if (backend)
    m_hotkeys = backend->appSettingsModel()->hotkeyListModel();
}

const HotkeyModel* HotkeyMediatorModel::findBinding(uint modifiers, uint keycode) const
{
  const uint merged = AppSettingsModel::mergeModifiersIntoKey(modifiers, keycode);
  // Zero has to stop here, or it would match a binding whose own keycode is 0.
  if (merged == 0 || !m_hotkeys)
    return nullptr;
  // When two rows hold the same key, the lower row wins and the other is not reached.
  for (int row = 0; row < m_hotkeys->size(); ++row) {
    const auto* binding = qobject_cast<const HotkeyModel*>(m_hotkeys->at(row));
    if (binding && binding->keycode() == merged)
      return binding;
  }
  return nullptr;
}

HotkeyMediatorModel::EAction HotkeyMediatorModel::actionOf(const HotkeyModel* binding) const
{
  // The binding is used without a null test; both handlers return before this when nothing
  // matched.
  return actionsByKey().value(binding->qSettingStorageKey(), EAction::NotHandled);
}

// Looks for a selected module in the active window first and falls back on the remembered one. The
// fallback serves when no window is active or the active one yields no module, but not when the
// active window has no selected tab: that returns null at once.
Module* HotkeyMediatorModel::targetModule() const
{
  if (m_backend) {
    WindowModelListModel* windows = m_backend->windows();
    for (int w = 0; w < windows->size(); ++w) {
      const WindowModel* window = windows->at(w);
      if (!window->isActive())
        continue;
      const Tab* tab = window->selectedTab();
      // The active window shows no tab: nothing is the target.
      if (!tab)
        return nullptr;
      for (int f = 0; f < tab->frames()->size(); ++f) {
        const Frame* frame = tab->frames()->at(f);
        // An active frame without modules is passed over, and the search goes on with the next
        // frame. One that has modules but none selected ends the search of this tab, which leaves
        // the remembered module as the fallback unless a further active window gives a target.
        if (frame->isActive() && frame->modules()->size() > 0) {
          if (Module* selected = frame->selectedModule())
            return selected;
          break;
        }
      }
    }
  }
  return m_rememberedModule;
}

QList<DocumentModel*> HotkeyMediatorModel::openFileDocuments() const
{
  QList<DocumentModel*> documents;
  if (!m_backend)
    return documents;
  // The documents come from the model, not from the windows, so a file counts whether or not a
  // view shows it. The list is made anew on each call.
  for (QObject* item : m_backend->corvixModel()->documents()) {
    auto* document = qobject_cast<DocumentModel*>(item);
    if (document && document->isFile() && document->filePlayer())
      documents.append(document);
  }
  return documents;
}

bool HotkeyMediatorModel::press(EAction action)
{
  const auto forAllFiles = [this](const auto& act) {
    for (DocumentModel* document : openFileDocuments())
      act(document->filePlayer());
  };
  // Does nothing when the target is missing or shows no file; the cases that use it consume the
  // key all the same.
  const auto withTargetFile = [this](const auto& act) {
    if (DocumentModel* document = FileDocument(targetModule()))
      act(document);
  };
  switch (action) {
  case EAction::None:
    return true;
  case EAction::NotHandled:
  // A focus key matches a binding, yet its press is left to the view; handleHotkeyReleased returns
  // true for its release.
  case EAction::Focus:
    return false;
  case EAction::OpenFile:
    Q_EMIT openFile();
    return true;
  case EAction::PlayAllFromFirst:
    // Three passes over the files keep them together: all stop, then all jump, then all start. In
    // a single pass the first file would already be playing while the second had yet to jump.
    forAllFiles([](FilePlayerModel* player) { player->setPlaySpeed(0); });
    forAllFiles([](FilePlayerModel* player) { player->jumpToFirst(); });
    forAllFiles([](FilePlayerModel* player) { player->setPlaySpeed(1); });
    return true;
  case EAction::PlayAllFromCurrent:
    forAllFiles([](FilePlayerModel* player) { player->setPlaySpeed(1); });
    return true;
  case EAction::StopAll:
    forAllFiles([](FilePlayerModel* player) { player->setPlaySpeed(0); });
    return true;
  case EAction::JumpAllToFirst:
    forAllFiles([](FilePlayerModel* player) { player->jumpToFirst(); });
    return true;
  case EAction::JumpAllToLast:
    forAllFiles([](FilePlayerModel* player) { player->jumpToLast(); });
    return true;
  case EAction::ExportNonradioImage:
    // The cast gives null for another kind of module, which FileDocument accepts, so the signal is
    // emitted only for an image view that shows a file.
    if (auto* imageView = qobject_cast<ImageryViewModuleModel*>(targetModule()); FileDocument(imageView))
      Q_EMIT imageView->exportNonradioImageHotkeyPressed();
    return true;
  case EAction::OpenRecordSettings:
    // The opposite of the export key: the signal needs a live document. For a file the key is
    // consumed without effect.
    if (auto* imageView = qobject_cast<ImageryViewModuleModel*>(targetModule())) {
      if (DocumentModel* document = ImageryDocument(imageView); document && document->isLive())
        Q_EMIT imageView->openRecordSettingsHotkeyPressed();
    }
    return true;
  case EAction::StartStop:
    withTargetFile([this](DocumentModel* document) {
      FilePlayerModel* player = document->filePlayer();
      // A file playing at speed 2 is stopped and 2 is remembered; the next press finds speed 0 and
      // sets 2 again. Before any stop the value is 1. It is kept once for the mediator, not per
      // file, so a different target started next takes the same speed.
      if (player->playSpeed() != 0) {
        m_rememberedPlaySpeed = player->playSpeed();
        player->setPlaySpeed(0);
      } else {
        player->setPlaySpeed(m_rememberedPlaySpeed);
      }
    });
    return true;
  case EAction::StepForward:
    withTargetFile([](DocumentModel* document) { document->filePlayer()->step(1); });
    return true;
  case EAction::StepBackward:
    withTargetFile([](DocumentModel* document) { document->filePlayer()->step(-1); });
    return true;
  case EAction::JumpToFirst:
    withTargetFile([](DocumentModel* document) { document->filePlayer()->jumpToFirst(); });
    return true;
  case EAction::JumpToLast:
    withTargetFile([](DocumentModel* document) { document->filePlayer()->jumpToLast(); });
    return true;
  case EAction::ShowSuperframes:
    // Superframes and all presets are chosen by the negative numbers -2 and -1, which keeps them
    // apart from the presets 0 to 7 below.
    if (DocumentModel* document = ImageryDocument(targetModule()); document && document->isSuperframing())
      document->setActivePreset(-2);
    return true;
  case EAction::ShowAllPresets:
    if (DocumentModel* document = ImageryDocument(targetModule()))
      document->setActivePreset(-1);
    return true;
  // What gets here is one of the eight preset values, since the other actions have a case above. A
  // new action needs its own case, or it would be taken for a preset.
  default:
    break;
  }
  const int preset = static_cast<int>(action) - static_cast<int>(EAction::ShowPreset0);
  // Bit n of availablePresets stands for preset n. With a mask of 10 (binary 1010), preset 3 gives
  // 10 >> 3 = 1 and is set; preset 2 gives 10 >> 2 = 2, whose lowest bit is 0, so the view stays
  // as it is and the key is still consumed.
  if (DocumentModel* document = ImageryDocument(targetModule()); document && (document->availablePresets() >> preset) & 1)
    document->setActivePreset(preset);
  return true;
}

bool HotkeyMediatorModel::handleHotkey(uint modifiers, uint keycode, bool isAutoRepeat)
{
  Q_UNUSED(isAutoRepeat);
  const HotkeyModel* binding = findBinding(modifiers, keycode);
  if (!binding)
    return false;
  const EAction action = actionOf(binding);
  const bool consumed = press(action);
  // Cleared only after press, which reads it through targetModule. A key without a binding has
  // returned earlier and leaves it in place.
  m_rememberedModule = nullptr;
  return consumed;
}

bool HotkeyMediatorModel::handleHotkeyReleased(uint modifiers, uint keycode)
{
  const HotkeyModel* binding = findBinding(modifiers, keycode);
  if (!binding)
    return false;
  // A matched release drops the fallback too, so it has to be given again before the next key that
  // should use it.
  m_rememberedModule = nullptr;
  return actionOf(binding) == EAction::Focus;
}

void HotkeyMediatorModel::setModuleForHotkey(Module* module)
{
  // Takes effect only when targetModule gets as far as its fallback; null withdraws the module
  // given before.
  m_rememberedModule = module;
}
