#pragma once

// Turns a key press or release that reached a view into the action bound to
// it in the settings model's hotkey list. Actions of the active frame go to
// one target module (the selected module of the active frame of the active
// window, else the module last given by setModuleForHotkey); synchronized
// actions go to every open file document; the open-file action is the
// signal `openFile`, which the windows turn into their file dialog. The
// views mark the key event accepted with the result.
//
// The mediator owns nothing it acts on: the root object, the hotkey list,
// the remembered module and the documents are held by QPointer and read as
// absent once gone. A key that merges to no key (a modifier alone) matches
// nothing. Everything on the interface thread.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Backend;
namespace qor::ir {
class DocumentModel;
}
class HotkeyModel;
class Module;
class ObjectListModel;
Q_MOC_INCLUDE("app/settings/HotkeyModel.h")
Q_MOC_INCLUDE("app/modules/Module.h")

class HotkeyMediatorModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")
  Q_PROPERTY(bool lastHotkeyWasDefined READ lastHotkeyWasDefined NOTIFY lastHotkeyWasDefinedChanged)
  Q_PROPERTY(bool lastHotkeyTriggeredAction READ lastHotkeyTriggeredAction NOTIFY lastHotkeyTriggeredActionChanged)
  Q_PROPERTY(HotkeyModel* lastHotkeyModel READ lastHotkeyModel NOTIFY lastHotkeyModelChanged)

public:
  // Takes the root object's hotkey list once.
  explicit HotkeyMediatorModel(Backend* backend, QObject* parent = nullptr);

  Backend* backend() const { return m_backend; }
  // Part of the interface; no operation changes them.
  bool lastHotkeyWasDefined() const { return false; }
  bool lastHotkeyTriggeredAction() const { return false; }
  HotkeyModel* lastHotkeyModel() const { return nullptr; }

  // True when the event is consumed. A held key repeats its action.
  Q_INVOKABLE bool handleHotkey(uint modifiers, uint keycode, bool isAutoRepeat);
  // True only for the focus keys, which act while held.
  Q_INVOKABLE bool handleHotkeyReleased(uint modifiers, uint keycode);
  // The fallback target, kept until the next key that matches a binding.
  Q_INVOKABLE void setModuleForHotkey(Module* module);

Q_SIGNALS:
  void openFile();
  void lastHotkeyWasDefinedChanged();
  void lastHotkeyTriggeredActionChanged();
  void lastHotkeyModelChanged();

private:
  enum class EAction;

  // The actions by the bindings' storage keys.
  static const QHash<QString, EAction>& actionsByKey();
  // The first binding of the merged key, or null.
  const HotkeyModel* findBinding(uint modifiers, uint keycode) const;
  EAction actionOf(const HotkeyModel* binding) const;
  // The module the active-frame actions act on, or null.
  Module* targetModule() const;
  QList<qor::ir::DocumentModel*> openFileDocuments() const;
  bool press(EAction action);

  QPointer<Backend> m_backend;
  QPointer<ObjectListModel> m_hotkeys;
  QPointer<Module> m_rememberedModule;
  int m_rememberedPlaySpeed = 1;
};
