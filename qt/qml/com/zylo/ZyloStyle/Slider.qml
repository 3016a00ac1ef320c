import QtQuick
import QtQuick.Templates as T
import com.zylo.qorui

T.Slider {
    id: control

    property int slidebuttonHeight: 24
    property int slidebuttonWidth: 24
    property int slideHeight: horizontal ? 8 : 200
    property int slideWidth: horizontal ? 200 : 8
    property color barColor: "#48484F"

    implicitWidth: horizontal
                   ? implicitBackgroundWidth
                   : Math.max(32, implicitHandleWidth, implicitBackgroundWidth) + leftPadding + rightPadding
    implicitHeight: horizontal
                    ? Math.max(32, implicitHandleHeight, implicitBackgroundHeight) + topPadding + bottomPadding
                    : implicitBackgroundHeight

    padding: 0
    opacity: enabled ? 1 : 0.5
    // Dimmed as one picture, so that the track does not show through the
    // handles.
    layer.enabled: !enabled

    handle: Rectangle {
        implicitWidth: control.slidebuttonWidth
        implicitHeight: control.slidebuttonHeight
        x: control.horizontal ? control.leftPadding + control.visualPosition * (control.availableWidth - width)
                              : control.leftPadding + (control.availableWidth - width) / 2
        y: control.horizontal ? control.topPadding + (control.availableHeight - height) / 2
                              : control.topPadding + control.visualPosition * (control.availableHeight - height)
        radius: width / 2
        color: control.pressed ? ZyloColors.zyloAccentBlue : control.hovered ? "#F6F6F5" : "#D2D2D1"
    }

    background: Rectangle {
        readonly property real handleWidth: control.handle ? control.handle.width : 0
        readonly property real handleHeight: control.handle ? control.handle.height : 0
        implicitWidth: control.slideWidth
        implicitHeight: control.slideHeight
        x: control.horizontal ? control.leftPadding + handleWidth / 2
                              : control.leftPadding + (control.availableWidth - width) / 2
        y: control.horizontal ? control.topPadding + (control.availableHeight - height) / 2
                              : control.topPadding + handleHeight / 2
        width: control.horizontal ? control.availableWidth - handleWidth : control.slideWidth
        height: control.horizontal ? control.slideHeight : control.availableHeight - handleHeight
        radius: control.slideHeight / 2
        color: control.barColor
    }
}
