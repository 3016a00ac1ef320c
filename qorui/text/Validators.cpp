/*
 * Refines the verdicts of Qt's number validators. Each validate() but the one for empty text first
 * asks the Qt base class, then changes only one of its answers: IntValidatorEx turns some
 * Acceptable numbers into Intermediate, CappedIntValidator some Intermediate ones into Invalid.
 * Numbers are parsed with the validator's own locale.
 */
#include "qorui/text/Validators.h"

#include <limits>

IntValidatorEx::IntValidatorEx(QObject* parent)
    : QIntValidator(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), parent)
{
}

IntValidatorEx::IntValidatorEx(int bottom, int top, int increment, QObject* parent)
    : QIntValidator(bottom, top, parent), m_increment(increment)
{
}

QValidator::State IntValidatorEx::validate(QString& input, int& position) const
{
  const QValidator::State state = QIntValidator::validate(input, position);
  // Only an accepted number is tested, so a zero increment never reaches the modulo below. With
  // increment 4, 8 stays Acceptable and 6 becomes Intermediate.
  if (state != QValidator::Acceptable || m_increment == 0)
    return state;
  bool ok = false;
  const int value = locale().toInt(input, &ok);
  if (!ok)
    return state;
  // In 64 bits: the smallest int modulo -1 overflows in int.
  return static_cast<qint64>(value) % static_cast<qint64>(m_increment) == 0 ? QValidator::Acceptable
                                                                            : QValidator::Intermediate;
}

void IntValidatorEx::setIncrement(int increment)
{
  if (increment == m_increment)
    return;
  m_increment = increment;
  Q_EMIT incrementChanged();
  Q_EMIT changed();
}

void IntValidatorEx::setRangeEx(int bottom, int top, int increment)
{
  // Listeners to the range signals run while the old increment is still in force; a changed
  // increment then signals again.
  setRange(bottom, top);
  setIncrement(increment);
}

CappedIntValidator::CappedIntValidator(QObject* parent)
    : QIntValidator(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), parent)
{
}

CappedIntValidator::CappedIntValidator(int bottom, int top, QObject* parent) : QIntValidator(bottom, top, parent) {}

QValidator::State CappedIntValidator::validate(QString& input, int& position) const
{
  const QValidator::State state = QIntValidator::validate(input, position);
  if (state != QValidator::Intermediate)
    return state;
  bool ok = false;
  // In 64 bits: the negation of the smallest int is no int.
  const qint64 entered = locale().toLongLong(input, &ok);
  if (!ok)
    return state;
  // In 2 to 8192, 9000 is refused, while 1 stays Intermediate because it can still grow to 12. In
  // -10000 to 100, 5000 is not refused here, since a minus sign would bring it into the range.
  const qint64 b = bottom();
  const qint64 t = top();
  // More digits only take a number further from 0: past the top it is
  // lost unless a minus sign brings it into the range, below the bottom
  // unless dropping its sign does.
  if (entered > t && entered > 0 && -entered < b)
    return QValidator::Invalid;
  if (entered < b && entered < 0 && -entered > t)
    return QValidator::Invalid;
  return state;
}

DoubleValidatorEx::DoubleValidatorEx(QObject* parent)
    : QDoubleValidator(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(), -1, parent)
{
}

DoubleValidatorEx::DoubleValidatorEx(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
}

QValidator::State DoubleValidatorEx::validate(QString& input, int& position) const
{
  // This comes before the base class, which holds an empty text to be Intermediate.
  if (m_canBeEmpty && input.isEmpty())
    return QValidator::Acceptable;
  return QDoubleValidator::validate(input, position);
}

void DoubleValidatorEx::fixup(QString& input) const
{
  if (m_fixesUp)
    QDoubleValidator::fixup(input);
}

void DoubleValidatorEx::setFixesUp(bool fixesUp)
{
  if (fixesUp == m_fixesUp)
    return;
  // The flag affects fixup() and not validate(), so changed() is not emitted.
  m_fixesUp = fixesUp;
  Q_EMIT fixesUpChanged();
}

void DoubleValidatorEx::setCanBeEmpty(bool canBeEmpty)
{
  if (canBeEmpty == m_canBeEmpty)
    return;
  m_canBeEmpty = canBeEmpty;
  Q_EMIT canBeEmptyChanged();
  Q_EMIT changed();
}
