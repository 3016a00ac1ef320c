/*
 * Keeps the changeable state of one hotkey, where each setter hands its value to assignIfChanged
 * and signals only when that returns true, and turns key codes and context values into display
 * text.
 */
#include "app/settings/HotkeyModel.h"

#include "qorui/PropertyUtil.h"

#include <QKeySequence>

HotkeyModel::HotkeyModel(const QString& actionName, const QString& storageKey, HotkeyContext context, uint keycode,
                         bool editable, bool availableToPlayer, QObject* parent)
    : QObject(parent), m_actionName(actionName), m_storageKey(storageKey), m_context(context), m_keycode(keycode),
      m_editable(editable), m_availableToPlayer(availableToPlayer)
{
}

void HotkeyModel::setModifiersBitmask(uint value)
{
  if (assignIfChanged(m_modifiersBitmask, value))
    Q_EMIT modifiersBitmaskChanged();
}

// keycodeChanged also serves keycodeHumanReadable, whose text is computed from m_keycode on each
// read, so both properties depend on this one signal.
void HotkeyModel::setKeycode(uint value)
{
  if (assignIfChanged(m_keycode, value))
    Q_EMIT keycodeChanged();
}

void HotkeyModel::setHasBeenModified(bool value)
{
  if (assignIfChanged(m_hasBeenModified, value))
    Q_EMIT hasBeenModifiedChanged();
}

QString HotkeyModel::keycodeText(uint keycode)
{
  // For example 0x04000041, Qt's Control flag merged with the A key, gives "Ctrl+A".
  return QKeySequence(static_cast<int>(keycode)).toString(QKeySequence::PortableText);
}

QString HotkeyModel::contextToHumanReadable(int context)
{
  switch (context) {
  case HOTKEY_CONTEXT_ACTIVE_FRAME:
    return tr("Active Frame Hotkeys for only the selected Imagery View Module");
  case HOTKEY_CONTEXT_ALL_ELIGIBLE_MODULES:
    return tr("Synchronized Hotkeys for all Imagery View Modules");
  case HOTKEY_CONTEXT_APP_WIDE:
    return tr("General Hotkeys");
  default:
    return {};
  }
}
