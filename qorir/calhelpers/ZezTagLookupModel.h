#pragma once

// One tag definition as the user-calibration editor looks it up: its texts,
// whether a user may set it, the parameters of its name (the texts between
// two '%', "Sub-Frame" standing for the preset), and its text values. Built
// once from a definition by the tag list model, its parent; never changes.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include "core/markup/TagDatabase.h"
#endif

namespace qor {
struct STagEntry;
}

namespace qor::ir {

class ZezTagLookupModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString description READ description CONSTANT)
  Q_PROPERTY(bool settable READ settable CONSTANT)
  Q_PROPERTY(int units READ units CONSTANT)
  Q_PROPERTY(QString unitsString READ unitsString CONSTANT)
  Q_PROPERTY(QString dataTypeString READ dataTypeString CONSTANT)
  Q_PROPERTY(bool textValuesExist READ textValuesExist CONSTANT)
  Q_PROPERTY(bool textValueMustBeFromList READ textValueMustBeFromList CONSTANT)
  Q_PROPERTY(QStringList textValues READ textValues CONSTANT)
  Q_PROPERTY(QStringList paramsStringList READ paramsStringList CONSTANT)
  Q_PROPERTY(QStringList nonSubFrameParamsStringList READ nonSubFrameParamsStringList CONSTANT)
  Q_PROPERTY(bool hasParams READ hasParams CONSTANT)
  Q_PROPERTY(bool hasNonSubFrameParams READ hasNonSubFrameParams CONSTANT)
  Q_PROPERTY(bool hasSubFrameParam READ hasSubFrameParam CONSTANT)

public:
  // The parameter that stands for the preset number.
  static constexpr const char* kSubFrameParam = "Sub-Frame";

  ZezTagLookupModel(const STagEntry& entry, QObject* parent);

  QString name() const { return m_name; }
  QString description() const { return m_description; }
  bool settable() const { return m_settable; }
  // The units code of the definition (qor::ETagUnits, any int32 a file held).
  int units() const { return m_units; }
  // Empty for a code without a display name.
  QString unitsString() const;
  QString dataTypeString() const { return m_dataTypeString; }
  bool textValuesExist() const { return m_textValuesExist; }
  bool textValueMustBeFromList() const { return m_textValueMustBeFromList; }
  QStringList textValues() const { return m_textValues; }
  QStringList paramsStringList() const { return m_params; }
  QStringList nonSubFrameParamsStringList() const;
  bool hasParams() const { return !m_params.isEmpty(); }
  bool hasNonSubFrameParams() const;
  bool hasSubFrameParam() const;

  // The display names of the units codes 0 to 19, translated.
  static QStringList unitNames();
  // The parameters of a definition name, in order, repeats included.
  static QStringList paramsOf(const QString& name);
  // Whether a user may set a tag of that name.
  static bool isSettable(const QString& name);

private:
  QString m_name;
  QString m_description;
  bool m_settable;
  int m_units;
  QString m_dataTypeString;
  bool m_textValuesExist;
  bool m_textValueMustBeFromList;
  QStringList m_textValues;
  QStringList m_params;
};

} // namespace qor::ir
