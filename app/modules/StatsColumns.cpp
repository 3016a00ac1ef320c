#include "app/modules/StatsColumns.h"

#include "app/modules/StatsModuleModel.h"
#include "app/settings/AppSettingsPrecisionModel.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace {

using P = AppSettingsPrecisionModel;
using M = StatsModuleModel;

// The titles are translated under the header's view, the switch texts under
// the dialog's.
constexpr const char* kTitleContext = "StatsRightSideHeader";
constexpr const char* kDialogContext = "StatsConfigDialog";

const std::array<SStatsColumn, StatsColumns::kCount> kColumns{{
    {"mean", "showMean", &M::showMean, &M::setShowMean, "meanWidth", 120, "headerMeanRectangle", "meanCell",
     P::STATS_MEAN,
     //: Column header, average measurement inside the Region Of Interest
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Mean"), false,
     //: Switch label for a statistics column, mean as in average value
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Mean"), nullptr},
    {"sum", "showSum", &M::showSum, &M::setShowSum, "sumWidth", 150, "headerSumRectangle", "sumCell", P::STATS_SUM,
     //: Column header, sum of all measurements inside the Region Of Interest
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Sum"), false,
     //: Switch label for a statistics column
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Sum"),
     //: Switch label for a statistics column, used only for the Counts units on the source
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Counts Only")},
    {"intensity", "showIntensity", &M::showIntensity, &M::setShowIntensity, "intensityWidth", 150,
     "headerIntensityRectangle", "intensityCell", P::STATS_INTENSITY,
     //: Column header, intensity of all measurements inside the Region Of Interest
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Intensity [W/sr]"), false,
     //: Switch label for a statistics column
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Intensity"),
     //: Switch sub text for a statistics column, used only for the Radiance units when there is a Spatial Calibration on the source
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Radiance Only with Spatial Calibration")},
    {"stddev", "showStdDev", &M::showStdDev, &M::setShowStdDev, "stdDevWidth", 120, "headerStdDevRectangle",
     "stdDevCell", P::STATS_STDDEV,
     //: Column header, standard deviation of the measurements inside the Region Of Interest
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Std. Dev."), false,
     //: Switch label for a statistics column
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Standard Deviation"), nullptr},
    {"minimumposition", "showMinimumPosition", &M::showMinimumPosition, &M::setShowMinimumPosition, "minPosWidth",
     200, "headerMinimumPositionRectangle", "minimumCell", P::STATS_MIN,
     //: Column header, minimum measurement and it's position inside the Region Of Interest
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Minimum"), false,
     //: Switch label for a statistics column, refers to the minimum measurement in the entire Region Of Interest
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Minimum"), nullptr},
    {"maximumposition", "showMaximumPosition", &M::showMaximumPosition, &M::setShowMaximumPosition, "maxPosWidth",
     200, "headerMaximumPositionRectangle", "maximumCell", P::STATS_MAX,
     //: Column header, maximum measurement and it's position inside the Region Of Interest
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Maximum"), false,
     //: Switch label for a statistics column, refers to the maximum measurement in the entire Region Of Interest
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Maximum"), nullptr},
    {"centerposition", "showCenterPosition", &M::showCenterPosition, &M::setShowCenterPosition, "centerPosWidth",
     213, "headerCenterPositionRectangle", "centerCell", P::STATS_CENTER,
     //: Column header, center position and measurement of the Region Of Interest
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Center"), false,
     //: Switch label for a statistics column, refers to the center position of the Region Of Interest AND the measurement of that position
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Center"), nullptr},
    {"numpixels", "showNumPixels", &M::showNumPixels, &M::setShowNumPixels, "numPixelsWidth", 120,
     "headerNumPixelsRectangle", "numPixelsCell", -1,
     //: Column header, number of pixels contained within the Region Of Interest
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Num Pixels"), false,
     //: Switch label for a statistics column
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Number of Pixels"), nullptr},
    {"singlepixelarea", "showSinglePixelArea", &M::showSinglePixelArea, &M::setShowSinglePixelArea,
     "singlePixelAreaWidth", 150, "headerSinglePixelAreaRectangle", "pixelAreaCell", P::STATS_PIXEL_AREA,
     //: Column header, area in centimeters squared of a single pixel inside of the Region Of Interest (only valid if the distance is set on the source)
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Pixel Area [cm²]"), false,
     //: Switch label for a statistics column, refers to the physical area a single pixel covers (if a distance is known)
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Single Pixel Area"), nullptr},
    {"area", "showArea", &M::showArea, &M::setShowArea, "areaWidth", 120, "headerAreaRectangle", "areaCell",
     P::STATS_AREA,
     //: Column header, area in centimeters squared of the entire Region Of Interest (only valid if the distance is set on the source)
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Area [cm²]"), false,
     //: Switch label for a statistics column, refers to the physical area the entire Region Of Interest covers (if a distance is known)
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Area"), nullptr},
    {"length", "showLength", &M::showLength, &M::setShowLength, "lengthWidth", 120, "headerLengthRectangle",
     "lengthCell", P::STATS_LENGTH,
     //: Column header, length in centimeters of the Region Of Interest (only valid if the distance is set on the source)
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Length [cm]"), true,
     //: Switch label for a statistics column, refers to the length of the Region of Interest (if a distance is known)
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Length"),
     //: Switch label for a statistics column, refers to the length of the Region of Interest (if a distance is known)
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Line and Multi-Line ROIs Only")},
    {"emissivity", "showEmissivity", &M::showEmissivity, &M::setShowEmissivity, "emissivityWidth", 120,
     "headerEmissivityRectangle", "emissivityCell", P::STATS_EMISSIVITY,
     //: Column header, emissivity setting of the surface the Region Of Interest contains
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Emissivity"), true,
     //: Switch label for a statistics column
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Emissivity"), nullptr},
    {"distance", "showDistance", &M::showDistance, &M::setShowDistance, "distanceWidth", 120,
     "headerDistanceRectangle", "distanceCell", P::STATS_DISTANCE,
     //: Column header, distance setting (in meters) to the surface that the Region Of Interest contains
     QT_TRANSLATE_NOOP("StatsRightSideHeader", "Distance [m]"), true,
     //: Switch label for a statistics column, refers to the distance the Region Of Interest is from the camera
     QT_TRANSLATE_NOOP("StatsConfigDialog", "Distance"), nullptr},
}};

// The model's order: the display order with Center moved before Minimum.
const std::array<const SStatsColumn*, StatsColumns::kCount> kModelOrder{
    &kColumns[0], &kColumns[1], &kColumns[2], &kColumns[3], &kColumns[6], &kColumns[4],  &kColumns[5],
    &kColumns[7], &kColumns[8], &kColumns[9], &kColumns[10], &kColumns[11], &kColumns[12]};

QString Translated(const char* context, const char* text)
{
  return text ? QCoreApplication::translate(context, text) : QString();
}

} // namespace

const std::array<SStatsColumn, StatsColumns::kCount>& StatsColumns::all()
{
  return kColumns;
}

const std::array<const SStatsColumn*, StatsColumns::kCount>& StatsColumns::inModelOrder()
{
  return kModelOrder;
}

QVariantList StatsColumns::columnMaps() const
{
  QVariantList maps;
  for (const SStatsColumn& column : kColumns) {
    maps.append(QVariantMap{
        {QStringLiteral("key"), QString::fromLatin1(column.key)},
        {QStringLiteral("flag"), QString::fromLatin1(column.flag)},
        {QStringLiteral("widthProperty"), QString::fromLatin1(column.widthProperty)},
        {QStringLiteral("baseWidth"), column.baseWidth},
        {QStringLiteral("headerName"), QString::fromLatin1(column.headerName)},
        {QStringLiteral("cellName"), QString::fromLatin1(column.cellName)},
        {QStringLiteral("switchName"), QString::fromLatin1(column.flag) + QStringLiteral("Switch")},
        {QStringLiteral("precisionField"), column.precisionField},
        {QStringLiteral("title"), Translated(kTitleContext, column.title)},
        {QStringLiteral("richTitle"), column.richTitle},
        {QStringLiteral("label"), Translated(kDialogContext, column.label)},
        {QStringLiteral("subLabel"), Translated(kDialogContext, column.subLabel)},
    });
  }
  return maps;
}

QStringList StatsColumns::flagsInModelOrder() const
{
  QStringList flags;
  for (const SStatsColumn* column : kModelOrder)
    flags.append(QString::fromLatin1(column->flag));
  return flags;
}
