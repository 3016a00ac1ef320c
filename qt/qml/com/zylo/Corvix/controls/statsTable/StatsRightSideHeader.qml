import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The title row over the statistics table's values: one title per column of
// the column table (StatsColumns), shown by the column's flag and as wide as
// its cells, so every title stands over its values. Titles are never elided
// or clipped: what runs past a cell lies under the next cell, which is drawn
// after it. The last three titles are laid out as rich text (the program's
// own texts).
RowLayout {
    id: rightSideHeader

    required property StatsModuleModel moduleModel
    required property int headerHeight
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

    // The module's text size; 16 without a module model.
    readonly property int pixelSize: moduleModel ? moduleModel.pixelSize : 16

    z: 10
    spacing: 0
    height: rightSideHeader.headerHeight

    // The value columns, in the column table's order.
    readonly property var valueColumns: StatsColumns.columns

    // One title cell: shown by its column's flag, as wide as its column.
    component HeaderCell: Rectangle {
        id: headerCell
        required property var column

        objectName: column.headerName
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel[column.flag] === true : false
        Layout.preferredWidth: rightSideHeader[column.widthProperty]
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            text: headerCell.column.title
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
            textFormat: headerCell.column.richTitle ? Text.RichText : Text.PlainText
        }
    }

    // One cell per column of the table, in its order, and nothing else.
    HeaderCell { column: rightSideHeader.valueColumns[0] }
    HeaderCell { column: rightSideHeader.valueColumns[1] }
    HeaderCell { column: rightSideHeader.valueColumns[2] }
    HeaderCell { column: rightSideHeader.valueColumns[3] }
    HeaderCell { column: rightSideHeader.valueColumns[4] }
    HeaderCell { column: rightSideHeader.valueColumns[5] }
    HeaderCell { column: rightSideHeader.valueColumns[6] }
    HeaderCell { column: rightSideHeader.valueColumns[7] }
    HeaderCell { column: rightSideHeader.valueColumns[8] }
    HeaderCell { column: rightSideHeader.valueColumns[9] }
    HeaderCell { column: rightSideHeader.valueColumns[10] }
    HeaderCell { column: rightSideHeader.valueColumns[11] }
    HeaderCell { column: rightSideHeader.valueColumns[12] }
}
