#pragma once

// The application-wide options of the fusion alignment preview, kept in the
// settings store under the group "blix/": read on every query, written (and
// announced) on every change.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class BlixSettingsModel : public QObject
{
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool showAlignedPreview READ showAlignedPreview WRITE setShowAlignedPreview NOTIFY
                 showAlignedPreviewChanged)
  Q_PROPERTY(bool showAlignmentPoints READ showAlignmentPoints WRITE setShowAlignmentPoints NOTIFY
                 showAlignmentPointsChanged)
  Q_PROPERTY(bool useColorBlindSafePoints READ useColorBlindSafePoints WRITE setUseColorBlindSafePoints NOTIFY
                 useColorBlindSafePointsChanged)
  Q_PROPERTY(bool extendCrosshairs READ extendCrosshairs WRITE setExtendCrosshairs NOTIFY extendCrosshairsChanged)
  Q_PROPERTY(int crosshairThickness READ crosshairThickness WRITE setCrosshairThickness NOTIFY
                 crosshairThicknessChanged)

public:
  // The thicknesses the wizard offers; a stored value outside reads as the
  // nearest one, since the store is a file anyone can edit.
  static constexpr int kMinimumThickness = 1;
  static constexpr int kMaximumThickness = 10;

  explicit BlixSettingsModel(QObject* parent = nullptr) : QObject(parent) {}

  bool showAlignedPreview() const;
  void setShowAlignedPreview(bool value);
  bool showAlignmentPoints() const;
  void setShowAlignmentPoints(bool value);
  bool useColorBlindSafePoints() const;
  void setUseColorBlindSafePoints(bool value);
  bool extendCrosshairs() const;
  void setExtendCrosshairs(bool value);
  int crosshairThickness() const;
  void setCrosshairThickness(int value);

Q_SIGNALS:
  void showAlignedPreviewChanged();
  void showAlignmentPointsChanged();
  void useColorBlindSafePointsChanged();
  void extendCrosshairsChanged();
  void crosshairThicknessChanged();
};
