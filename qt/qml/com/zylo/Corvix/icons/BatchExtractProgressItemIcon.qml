import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.qorcamui as Cam

// One batch entry's state in 30 x 30: a dark circle before a run, the
// running dots while it is extracted, a green check once extracted, a red
// exclamation mark once it failed. The status is compared strictly, so a
// text or an unset value shows nothing. Other views read the status colours
// from an instance.
Item {
    id: batchExtractProgressItemIcon

    property bool extractionInProgress: false
    property var status
    property bool makeIconsBrighterForBlackBackground: false

    property color controlDisabledGray: "#333333"
    property color notStartedGray: enabled ? "#202020" : controlDisabledGray
    property color failedRed: enabled ? "#78281F" : controlDisabledGray
    property color succeededGreen: enabled ? "#186A3B" : controlDisabledGray
    property color extractingGray: "#48484F"

    function shown(colour) {
        return makeIconsBrighterForBlackBackground ? Qt.lighter(colour, 1.8) : colour
    }

    width: 30
    height: 30

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 0

        Text {
            objectName: "notStartedGlyph"
            anchors.centerIn: parent
            visible: !batchExtractProgressItemIcon.extractionInProgress
                     && batchExtractProgressItemIcon.status === Cam.BatchExtractEntry.STATUS_NOT_STARTED
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 26
            color: batchExtractProgressItemIcon.shown(batchExtractProgressItemIcon.notStartedGray)
            text: "\uf111"
        }
        ProgressDots {
            objectName: "progressDots"
            anchors.centerIn: parent
            visible: batchExtractProgressItemIcon.extractionInProgress
                     && batchExtractProgressItemIcon.status === Cam.BatchExtractEntry.STATUS_EXTRACTING
        }
        Text {
            objectName: "doneGlyph"
            anchors.centerIn: parent
            visible: batchExtractProgressItemIcon.status === Cam.BatchExtractEntry.STATUS_SUCCEEDED
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 26
            color: batchExtractProgressItemIcon.shown(batchExtractProgressItemIcon.succeededGreen)
            text: "\uf058"
        }
        Text {
            objectName: "failedGlyph"
            anchors.centerIn: parent
            visible: batchExtractProgressItemIcon.status === Cam.BatchExtractEntry.STATUS_FAILED
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 26
            color: batchExtractProgressItemIcon.shown(batchExtractProgressItemIcon.failedRed)
            text: "\uf06a"
        }
    }
}
