import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The title row over the statistics table's names side: one cell over each
// of its four columns (swatch, name, spare, remove), each as wide as the
// column below it. The name title is never elided: what runs past its cell
// lies under the cells drawn after it.
RowLayout {
    id: leftSideHeader

    required property StatsModuleModel moduleModel
    required property int headerHeight
    required property int roiFullSwatchAreaWidth
    required property int idkWidth
    required property int removeRoiWidth

    // The module's text size; 16 without a module model.
    readonly property int pixelSize: moduleModel ? moduleModel.pixelSize : 16

    z: 10
    spacing: 0
    height: headerHeight

    Rectangle {
        Layout.preferredWidth: leftSideHeader.roiFullSwatchAreaWidth
        Layout.preferredHeight: leftSideHeader.headerHeight
        color: "#2F2F37"
    }

    Rectangle {
        id: headerNameRectangle
        objectName: "headerNameRectangle"
        Layout.preferredWidth: leftSideHeader.moduleModel ? leftSideHeader.moduleModel.nameColumnWidth : 0
        Layout.preferredHeight: leftSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, name of the Region Of Interest
            text: qsTr("Name")
            font.pixelSize: leftSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    Rectangle {
        Layout.preferredWidth: leftSideHeader.idkWidth
        Layout.preferredHeight: leftSideHeader.headerHeight
        color: "#2F2F37"
    }

    Rectangle {
        id: headerRemoveRoiRectangle
        objectName: "headerRemoveRoiRectangle"
        Layout.preferredWidth: leftSideHeader.removeRoiWidth
        Layout.preferredHeight: leftSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.centerIn: parent
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: leftSideHeader.pixelSize + 5
            text: "\uf00d"
            color: "#FAFAFA"
            opacity: 0.5
        }
    }
}
