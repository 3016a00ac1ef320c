import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The values side of the statistics table's delta section: a header strip,
// then per delta one cell per shown column, each the first ROI's statistic
// minus the second's, formatted with the first document's unit. A delta
// whose documents' units do not agree is struck out. Every cell's text
// tests its column's flag first and reads nothing else while the column is
// hidden; then the models, then its own conditions. Without a module model
// every flag reads false and the text size is 10.
ListView {
    id: deltaStatsListView

    required property var statsModel
    required property StatsModuleModel moduleModel
    required property var deltaListModel
    required property int headerHeight
    required property int lineHeight
    required property int sectionSeparatorHeight
    required property string notAvailableTranslatableText
    required property int meanWidth
    required property int sumWidth
    required property int intensityWidth
    required property int stdDevWidth
    required property int minPosWidth
    required property int maxPosWidth
    required property int centerPosWidth
    required property int numPixelsWidth
    required property int singlePixelAreaWidth
    required property int areaWidth
    required property int lengthWidth
    required property int emissivityWidth
    required property int distanceWidth

    readonly property var app: statsModel?.frame?.tab?.window?.windowView
    readonly property int pixelSize: moduleModel ? moduleModel.pixelSize : 10

    function safeGetListWidth() {
        return meanWidth + sumWidth + intensityWidth + stdDevWidth + minPosWidth + maxPosWidth + centerPosWidth
                + numPixelsWidth + singlePixelAreaWidth + areaWidth + lengthWidth + emissivityWidth + distanceWidth
    }

    function neededModelsExist() {
        return app && deltaListModel ? true : false
    }

    z: 1
    spacing: 0
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    model: typeof modelData !== "undefined" && modelData && modelData.deltaListModel ? modelData.deltaListModel : null
    implicitWidth: safeGetListWidth()
    implicitHeight: lineHeight * ((deltaListModel ? deltaListModel.size : 0) + 1) + sectionSeparatorHeight

    header: MouseArea {
        z: 100
        implicitWidth: deltaStatsListView.safeGetListWidth()
        implicitHeight: deltaStatsListView.headerHeight
        propagateComposedEvents: true

        Rectangle {
            id: statsViewRoiListHeaderRectangle
            z: 2
            implicitWidth: deltaStatsListView.safeGetListWidth()
            implicitHeight: deltaStatsListView.headerHeight
            color: "black"

            Rectangle {
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: 1
                color: "#3B3B43"
                border.width: 0
            }

            Rectangle {
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                height: 1
                color: "#3B3B43"
                border.width: 0
            }

            RowLayout {
                z: 2
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                spacing: 5

                // Each delta formats with its own first document's unit:
                // the section names none.
                Text {
                    function safeGetText() {
                        return ""
                    }

                    Layout.preferredHeight: deltaStatsListView.headerHeight
                    Layout.leftMargin: 4
                    text: safeGetText()
                    font.pixelSize: deltaStatsListView.pixelSize
                    color: "#FAFAFA"
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    // One value cell: shown by its column's flag, as wide as its column,
    // struck out unless the delta's units agree.
    component ValueCell: Rectangle {
        property alias text: cellText.text
        property alias strikeout: cellText.font.strikeout

        Layout.preferredHeight: deltaStatsListView.lineHeight
        color: "#48484F"

        Text {
            id: cellText
            objectName: "cellText"
            anchors.verticalCenter: parent.verticalCenter
            x: 0
            leftPadding: 4
            font.pixelSize: deltaStatsListView.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    delegate: MouseArea {
        id: mouseAreaDelegate
        objectName: "deltaStatsRow"

        required property StatsDeltaModel modelData
        readonly property StatsModuleModel flags: deltaStatsListView.moduleModel
        readonly property bool struck: !(modelData && modelData.hasDocUnitsAgreement)
        readonly property bool fovValid: modelData ? modelData.bothDocsHaveFovValid : false

        function safeGetProperty(propName, defaultVal) {
            if (propName === "firstDocUnit" && modelData && modelData.firstDoc)
                return modelData.firstDoc.unit
            if (propName === "secondDocUnit" && modelData && modelData.secondDoc)
                return modelData.secondDoc.unit
            return defaultVal
        }

        function bothDocumentsAreIn(unit) {
            return modelData && modelData.firstDoc && modelData.secondDoc ? modelData.firstDoc.unit === unit
                                                                             && modelData.secondDoc.unit === unit
                                                                           : false
        }

        function formatted(field, value) {
            return deltaStatsListView.app.precisionByUnitTypeAndField(safeGetProperty("firstDocUnit", -1), field, value)
        }

        z: 100
        implicitHeight: deltaStatsListView.lineHeight
        width: childrenRect.width
        propagateComposedEvents: true

        onClicked: {
            if (deltaStatsListView.moduleModel)
                deltaStatsListView.moduleModel.setFrameToActive()
        }

        RowLayout {
            spacing: 0
            height: deltaStatsListView.lineHeight

            ValueCell {
                objectName: "meanCell"
                visible: mouseAreaDelegate.flags?.showMean ?? false
                Layout.preferredWidth: deltaStatsListView.meanWidth
                strikeout: mouseAreaDelegate.struck
                text: !(mouseAreaDelegate.flags?.showMean ?? false) || !deltaStatsListView.neededModelsExist() ? ""
                      : mouseAreaDelegate.formatted(AppSettingsPrecisionModel.STATS_MEAN,
                                                    mouseAreaDelegate.modelData ? mouseAreaDelegate.modelData.mean : 0.0)
            }

            ValueCell {
                objectName: "sumCell"
                visible: mouseAreaDelegate.flags?.showSum ?? false
                Layout.preferredWidth: deltaStatsListView.sumWidth
                strikeout: mouseAreaDelegate.struck
                text: !(mouseAreaDelegate.flags?.showSum ?? false) || !deltaStatsListView.neededModelsExist()
                      || !mouseAreaDelegate.bothDocumentsAreIn(DocumentModel.COUNTS)
                      ? deltaStatsListView.notAvailableTranslatableText
                      : mouseAreaDelegate.formatted(AppSettingsPrecisionModel.STATS_SUM, mouseAreaDelegate.modelData.sum)
            }

            ValueCell {
                objectName: "intensityCell"
                visible: mouseAreaDelegate.flags?.showIntensity ?? false
                Layout.preferredWidth: deltaStatsListView.intensityWidth
                strikeout: mouseAreaDelegate.struck
                text: !(mouseAreaDelegate.flags?.showIntensity ?? false) || !deltaStatsListView.neededModelsExist()
                      || !mouseAreaDelegate.fovValid
                      || !(mouseAreaDelegate.bothDocumentsAreIn(DocumentModel.RADIANCE_FACTORY)
                           || mouseAreaDelegate.bothDocumentsAreIn(DocumentModel.RADIANCE_USER))
                      ? deltaStatsListView.notAvailableTranslatableText
                      : mouseAreaDelegate.formatted(AppSettingsPrecisionModel.STATS_INTENSITY,
                                                    mouseAreaDelegate.modelData.intensity)
            }

            ValueCell {
                objectName: "stdDevCell"
                visible: mouseAreaDelegate.flags?.showStdDev ?? false
                Layout.preferredWidth: deltaStatsListView.stdDevWidth
                strikeout: mouseAreaDelegate.struck
                text: !(mouseAreaDelegate.flags?.showStdDev ?? false) || !deltaStatsListView.neededModelsExist() ? ""
                      : mouseAreaDelegate.formatted(AppSettingsPrecisionModel.STATS_STDDEV,
                                                    mouseAreaDelegate.modelData ? mouseAreaDelegate.modelData.stdDev : 0.0)
            }

            ValueCell {
                objectName: "minimumCell"
                visible: mouseAreaDelegate.flags?.showMinimumPosition ?? false
                Layout.preferredWidth: deltaStatsListView.minPosWidth
                strikeout: mouseAreaDelegate.struck
                text: !(mouseAreaDelegate.flags?.showMinimumPosition ?? false) || !deltaStatsListView.neededModelsExist() ? ""
                      : mouseAreaDelegate.formatted(AppSettingsPrecisionModel.STATS_MIN,
                                                    mouseAreaDelegate.modelData ? mouseAreaDelegate.modelData.min : 0.0)
            }

            ValueCell {
                objectName: "maximumCell"
                visible: mouseAreaDelegate.flags?.showMaximumPosition ?? false
                Layout.preferredWidth: deltaStatsListView.maxPosWidth
                strikeout: mouseAreaDelegate.struck
                text: !(mouseAreaDelegate.flags?.showMaximumPosition ?? false) || !deltaStatsListView.neededModelsExist() ? ""
                      : mouseAreaDelegate.formatted(AppSettingsPrecisionModel.STATS_MAX,
                                                    mouseAreaDelegate.modelData ? mouseAreaDelegate.modelData.max : 0.0)
            }

            ValueCell {
                objectName: "centerCell"
                visible: mouseAreaDelegate.flags?.showCenterPosition ?? false
                Layout.preferredWidth: deltaStatsListView.centerPosWidth
                strikeout: mouseAreaDelegate.struck
                text: !(mouseAreaDelegate.flags?.showCenterPosition ?? false) || !deltaStatsListView.neededModelsExist() ? ""
                      : mouseAreaDelegate.formatted(AppSettingsPrecisionModel.STATS_CENTER,
                                                    mouseAreaDelegate.modelData ? mouseAreaDelegate.modelData.center : 0.0)
            }

            // A plain signed integer: no precision, no group separators.
            ValueCell {
                objectName: "numPixelsCell"
                visible: mouseAreaDelegate.flags?.showNumPixels ?? false
                Layout.preferredWidth: deltaStatsListView.numPixelsWidth
                strikeout: mouseAreaDelegate.struck
                text: !(mouseAreaDelegate.flags?.showNumPixels ?? false) || !mouseAreaDelegate.modelData ? ""
                      : String(mouseAreaDelegate.modelData.numPixels)
            }

            ValueCell {
                objectName: "pixelAreaCell"
                visible: mouseAreaDelegate.flags?.showSinglePixelArea ?? false
                Layout.preferredWidth: deltaStatsListView.singlePixelAreaWidth
                strikeout: mouseAreaDelegate.struck
                text: !(mouseAreaDelegate.flags?.showSinglePixelArea ?? false) || !deltaStatsListView.neededModelsExist() ? ""
                      : !mouseAreaDelegate.fovValid ? deltaStatsListView.notAvailableTranslatableText
                      : mouseAreaDelegate.formatted(AppSettingsPrecisionModel.STATS_PIXEL_AREA,
                                                    mouseAreaDelegate.modelData.pixelArea)
            }

            // Area and length test the window view too: without one they
            // show the empty text as the other formatted cells do.
            ValueCell {
                objectName: "areaCell"
                visible: mouseAreaDelegate.flags?.showArea ?? false
                Layout.preferredWidth: deltaStatsListView.areaWidth
                strikeout: mouseAreaDelegate.struck
                text: !(mouseAreaDelegate.flags?.showArea ?? false) || !deltaStatsListView.neededModelsExist() ? ""
                      : !mouseAreaDelegate.fovValid || !mouseAreaDelegate.modelData.hasArea
                      ? deltaStatsListView.notAvailableTranslatableText
                      : mouseAreaDelegate.formatted(AppSettingsPrecisionModel.STATS_AREA, mouseAreaDelegate.modelData.area)
            }

            ValueCell {
                objectName: "lengthCell"
                visible: mouseAreaDelegate.flags?.showLength ?? false
                Layout.preferredWidth: deltaStatsListView.lengthWidth
                strikeout: mouseAreaDelegate.struck
                text: !(mouseAreaDelegate.flags?.showLength ?? false) || !deltaStatsListView.neededModelsExist() ? ""
                      : !mouseAreaDelegate.fovValid || !mouseAreaDelegate.modelData.hasLength
                      ? deltaStatsListView.notAvailableTranslatableText
                      : mouseAreaDelegate.formatted(AppSettingsPrecisionModel.STATS_LENGTH,
                                                    mouseAreaDelegate.modelData.length)
            }

            // Never given for a delta.
            ValueCell {
                objectName: "emissivityCell"
                visible: mouseAreaDelegate.flags?.showEmissivity ?? false
                Layout.preferredWidth: deltaStatsListView.emissivityWidth
                strikeout: mouseAreaDelegate.struck
                text: deltaStatsListView.notAvailableTranslatableText
            }

            ValueCell {
                objectName: "distanceCell"
                visible: mouseAreaDelegate.flags?.showDistance ?? false
                Layout.preferredWidth: deltaStatsListView.distanceWidth
                strikeout: mouseAreaDelegate.struck
                text: deltaStatsListView.notAvailableTranslatableText
            }
        }
    }
}
