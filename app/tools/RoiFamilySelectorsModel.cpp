/*
 * Remembers one mode per tool family; each setter stores before it signals, so a handler that
 * reads back gets the new mode.
 */
#include "app/tools/RoiFamilySelectorsModel.h"

void RoiFamilySelectorsModel::setCursorFamilySelectedRoiType(int mode)
{
  // A repeated mode returns without a signal, which also ends the round trip of a two-way binding.
  if (m_cursor == mode)
    return;
  m_cursor = mode;
  Q_EMIT cursorFamilySelectedRoiTypeChanged();
}

void RoiFamilySelectorsModel::setLineFamilySelectedRoiType(int mode)
{
  if (m_line == mode)
    return;
  m_line = mode;
  Q_EMIT lineFamilySelectedRoiTypeChanged();
}

void RoiFamilySelectorsModel::setRoundFamilySelectedRoiType(int mode)
{
  if (m_round == mode)
    return;
  m_round = mode;
  Q_EMIT roundFamilySelectedRoiTypeChanged();
}

void RoiFamilySelectorsModel::setPolygonFamilySelectedRoiType(int mode)
{
  if (m_polygon == mode)
    return;
  m_polygon = mode;
  Q_EMIT polygonFamilySelectedRoiTypeChanged();
}
