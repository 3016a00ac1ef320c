/*
 * Allocates the count-table arrays on first need, marks slots stale without freeing them, and
 * passes whole sets of arrays between states.
 */
#include "core/convert/ConverterState.h"

#include <algorithm>
#include <new>

namespace qor::reduce {

CCountTables::CCountTables(uint8_t ranges, uint32_t entries)
    : m_ranges(std::min(ranges, kMaxRanges)), m_entries(entries)
{
}

CCountTables::~CCountTables() = default;

void CCountTables::Invalidate(uint8_t range)
{
  if (range < m_ranges)
    m_built[range] = false;
}

void CCountTables::InvalidateAll()
{
  m_built.fill(false);
}

void CCountTables::TakeArrays(CCountTables& other)
{
  if (other.m_ranges != m_ranges || other.m_entries != m_entries)
    return;
  m_values = std::move(other.m_values);
  m_flags = std::move(other.m_flags);
  // The arrays still hold the other state's conversions and the other set has lost its own, so
  // either mark left standing would make IsBuilt wrong.
  m_built.fill(false);
  other.m_built.fill(false);
}

bool CCountTables::Allocate(uint8_t range)
{
  if (!m_values[range])
    m_values[range].reset(new (std::nothrow) float[m_entries]);
  if (!m_flags[range])
    m_flags[range].reset(new (std::nothrow) uint8_t[m_entries]);
  return m_values[range] && m_flags[range];
}

} // namespace qor::reduce
