#pragma once

// One hotkey: an action of the program bound to a key combination. The
// combination is one unsigned code, a key of Qt's key enumeration merged by
// bitwise or with Qt's modifier flags for Shift, Control, Alt and Meta; 0 is
// no key. The settings model creates the bindings, stores edited ones and
// keeps them in its hotkey list.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class HotkeyModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString actionName READ actionName CONSTANT)
  Q_PROPERTY(QString qSettingStorageKey READ qSettingStorageKey CONSTANT)
  Q_PROPERTY(HotkeyContext context READ context CONSTANT)
  Q_PROPERTY(uint modifiersBitmask READ modifiersBitmask WRITE setModifiersBitmask NOTIFY modifiersBitmaskChanged)
  Q_PROPERTY(uint keycode READ keycode WRITE setKeycode NOTIFY keycodeChanged)
  Q_PROPERTY(QString keycodeHumanReadable READ keycodeHumanReadable NOTIFY keycodeChanged)
  Q_PROPERTY(bool hasBeenModified READ hasBeenModified NOTIFY hasBeenModifiedChanged)
  Q_PROPERTY(bool editable READ editable CONSTANT)
  Q_PROPERTY(bool availableToPlayer READ availableToPlayer CONSTANT)

public:
  enum HotkeyContext
  {
    HOTKEY_CONTEXT_ACTIVE_FRAME = 0,
    HOTKEY_CONTEXT_ALL_ELIGIBLE_MODULES = 1,
    HOTKEY_CONTEXT_APP_WIDE = 2,
  };
  Q_ENUM(HotkeyContext)

  HotkeyModel(const QString& actionName, const QString& storageKey, HotkeyContext context, uint keycode, bool editable,
              bool availableToPlayer, QObject* parent = nullptr);

  QString actionName() const { return m_actionName; }
  QString qSettingStorageKey() const { return m_storageKey; }
  HotkeyContext context() const { return m_context; }
  uint modifiersBitmask() const { return m_modifiersBitmask; }
  void setModifiersBitmask(uint value);
  uint keycode() const { return m_keycode; }
  void setKeycode(uint value);
  QString keycodeHumanReadable() const { return keycodeText(m_keycode); }
  bool hasBeenModified() const { return m_hasBeenModified; }
  // For the settings model only: the views read the flag.
  void setHasBeenModified(bool value);
  bool editable() const { return m_editable; }
  bool availableToPlayer() const { return m_availableToPlayer; }

  // Any code as the portable text of its key sequence ("Ctrl+Shift+F5").
  Q_INVOKABLE QString convertKeycodeToHumanReadable(uint keycode) const { return keycodeText(keycode); }
  static QString keycodeText(uint keycode);
  // The translated title of a context's group; "" for any other value.
  static QString contextToHumanReadable(int context);

Q_SIGNALS:
  void modifiersBitmaskChanged();
  void keycodeChanged();
  void hasBeenModifiedChanged();

private:
  const QString m_actionName;
  const QString m_storageKey;
  const HotkeyContext m_context;
  uint m_modifiersBitmask = 0;
  uint m_keycode;
  bool m_hasBeenModified = false;
  const bool m_editable;
  const bool m_availableToPlayer;
};
