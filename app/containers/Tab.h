#pragma once

// One tab of a window: a title, a layout type that arranges one to four of
// its four frames (0 single frame, 1 two plus one horizontal, 2 two by two,
// 3 one plus two vertical, 4 two plus one vertical, 5 one plus two
// horizontal, 6 two horizontal, 7 two vertical), and the rules that tie the
// layout to the frames: where modules go when the layout changes, how a
// frame is split to place a module, and which merges, collapses and popup
// sides each frame offers. It also carries the highlight that brings a module
// into view, the dimming around a module's popup and the module move and
// insertion state the root object sets on every frame.

#include "app/containers/ContainerListModels.h"
#include "app/containers/ViewContainerModel.h"

class Frame;
class Module;
class WindowModel;
Q_MOC_INCLUDE("app/containers/Frame.h")
Q_MOC_INCLUDE("app/containers/WindowModel.h")
Q_MOC_INCLUDE("app/modules/Module.h")

class Tab : public ViewContainerModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
  Q_PROPERTY(QString defaultTitle READ defaultTitle WRITE setDefaultTitle)
  Q_PROPERTY(int layoutType READ layoutType WRITE setLayoutType NOTIFY layoutTypeChanged)
  Q_PROPERTY(FrameListModel* frames READ frames CONSTANT)
  Q_PROPERTY(int frameIndexToHighlight READ frameIndexToHighlight WRITE setFrameIndexToHighlight NOTIFY
                 frameIndexToHighlightChanged)
  Q_PROPERTY(int moduleIndexToHighlight READ moduleIndexToHighlight WRITE setModuleIndexToHighlight NOTIFY
                 moduleIndexToHighlightChanged)
  Q_PROPERTY(bool highlightTabOnNextFocus READ highlightTabOnNextFocus WRITE setHighlightTabOnNextFocus NOTIFY
                 highlightTabOnNextFocusChanged)
  Q_PROPERTY(WindowModel* window READ window NOTIFY windowChanged)

public:
  static constexpr int kFrameCount = 4;
  static constexpr int kLayoutCount = 8;

  // A tab of layout 0 with its four empty frames; the window is its parent.
  Tab(Backend* backend, const QString& title, WindowModel* window);

  QString title() const { return m_title; }
  void setTitle(const QString& title);
  QString defaultTitle() const { return m_defaultTitle; }
  void setDefaultTitle(const QString& title) { m_defaultTitle = title; }
  int layoutType() const { return m_layoutType; }
  // Changes the layout, moving the modules of frames the new layout does
  // not show into frames it shows. A code outside 0 to 7 changes nothing.
  void setLayoutType(int layoutType);
  FrameListModel* frames() { return &m_frames; }
  const FrameListModel* frames() const { return &m_frames; }
  int frameIndexToHighlight() const { return m_frameIndexToHighlight; }
  void setFrameIndexToHighlight(int index);
  int moduleIndexToHighlight() const { return m_moduleIndexToHighlight; }
  void setModuleIndexToHighlight(int index);
  bool highlightTabOnNextFocus() const { return m_highlightTabOnNextFocus; }
  void setHighlightTabOnNextFocus(bool value);
  WindowModel* window() const;
  int currentIndex() const override;

  Q_INVOKABLE void selectModuleAndHighlightFrame();
  // Splits the frame on the side the direction names (a PlacementDirection
  // code) and places the module in the new half; nothing when the layout
  // offers no such split of that frame.
  Q_INVOKABLE void splitFrameAndPlaceModule(int placementDirectionInt, Frame* frame, bool moduleIsNew,
                                            Module* moduleToPlace);
  // Dims every other frame; the frame itself keeps its dimming.
  Q_INVOKABLE void dimAllFramesExcept(Frame* frame);
  Q_INVOKABLE void clearDimmingOnAllFrames();

  // The move and insertion state the root object sets on every tab.
  void setAllFramesMayReceiveModule();
  void markFramesForModuleMove(Frame* sendingFrame);
  void clearModuleMoveState();
  // The frame at the index adopts the module and selects it.
  void insertModuleIntoFrame(int frameIndex, Module* module);
  // Hands the new module's documents, ROI, function and options to the
  // selected module of the frame at the index.
  void mergeNewModuleIntoFrame(int frameIndex, Module* newModule);
  // Every module of one frame goes, in order, to the end of another.
  void moveAllModules(int fromIndex, int toIndex, bool select);
  bool frameIsEmpty(int index) const;
  // The merge, collapse and popup flags of the four frames for the layout.
  void updateFrameCapabilities();

Q_SIGNALS:
  void titleChanged();
  void layoutTypeChanged();
  // Before a change of layout moves the modules of the frames the new
  // layout leaves out: the views of those frames are about to go.
  void layoutTypeAboutToChange();
  void frameIndexToHighlightChanged();
  void moduleIndexToHighlightChanged();
  void highlightTabOnNextFocusChanged();
  void windowChanged();
  void frameWidthsAndHeightsChanged();

private:
  Frame* frameAt(int index) const { return m_frames.at(index); }

  QString m_title;
  QString m_defaultTitle;
  int m_layoutType = 0;
  int m_frameIndexToHighlight = -1;
  int m_moduleIndexToHighlight = -1;
  bool m_highlightTabOnNextFocus = false;
  FrameListModel m_frames{true};
};
