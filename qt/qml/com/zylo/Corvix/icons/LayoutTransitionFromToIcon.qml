import QtQuick
import com.zylo.qorui

// A layout change: in a dark box, an arrow on the narrow left side (the
// side the empty frame merges or collapses towards) and, past a white line,
// the picture of the layout the tab will have. All four arrows and eight
// pictures are made once; the two selecting properties only switch which
// shows (none for a word or a number that names nothing).
Item {
    id: icon

    property int frameBorderWidth: 2
    property int marginsBetweenRectangles: 2
    property string mergeDirection: ""
    property int destinationLayoutType: 0
    property int padding: 5
    property int interiorHeight: 80
    property int interiorWidth: 160

    width: interiorWidth + 2 * padding
    height: interiorHeight + 2 * padding
    anchors.margins: padding

    Rectangle {
        objectName: "transitionBackground"
        anchors.fill: parent
        anchors.margins: icon.padding
        z: 0
        color: ZyloColors.cameraBarBackgroundColor
        border.width: 1
        border.color: "white"
    }

    component Arrow: Text {
        property string direction
        anchors.centerIn: parent
        z: 1
        visible: icon.mergeDirection === direction
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 30
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
    }

    Item {
        id: sourceLayoutItem
        objectName: "sourceLayoutItem"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: icon.padding
        anchors.topMargin: icon.padding
        anchors.bottomMargin: icon.padding
        width: icon.interiorWidth * 0.35
        z: 1

        Arrow {
            id: upArrowText
            objectName: "upArrowText"
            direction: "up"
            text: "\uf062"
        }
        Arrow {
            id: downArrowText
            objectName: "downArrowText"
            direction: "down"
            text: "\uf063"
        }
        Arrow {
            id: leftArrowText
            objectName: "leftArrowText"
            direction: "left"
            text: "\uf060"
        }
        Arrow {
            id: rightArrowText
            objectName: "rightArrowText"
            direction: "right"
            text: "\uf061"
        }
    }

    Rectangle {
        objectName: "transitionSeparator"
        anchors.left: sourceLayoutItem.right
        anchors.top: sourceLayoutItem.top
        anchors.bottom: sourceLayoutItem.bottom
        width: 1
        z: 2
        color: "white"
        border.width: 0
    }

    Item {
        id: destinationLayoutItem
        objectName: "destinationLayoutItem"
        anchors.right: parent.right
        anchors.top: sourceLayoutItem.top
        anchors.bottom: sourceLayoutItem.bottom
        anchors.rightMargin: icon.padding
        width: icon.interiorWidth * 0.65
        z: 1

        SingleFrameIcon {
            objectName: "layoutPicture0"
            z: 0
            visible: icon.destinationLayoutType === 0
            frameBorderWidth: icon.frameBorderWidth
            marginsBetweenRectangles: icon.marginsBetweenRectangles
        }
        TwoPlusOneHorizontalIcon {
            objectName: "layoutPicture1"
            z: 0
            visible: icon.destinationLayoutType === 1
            frameBorderWidth: icon.frameBorderWidth
            marginsBetweenRectangles: icon.marginsBetweenRectangles
        }
        TwoByTwoQuadrantIcon {
            objectName: "layoutPicture2"
            z: 0
            visible: icon.destinationLayoutType === 2
            frameBorderWidth: icon.frameBorderWidth
            marginsBetweenRectangles: icon.marginsBetweenRectangles
        }
        OnePlusTwoVerticalIcon {
            objectName: "layoutPicture3"
            z: 0
            visible: icon.destinationLayoutType === 3
            frameBorderWidth: icon.frameBorderWidth
            marginsBetweenRectangles: icon.marginsBetweenRectangles
        }
        TwoPlusOneVerticalIcon {
            objectName: "layoutPicture4"
            z: 0
            visible: icon.destinationLayoutType === 4
            frameBorderWidth: icon.frameBorderWidth
            marginsBetweenRectangles: icon.marginsBetweenRectangles
        }
        OnePlusTwoHorizontalIcon {
            objectName: "layoutPicture5"
            z: 0
            visible: icon.destinationLayoutType === 5
            frameBorderWidth: icon.frameBorderWidth
            marginsBetweenRectangles: icon.marginsBetweenRectangles
        }
        TwoHorizontalIcon {
            objectName: "layoutPicture6"
            z: 0
            visible: icon.destinationLayoutType === 6
            frameBorderWidth: icon.frameBorderWidth
            marginsBetweenRectangles: icon.marginsBetweenRectangles
        }
        TwoVerticalIcon {
            objectName: "layoutPicture7"
            z: 0
            visible: icon.destinationLayoutType === 7
            frameBorderWidth: icon.frameBorderWidth
            marginsBetweenRectangles: icon.marginsBetweenRectangles
        }
    }
}
