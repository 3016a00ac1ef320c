#pragma once

// The numeric validators of the views' text fields.
//
// IntValidatorEx accepts only whole multiples of its increment (counted from
// 0, not from the bottom of the range; -4 is a multiple of 2); a number in
// range that is no multiple is Intermediate. An increment of 0 accepts every
// number in range. Any other text keeps QIntValidator's verdict, so a number
// past the range that has no more digits than the top (700 of 0 to 640)
// stays Intermediate and can be typed: the sensor window fields let the user
// type it and show it as not acceptable.
//
// CappedIntValidator is QIntValidator that refuses at the keystroke a number
// past the range that no further keystroke can bring back (more digits only
// take it further; only a sign could): QIntValidator keeps, say, 9000 of 2
// to 8192 as Intermediate because it has no more digits than the top. A
// field whose top is a hard limit (the histogram's bin count) uses it.
//
// DoubleValidatorEx also accepts the empty text when canBeEmpty is set.
// With fixesUp off it leaves a text it does not accept as typed: a field
// then finishes no edit on Return for a number past the range, where Qt's
// own fix-up would clamp it into the range and let the field write that.
//
// A change of increment or canBeEmpty emits its own signal, then changed(),
// so that bound fields validate again; an equal value changes nothing.

#include <QDoubleValidator>
#include <QIntValidator>
#include <QtQml/qqmlregistration.h>

class IntValidatorEx : public QIntValidator
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int increment READ increment WRITE setIncrement NOTIFY incrementChanged)

public:
  explicit IntValidatorEx(QObject* parent = nullptr);
  IntValidatorEx(int bottom, int top, int increment, QObject* parent = nullptr);

  QValidator::State validate(QString& input, int& position) const override;

  int increment() const { return m_increment; }
  void setIncrement(int increment);
  // The range through QIntValidator (with its own signals), then the increment.
  Q_INVOKABLE void setRangeEx(int bottom, int top, int increment);

Q_SIGNALS:
  void incrementChanged();

private:
  int m_increment = 1;
};

class CappedIntValidator : public QIntValidator
{
  Q_OBJECT
  QML_ELEMENT

public:
  // The whole range of int, as QIntValidator's own default.
  explicit CappedIntValidator(QObject* parent = nullptr);
  CappedIntValidator(int bottom, int top, QObject* parent = nullptr);

  QValidator::State validate(QString& input, int& position) const override;
};

class DoubleValidatorEx : public QDoubleValidator
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool canBeEmpty READ canBeEmpty WRITE setCanBeEmpty NOTIFY canBeEmptyChanged)
  Q_PROPERTY(bool fixesUp READ fixesUp WRITE setFixesUp NOTIFY fixesUpChanged)

public:
  // The whole finite range of double, any number of decimals.
  explicit DoubleValidatorEx(QObject* parent = nullptr);
  DoubleValidatorEx(double bottom, double top, int decimals, QObject* parent = nullptr);

  QValidator::State validate(QString& input, int& position) const override;

  void fixup(QString& input) const override;

  bool canBeEmpty() const { return m_canBeEmpty; }
  void setCanBeEmpty(bool canBeEmpty);
  bool fixesUp() const { return m_fixesUp; }
  void setFixesUp(bool fixesUp);

Q_SIGNALS:
  void canBeEmptyChanged();
  void fixesUpChanged();

private:
  bool m_canBeEmpty = false;
  bool m_fixesUp = true;
};
