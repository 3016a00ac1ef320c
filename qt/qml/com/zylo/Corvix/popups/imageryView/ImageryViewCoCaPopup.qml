import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The user correction and calibration menu of a live image view. Least form
// until the menu with its buttons exists: it keeps the signals and the end
// of a bad-pixel edit that its module uses.
Popup {
    id: cocaPopup

    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel
    required property UserBadPixelPickerModel bppModel

    signal showSuccessMessage(string message)
    signal showFailureMessage(string message)
    signal newCal()
    signal editCal()
    signal clearCal()

    // Bad pixels are edited on the grayscale palette, where the marks stand
    // out; the palette saved here comes back when the edit ends. A
    // grayscale palette at the list's first place counts too.
    function editBadPixels() {
        const doc = imageryViewModuleModel ? imageryViewModuleModel.documentModel : null
        const palettes = doc ? doc.palettes : null
        const index = palettes ? palettes.indexOf("Grayscale") : -1
        if (index >= 0)
            imageryViewModuleModel.switchToThisPaletteTemporarily(index)
        bppModel.enabled = true
        close()
    }

    function turnOffBadPixelPicker(acceptPixels) {
        if (acceptPixels) {
            bppModel.accept()
            showSuccessMessage(qsTr("Bad pixels selections saved."))
        } else {
            bppModel.discard()
            showSuccessMessage(qsTr("Bad pixel changes cancelled."))
        }
        imageryViewModuleModel.switchBackToPreviousPalette()
    }

    width: 558
    height: 454
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    Column {
        spacing: 8
        Label {
            objectName: "cocaPopupTitle"
            text: qsTr("User Correction and Calibration")
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 16
        }
        Button {
            objectName: "editBadPixelsMenuButton"
            text: qsTr("Edit Bad Pixels...")
            onClicked: cocaPopup.editBadPixels()
        }
    }
}
