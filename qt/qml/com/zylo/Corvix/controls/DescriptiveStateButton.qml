import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.qorui

// A large choice card: a one-line title over a wrapped description. The
// chosen card (its user binds `highlighted`) has a blue bar along its left
// edge and the lighter fill; the card keeps no choice of its own. Its user
// gives its size: the texts never size it.
Button {
    id: control

    property string title
    property string description
    property int innerTextLeftMargin: 30
    property int innerTextWidth: width - innerTextLeftMargin - 50

    topPadding: 2
    bottomPadding: 2
    leftPadding: 2
    rightPadding: 2

    contentItem: Rectangle {
        width: control.width
        height: control.height
        color: "transparent"
        border.width: 0

        ColumnLayout {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.topMargin: 10
            anchors.leftMargin: control.innerTextLeftMargin
            width: control.innerTextWidth

            Text {
                objectName: "titleText"
                Layout.preferredWidth: control.innerTextWidth
                text: control.title
                textFormat: Text.PlainText
                font.pixelSize: 20
                color: "white"
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
            }
            Text {
                objectName: "descriptionText"
                Layout.preferredWidth: control.innerTextWidth
                text: control.description
                textFormat: Text.PlainText
                font.pixelSize: 15
                color: "white"
                elide: Text.ElideRight
                wrapMode: Text.WordWrap
            }
        }
        Rectangle {
            id: highlightedIndicatorRectangle
            objectName: "highlightedIndicatorRectangle"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.margins: 0
            width: 8
            z: 10
            color: ZyloColors.zyloAccentBlue
            visible: control.highlighted
        }
    }

    background: Rectangle {
        radius: control.rounded ? 4 : 0
        border.width: 1
        border.color: "black"
        color: !control.hoverOnly && (control.pressed || (control.hovered && control.highlighted))
               ? Qt.lighter(control.backgroundPressedEtcColor, 1.4)
               : control.hovered ? control.backgroundHoveredColor
               : control.highlighted ? "#3B3B43"
               : control.flat ? control.backgroundFlatColor
               : "#22222B"
    }
}
