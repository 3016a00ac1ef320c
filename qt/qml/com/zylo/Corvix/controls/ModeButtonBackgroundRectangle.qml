import QtQuick
import com.zylo.qorui

// The background of a mode button: a faint light wash while the button it
// belongs to is hovered, otherwise transparent for a flat button or the
// button grey; a selected button carries a bar along its bottom edge. A view
// may set `color` instead.
Rectangle {
    id: modeButtonBackgroundRectangle

    property bool flat: true
    property bool rounded: false
    property alias selected: moveButtonSelectedRectangle.visible
    property alias selectedIndicatorColor: moveButtonSelectedRectangle.color

    readonly property bool parentHovered: parent !== null && parent.hovered !== undefined && parent.hovered

    color: parentHovered ? "#13ffffff" : flat ? "transparent" : "#3B3B43"
    radius: rounded ? 4 : 0

    // The bar along the bottom edge; rounded, only its bottom corners are.
    Item {
        id: moveButtonSelectedRectangle
        objectName: "selectedIndicator"
        property alias color: indicatorFace.color
        visible: false
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 5
        clip: true

        Rectangle {
            id: indicatorFace
            width: parent.width
            height: parent.height + radius
            y: -radius
            radius: modeButtonBackgroundRectangle.rounded ? 4 : 0
            color: ZyloColors.zyloAccentBlue
        }
    }
}
