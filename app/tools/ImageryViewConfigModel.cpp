#include "app/tools/ImageryViewConfigModel.h"

namespace {

// Stores a different value and says whether it did.
bool assign(bool& member, bool value)
{
  if (member == value)
    return false;
  member = value;
  return true;
}

} // namespace

ImageryViewConfigModel::ImageryViewConfigModel(QObject* parent, ToolFilePlayer* filePlayer)
    : QObject(parent), m_filePlayer(filePlayer)
{
  // Whether the recording has several frames is known once it is open.
  if (filePlayer && !filePlayer->opened())
    connect(filePlayer, &ToolFilePlayer::openedChanged, this, &ImageryViewConfigModel::filePlayerControlsVisibleChanged);
}

void ImageryViewConfigModel::setMinimapVisible(bool value)
{
  if (assign(m_minimapVisible, value))
    Q_EMIT minimapVisibleChanged();
}

void ImageryViewConfigModel::setSidebarHistogramVisible(bool value)
{
  if (assign(m_sidebarHistogramVisible, value))
    Q_EMIT sidebarHistogramVisibleChanged();
}

void ImageryViewConfigModel::setLevelAndSpanHistogramVisible(bool value)
{
  if (assign(m_levelAndSpanHistogramVisible, value))
    Q_EMIT levelAndSpanHistogramVisibleChanged();
}

void ImageryViewConfigModel::setKeepMultipleHistogramsExpanded(bool value)
{
  if (assign(m_keepMultipleHistogramsExpanded, value))
    Q_EMIT keepMultipleHistogramsExpandedChanged();
}

void ImageryViewConfigModel::setLevelAndSpanColorBarVisible(bool value)
{
  if (assign(m_levelAndSpanColorBarVisible, value))
    Q_EMIT levelAndSpanColorBarVisibleChanged();
}

bool ImageryViewConfigModel::filePlayerControlsVisible() const
{
  return m_filePlayer && m_filePlayer->hasMultipleFrames() && m_filePlayerControlsVisible;
}

void ImageryViewConfigModel::setFilePlayerControlsVisible(bool value)
{
  if (assign(m_filePlayerControlsVisible, value))
    Q_EMIT filePlayerControlsVisibleChanged();
}

void ImageryViewConfigModel::setLoopPlayback(bool value)
{
  if (assign(m_loopPlayback, value))
    Q_EMIT loopPlaybackChanged();
}
