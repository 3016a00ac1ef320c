#pragma once

// One tab of a window: its title, its layout and its four frames, in the
// least form the arrangement needs.

#include "app/containers/ContainerListModels.h"
#include "app/containers/ViewContainerModel.h"

class WindowModel;
Q_MOC_INCLUDE("app/containers/WindowModel.h")

class Tab : public ViewContainerModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
  Q_PROPERTY(int layoutType READ layoutType WRITE setLayoutType NOTIFY layoutTypeChanged)
  Q_PROPERTY(FrameListModel* frames READ frames CONSTANT)
  Q_PROPERTY(WindowModel* window READ window NOTIFY windowChanged)

public:
  static constexpr int kFrameCount = 4;

  // A tab of layout 0 with its four empty frames; the window is its parent.
  Tab(Backend* backend, const QString& title, WindowModel* window);

  QString title() const { return m_title; }
  void setTitle(const QString& title);
  int layoutType() const { return m_layoutType; }
  void setLayoutType(int layoutType);
  FrameListModel* frames() { return &m_frames; }
  const FrameListModel* frames() const { return &m_frames; }
  WindowModel* window() const;
  int currentIndex() const override;

Q_SIGNALS:
  void titleChanged();
  void layoutTypeChanged();
  void windowChanged();

private:
  QString m_title;
  int m_layoutType = 0;
  FrameListModel m_frames{true};
};
