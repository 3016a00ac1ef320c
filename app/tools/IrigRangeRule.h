#pragma once

// The rule of the IRIG time-range validator as a plain function, so that it
// can be exercised without the view engine: a typed time is usable when it
// has exactly the fixed layout its flags choose and names a time inside the
// range (bounds inclusive).
//
// Layouts ("u" digits only with microseconds):
//   YYYY:DDD:HH:MM:SS.mmm[uuu]   with a year
//   DDD:HH:MM:SS.mmm[uuu]        without a year
//   HH:MM:SS.mmm[uuu]            relative input shorter than a day
// A year without a day field has no layout and is never usable. Every field
// position must hold an ASCII digit: no sign, no blank.

#include "core/base/DateTime.h"

#include <QStringView>

struct SIrigRangeRule
{
  qor::CDateTime earliest = DefaultTime();
  qor::CDateTime latest = DefaultTime();
  // Origin of relative input.
  qor::CDateTime fileFirstTime = DefaultTime();
  qor::CDateTime fileLastTime = DefaultTime();
  bool inputHasMicrosecondPrecision = true;
  bool inputHasYear = false;
  bool inputHasRelativeTime = false;
  bool durationIsLessThanADay = false;

  // 1 January 1601, midnight, zone Unknown.
  static qor::CDateTime DefaultTime();

  // The length the flags ask for; 0 when they name no layout.
  int ExpectedLength() const;
  bool IsAcceptable(QStringView text) const;
};
