#pragma once

// The view-configuration switches of one image view: which side elements
// show, whether several histograms stay expanded, whether playback loops.
// Not kept in the settings store (the workspace keeps four of them with the
// module).

#include "app/tools/ToolDocumentInterfaces.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ImageryViewConfigModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool minimapVisible READ minimapVisible WRITE setMinimapVisible NOTIFY minimapVisibleChanged)
  Q_PROPERTY(bool sidebarHistogramVisible READ sidebarHistogramVisible WRITE setSidebarHistogramVisible NOTIFY
                 sidebarHistogramVisibleChanged)
  Q_PROPERTY(bool levelAndSpanHistogramVisible READ levelAndSpanHistogramVisible WRITE
                 setLevelAndSpanHistogramVisible NOTIFY levelAndSpanHistogramVisibleChanged)
  Q_PROPERTY(bool keepMultipleHistogramsExpanded READ keepMultipleHistogramsExpanded WRITE
                 setKeepMultipleHistogramsExpanded NOTIFY keepMultipleHistogramsExpandedChanged)
  Q_PROPERTY(bool levelAndSpanColorBarVisible READ levelAndSpanColorBarVisible WRITE setLevelAndSpanColorBarVisible
                 NOTIFY levelAndSpanColorBarVisibleChanged)
  Q_PROPERTY(bool filePlayerControlsVisible READ filePlayerControlsVisible WRITE setFilePlayerControlsVisible NOTIFY
                 filePlayerControlsVisibleChanged)
  Q_PROPERTY(bool loopPlayback READ loopPlayback WRITE setLoopPlayback NOTIFY loopPlaybackChanged)

public:
  // The player of a file document; null for a live source.
  explicit ImageryViewConfigModel(QObject* parent = nullptr, ToolFilePlayer* filePlayer = nullptr);

  bool minimapVisible() const { return m_minimapVisible; }
  void setMinimapVisible(bool value);
  bool sidebarHistogramVisible() const { return m_sidebarHistogramVisible; }
  void setSidebarHistogramVisible(bool value);
  bool levelAndSpanHistogramVisible() const { return m_levelAndSpanHistogramVisible; }
  void setLevelAndSpanHistogramVisible(bool value);
  bool keepMultipleHistogramsExpanded() const { return m_keepMultipleHistogramsExpanded; }
  void setKeepMultipleHistogramsExpanded(bool value);
  bool levelAndSpanColorBarVisible() const { return m_levelAndSpanColorBarVisible; }
  void setLevelAndSpanColorBarVisible(bool value);
  // The wish, honoured only for a player whose recording has several frames.
  bool filePlayerControlsVisible() const;
  void setFilePlayerControlsVisible(bool value);
  bool loopPlayback() const { return m_loopPlayback; }
  void setLoopPlayback(bool value);

Q_SIGNALS:
  void minimapVisibleChanged();
  void sidebarHistogramVisibleChanged();
  void levelAndSpanHistogramVisibleChanged();
  void keepMultipleHistogramsExpandedChanged();
  void levelAndSpanColorBarVisibleChanged();
  void filePlayerControlsVisibleChanged();
  void loopPlaybackChanged();

private:
  QPointer<ToolFilePlayer> m_filePlayer;
  bool m_minimapVisible = true;
  bool m_sidebarHistogramVisible = true;
  bool m_levelAndSpanHistogramVisible = true;
  bool m_keepMultipleHistogramsExpanded = false;
  bool m_levelAndSpanColorBarVisible = true;
  bool m_filePlayerControlsVisible = true;
  bool m_loopPlayback = true;
};
