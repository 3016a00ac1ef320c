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

    // One title cell per value column, in the column table's order.
    Repeater {
        model: StatsColumns.columns

        Rectangle {
            required property var modelData

            objectName: modelData.headerName
            visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel[modelData.flag] === true : false
            Layout.preferredWidth: rightSideHeader[modelData.widthProperty]
            Layout.preferredHeight: rightSideHeader.headerHeight
            color: "#2F2F37"

            Text {
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 4
                text: parent.modelData.title
                font.pixelSize: rightSideHeader.pixelSize
                color: "#FAFAFA"
                verticalAlignment: Text.AlignVCenter
                textFormat: parent.modelData.richTitle ? Text.RichText : Text.PlainText
            }
        }
    }
}
