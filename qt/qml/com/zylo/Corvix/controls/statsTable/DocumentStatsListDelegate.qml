import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The values side of one document's section of the statistics table: a
// header strip naming the document's unit, then per ROI one cell per shown
// column, each value formatted with the display precision of the
// document's unit and the cell's statistic. Every cell's text tests its
// column's flag first and reads nothing else while the column is hidden,
// so hidden columns make no formatting call when the statistics change;
// then the models, then the cell's own conditions. The section is as high
// as its names side; the host row's display entry is read by the name
// `modelData` from the row that holds this list.
ListView {
    id: docStatsListView

    required property var statsModel
    required property StatsModuleModel moduleModel
    required property StatsRoiTrackerModel roiTrackerModel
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
    required property real scrollingLeftMarginForUnitsLabel

    readonly property var app: statsModel?.frame?.tab?.window?.windowView
    // Counts the settings' precision changes (a Save of the settings
    // dialog): every formatted value reads it, so each is made again then.
    property int precisionRevision: 0
    Connections {
        target: docStatsListView.app && docStatsListView.app.backend ? docStatsListView.app.backend.appSettingsModel : null
        function onPrecisionChanged() { ++docStatsListView.precisionRevision }
    }
    // The module's text size; 16 without a module model.
    readonly property int pixelSize: moduleModel ? moduleModel.pixelSize : 16
    readonly property var documentModel: roiTrackerModel ? roiTrackerModel.documentModel : null
    readonly property int rowCount: {
        const rows = model
        return rows && rows.size !== undefined ? rows.size : 0
    }

    // The value columns, in the column table's order.
    readonly property var valueColumns: StatsColumns.columns

    // All thirteen widths, whether their columns are shown or not.
    function safeGetListWidth() {
        let width = 0
        for (const column of valueColumns)
            width += docStatsListView[column.widthProperty]
        return width
    }

    function safeGetModel() {
        const empty = []
        if (typeof modelData === "undefined" || !modelData || !roiTrackerModel)
            return empty
        if (roiTrackerModel.useAllRoisInDocument) {
            const document = roiTrackerModel.documentModel
            return document && document.rois && document.rois.rois ? document.rois.rois : empty
        }
        return roiTrackerModel.roisTracked
    }

    function neededModelsExist() {
        return app && roiTrackerModel && roiTrackerModel.documentModel ? true : false
    }

    function documentUnitsAreIn(unit) {
        return neededModelsExist() && roiTrackerModel.documentModel.unit === unit
    }

    // Offered to callers; the table sizes the section by the implicit height.
    function getContentHeight() {
        return headerHeight + lineHeight * rowCount
    }

    // The display text of a value of the document's unit for the field.
    function formatted(field, value) {
        void precisionRevision
        return app.precisionByUnitTypeAndField(roiTrackerModel.documentModel.unit, field, value)
    }

    // "(x, y) " and the value: the coordinates as plain numbers.
    function positioned(point, field, value) {
        return "(" + point.x + ", " + point.y + ") " + formatted(field, value)
    }

    // The part of the section the table shows, in the section's own
    // coordinates (the host follows its list's scrolling): rows further
    // than a few lines outside it are not made, so a section of thousands
    // of ROIs costs what its rows in view cost. Without a host's word, all.
    property real shownTop: 0
    property real shownBottom: implicitHeight

    z: 1
    spacing: 0
    // The list never moves by itself: its height holds it whole, and a drag
    // or a wheel belongs to the table's lists.
    interactive: false
    currentIndex: -1
    cacheBuffer: 0
    displayMarginBeginning: -Math.max(0, shownTop - 4 * lineHeight)
    displayMarginEnd: -Math.max(0, height - shownBottom - 4 * lineHeight)
    boundsBehavior: Flickable.StopAtBounds
    model: safeGetModel()
    implicitWidth: safeGetListWidth()
    implicitHeight: lineHeight * (rowCount + 1) + sectionSeparatorHeight

    header: MouseArea {
        z: 100
        implicitWidth: docStatsListView.safeGetListWidth()
        implicitHeight: docStatsListView.headerHeight
        propagateComposedEvents: true

        Rectangle {
            id: statsViewRoiListHeaderRectangle
            objectName: "statsViewRoiListHeaderRectangle"
            z: 2
            implicitWidth: docStatsListView.safeGetListWidth()
            implicitHeight: docStatsListView.headerHeight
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
                spacing: 5

                Text {
                    id: unitsLabel
                    objectName: "unitsLabel"

                    function safeGetText() {
                        if (!docStatsListView.neededModelsExist())
                            return ""
                        const document = docStatsListView.roiTrackerModel.documentModel
                        return docStatsListView.app.unitNameAndSuffixFromUnitAndSubUnit(document.unit, document.tempType,
                                                                                        false)
                    }

                    Layout.preferredHeight: docStatsListView.headerHeight
                    Layout.leftMargin: 4 + docStatsListView.scrollingLeftMarginForUnitsLabel
                    text: safeGetText()
                    font.pixelSize: docStatsListView.pixelSize
                    color: "#FAFAFA"
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    // One value cell of a row: shown by its column's flag, as wide as its
    // column, its text the row's rule for the column.
    component ValueCell: Rectangle {
        id: valueCell
        required property var column
        required property var row

        objectName: column.cellName
        visible: row.flags ? row.flags[column.flag] === true : false
        Layout.preferredWidth: docStatsListView[column.widthProperty]
        Layout.preferredHeight: docStatsListView.lineHeight
        color: "#48484F"

        Text {
            objectName: "cellText"
            text: valueCell.row.cellText(valueCell.column)
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            font.pixelSize: docStatsListView.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    delegate: MouseArea {
        id: statsViewRoiListDelegate
        objectName: "statsViewRoiListDelegate"

        required property RoiModel modelData
        readonly property StatsModuleModel flags: docStatsListView.moduleModel

        z: 100
        height: docStatsListView.lineHeight
        width: childrenRect.width
        propagateComposedEvents: true

        onClicked: {
            if (docStatsListView.moduleModel)
                docStatsListView.moduleModel.setFrameToActive()
            const document = docStatsListView.documentModel
            if (!document || !document.rois || !modelData)
                return
            document.rois.activeRoi = modelData
            document.rois.singleSelectRoi(modelData)
        }

        // The text of a column's cell: the column's flag first, so that a
        // hidden column reads nothing else, then the models, then the
        // cell's own conditions.
        function cellText(column) {
            const list = docStatsListView
            const shown = flags ? flags[column.flag] === true : false
            const roi = modelData
            const field = column.precisionField
            switch (column.key) {
            case "sum":
                return !shown || !list.documentUnitsAreIn(DocumentModel.COUNTS) ? list.notAvailableTranslatableText
                                                                                : list.formatted(field, roi.sum)
            case "intensity":
                return !shown || !(roi?.fovValid ?? false) || !list.neededModelsExist()
                        || !(list.documentUnitsAreIn(DocumentModel.RADIANCE_FACTORY)
                             || list.documentUnitsAreIn(DocumentModel.RADIANCE_USER))
                        ? list.notAvailableTranslatableText : list.formatted(field, roi.intensity)
            case "numpixels":
                return !shown || !roi ? "" : "" + roi.numPixels
            }
            if (!shown || !list.neededModelsExist())
                return ""
            switch (column.key) {
            case "mean":
                return list.formatted(field, roi.mean)
            case "stddev":
                return list.formatted(field, roi.stdDev)
            case "minimumposition":
                return list.positioned(roi.minPos, field, roi.minValue)
            case "maximumposition":
                return list.positioned(roi.maxPos, field, roi.maxValue)
            case "centerposition":
                return list.positioned(roi.centerPos, field, roi.centerValue)
            case "singlepixelarea":
                return !roi.fovValid ? list.notAvailableTranslatableText : list.formatted(field, roi.pixelArea)
            case "area":
                return !roi.fovValid || !roi.isFilled ? list.notAvailableTranslatableText
                                                      : list.formatted(field, roi.area)
            case "length":
                return !roi.fovValid || roi.isFilled ? list.notAvailableTranslatableText
                                                     : list.formatted(field, roi.length)
            case "emissivity":
                return list.formatted(field, roi.useEmissivity ? roi.emissivity
                                                               : list.documentModel.objectParameters.emissivity)
            case "distance":
                return list.formatted(field, Number(roi.useDistance ? roi.distance
                                                                    : list.documentModel.objectParameters.distance))
            }
            return ""
        }

        RowLayout {
            spacing: 0
            height: docStatsListView.lineHeight

            // One cell per column of the table, in its order; written out
            // rather than repeated, which makes a row cheaper to make.
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[0] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[1] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[2] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[3] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[4] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[5] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[6] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[7] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[8] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[9] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[10] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[11] }
            ValueCell { row: statsViewRoiListDelegate; column: docStatsListView.valueColumns[12] }
        }
    }
}
