/*
 * Puts the range rule behind Qt's validator interface. The rule object holds the bounds and flags,
 * so validate works on whatever the setters stored last and leaves the text and cursor position as
 * they are. All setters go through assign, which keeps the order of storing and signalling the
 * same for each property.
 */
#include "app/tools/IrigRangeValidator.h"

QValidator::State IrigRangeValidator::validate(QString& text, int& /*position*/) const
{
  return m_rule.IsAcceptable(text) ? Acceptable : Intermediate;
}

template <typename T>
void IrigRangeValidator::assign(T& member, const T& value, void (IrigRangeValidator::*signal)())
{
  // Date-times compare by their fields, the zone left out.
  if (member == value)
    return;
  // Stored before either signal goes out, so that a slot reading the property, or validating again
  // on changed(), already sees the new value.
  member = value;
  Q_EMIT(this->*signal)();
  Q_EMIT changed();
}

void IrigRangeValidator::setEarliest(const qor::CDateTime& value)
{
  assign(m_rule.earliest, value, &IrigRangeValidator::earliestChanged);
}

void IrigRangeValidator::setLatest(const qor::CDateTime& value)
{
  assign(m_rule.latest, value, &IrigRangeValidator::latestChanged);
}

void IrigRangeValidator::setFileFirstTime(const qor::CDateTime& value)
{
  assign(m_rule.fileFirstTime, value, &IrigRangeValidator::fileFirstTimeChanged);
}

void IrigRangeValidator::setFileLastTime(const qor::CDateTime& value)
{
  assign(m_rule.fileLastTime, value, &IrigRangeValidator::fileLastTimeChanged);
}

void IrigRangeValidator::setInputHasMicrosecondPrecision(bool value)
{
  assign(m_rule.inputHasMicrosecondPrecision, value, &IrigRangeValidator::inputHasMicrosecondPrecisionChanged);
}

void IrigRangeValidator::setInputHasYear(bool value)
{
  assign(m_rule.inputHasYear, value, &IrigRangeValidator::inputHasYearChanged);
}

void IrigRangeValidator::setInputHasRelativeTime(bool value)
{
  assign(m_rule.inputHasRelativeTime, value, &IrigRangeValidator::inputHasRelativeTimeChanged);
}

void IrigRangeValidator::setDurationIsLessThanADay(bool value)
{
  assign(m_rule.durationIsLessThanADay, value, &IrigRangeValidator::durationIsLessThanADayChanged);
}
