#pragma once

// The core's value types that cross threads in queued signals or stand in
// properties, declared to Qt's type system once: every header whose signals
// or properties carry them includes this one, so that no meta-object sees
// the type before its declaration.

#ifndef Q_MOC_RUN
#include "core/base/DateTime.h"
#endif

#include <QMetaType>

#include <cstdint>
#include <optional>

#ifndef Q_MOC_RUN
namespace qor {
using NullableInt32 = std::optional<int32_t>;
// A difference of two times.
using CDuration = CTimeSpan;
} // namespace qor
#endif

Q_DECLARE_METATYPE(qor::CDateTime)
Q_DECLARE_METATYPE(qor::CDuration)
Q_DECLARE_METATYPE(qor::NullableInt32)
