/*
 * Presents one finished row to QML and to C++ code. QML sees the translated texts and the warning
 * flag, while the English texts are reachable only through the C++ getters. The constructor sets
 * every field for good, so showing a row in another language takes a new object.
 */
#pragma once

// One row of the gathered system information. Every text is held twice: in
// English for the text that is saved and copied, and in the interface
// language for display.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class GatherInfoItemModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString translatedName READ translatedName NOTIFY translatedNameChanged)
  Q_PROPERTY(QString translatedValue READ translatedValue NOTIFY translatedValueChanged)
  Q_PROPERTY(QString translatedAdditionalInfo READ translatedAdditionalInfo NOTIFY translatedAdditionalInfoChanged)
  Q_PROPERTY(bool isWarning READ isWarning CONSTANT)

public:
  GatherInfoItemModel(QString name, QString translatedName, QString value, QString translatedValue,
                      QString additionalInfo, QString translatedAdditionalInfo, bool isWarning,
                      QObject* parent = nullptr);

  // The text getters return references into this object, so a caller that outlives the row must
  // copy the string.
  const QString& name() const { return m_name; }
  const QString& translatedName() const { return m_translatedName; }
  const QString& value() const { return m_value; }
  const QString& translatedValue() const { return m_translatedValue; }
  const QString& additionalInfo() const { return m_additionalInfo; }
  const QString& translatedAdditionalInfo() const { return m_translatedAdditionalInfo; }
  bool isWarning() const { return m_isWarning; }

Q_SIGNALS:
  // A NOTIFY signal lets QML bind to a property without warning that it is not notifiable; the
  // values themselves stay as constructed.
  void translatedNameChanged();
  void translatedValueChanged();
  void translatedAdditionalInfoChanged();

private:
  const QString m_name;
  const QString m_translatedName;
  const QString m_value;
  const QString m_translatedValue;
  const QString m_additionalInfo;
  const QString m_translatedAdditionalInfo;
  const bool m_isWarning;
};
