#pragma once

// The validator of the typed IRIG time fields (playback position, play range
// start and end): a text is Acceptable only when it has the layout its flags
// choose and names a time inside the range, otherwise Intermediate, never
// Invalid, so that the field keeps what was typed. Every property change
// makes the field validate its text again. The rule is SIrigRangeRule.

#include <QValidator>
#include <QtQml/qqmlregistration.h>

// The core's headers stay out of moc's sight: its parser does not know the
// C++20 library parts they include.
#ifndef Q_MOC_RUN
#include "app/tools/IrigRangeRule.h"
#else
namespace qor {
class CDateTime;
}
#endif
// The time's one declaration to the type system, shared with the document
// library.
#include "qorir/worker/CoreMetaTypes.h"

class IrigRangeValidator : public QValidator
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::CDateTime earliest READ earliest WRITE setEarliest NOTIFY earliestChanged)
  Q_PROPERTY(qor::CDateTime latest READ latest WRITE setLatest NOTIFY latestChanged)
  Q_PROPERTY(qor::CDateTime fileFirstTime READ fileFirstTime WRITE setFileFirstTime NOTIFY fileFirstTimeChanged)
  Q_PROPERTY(qor::CDateTime fileLastTime READ fileLastTime WRITE setFileLastTime NOTIFY fileLastTimeChanged)
  Q_PROPERTY(bool inputHasMicrosecondPrecision READ inputHasMicrosecondPrecision WRITE
                 setInputHasMicrosecondPrecision NOTIFY inputHasMicrosecondPrecisionChanged)
  Q_PROPERTY(bool inputHasYear READ inputHasYear WRITE setInputHasYear NOTIFY inputHasYearChanged)
  Q_PROPERTY(bool inputHasRelativeTime READ inputHasRelativeTime WRITE setInputHasRelativeTime NOTIFY
                 inputHasRelativeTimeChanged)
  Q_PROPERTY(bool durationIsLessThanADay READ durationIsLessThanADay WRITE setDurationIsLessThanADay NOTIFY
                 durationIsLessThanADayChanged)

public:
  explicit IrigRangeValidator(QObject* parent = nullptr) : QValidator(parent) {}

  State validate(QString& text, int& position) const override;

  qor::CDateTime earliest() const { return m_rule.earliest; }
  void setEarliest(const qor::CDateTime& value);
  qor::CDateTime latest() const { return m_rule.latest; }
  void setLatest(const qor::CDateTime& value);
  qor::CDateTime fileFirstTime() const { return m_rule.fileFirstTime; }
  void setFileFirstTime(const qor::CDateTime& value);
  qor::CDateTime fileLastTime() const { return m_rule.fileLastTime; }
  void setFileLastTime(const qor::CDateTime& value);
  bool inputHasMicrosecondPrecision() const { return m_rule.inputHasMicrosecondPrecision; }
  void setInputHasMicrosecondPrecision(bool value);
  bool inputHasYear() const { return m_rule.inputHasYear; }
  void setInputHasYear(bool value);
  bool inputHasRelativeTime() const { return m_rule.inputHasRelativeTime; }
  void setInputHasRelativeTime(bool value);
  bool durationIsLessThanADay() const { return m_rule.durationIsLessThanADay; }
  void setDurationIsLessThanADay(bool value);

Q_SIGNALS:
  void earliestChanged();
  void latestChanged();
  void fileFirstTimeChanged();
  void fileLastTimeChanged();
  void inputHasMicrosecondPrecisionChanged();
  void inputHasYearChanged();
  void inputHasRelativeTimeChanged();
  void durationIsLessThanADayChanged();

private:
  // Stores a different value, emits its signal and then changed().
  template <typename T>
  void assign(T& member, const T& value, void (IrigRangeValidator::*signal)());

  SIrigRangeRule m_rule;
};
