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
    // Counts the settings' precision changes (a Save of the settings
    // dialog): every formatted value reads it, so each is made again then.
    property int precisionRevision: 0
    Connections {
        target: deltaStatsListView.app && deltaStatsListView.app.backend ? deltaStatsListView.app.backend.appSettingsModel : null
        function onPrecisionChanged() { ++deltaStatsListView.precisionRevision }
    }
    readonly property int pixelSize: moduleModel ? moduleModel.pixelSize : 10

    // The value columns, in the column table's order.
    readonly property var valueColumns: StatsColumns.columns

    // All thirteen widths, whether their columns are shown or not.
    function safeGetListWidth() {
        let width = 0
        for (const column of valueColumns)
            width += deltaStatsListView[column.widthProperty]
        return width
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

    // One value cell of a row: shown by its column's flag, as wide as its
    // column, its text the row's rule for the column, struck out unless the
    // delta's units agree.
    component ValueCell: Rectangle {
        id: valueCell
        required property var column
        required property var row

        objectName: column.cellName
        visible: row.flags ? row.flags[column.flag] === true : false
        Layout.preferredWidth: deltaStatsListView[column.widthProperty]
        Layout.preferredHeight: deltaStatsListView.lineHeight
        color: "#48484F"

        Text {
            objectName: "cellText"
            text: valueCell.row.cellText(valueCell.column)
            font.strikeout: valueCell.row.struck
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
            void deltaStatsListView.precisionRevision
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

        // The text of a column's cell: the column's flag first, so that a
        // hidden column reads nothing else, then the models, then the
        // cell's own conditions. Emissivity and distance are never given
        // for a delta; the pixel count is a plain signed integer, with no
        // precision and no group separators.
        function cellText(column) {
            const list = deltaStatsListView
            const na = list.notAvailableTranslatableText
            if (column.key === "emissivity" || column.key === "distance")
                return na
            const shown = flags ? flags[column.flag] === true : false
            const delta = modelData
            const field = column.precisionField
            switch (column.key) {
            case "sum":
                return !shown || !list.neededModelsExist() || !bothDocumentsAreIn(DocumentModel.COUNTS)
                        ? na : formatted(field, delta.sum)
            case "intensity":
                return !shown || !list.neededModelsExist() || !fovValid
                        || !(bothDocumentsAreIn(DocumentModel.RADIANCE_FACTORY)
                             || bothDocumentsAreIn(DocumentModel.RADIANCE_USER))
                        ? na : formatted(field, delta.intensity)
            case "numpixels":
                return !shown || !delta ? "" : String(delta.numPixels)
            }
            // Area and length test the window view too: without one they
            // show the empty text as the other formatted cells do.
            if (!shown || !list.neededModelsExist())
                return ""
            switch (column.key) {
            case "mean":
                return formatted(field, delta ? delta.mean : 0.0)
            case "stddev":
                return formatted(field, delta ? delta.stdDev : 0.0)
            case "minimumposition":
                return formatted(field, delta ? delta.min : 0.0)
            case "maximumposition":
                return formatted(field, delta ? delta.max : 0.0)
            case "centerposition":
                return formatted(field, delta ? delta.center : 0.0)
            case "singlepixelarea":
                return !fovValid ? na : formatted(field, delta.pixelArea)
            case "area":
                return !fovValid || !delta.hasArea ? na : formatted(field, delta.area)
            case "length":
                return !fovValid || !delta.hasLength ? na : formatted(field, delta.length)
            }
            return ""
        }

        RowLayout {
            spacing: 0
            height: deltaStatsListView.lineHeight

            // One cell per column of the table, in its order; written out
            // rather than repeated, which makes a row cheaper to make.
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[0] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[1] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[2] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[3] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[4] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[5] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[6] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[7] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[8] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[9] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[10] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[11] }
            ValueCell { row: mouseAreaDelegate; column: deltaStatsListView.valueColumns[12] }
        }
    }
}
