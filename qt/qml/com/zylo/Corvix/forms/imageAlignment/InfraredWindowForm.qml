import QtQuick
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir

// The wizard's first step over a live camera pair: the infrared camera's
// sensor window and binning, with the advice on alignment plates and on
// when to realign.
SensorWindowStep {
    id: item

    required property var alignmentPlateInfoDialog
    required property var whenToRealignInfoDialog
    property string alignmentPlateTxText: qsTr("What if I'm using an alignment plate?")
    property string realignImageTxText: qsTr("How often do I need to re-align the image?")
    property int minimumPixelSize: textPixelSize - 5

    side: "ir"
    firstColumnTextWidth: 420
    gridColumnSpacing: 0
    fieldLeftMargin: 3
    labelMinimumPixelSize: minimumPixelSize
    binningComboWidth: 120
    wideManualBlock: false

    firstInstructionText: qsTr("We need to set the IR source window size. Before setting this window, focus the camera on the target and switch to internal syncing.")
    secondInstructionText: qsTr("We recommend using the full window here for the best initial overlap with the visible camera. Later in the process, you'll be able to reduce the IR window further.")
    //: The whole sensor area, with the binning now chosen.
    fullWithBinningText: qsTr("Use full window with current binning (recommended)")
    fullText: qsTr("Use full window (recommended)")
    //: The user decides how much of the sensor is used.
    manualText: qsTr("Use manual window")
    //: %1 and %2 are the steps of the X and Y offsets.
    manualInstructionText: qsTr("Use the ROI to reduce the IR window or adjust it with the fields below. X Offset must be a multiple of %1, and Y Offset must be a multiple of %2.")
    widthText: qsTr("Width:")
    heightText: qsTr("Height:")
    xOffsetText: qsTr("X Offset:")
    yOffsetText: qsTr("Y Offset:")
    //: Binning: the reduction of the image data used in the calculations.
    binningText: qsTr("Binning:")
    //: Reverts the window size, offsets and binning to the ones in effect.
    resetText: qsTr("Reset to current")

    AdviceLinkLabel {
        objectName: "alignmentPlateLink"
        Layout.preferredWidth: item.firstColumnTextWidth
        Layout.topMargin: 10
        font.pixelSize: item.textPixelSize
        linkText: item.alignmentPlateTxText
        dialog: item.alignmentPlateInfoDialog
    }
    AdviceLinkLabel {
        objectName: "realignLink"
        Layout.preferredWidth: item.firstColumnTextWidth
        Layout.topMargin: 10
        font.pixelSize: item.textPixelSize
        linkText: item.realignImageTxText
        dialog: item.whenToRealignInfoDialog
    }
}
