#pragma once

// One version of the application as six numbers (year, month, major, minor,
// patch, build), with the texts the views show and an ordering.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppVersionNumberModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int yearNum READ yearNum NOTIFY yearNumChanged)
  Q_PROPERTY(int monthNum READ monthNum NOTIFY monthNumChanged)
  Q_PROPERTY(int majorNum READ majorNum NOTIFY majorNumChanged)
  Q_PROPERTY(int minorNum READ minorNum NOTIFY minorNumChanged)
  Q_PROPERTY(int patchNum READ patchNum NOTIFY patchNumChanged)
  Q_PROPERTY(int buildNum READ buildNum NOTIFY buildNumChanged)
  Q_PROPERTY(QString versionText READ versionText NOTIFY versionTextChanged)
  Q_PROPERTY(QString buildText READ buildText NOTIFY buildNumChanged)

public:
  // All six numbers 0.
  AppVersionNumberModel() : AppVersionNumberModel(0, 0, 0, 0, 0, 0, nullptr) {}
  AppVersionNumberModel(int year, int month, int major, int minor, int patch, int build, QObject* parent);

  int yearNum() const { return m_year; }
  int monthNum() const { return m_month; }
  int majorNum() const { return m_major; }
  int minorNum() const { return m_minor; }
  int patchNum() const { return m_patch; }
  int buildNum() const { return m_build; }

  // With a year: the year, the minor number in two digits and the patch
  // ("2025.03.0"); without one: major, minor and patch ("7.2.5").
  QString versionText() const;
  // The translated "Build %1".
  QString buildText() const;

  // 1 when this version is newer than the other, -1 when older, 0 when equal;
  // ordered by major, minor, patch and build (year and month take no part).
  // A missing version compares equal.
  Q_INVOKABLE int compareTo(AppVersionNumberModel* second) const;

  // Each stores a different number and signals it, and the version text
  // when the number is part of it.
  void setYearNum(int value);
  void setMonthNum(int value);
  void setMajorNum(int value);
  void setMinorNum(int value);
  void setPatchNum(int value);
  void setBuildNum(int value);

Q_SIGNALS:
  void yearNumChanged();
  void monthNumChanged();
  void majorNumChanged();
  void minorNumChanged();
  void patchNumChanged();
  void buildNumChanged();
  void versionTextChanged();

private:
  int m_year;
  int m_month;
  int m_major;
  int m_minor;
  int m_patch;
  int m_build;
};
