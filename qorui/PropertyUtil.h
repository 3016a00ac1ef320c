#pragma once

// The write of a model property that stores and signals only a change:
//   if (assignIfChanged(m_value, value)) Q_EMIT valueChanged();

#include <utility>

template <class T, class U>
bool assignIfChanged(T& member, U&& value)
{
  if (member == value)
    return false;
  member = std::forward<U>(value);
  return true;
}
