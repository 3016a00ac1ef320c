#include "app/tools/ColorPickerPopupModel.h"

namespace {

const QColor kFallback(255, 0, 0, 255);

} // namespace

const QList<QColor>& ColorPickerPopupModel::DefaultColors()
{
  static const QList<QColor> colors = {
      {0, 0, 0},       {153, 51, 0},    {51, 51, 0},     {0, 51, 0},      {0, 51, 102},    {0, 0, 128},
      {51, 51, 153},   {51, 51, 51},    {128, 0, 0},     {255, 102, 0},   {128, 128, 0},   {0, 128, 0},
      {0, 128, 128},   {0, 0, 255},     {102, 102, 153}, {128, 128, 128}, {255, 0, 0},     {255, 153, 0},
      {153, 204, 0},   {51, 153, 102},  {51, 204, 204},  {51, 102, 255},  {128, 0, 128},   {153, 153, 153},
      {255, 0, 255},   {255, 204, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},   {0, 204, 255},
      {153, 51, 102},  {192, 192, 192}, {255, 153, 204}, {255, 204, 153}, {255, 255, 153}, {255, 204, 255},
      {204, 255, 255}, {153, 204, 255}, {204, 153, 255}, {255, 255, 255},
  };
  return colors;
}

void ColorPickerPopupModel::setSelectedIndex(int index)
{
  if (m_selectedIndex == index)
    return;
  storeSelectedIndex(index);
}

void ColorPickerPopupModel::storeSelectedIndex(int index)
{
  m_selectedIndex = index;
  Q_EMIT selectedIndexChanged();
  Q_EMIT selectedColorChanged();
}

void ColorPickerPopupModel::setUserDefinedRgbColor(const QColor& color)
{
  if (m_userDefinedRgbColor == color)
    return;
  m_userDefinedRgbColor = color;
  Q_EMIT userDefinedRgbColorChanged();
}

void ColorPickerPopupModel::setInitialColorToSetIndexFrom(const QColor& color)
{
  if (m_initialColorToSetIndexFrom == color)
    return;
  m_initialColorToSetIndexFrom = color;
  Q_EMIT initialColorToSetIndexFromChanged();
}

void ColorPickerPopupModel::clearColors()
{
  m_colors.clear();
  Q_EMIT colorsChanged();
}

void ColorPickerPopupModel::addColors(const QList<QColor>& list)
{
  m_colors += list;
  Q_EMIT colorsChanged();
}

void ColorPickerPopupModel::loadDefaultColors()
{
  storeSelectedIndex(-1);
  m_colors = DefaultColors();
  Q_EMIT colorsChanged();
  storeSelectedIndex(0);
}

QColor ColorPickerPopupModel::getColor(int index) const
{
  if (index < 0 || index >= m_colors.size())
    return kFallback;
  return m_colors.at(index);
}

int ColorPickerPopupModel::findIndexByColor(const QColor& color) const
{
  if (!color.isValid())
    return -1;
  const QRgb wanted = color.rgba();
  for (int i = 0; i < m_colors.size(); ++i)
    if (m_colors.at(i).isValid() && m_colors.at(i).rgba() == wanted)
      return i;
  return -1;
}
