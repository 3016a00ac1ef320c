import QtQuick
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// A camera controller's mark: the upper part of a gear standing on the
// camera's letters ("IR" here), both in one colour. Only the gear is cut,
// at the bottom of its own box, which hangs on the icon's middle line.
Item {
    id: icon

    property color iconColor
    // The letters under the gear; fixed, not translated.
    property string cameraLabel: "IR"

    // Stored whole: an odd glyph size would lose its half here.
    readonly property int labelPixelSize: App.primaryButtonFontAwesomePixelSize / 2 + 1

    Item {
        id: glyphHolder
        objectName: "controllerGlyphHolder"
        anchors.bottom: parent.verticalCenter
        anchors.horizontalCenter: parent.horizontalCenter
        height: App.primaryButtonFontAwesomePixelSize / 2 + 2

        Text {
            id: cameraControllerButtonText
            objectName: "cameraControllerButtonText"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            height: App.primaryButtonFontAwesomePixelSize / 2 + 2
            clip: true
            text: "\uf013"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: App.primaryButtonFontAwesomePixelSize
            color: icon.iconColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
        }
    }
    Text {
        id: cameraLabelText
        objectName: "cameraLabelText"
        anchors.top: parent.verticalCenter
        anchors.topMargin: 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: -0.5
        height: App.primaryButtonFontAwesomePixelSize / 2
        text: icon.cameraLabel
        font.bold: true
        font.pixelSize: icon.labelPixelSize
        color: icon.iconColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
    }
}
