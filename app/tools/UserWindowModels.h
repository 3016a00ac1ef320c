#pragma once

// Whether an image view's user calibration window and user correction window
// are showing, shared by the window views, the popups and the module; the
// correction model also gives the wizard's bad-pixel summary labels.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UserCalibrationWindowModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool windowVisible READ windowVisible WRITE setWindowVisible NOTIFY windowVisibleChanged)

public:
  explicit UserCalibrationWindowModel(QObject* parent = nullptr) : QObject(parent) {}

  bool windowVisible() const { return m_windowVisible; }
  void setWindowVisible(bool visible);

Q_SIGNALS:
  void windowVisibleChanged();

private:
  bool m_windowVisible = false;
};

class UserCorrectionWindowModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool windowVisible READ windowVisible WRITE setWindowVisible NOTIFY windowVisibleChanged)
  Q_PROPERTY(QString totalBadPixelsTxText READ totalBadPixelsTxText CONSTANT)
  Q_PROPERTY(QString existingPlusFactoryTxText READ existingPlusFactoryTxText CONSTANT)
  Q_PROPERTY(QString newTxText READ newTxText CONSTANT)
  Q_PROPERTY(QString badPixelClassificationTxText READ badPixelClassificationTxText CONSTANT)
  Q_PROPERTY(QString adCountLowHighTxText READ adCountLowHighTxText CONSTANT)
  Q_PROPERTY(QString firstSourceTxText READ firstSourceTxText CONSTANT)
  Q_PROPERTY(QString secondSourceTxText READ secondSourceTxText CONSTANT)
  Q_PROPERTY(QString responsivityLowHighTxText READ responsivityLowHighTxText CONSTANT)
  Q_PROPERTY(QString twinklerPixelsTxText READ twinklerPixelsTxText CONSTANT)

public:
  explicit UserCorrectionWindowModel(QObject* parent = nullptr) : QObject(parent) {}

  bool windowVisible() const { return m_windowVisible; }
  void setWindowVisible(bool visible);

  // Translated when read, so a language change shows at the next read.
  QString totalBadPixelsTxText() const { return tr("Total Bad Pixels"); }
  QString existingPlusFactoryTxText() const { return tr("Existing + Factory"); }
  QString newTxText() const { return tr("New"); }
  QString badPixelClassificationTxText() const { return tr("Bad Pixel Classification"); }
  QString adCountLowHighTxText() const { return tr("A/D Count Low/High"); }
  QString firstSourceTxText() const { return tr("First Source"); }
  QString secondSourceTxText() const { return tr("Second Source"); }
  QString responsivityLowHighTxText() const { return tr("Responsivity Low/High"); }
  QString twinklerPixelsTxText() const { return tr("Twinkler Pixels"); }

  // No bad-pixel report format exists yet: writes nothing, and only tells
  // who listens which file was asked for.
  Q_INVOKABLE void saveBadPixelReport(const QString& fullPathFilename);
  // "(75.00%)" for 3 of 4: two decimals, never localised; empty for a
  // denominator of 0.
  Q_INVOKABLE QString makePercentInParins(int numerator, int denominator) const;
  // No report name is defined yet: empty.
  Q_INVOKABLE QString generateReportFilename() const;

Q_SIGNALS:
  void windowVisibleChanged();
  void badPixelReportAsked(const QString& fullPathFilename);

private:
  bool m_windowVisible = false;
};
