import QtQuick
import QtQuick.Templates as T

T.SpinBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             up.implicitIndicatorHeight, down.implicitIndicatorHeight)

    padding: 6
    leftPadding: padding + (control.mirrored ? (up.indicator ? up.indicator.width : 0)
                                             : (down.indicator ? down.indicator.width : 0))
    rightPadding: padding + (control.mirrored ? (down.indicator ? down.indicator.width : 0)
                                              : (up.indicator ? up.indicator.width : 0))
    font.pixelSize: 13
    // A disabled box must not look editable.
    opacity: enabled ? 1 : 0.5

    validator: IntValidator {
        locale: control.locale.name
        bottom: control.from
        top: control.to
    }

    contentItem: TextInput {
        z: 2
        text: control.displayText
        font: control.font
        color: "#FAFAFA"
        selectionColor: "#1780EC"
        selectedTextColor: "#FAFAFA"
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter
        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }

    component Indicator: CornerRectangle {
        id: indicator
        required property var button
        required property bool atRight
        x: atRight ? control.width - width : 0
        height: control.height
        implicitWidth: 32
        implicitHeight: 32
        radius: 4
        squareTopLeft: atRight
        squareBottomLeft: atRight
        squareTopRight: !atRight
        squareBottomRight: !atRight
        color: button.pressed ? "#2F2F37" : button.hovered ? "#48484F" : "#3B3B43"

        Rectangle {
            anchors.centerIn: parent
            width: indicator.width / 3
            height: 2
            color: "#FAFAFA"
        }
    }

    up.indicator: Indicator {
        id: upIndicator
        button: control.up
        atRight: !control.mirrored
        Rectangle {
            anchors.centerIn: parent
            width: 2
            height: upIndicator.width / 3
            color: "#FAFAFA"
        }
    }

    down.indicator: Indicator {
        button: control.down
        atRight: control.mirrored
    }

    background: Rectangle {
        implicitWidth: 140
        implicitHeight: 32
        color: "#22222B"
        radius: 4
    }
}
