#pragma once

// The conversion state that the converters with count tables keep, and the
// stack of states behind their object-parameter pushes.
//
// A state is the converter's own payload (engine, models or factors) and
// its count tables: per range slot a value table and a flag table over the
// counts 0..entries-1, built on first need. A push saves the state in force
// and goes on with a copy of its payload and tables still to be built; a
// pop brings the saved state back with its tables as they were built. The
// state a pop takes off is set aside, and the next push builds its tables
// in that memory, so a push, convert, pop per region allocates only the
// first time.
//
// Tables hold the conversion of their own state's payload in the unit and
// scale in force when they were built: a change of unit or scale, or of
// anything the states share, makes the tables of every state stale, those
// waiting under a push too (InvalidateAll, Invalidate); a change of the
// payload in force alone only those of the current state.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace qor::reduce {

// The count tables of one state. Arrays are allocated the first time a slot
// is built and kept (unbuilt) for reuse; moved, never copied.
class CCountTables
{
public:
  static constexpr uint8_t kMaxRanges = 8;

  // ranges slots (at most kMaxRanges) of entries counts each.
  CCountTables(uint8_t ranges, uint32_t entries);
  CCountTables(CCountTables&&) noexcept = default;
  CCountTables& operator=(CCountTables&&) noexcept = default;
  CCountTables(const CCountTables&) = delete;
  CCountTables& operator=(const CCountTables&) = delete;
  ~CCountTables();

  uint8_t GetRanges() const { return m_ranges; }
  uint32_t GetEntries() const { return m_entries; }
  // The slot holds the conversion of its state.
  bool IsBuilt(uint8_t range) const { return range < m_ranges && m_built[range]; }
  // The slot's arrays; null until first built, or for a slot beyond the
  // ranges. They keep their last contents while unbuilt.
  const float* GetValues(uint8_t range) const { return range < m_ranges ? m_values[range].get() : nullptr; }
  const uint8_t* GetFlags(uint8_t range) const { return range < m_ranges ? m_flags[range].get() : nullptr; }

  // The slot built unless it is: fill(values, flags) writes the entries of
  // every count into the slot's arrays. False, the slot unbuilt, for a slot
  // beyond the ranges, without memory, or when fill answers false.
  template <class TFill>
  bool Build(uint8_t range, TFill&& fill)
  {
    if (range >= m_ranges)
      return false;
    if (m_built[range])
      return true;
    if (!Allocate(range) || !fill(m_values[range].get(), m_flags[range].get()))
      return false;
    m_built[range] = true;
    return true;
  }

  void Invalidate(uint8_t range);
  void InvalidateAll();
  // Takes the arrays of another set of the same shape, every slot unbuilt.
  void TakeArrays(CCountTables& other);

private:
  bool Allocate(uint8_t range);

  uint8_t m_ranges;
  uint32_t m_entries;
  std::array<std::unique_ptr<float[]>, kMaxRanges> m_values;
  std::array<std::unique_ptr<uint8_t[]>, kMaxRanges> m_flags;
  std::array<bool, kMaxRanges> m_built{};
};

// The state in force and the states saved by pushes (see above). TPayload
// is copyable; a new stack's payload is TPayload{}.
template <class TPayload>
class TConverterStateStack
{
public:
  TConverterStateStack(uint8_t ranges, uint32_t entries) : m_current{CCountTables(ranges, entries), TPayload{}} {}

  CCountTables& Tables() { return m_current.tables; }
  const CCountTables& Tables() const { return m_current.tables; }
  TPayload& Payload() { return m_current.payload; }
  const TPayload& Payload() const { return m_current.payload; }

  // Saves the state in force. The new one starts from a copy of its payload
  // and unbuilt tables, in the arrays of the state the last pop set aside
  // when there is one.
  void Push()
  {
    SState next{CCountTables(m_current.tables.GetRanges(), m_current.tables.GetEntries()), m_current.payload};
    if (!m_spare.empty()) {
      next.tables.TakeArrays(m_spare.back().tables);
      m_spare.pop_back();
    }
    m_saved.push_back(std::move(m_current));
    m_current = std::move(next);
  }

  // Brings back the state of the latest push, its tables as they were
  // built; false, nothing changed, when nothing is pushed.
  bool Pop()
  {
    if (m_saved.empty())
      return false;
    m_spare.push_back(std::move(m_current));
    m_current = std::move(m_saved.back());
    m_saved.pop_back();
    return true;
  }

  // The slot of every state, saved ones too, to be rebuilt.
  void Invalidate(uint8_t range)
  {
    m_current.tables.Invalidate(range);
    for (SState& saved : m_saved)
      saved.tables.Invalidate(range);
  }
  void InvalidateAll()
  {
    m_current.tables.InvalidateAll();
    for (SState& saved : m_saved)
      saved.tables.InvalidateAll();
  }

  // Pushes not yet undone; states set aside by pops.
  std::size_t GetDepth() const { return m_saved.size(); }
  std::size_t GetSpareCount() const { return m_spare.size(); }

private:
  struct SState
  {
    CCountTables tables;
    TPayload payload;
  };

  SState m_current;
  std::vector<SState> m_saved;
  std::vector<SState> m_spare;
};

} // namespace qor::reduce
