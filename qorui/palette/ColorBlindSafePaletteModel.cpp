/*
 * Deals out a fixed list of colours by a running index. The index is stored unwrapped and wraps in
 * the lookup alone, so it may run past the list. It starts at -1, so the first draw gives position
 * 0.
 */
#include "qorui/palette/ColorBlindSafePaletteModel.h"

#include "qorui/PropertyUtil.h"

ColorBlindSafePaletteModel::ColorBlindSafePaletteModel(QObject* parent)
    : QObject(parent), m_colors{QColor(0, 109, 219),   QColor(146, 0, 0),    QColor(73, 0, 146),    QColor(146, 73, 0),
                                QColor(182, 109, 255), QColor(219, 109, 0),  QColor(109, 182, 255), QColor(36, 255, 36),
                                QColor(143, 169, 196), QColor(255, 182, 219)}
{
}

void ColorBlindSafePaletteModel::setCurrentIndex(int index)
{
  if (assignIfChanged(m_currentIndex, index))
    Q_EMIT currentIndexChanged();
}

QColor ColorBlindSafePaletteModel::currentColor() const
{
  // Tested before the lookup, which would wrap -1 to the last colour.
  return m_currentIndex < 0 ? QColor(0, 0, 0) : getByWrappingIndex(m_currentIndex);
}

QColor ColorBlindSafePaletteModel::getNextColor()
{
  ++m_currentIndex;
  Q_EMIT currentIndexChanged();
  return getByWrappingIndex(m_currentIndex);
}

QColor ColorBlindSafePaletteModel::getByWrappingIndex(int index) const
{
  // A negative position counts back from the end, as the wrap continues.
  const auto count = static_cast<int>(m_colors.size());
  // With ten colours, -3 % 10 is -3 and adding 10 gives 7; 12 becomes 2, then 12, then 2 again.
  return m_colors.at(((index % count) + count) % count);
}

void ColorBlindSafePaletteModel::resetIndex()
{
  m_currentIndex = -1;
  Q_EMIT currentIndexChanged();
}
