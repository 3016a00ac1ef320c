import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// One of the image view's quarter-turn choices. The document keeps the
// angle the other way round (a turn of d degrees is stored as -d); the
// button whose turn matches it is framed in the accent colour, so a row of
// them acts as one radio group without a group object. An angle that is no
// button's turn frames none.
Button {
    id: button

    required property DocumentModel documentModel
    required property int degrees

    function isSet() {
        const angle = documentModel ? documentModel.imageViewAngle : -1
        return angle === -degrees
    }

    implicitWidth: 54
    implicitHeight: 30
    padding: 0

    onClicked: {
        if (documentModel)
            documentModel.imageViewAngle = -degrees
    }

    contentItem: Rectangle {
        objectName: "rotationButtonContent"
        anchors.fill: parent
        anchors.margins: 3
        radius: 3
        color: button.hovered ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.4) : "transparent"

        Text {
            objectName: "rotationButtonText"
            anchors.centerIn: parent
            leftPadding: 4
            font.pixelSize: 17
            text: button.degrees + "\u00b0"
            color: ZyloColors.cameraBarForegroundColor
        }
    }

    background: Rectangle {
        objectName: "rotationButtonBackground"
        anchors.fill: parent
        anchors.margins: 1
        radius: 3
        color: button.hovered ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.4) : "transparent"
        border.width: button.isSet() ? 2 : 1
        border.color: button.isSet() ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarBackgroundColor
    }
}
