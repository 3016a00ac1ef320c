#pragma once

// The digits after the decimal point of displayed values of one unit family
// (counts and colours, radiance or temperature), one count per place of
// display. An edit stays pending here until the settings model commits it to
// the settings store or reverts it by loading again; the store keeps only the
// fields that differ from the defaults, each under the key prefix followed by
// the field's suffix ("temperatureStatsMean").

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

class QSettings;

class AppSettingsPrecisionModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString title READ title CONSTANT)
  // In property order, which is not the order of the field codes.
  Q_PROPERTY(uint precisionBase READ precisionBase WRITE setPrecisionBase NOTIFY precisionBaseChanged)
  Q_PROPERTY(uint imgViewGeneral READ imgViewGeneral WRITE setImgViewGeneral NOTIFY imgViewGeneralChanged)
  Q_PROPERTY(uint imgViewColorBar READ imgViewColorBar WRITE setImgViewColorBar NOTIFY imgViewColorBarChanged)
  Q_PROPERTY(uint imgViewRoiOnImageStat READ imgViewRoiOnImageStat WRITE setImgViewRoiOnImageStat NOTIFY
                 imgViewRoiOnImageStatChanged)
  Q_PROPERTY(uint statsMean READ statsMean WRITE setStatsMean NOTIFY statsMeanChanged)
  Q_PROPERTY(uint statsStdDev READ statsStdDev WRITE setStatsStdDev NOTIFY statsStdDevChanged)
  Q_PROPERTY(uint statsMinimum READ statsMinimum WRITE setStatsMinimum NOTIFY statsMinimumChanged)
  Q_PROPERTY(uint statsMaximum READ statsMaximum WRITE setStatsMaximum NOTIFY statsMaximumChanged)
  Q_PROPERTY(uint statsCenter READ statsCenter WRITE setStatsCenter NOTIFY statsCenterChanged)
  Q_PROPERTY(uint statsNumPixels READ statsNumPixels WRITE setStatsNumPixels NOTIFY statsNumPixelsChanged)
  Q_PROPERTY(uint statsPixelArea READ statsPixelArea WRITE setStatsPixelArea NOTIFY statsPixelAreaChanged)
  Q_PROPERTY(uint statsArea READ statsArea WRITE setStatsArea NOTIFY statsAreaChanged)
  Q_PROPERTY(uint statsLength READ statsLength WRITE setStatsLength NOTIFY statsLengthChanged)
  Q_PROPERTY(uint statsEmissivity READ statsEmissivity WRITE setStatsEmissivity NOTIFY statsEmissivityChanged)
  Q_PROPERTY(uint statsDistance READ statsDistance WRITE setStatsDistance NOTIFY statsDistanceChanged)
  Q_PROPERTY(uint statsSum READ statsSum WRITE setStatsSum NOTIFY statsSumChanged)
  Q_PROPERTY(uint statsIntensity READ statsIntensity WRITE setStatsIntensity NOTIFY statsIntensityChanged)

public:
  enum PrecisionFields
  {
    BASE = 0,
    STATS_MEAN = 1,
    STATS_STDDEV = 2,
    STATS_MIN = 3,
    STATS_MAX = 4,
    STATS_CENTER = 5,
    STATS_NUM_PIXELS = 6,
    STATS_PIXEL_AREA = 7,
    STATS_AREA = 8,
    STATS_LENGTH = 9,
    STATS_EMISSIVITY = 10,
    STATS_DISTANCE = 11,
    IMG_VIEW_GENERAL = 12,
    IMG_VIEW_COLOR_BAR = 13,
    IMG_VIEW_ROI_ON_IMAGE_STAT = 14,
    STATS_SUM = 15,
    STATS_INTENSITY = 16,
  };
  Q_ENUM(PrecisionFields)

  static constexpr int kFieldCount = 17;
  // A stored count above this is read as this: more digits than a double
  // holds mean nothing, and far larger counts break the formatting.
  static constexpr uint kMaxStoredPrecision = 16;
  // Seventeen counts in property order.
  using Values = std::array<uint, kFieldCount>;
  // The field codes in property order.
  static const std::array<PrecisionFields, kFieldCount> kPropertyOrder;

  // Starts with the built-in defaults as its defaults and current values.
  AppSettingsPrecisionModel(const QString& keyPrefix, const QString& title, QObject* parent = nullptr);

  QString title() const { return m_title; }
  QString keyPrefix() const { return m_keyPrefix; }
  // The settings key of a field code.
  QString key(PrecisionFields field) const;

  // Replaces the defaults; no signal, no store access, current values stay.
  void setDefaults(const Values& defaultsInPropertyOrder);
  // Every current value from the store (the default when absent, counts
  // above kMaxStoredPrecision lowered to it); every field's signal, changed
  // or not.
  void loadFromSettings();
  // The store afterwards holds exactly the fields that differ from their defaults.
  void commitToSettings();
  // Removes the seventeen keys; the current values stay.
  void removeFromSettings();

  // The current count of a field code 0 to 16 (no range check).
  uint value(int field) const { return m_current[field]; }
  uint defaultValue(int field) const { return m_defaults[field]; }
  // Stores the count and signals a change; no clamping, no store access.
  void setValue(int field, uint count);

  uint precisionBase() const { return m_current[BASE]; }
  void setPrecisionBase(uint value) { setValue(BASE, value); }
  uint imgViewGeneral() const { return m_current[IMG_VIEW_GENERAL]; }
  void setImgViewGeneral(uint value) { setValue(IMG_VIEW_GENERAL, value); }
  uint imgViewColorBar() const { return m_current[IMG_VIEW_COLOR_BAR]; }
  void setImgViewColorBar(uint value) { setValue(IMG_VIEW_COLOR_BAR, value); }
  uint imgViewRoiOnImageStat() const { return m_current[IMG_VIEW_ROI_ON_IMAGE_STAT]; }
  void setImgViewRoiOnImageStat(uint value) { setValue(IMG_VIEW_ROI_ON_IMAGE_STAT, value); }
  uint statsMean() const { return m_current[STATS_MEAN]; }
  void setStatsMean(uint value) { setValue(STATS_MEAN, value); }
  uint statsStdDev() const { return m_current[STATS_STDDEV]; }
  void setStatsStdDev(uint value) { setValue(STATS_STDDEV, value); }
  uint statsMinimum() const { return m_current[STATS_MIN]; }
  void setStatsMinimum(uint value) { setValue(STATS_MIN, value); }
  uint statsMaximum() const { return m_current[STATS_MAX]; }
  void setStatsMaximum(uint value) { setValue(STATS_MAX, value); }
  uint statsCenter() const { return m_current[STATS_CENTER]; }
  void setStatsCenter(uint value) { setValue(STATS_CENTER, value); }
  uint statsNumPixels() const { return m_current[STATS_NUM_PIXELS]; }
  void setStatsNumPixels(uint value) { setValue(STATS_NUM_PIXELS, value); }
  uint statsPixelArea() const { return m_current[STATS_PIXEL_AREA]; }
  void setStatsPixelArea(uint value) { setValue(STATS_PIXEL_AREA, value); }
  uint statsArea() const { return m_current[STATS_AREA]; }
  void setStatsArea(uint value) { setValue(STATS_AREA, value); }
  uint statsLength() const { return m_current[STATS_LENGTH]; }
  void setStatsLength(uint value) { setValue(STATS_LENGTH, value); }
  uint statsEmissivity() const { return m_current[STATS_EMISSIVITY]; }
  void setStatsEmissivity(uint value) { setValue(STATS_EMISSIVITY, value); }
  uint statsDistance() const { return m_current[STATS_DISTANCE]; }
  void setStatsDistance(uint value) { setValue(STATS_DISTANCE, value); }
  uint statsSum() const { return m_current[STATS_SUM]; }
  void setStatsSum(uint value) { setValue(STATS_SUM, value); }
  uint statsIntensity() const { return m_current[STATS_INTENSITY]; }
  void setStatsIntensity(uint value) { setValue(STATS_INTENSITY, value); }

Q_SIGNALS:
  void precisionBaseChanged();
  void imgViewGeneralChanged();
  void imgViewColorBarChanged();
  void imgViewRoiOnImageStatChanged();
  void statsMeanChanged();
  void statsStdDevChanged();
  void statsMinimumChanged();
  void statsMaximumChanged();
  void statsCenterChanged();
  void statsNumPixelsChanged();
  void statsPixelAreaChanged();
  void statsAreaChanged();
  void statsLengthChanged();
  void statsEmissivityChanged();
  void statsDistanceChanged();
  void statsSumChanged();
  void statsIntensityChanged();

private:
  void emitChanged(int field);

  const QString m_keyPrefix;
  const QString m_title;
  // Indexed by field code.
  std::array<uint, kFieldCount> m_current;
  std::array<uint, kFieldCount> m_defaults;
};
