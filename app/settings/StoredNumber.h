#pragma once

// Whole numbers read from the settings store, a file anyone can edit. Qt's
// conversions of a stored text to int and uint wrap a larger number around
// and report success (4294967297 reads as 1), so the text is read at 64 bits
// and each reader checks the range itself.

#include <QVariant>

#include <optional>

// The whole number a stored value holds; none for a value that is no number
// or lies beyond 64 bits.
inline std::optional<qlonglong> StoredWholeNumber(const QVariant& stored)
{
  bool ok = false;
  const qlonglong number = stored.toLongLong(&ok);
  return ok ? std::optional<qlonglong>(number) : std::nullopt;
}

// A stored count of digits or a choice code kept as an unsigned number:
// `max` for a larger one, 0 for a value that is no unsigned number.
inline uint StoredCount(const QVariant& stored, uint max)
{
  const std::optional<qlonglong> number = StoredWholeNumber(stored);
  if (!number || *number < 0)
    return 0;
  return *number > qlonglong(max) ? max : uint(*number);
}
