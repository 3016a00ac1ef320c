import QtQuick
import com.zylo.qorui

// ROIs in general: a cursor, a line, a circle and a square, one in each
// quadrant, hugging the centre lines; optional strike-out lines across both
// rows and a selection bar along the bottom. The placing view gives the
// height.
Rectangle {
    id: genericRoiIndicatorRectangle

    property color iconColor: "white"
    property bool strikeout: false
    property alias selected: selectedRectangle.visible

    width: 32
    color: "transparent"
    border.width: 0

    Rectangle {
        id: miniCursorIconRectangle
        objectName: "miniCursorIconRectangle"
        anchors.top: parent.top
        anchors.bottom: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.horizontalCenter
        anchors.margins: 0
        color: "transparent"
        border.width: 0

        Rectangle {
            objectName: "miniCursorBox"
            width: 12
            height: 12
            color: "transparent"
            border.width: 0
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 2
            anchors.right: parent.right
            anchors.rightMargin: 2

            Rectangle {
                id: spotCenterRectangle
                objectName: "spotCenterRectangle"
                anchors.centerIn: parent
                anchors.margins: 0
                width: 2
                height: 2
                color: "transparent"
                border.width: 0
            }
            Rectangle {
                objectName: "miniTopArm"
                width: 2
                height: 4
                anchors.bottom: spotCenterRectangle.top
                anchors.horizontalCenter: spotCenterRectangle.horizontalCenter
                anchors.margins: 0
                color: genericRoiIndicatorRectangle.iconColor
                border.width: 0
            }
            Rectangle {
                objectName: "miniBottomArm"
                width: 2
                height: 4
                anchors.top: spotCenterRectangle.bottom
                anchors.horizontalCenter: spotCenterRectangle.horizontalCenter
                anchors.margins: 0
                color: genericRoiIndicatorRectangle.iconColor
                border.width: 0
            }
            Rectangle {
                objectName: "miniLeftArm"
                width: 4
                height: 2
                anchors.right: spotCenterRectangle.left
                anchors.verticalCenter: spotCenterRectangle.verticalCenter
                anchors.margins: 0
                color: genericRoiIndicatorRectangle.iconColor
                border.width: 0
            }
            Rectangle {
                objectName: "miniRightArm"
                width: 4
                height: 2
                anchors.left: spotCenterRectangle.right
                anchors.verticalCenter: spotCenterRectangle.verticalCenter
                anchors.margins: 0
                color: genericRoiIndicatorRectangle.iconColor
                border.width: 0
            }
        }
    }
    Rectangle {
        id: miniLineIconRectangle
        objectName: "miniLineIconRectangle"
        anchors.top: parent.top
        anchors.bottom: parent.verticalCenter
        anchors.left: parent.horizontalCenter
        anchors.right: parent.right
        anchors.margins: 0
        color: "transparent"
        border.width: 0

        Rectangle {
            id: lineButtonRectangle
            objectName: "lineButtonRectangle"
            width: 0.7
            height: 16
            color: genericRoiIndicatorRectangle.iconColor
            border.width: 0
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 2
            anchors.left: parent.left
            anchors.leftMargin: 2
            transform: Rotation {
                angle: 45
                origin.x: 0
                origin.y: 16
            }
        }
    }
    Rectangle {
        id: miniEllipseIconRectangle
        objectName: "miniEllipseIconRectangle"
        anchors.top: parent.verticalCenter
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.horizontalCenter
        anchors.margins: 0
        color: "transparent"
        border.width: 0

        Rectangle {
            id: circleRectangle
            objectName: "circleRectangle"
            width: 12
            height: 12
            radius: 6
            color: "transparent"
            border.width: 1
            border.color: genericRoiIndicatorRectangle.iconColor
            anchors.top: parent.top
            anchors.topMargin: 2
            anchors.right: parent.right
            anchors.rightMargin: 2
        }
    }
    Rectangle {
        id: miniRectangleIconRectangle
        objectName: "miniRectangleIconRectangle"
        anchors.top: parent.verticalCenter
        anchors.bottom: parent.bottom
        anchors.left: parent.horizontalCenter
        anchors.right: parent.right
        anchors.margins: 0
        color: "transparent"
        border.width: 0

        Rectangle {
            id: rectangleRectangle
            objectName: "rectangleRectangle"
            width: 12
            height: 12
            color: "transparent"
            border.width: 1
            border.color: genericRoiIndicatorRectangle.iconColor
            anchors.top: parent.top
            anchors.topMargin: 2
            anchors.left: parent.left
            anchors.leftMargin: 2
        }
    }
    Rectangle {
        id: upperStrikeoutRectangle
        objectName: "upperStrikeoutRectangle"
        visible: genericRoiIndicatorRectangle.strikeout
        height: 1
        anchors.left: miniCursorIconRectangle.left
        anchors.right: miniLineIconRectangle.right
        anchors.verticalCenter: miniCursorIconRectangle.verticalCenter
        anchors.verticalCenterOffset: 2
        color: genericRoiIndicatorRectangle.iconColor
        border.width: 0
    }
    Rectangle {
        id: lowerStrikeoutRectangle
        objectName: "lowerStrikeoutRectangle"
        visible: genericRoiIndicatorRectangle.strikeout
        height: 1
        anchors.left: miniEllipseIconRectangle.left
        anchors.right: miniRectangleIconRectangle.right
        anchors.verticalCenter: miniEllipseIconRectangle.verticalCenter
        anchors.verticalCenterOffset: -1
        color: genericRoiIndicatorRectangle.iconColor
        border.width: 0
    }
    Rectangle {
        id: selectedRectangle
        objectName: "selectedRectangle"
        height: 5
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 0
        color: ZyloColors.zyloAccentBlue
        border.width: 0
        visible: false
    }
}
