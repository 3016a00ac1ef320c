import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// The wizard's second step over a live camera pair: the visible camera's
// sensor window and binning.
SensorWindowStep {
    id: item

    side: "vis"
    firstColumnTextWidth: 400
    gridColumnSpacing: 8
    fieldLeftMargin: 0
    labelMinimumPixelSize: 0
    binningComboWidth: -1
    wideManualBlock: true

    firstInstructionText: qsTr("We need to set the visible source window size. Before setting this window, focus the camera on the target and switch to internal syncing.")
    secondInstructionText: qsTr("We recommend using the full window here. Later in the process, you'll be able to reduce the size to best overlap with the IR window.")
    //: The whole sensor area, with the binning now chosen.
    fullWithBinningText: qsTr("Use full window with current binning (recommended)")
    fullText: qsTr("Use full window (recommended)")
    //: The user decides how much of the sensor's resolution is used.
    manualText: qsTr("Use manual window")
    //: %1 and %2 are the whole-number steps of the X and Y offsets.
    manualInstructionText: qsTr("Use the ROI to reduce the Visible window or adjust it with the fields below. X Offset must be a multiple of %1, and Y Offset must be a multiple of %2.")
    widthText: qsTr("Width:")
    heightText: qsTr("Height:")
    xOffsetText: qsTr("X Offset:")
    yOffsetText: qsTr("Y Offset:")
    binningText: qsTr("Binning:")
    //: Reverts the window size, offsets and binning to the ones in effect.
    resetText: qsTr("Reset to current")
}
