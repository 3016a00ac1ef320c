#pragma once

// One pane of a tab's layout: the analysis modules shown in it, in order,
// and the one selected. It adopts, releases, moves and deletes modules (and
// closes the document of an image view it deletes), answers the questions
// the frame view asks before closing a module, and carries what the tab
// computes for it from the layout (merges, collapses, popup sides) and view
// state (dimmed, highlighted, active, its share of the layout, a module being
// moved or inserted).

#include "app/containers/ContainerListModels.h"
#include "app/containers/ViewContainerModel.h"

#include <QList>

class Module;
class Tab;
namespace qor::ir {
class DocumentModel;
}
Q_MOC_INCLUDE("app/containers/Tab.h")
Q_MOC_INCLUDE("app/modules/Module.h")

class Frame : public ViewContainerModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(Tab* tab READ tab NOTIFY tabChanged)
  Q_PROPERTY(ModuleListModel* modules READ modules CONSTANT)
  Q_PROPERTY(Module* selectedModule READ selectedModule NOTIFY selectedModuleChanged)
  Q_PROPERTY(
      int selectedModuleIndex READ selectedModuleIndex WRITE setSelectedModuleIndex NOTIFY selectedModuleIndexChanged)
  Q_PROPERTY(bool isSendingModule READ isSendingModule WRITE setIsSendingModule NOTIFY isSendingModuleChanged)
  Q_PROPERTY(bool mayReceiveModule READ mayReceiveModule WRITE setMayReceiveModule NOTIFY mayReceiveModuleChanged)
  Q_PROPERTY(QString nameOfModuleBeingMovedOrInserted READ nameOfModuleBeingMovedOrInserted WRITE
                 setNameOfModuleBeingMovedOrInserted NOTIFY nameOfModuleBeingMovedOrInsertedChanged)
  Q_PROPERTY(int kindOfModuleBeingMovedOrInserted READ kindOfModuleBeingMovedOrInserted WRITE
                 setKindOfModuleBeingMovedOrInserted NOTIFY kindOfModuleBeingMovedOrInsertedChanged)
  Q_PROPERTY(bool highlightFrame READ highlightFrame WRITE setHighlightFrame NOTIFY highlightFrameChanged)
  Q_PROPERTY(double percentageLayoutWidth READ percentageLayoutWidth WRITE setPercentageLayoutWidth NOTIFY
                 percentageLayoutWidthChanged)
  Q_PROPERTY(double percentageLayoutHeight READ percentageLayoutHeight WRITE setPercentageLayoutHeight NOTIFY
                 percentageLayoutHeightChanged)
  Q_PROPERTY(bool canMergeUp READ canMergeUp WRITE setCanMergeUp NOTIFY canMergeUpChanged)
  Q_PROPERTY(bool canMergeDown READ canMergeDown WRITE setCanMergeDown NOTIFY canMergeDownChanged)
  Q_PROPERTY(bool canMergeLeft READ canMergeLeft WRITE setCanMergeLeft NOTIFY canMergeLeftChanged)
  Q_PROPERTY(bool canMergeRight READ canMergeRight WRITE setCanMergeRight NOTIFY canMergeRightChanged)
  Q_PROPERTY(int mergeUpDestinationLayoutType READ mergeUpDestinationLayoutType WRITE setMergeUpDestinationLayoutType
                 NOTIFY mergeUpDestinationLayoutTypeChanged)
  Q_PROPERTY(int mergeDownDestinationLayoutType READ mergeDownDestinationLayoutType WRITE
                 setMergeDownDestinationLayoutType NOTIFY mergeDownDestinationLayoutTypeChanged)
  Q_PROPERTY(int mergeLeftDestinationLayoutType READ mergeLeftDestinationLayoutType WRITE
                 setMergeLeftDestinationLayoutType NOTIFY mergeLeftDestinationLayoutTypeChanged)
  Q_PROPERTY(int mergeRightDestinationLayoutType READ mergeRightDestinationLayoutType WRITE
                 setMergeRightDestinationLayoutType NOTIFY mergeRightDestinationLayoutTypeChanged)
  Q_PROPERTY(bool canCollapseUp READ canCollapseUp WRITE setCanCollapseUp NOTIFY canCollapseUpChanged)
  Q_PROPERTY(bool canCollapseDown READ canCollapseDown WRITE setCanCollapseDown NOTIFY canCollapseDownChanged)
  Q_PROPERTY(bool canCollapseLeft READ canCollapseLeft WRITE setCanCollapseLeft NOTIFY canCollapseLeftChanged)
  Q_PROPERTY(bool canCollapseRight READ canCollapseRight WRITE setCanCollapseRight NOTIFY canCollapseRightChanged)
  Q_PROPERTY(int collapseUpDestinationLayoutType READ collapseUpDestinationLayoutType WRITE
                 setCollapseUpDestinationLayoutType NOTIFY collapseUpDestinationLayoutTypeChanged)
  Q_PROPERTY(int collapseDownDestinationLayoutType READ collapseDownDestinationLayoutType WRITE
                 setCollapseDownDestinationLayoutType NOTIFY collapseDownDestinationLayoutTypeChanged)
  Q_PROPERTY(int collapseLeftDestinationLayoutType READ collapseLeftDestinationLayoutType WRITE
                 setCollapseLeftDestinationLayoutType NOTIFY collapseLeftDestinationLayoutTypeChanged)
  Q_PROPERTY(int collapseRightDestinationLayoutType READ collapseRightDestinationLayoutType WRITE
                 setCollapseRightDestinationLayoutType NOTIFY collapseRightDestinationLayoutTypeChanged)
  Q_PROPERTY(bool dimmed READ dimmed WRITE setDimmed NOTIFY dimmedChanged)
  Q_PROPERTY(bool canDisplayPopupAboveFrame READ canDisplayPopupAboveFrame WRITE setCanDisplayPopupAboveFrame NOTIFY
                 canDisplayPopupAboveFrameChanged)
  Q_PROPERTY(bool canDisplayPopupBelowFrame READ canDisplayPopupBelowFrame WRITE setCanDisplayPopupBelowFrame NOTIFY
                 canDisplayPopupBelowFrameChanged)
  Q_PROPERTY(bool canDisplayPopupToLeftOfFrame READ canDisplayPopupToLeftOfFrame WRITE setCanDisplayPopupToLeftOfFrame
                 NOTIFY canDisplayPopupToLeftOfFrameChanged)
  Q_PROPERTY(bool canDisplayPopupToRightOfFrame READ canDisplayPopupToRightOfFrame WRITE
                 setCanDisplayPopupToRightOfFrame NOTIFY canDisplayPopupToRightOfFrameChanged)
  Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
  Q_PROPERTY(bool actionBarEnabled READ actionBarEnabled WRITE setActionBarEnabled NOTIFY actionBarEnabledChanged)

public:
  // The four directions of the merge, collapse and popup groups.
  enum ESide
  {
    Up,
    Down,
    Left,
    Right,
    SideCount,
  };

  // One of the tab's four frames; the tab is its parent.
  explicit Frame(Tab* tab);
  ~Frame() override;

  Tab* tab() const;
  ModuleListModel* modules() { return m_modules; }
  const ModuleListModel* modules() const { return m_modules; }
  Module* selectedModule() const { return m_modules->at(m_selectedModuleIndex); }
  int selectedModuleIndex() const { return m_selectedModuleIndex; }
  void setSelectedModuleIndex(int index);
  bool isSendingModule() const { return m_isSendingModule; }
  void setIsSendingModule(bool value);
  bool mayReceiveModule() const { return m_mayReceiveModule; }
  void setMayReceiveModule(bool value);
  QString nameOfModuleBeingMovedOrInserted() const { return m_nameOfModuleBeingMovedOrInserted; }
  void setNameOfModuleBeingMovedOrInserted(const QString& name);
  int kindOfModuleBeingMovedOrInserted() const { return m_kindOfModuleBeingMovedOrInserted; }
  void setKindOfModuleBeingMovedOrInserted(int kind);
  bool highlightFrame() const { return m_highlightFrame; }
  void setHighlightFrame(bool value);
  // The frame's share of the layout's width and height; a value that is not
  // finite or not in (0, 1] is ignored.
  double percentageLayoutWidth() const { return m_percentageLayoutWidth; }
  void setPercentageLayoutWidth(double value);
  double percentageLayoutHeight() const { return m_percentageLayoutHeight; }
  void setPercentageLayoutHeight(double value);
  bool canMergeUp() const { return m_canMerge[Up]; }
  void setCanMergeUp(bool value) { setCanMerge(Up, value); }
  bool canMergeDown() const { return m_canMerge[Down]; }
  void setCanMergeDown(bool value) { setCanMerge(Down, value); }
  bool canMergeLeft() const { return m_canMerge[Left]; }
  void setCanMergeLeft(bool value) { setCanMerge(Left, value); }
  bool canMergeRight() const { return m_canMerge[Right]; }
  void setCanMergeRight(bool value) { setCanMerge(Right, value); }
  int mergeUpDestinationLayoutType() const { return m_mergeDestination[Up]; }
  void setMergeUpDestinationLayoutType(int type) { setMergeDestination(Up, type); }
  int mergeDownDestinationLayoutType() const { return m_mergeDestination[Down]; }
  void setMergeDownDestinationLayoutType(int type) { setMergeDestination(Down, type); }
  int mergeLeftDestinationLayoutType() const { return m_mergeDestination[Left]; }
  void setMergeLeftDestinationLayoutType(int type) { setMergeDestination(Left, type); }
  int mergeRightDestinationLayoutType() const { return m_mergeDestination[Right]; }
  void setMergeRightDestinationLayoutType(int type) { setMergeDestination(Right, type); }
  bool canCollapseUp() const { return m_canCollapse[Up]; }
  void setCanCollapseUp(bool value) { setCanCollapse(Up, value); }
  bool canCollapseDown() const { return m_canCollapse[Down]; }
  void setCanCollapseDown(bool value) { setCanCollapse(Down, value); }
  bool canCollapseLeft() const { return m_canCollapse[Left]; }
  void setCanCollapseLeft(bool value) { setCanCollapse(Left, value); }
  bool canCollapseRight() const { return m_canCollapse[Right]; }
  void setCanCollapseRight(bool value) { setCanCollapse(Right, value); }
  int collapseUpDestinationLayoutType() const { return m_collapseDestination[Up]; }
  void setCollapseUpDestinationLayoutType(int type) { setCollapseDestination(Up, type); }
  int collapseDownDestinationLayoutType() const { return m_collapseDestination[Down]; }
  void setCollapseDownDestinationLayoutType(int type) { setCollapseDestination(Down, type); }
  int collapseLeftDestinationLayoutType() const { return m_collapseDestination[Left]; }
  void setCollapseLeftDestinationLayoutType(int type) { setCollapseDestination(Left, type); }
  int collapseRightDestinationLayoutType() const { return m_collapseDestination[Right]; }
  void setCollapseRightDestinationLayoutType(int type) { setCollapseDestination(Right, type); }
  bool dimmed() const { return m_dimmed; }
  void setDimmed(bool value);
  bool canDisplayPopupAboveFrame() const { return m_canDisplayPopup[Up]; }
  void setCanDisplayPopupAboveFrame(bool value) { setCanDisplayPopup(Up, value); }
  bool canDisplayPopupBelowFrame() const { return m_canDisplayPopup[Down]; }
  void setCanDisplayPopupBelowFrame(bool value) { setCanDisplayPopup(Down, value); }
  bool canDisplayPopupToLeftOfFrame() const { return m_canDisplayPopup[Left]; }
  void setCanDisplayPopupToLeftOfFrame(bool value) { setCanDisplayPopup(Left, value); }
  bool canDisplayPopupToRightOfFrame() const { return m_canDisplayPopup[Right]; }
  void setCanDisplayPopupToRightOfFrame(bool value) { setCanDisplayPopup(Right, value); }
  bool isActive() const { return m_isActive; }
  void setIsActive(bool value);
  bool actionBarEnabled() const { return m_actionBarEnabled; }
  void setActionBarEnabled(bool value);
  int currentIndex() const override;

  // By side: the merge, collapse and popup groups as the tab sets them.
  void setCanMerge(ESide side, bool value);
  void setMergeDestination(ESide side, int type);
  void setCanCollapse(ESide side, bool value);
  void setCollapseDestination(ESide side, int type);
  void setCanDisplayPopup(ESide side, bool value);

  // Deletes one module of this frame: its view goes, it leaves the list
  // (deleted later), the selection moves to the module that followed it
  // (or the new last one), and the document of an image view is closed.
  // Nothing for null or for a module of another frame.
  Q_INVOKABLE void deleteModule(Module* value);
  // Moves a module to another frame, which selects it; this frame keeps
  // its selected module where it can.
  Q_INVOKABLE void moveModule(int moduleIndex, Frame* destination);
  // Deletes every module and closes the documents of the image views.
  Q_INVOKABLE void deleteAllModules();
  // What the frame view asks before closing the module at an index.
  Q_INVOKABLE bool moduleIsRecording(int moduleIndex) const;
  Q_INVOKABLE bool moduleIsExporting(int moduleIndex) const;
  Q_INVOKABLE bool moduleIsConnectedCamera(int moduleIndex) const;
  Q_INVOKABLE bool moduleIsDisconnectedCamera(int moduleIndex) const;
  Q_INVOKABLE bool moduleIsDirtyCamera(int moduleIndex) const;
  Q_INVOKABLE bool moduleIsDirtyFile(int moduleIndex) const;
  Q_INVOKABLE bool moduleIsCamera(int moduleIndex) const;
  Q_INVOKABLE bool moduleIsFile(int moduleIndex) const;
  Q_INVOKABLE bool moduleIsDirty(int moduleIndex) const;
  Q_INVOKABLE bool moduleIsImageryView(int moduleIndex) const;
  Q_INVOKABLE bool moduleNeedsConfirmationToSave(int moduleIndex) const;
  Q_INVOKABLE bool moduleShouldNeverSave(int moduleIndex) const;

  // The frame adopts the module (its parent and container), appended; with
  // select it becomes the selected one.
  void addModule(Module* module, bool select);
  // The same for several modules, appended in one insertion.
  void addModules(const QList<Module*>& modules, bool select);
  // Every module leaves the frame without being deleted.
  QList<Module*> takeAllModules();
  // One module leaves the frame without being deleted.
  void detachModule(Module* module);
  // The name of the module to select once the workspace restore has
  // created all modules of the frame.
  void setPendingSelectedModuleName(const QString& name) { m_pendingSelectedModuleName = name; }
  QString pendingSelectedModuleName() const { return m_pendingSelectedModuleName; }

Q_SIGNALS:
  void selectedModuleChanged();
  void selectedModuleIndexChanged();
  void mayReceiveModuleChanged();
  void isSendingModuleChanged();
  void nameOfModuleBeingMovedOrInsertedChanged();
  void kindOfModuleBeingMovedOrInsertedChanged();
  void highlightFrameChanged();
  void percentageLayoutWidthChanged();
  void percentageLayoutHeightChanged();
  void canMergeUpChanged();
  void canMergeDownChanged();
  void canMergeLeftChanged();
  void canMergeRightChanged();
  void mergeUpDestinationLayoutTypeChanged();
  void mergeDownDestinationLayoutTypeChanged();
  void mergeLeftDestinationLayoutTypeChanged();
  void mergeRightDestinationLayoutTypeChanged();
  void canCollapseUpChanged();
  void canCollapseDownChanged();
  void canCollapseLeftChanged();
  void canCollapseRightChanged();
  void collapseUpDestinationLayoutTypeChanged();
  void collapseDownDestinationLayoutTypeChanged();
  void collapseLeftDestinationLayoutTypeChanged();
  void collapseRightDestinationLayoutTypeChanged();
  void dimmedChanged();
  void canDisplayPopupAboveFrameChanged();
  void canDisplayPopupBelowFrameChanged();
  void canDisplayPopupToLeftOfFrameChanged();
  void canDisplayPopupToRightOfFrameChanged();
  void isActiveChanged();
  void tabChanged();
  void actionBarEnabledChanged();
  void requestCloseModule(Module* mod);

private:
  using SideSignal = void (Frame::*)();

  // The signal of the side.
  void emitForSide(ESide side, SideSignal up, SideSignal down, SideSignal left, SideSignal right);
  // The two selection signals, in their order.
  void emitSelectionChanged();
  // The module at the index when it is an image view with a document, and
  // that document.
  qor::ir::DocumentModel* imageryViewDocument(int moduleIndex) const;
  int saveSettingsToFiles() const;

  int m_selectedModuleIndex = -1;
  bool m_mayReceiveModule = false;
  bool m_isSendingModule = false;
  QString m_nameOfModuleBeingMovedOrInserted;
  int m_kindOfModuleBeingMovedOrInserted = -1;
  bool m_highlightFrame = false;
  double m_percentageLayoutWidth = 0.5;
  double m_percentageLayoutHeight = 0.5;
  bool m_canMerge[SideCount] = {};
  int m_mergeDestination[SideCount] = {-1, -1, -1, -1};
  bool m_canCollapse[SideCount] = {};
  int m_collapseDestination[SideCount] = {-1, -1, -1, -1};
  bool m_dimmed = false;
  bool m_canDisplayPopup[SideCount] = {};
  bool m_isActive = false;
  QString m_pendingSelectedModuleName;
  bool m_actionBarEnabled = true;
  // A child rather than a member, so that it is still whole while the
  // frame's views are told the frame goes.
  ModuleListModel* m_modules;
};
