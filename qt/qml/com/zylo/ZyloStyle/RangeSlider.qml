import QtQuick
import com.zylo.qorui
import com.zylo.ZyloStyle

// The two-handle range slider: RangeSliderEx handles the pointer, this file
// draws the track, the handles and the gutter between them.
RangeSliderEx {
    id: control

    property int slidebuttonHeight: 24
    property int slidebuttonWidth: 24
    property int slideHeight: horizontal ? 8 : 200
    property int slideWidth: horizontal ? 200 : 8
    property color sliderColor: "#F6F6F5"
    property color outsideHandlesBarColor: "#48484F"
    property color insideHandlesBarColor: Qt.lighter("#48484F", 1.8)

    implicitWidth: horizontal
                   ? background.implicitWidth
                   : Math.max(first.handle.implicitWidth, second.handle.implicitWidth, background.implicitWidth)
                     + leftPadding + rightPadding
    implicitHeight: horizontal
                    ? Math.max(first.handle.implicitHeight, second.handle.implicitHeight, background.implicitHeight)
                      + topPadding + bottomPadding
                    : background.implicitHeight

    padding: 4
    opacity: enabled ? 1 : 0.5
    // Dimmed as one picture, so that the track does not show through the
    // handles.
    layer.enabled: !enabled

    component Handle: Rectangle {
        required property var handle
        implicitWidth: control.slidebuttonWidth
        implicitHeight: control.slidebuttonHeight
        radius: width / 2
        x: control.horizontal ? control.leftPadding + handle.visualPosition * (control.availableWidth - width)
                              : control.leftPadding + (control.availableWidth - width) / 2
        y: control.horizontal ? control.topPadding + (control.availableHeight - height) / 2
                              : control.topPadding + handle.visualPosition * (control.availableHeight - height)
        color: handle.pressed ? ZyloColors.zyloAccentBlue : handle.hovered ? "#F6F6F5" : "#D2D2D1"
    }

    background: Rectangle {
        implicitWidth: control.slideWidth
        implicitHeight: control.slideHeight
        x: control.horizontal ? control.leftPadding : control.leftPadding + (control.availableWidth - width) / 2
        y: control.horizontal ? control.topPadding + (control.availableHeight - height) / 2 : control.topPadding
        width: control.horizontal ? control.availableWidth : control.slideWidth
        height: control.horizontal ? control.slideHeight : control.availableHeight
        radius: control.slideHeight / 2
        color: control.outsideHandlesBarColor
    }

    first.handle: Handle { handle: control.first }
    second.handle: Handle { handle: control.second }

    // From the centre of one handle to the centre of the other.
    gutter: Rectangle {
        readonly property real span: Math.abs(control.second.visualPosition - control.first.visualPosition)
        readonly property real start: Math.min(control.first.visualPosition, control.second.visualPosition)
        readonly property real track: control.horizontal
                                      ? control.availableWidth - (control.first.handle.width + control.second.handle.width) / 2
                                      : control.availableHeight - (control.first.handle.height + control.second.handle.height) / 2
        readonly property var startHandle: start === control.first.visualPosition ? control.first.handle
                                                                                   : control.second.handle
        x: control.horizontal ? control.leftPadding + start * track + startHandle.width / 2
                              : control.leftPadding + (control.availableWidth - width) / 2
        y: control.horizontal ? control.topPadding + (control.availableHeight - height) / 2
                              : control.topPadding + start * track + startHandle.height / 2
        width: control.horizontal ? span * track : control.slideWidth
        height: control.horizontal ? control.slideHeight : span * track
        radius: 4
        color: control.gutterPressed ? ZyloColors.zyloAccentBlue
                                     : control.gutterHovered ? "white" : control.insideHandlesBarColor
    }
}
