import QtQuick
import com.zylo.Corvix
import com.zylo.qorui

// A camera controller's mark: the top of a gear over the stream's letters
// ("IR" here), both in one colour.
Item {
    id: controllerIcon

    property color iconColor: ZyloColors.cameraBarForegroundColor
    // The letters under the gear; not translated.
    property string streamText: "IR"

    Item {
        anchors.bottom: parent.verticalCenter
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        height: App.primaryButtonFontAwesomePixelSize / 2 + 2
        clip: true
        Text {
            objectName: "controllerIconGear"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            text: "\uf013"
            textFormat: Text.PlainText
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: App.primaryButtonFontAwesomePixelSize
            verticalAlignment: Text.AlignTop
            color: controllerIcon.iconColor
        }
    }
    Text {
        objectName: "controllerIconText"
        anchors.top: parent.verticalCenter
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: -0.5
        height: App.primaryButtonFontAwesomePixelSize / 2
        text: controllerIcon.streamText
        textFormat: Text.PlainText
        font.bold: true
        font.pixelSize: App.primaryButtonFontAwesomePixelSize / 2 + 1
        verticalAlignment: Text.AlignTop
        color: controllerIcon.iconColor
    }
}
