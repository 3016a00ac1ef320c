#pragma once

// Line and marker colours that stay apart for the common forms of colour
// blindness: ten fixed colours, handed out one after the other (reset, then
// one per curve) or by position, positions wrapping after the tenth.

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class ColorBlindSafePaletteModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QList<QColor> colorList READ colorList NOTIFY colorListChanged)
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
  Q_PROPERTY(QColor currentColor READ currentColor NOTIFY currentIndexChanged)

public:
  explicit ColorBlindSafePaletteModel(QObject* parent = nullptr);

  QList<QColor> colorList() const { return m_colors; }
  int currentIndex() const { return m_currentIndex; }
  void setCurrentIndex(int index);
  // Black until a colour has been drawn.
  QColor currentColor() const;

  // Advances the current index and gives its colour.
  Q_INVOKABLE QColor getNextColor();
  // The colour at the position, wrapped; the current index stays.
  Q_INVOKABLE QColor getByWrappingIndex(int index) const;
  // Back to "nothing drawn yet"; signals also when it already was.
  Q_INVOKABLE void resetIndex();

Q_SIGNALS:
  void colorListChanged();
  void currentIndexChanged();

private:
  const QList<QColor> m_colors;
  int m_currentIndex = -1;
};
