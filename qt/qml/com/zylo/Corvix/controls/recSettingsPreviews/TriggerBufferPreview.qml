import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui
import "StreamLists.js" as StreamLists

// The frame that the two trigger-buffer diagrams share: a 3-pixel rounded
// frame with a title tab in the outline colour and, while the buffer is
// off, one diagonal line under the frame that crosses the diagram out. The
// diagrams put their main line into the frame (this item's children go
// there) and build their texts with the functions below. It only reads
// the settings.
Rectangle {
    id: preview

    // Set by the diagram: which buffer it pictures ("pretrigger" or
    // "posttrigger", the start of its members' names), whether that buffer
    // is on, and the title.
    required property string bufferName
    required property bool bufferEnabled
    required property string titleText
    required property string titleOffText

    property var documentModel: null
    property RecordSettingsModel settingsModel: null
    property color outlineColor: "white"

    readonly property int workflowWidth: 560
    readonly property int workflowHeight: 220
    property int topRectWidth: 560
    property int topRectHeight: 220
    readonly property int oneThirdIntoWidth: Math.floor(topRectWidth / 3)
    readonly property int twoThirdsIntoWidth: Math.floor(topRectWidth / 3 * 2)
    readonly property int oneQuarterIntoWidth: Math.floor(topRectWidth / 4)
    readonly property int threeQuartersIntoWidth: Math.floor(topRectWidth / 4 * 3)
    readonly property color offOrDisabledGray: "#999999"
    property int verticalOffsetOfMainline: 0
    readonly property int glyphPixelSize: 34

    readonly property alias topRectangle: topRectangle
    default property alias frameContent: topRectangle.data

    // The settings and the status are found through the document; the
    // values are read through `settingsModel`.
    function recordOf() {
        return documentModel ? documentModel["record"] : null
    }
    function settingsModelExists() {
        const record = recordOf()
        return !!(record && record.settings)
    }
    function recordStatusExists() {
        const record = recordOf()
        return !!(record && record.status)
    }
    // Whether the main line shows: settings there and the buffer on.
    function mainLineShows() {
        return settingsModelExists() && bufferEnabled
    }

    // Number and time forms of the diagrams: one fixed decimal with a point
    // in every locale, whole numbers without grouping, HH:MM:SS.
    function oneDecimal(value) {
        return Number(value).toFixed(1)
    }
    function plainNumber(value) {
        return Number(value).toFixed(0)
    }
    function timeText(time) {
        return Qt.formatTime(time, "hh:mm:ss")
    }
    function inverted(text, invert) {
        return invert ? text + "\n" + qsTr("(Inverted)") : text
    }
    function functionName(func) {
        return func ? String(func.name) : ""
    }

    // The per-stream lists, joined by ", ": the cameras' present rates, and
    // the settings' expected figures of this buffer (`member` without the
    // buffer's name, e.g. "ExpectedDuration").
    function cameraRateList() {
        if (!recordStatusExists())
            return ""
        return StreamLists.streamsOf(recordOf().status.streams)
            .map(stream => oneDecimal(stream.cameraFrameRate)).join(", ")
    }
    function expectedList(member, form) {
        if (!settingsModel)
            return ""
        return StreamLists.streamsOf(settingsModel.streams).map(stream => form(stream[bufferName + member])).join(", ")
    }

    // The buffer's text: the heading, what the buffer holds and, when there
    // is one, the total per stream.
    function behaviourText(heading, conditionMember) {
        let behaviour = ""
        let total = ""
        const m = settingsModel
        if (m) {
            const frames = plainNumber(m[bufferName + "NumFrames"])
            const duration = timeText(m[bufferName + "Duration"])
            const rate = oneDecimal(m[bufferName + "RecordRate"])
            const limited = m[bufferName + "LimitRecordRate"]
            const type = m[bufferName + "RecordRateLimitType"]
            const condition = m[conditionMember]
            if (condition === RecordSettingsModel.FULL_NUM_FRAMES) {
                if (!limited) {
                    behaviour = qsTr("Include %1 frames at the camera's rate (%2 Hz)").arg(frames).arg(cameraRateList())
                    total = qsTr("Approximate duration %1").arg(expectedList("ExpectedDuration", timeText))
                } else if (type === RecordSettingsModel.LIMIT_STRETCH_TO_FILL_DURATION) {
                    behaviour = qsTr("Stretch %1 frames over %2").arg(frames).arg(duration)
                    total = qsTr("Effective rate is %1 Hz").arg(expectedList("ExpectedRecordRate", oneDecimal))
                } else if (type === RecordSettingsModel.LIMIT_FRAME_RATE) {
                    behaviour = qsTr("Include %1 frames, limit rate to %2 Hz").arg(frames).arg(rate)
                    total = qsTr("Approximate duration %1").arg(expectedList("ExpectedDuration", timeText))
                }
            } else if (condition === RecordSettingsModel.FULL_DURATION) {
                behaviour = limited ? qsTr("Include %1, limit rate to %2 Hz").arg(duration).arg(rate)
                                    : qsTr("Include %1 at the camera's rate (%2 Hz)").arg(duration).arg(cameraRateList())
                total = qsTr("Approximately %1 frames").arg(expectedList("ExpectedNumFrames", plainNumber))
            }
        }
        return heading + "\n" + behaviour + (total !== "" ? "\n" + total : "")
    }

    color: "transparent"
    border.width: 0

    // Under the frame, so that its border and title lie over the line.
    Canvas {
        id: offCanvas
        objectName: preview.bufferName + "IsOffCanvas"
        x: 0
        y: 0
        width: preview.topRectWidth
        height: preview.topRectHeight
        visible: preview.settingsModelExists() && !preview.bufferEnabled

        function paintCrossLine(colorToPaint) {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.beginPath()
            ctx.lineWidth = 5
            ctx.moveTo(0, preview.topRectHeight - 2)
            ctx.lineTo(preview.topRectWidth, 2)
            ctx.closePath()
            ctx.strokeStyle = colorToPaint
            ctx.stroke()
        }

        onPaint: paintCrossLine(preview.outlineColor)
        // A surface first shown after the settings came has not been drawn.
        onVisibleChanged: if (visible) requestPaint()
    }

    Rectangle {
        id: topRectangle
        objectName: "topRectangle"
        x: 0
        y: 0
        width: preview.topRectWidth
        height: preview.topRectHeight
        color: "transparent"
        border.width: 3
        border.color: preview.outlineColor
        radius: 3

        Label {
            id: titleLabel
            objectName: preview.bufferName + "TitleLabel"
            function getText() {
                return preview.settingsModelExists() && !preview.bufferEnabled ? preview.titleOffText : preview.titleText
            }
            anchors.top: parent.top
            anchors.left: parent.left
            padding: 4
            color: "black"
            font.bold: true
            textFormat: Text.PlainText
            text: getText()
            background: Rectangle {
                color: preview.outlineColor
                radius: 3
            }
        }
    }

    // A glyph of the icon font in a label of its own size.
    component Glyph: Label {
        padding: 0
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: preview.glyphPixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
    }
}
