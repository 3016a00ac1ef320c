#pragma once

// What the colour-picker popup shows: the swatches, the selected one (-1 for
// the freely chosen colour), that free colour and the colour the popup finds
// its first selection from. Indexes are never refused: outside the list the
// colour reads opaque red.

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class ColorPickerPopupModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QList<QColor> colors READ colors NOTIFY colorsChanged)
  Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
  Q_PROPERTY(QColor selectedColor READ selectedColor NOTIFY selectedColorChanged)
  Q_PROPERTY(QColor userDefinedRgbColor READ userDefinedRgbColor WRITE setUserDefinedRgbColor NOTIFY
                 userDefinedRgbColorChanged)
  Q_PROPERTY(QColor initialColorToSetIndexFrom READ initialColorToSetIndexFrom WRITE setInitialColorToSetIndexFrom
                 NOTIFY initialColorToSetIndexFromChanged)

public:
  // The 40 default swatches, five rows of eight.
  static const QList<QColor>& DefaultColors();

  explicit ColorPickerPopupModel(QObject* parent = nullptr) : QObject(parent) {}

  QList<QColor> colors() const { return m_colors; }
  int selectedIndex() const { return m_selectedIndex; }
  void setSelectedIndex(int index);
  QColor selectedColor() const { return getColor(m_selectedIndex); }
  QColor userDefinedRgbColor() const { return m_userDefinedRgbColor; }
  void setUserDefinedRgbColor(const QColor& color);
  QColor initialColorToSetIndexFrom() const { return m_initialColorToSetIndexFrom; }
  void setInitialColorToSetIndexFrom(const QColor& color);

  Q_INVOKABLE void clearColors();
  Q_INVOKABLE void addColors(const QList<QColor>& list);
  Q_INVOKABLE int numberOfColors() const { return static_cast<int>(m_colors.size()); }
  Q_INVOKABLE void loadDefaultColors();
  Q_INVOKABLE QColor getColor(int index) const;
  // The first equal swatch, compared by RGB value and alpha whatever the
  // colour's spec (a view's colour may come in HSV); -1 when none.
  Q_INVOKABLE int findIndexByColor(const QColor& color) const;

Q_SIGNALS:
  void colorsChanged();
  void selectedIndexChanged();
  void selectedColorChanged();
  void userDefinedRgbColorChanged();
  void initialColorToSetIndexFromChanged();

private:
  void storeSelectedIndex(int index);

  QList<QColor> m_colors;
  int m_selectedIndex = -1;
  QColor m_userDefinedRgbColor{255, 0, 0, 255};
  QColor m_initialColorToSetIndexFrom{255, 0, 0, 255};
};
