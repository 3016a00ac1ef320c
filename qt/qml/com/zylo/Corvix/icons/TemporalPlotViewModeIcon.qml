import QtQuick
import com.zylo.ZyloStyle
import com.zylo.qorui

// The icon of a temporal plot's view mode: follow, fit or manual. Any other
// index (a value read from a workspace, say) shows nothing.
Item {
    id: viewModeIcon

    property int index: 0
    property int basePixelSize: 20
    property color iconColor: "#FAFAFA"

    width: basePixelSize + 4
    height: basePixelSize + 4

    Label {
        objectName: "followGlyph"
        anchors.centerIn: parent
        visible: viewModeIcon.index === 0
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: viewModeIcon.basePixelSize
        color: viewModeIcon.iconColor
        text: "\uf160"
        transform: Rotation {
            origin.x: viewModeIcon.basePixelSize / 2
            origin.y: viewModeIcon.basePixelSize / 2
            angle: -90
        }
    }
    Label {
        objectName: "fitGlyph"
        anchors.centerIn: parent
        visible: viewModeIcon.index === 1
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: viewModeIcon.basePixelSize
        color: viewModeIcon.iconColor
        text: "\uf0b2"
    }
    Label {
        objectName: "manualGlyph"
        anchors.centerIn: parent
        visible: viewModeIcon.index === 2
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: viewModeIcon.basePixelSize
        color: viewModeIcon.iconColor
        text: "\uf256"
    }
}
