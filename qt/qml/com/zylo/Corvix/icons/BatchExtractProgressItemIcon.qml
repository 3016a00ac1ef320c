import QtQuick
import com.zylo.qorui
import com.zylo.qorcamui

// One batch entry's state in 30 x 30: a dark circle before a run, three
// squares lighting up in turn while it is extracted, a green check once
// extracted, a red exclamation mark once it failed; nothing otherwise.
// Other views read the status colours from an instance.
Item {
    id: icon

    property bool extractionInProgress: false
    property int status: BatchExtractEntry.STATUS_NOT_STARTED
    property bool makeIconsBrighterForBlackBackground: false

    readonly property color controlDisabledGray: "#333333"
    readonly property color notStartedGray: enabled ? "#202020" : controlDisabledGray
    readonly property color failedRed: enabled ? "#78281F" : controlDisabledGray
    readonly property color succeededGreen: enabled ? "#186A3B" : controlDisabledGray
    readonly property color extractingGray: "#48484F"

    readonly property bool showsNotStarted: status === BatchExtractEntry.STATUS_NOT_STARTED && !extractionInProgress
    readonly property bool showsExtracting: status === BatchExtractEntry.STATUS_EXTRACTING && extractionInProgress

    function shown(colour) {
        return makeIconsBrighterForBlackBackground ? Qt.lighter(colour, 1.8) : colour
    }

    width: 30
    height: 30

    Text {
        objectName: "statusGlyph"
        anchors.centerIn: parent
        visible: text !== ""
        text: icon.showsNotStarted ? "\uf111"
              : icon.status === BatchExtractEntry.STATUS_SUCCEEDED ? "\uf058"
              : icon.status === BatchExtractEntry.STATUS_FAILED ? "\uf06a"
              : ""
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 26
        color: icon.shown(icon.status === BatchExtractEntry.STATUS_SUCCEEDED ? icon.succeededGreen
                          : icon.status === BatchExtractEntry.STATUS_FAILED ? icon.failedRed
                          : icon.notStartedGray)
    }

    Row {
        id: squares
        objectName: "extractingSquares"
        anchors.centerIn: parent
        spacing: 2
        visible: icon.showsExtracting

        Text { id: square0; text: "\uf0c8"; font.family: ZyloFonts.fontAwesome.name; font.pixelSize: 7; color: "black" }
        Text { id: square1; text: "\uf0c8"; font.family: ZyloFonts.fontAwesome.name; font.pixelSize: 7; color: "black" }
        Text { id: square2; text: "\uf0c8"; font.family: ZyloFonts.fontAwesome.name; font.pixelSize: 7; color: "black" }
    }

    // Each square in turn lights up, a pause, then all go dark again.
    SequentialAnimation {
        running: squares.visible
        loops: Animation.Infinite
        onStopped: icon.darkenSquares()

        ColorAnimation { target: square0; property: "color"; from: "black"; to: ZyloColors.cameraBarForegroundColor; duration: 400; easing.type: Easing.InCubic }
        ColorAnimation { target: square1; property: "color"; from: "black"; to: ZyloColors.cameraBarForegroundColor; duration: 400; easing.type: Easing.InCubic }
        ColorAnimation { target: square2; property: "color"; from: "black"; to: ZyloColors.cameraBarForegroundColor; duration: 400; easing.type: Easing.InCubic }
        PauseAnimation { duration: 500 }
        ScriptAction { script: icon.darkenSquares() }
    }

    function darkenSquares() {
        square0.color = "black"
        square1.color = "black"
        square2.color = "black"
    }
}
