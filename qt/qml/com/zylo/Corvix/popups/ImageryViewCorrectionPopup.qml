import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorcamui
import com.zylo.qorui

// Chooses the user correction process to run on the live camera: the
// button under the pointer is described in a sentence and a grid of what
// the process does to the offset, the gain and the bad pixels; a click
// hands the kind to the camera's correction model, starts it and shows the
// correction wizard.
Popup {
    id: corrPopup

    required property ImageryViewModuleModel imageryViewModuleModel

    readonly property int buttonWidth: width - 16
    readonly property int titlePixelSize: 16
    readonly property int descriptionPixelSize: 15
    readonly property int descriptionColWidth: Math.trunc(buttonWidth / 2 - 1)
    readonly property int descriptionColHeight: 80
    readonly property int descriptionTopMargin: 6
    readonly property int tileHeight: 60
    readonly property string computedTranslatableText: qsTr("Computed")
    readonly property string optionalTranslatableText: qsTr("Optional")
    readonly property string notChangedTranslatableText: qsTr("Not Changed")
    readonly property string setToOneTranslatableText: qsTr("Set to 1")

    readonly property bool anyHovered: onePointButton.hovered || twoPointButton.hovered
                                       || updateOffsetButton.hovered || badPixelDetectionButton.hovered

    function userCorrectionModelExists() {
        return !!imageryViewModuleModel && !!imageryViewModuleModel.documentModel
               && !!imageryViewModuleModel.documentModel.realtime
               && !!imageryViewModuleModel.documentModel.realtime.userCorrection
    }

    function stuffPriorToStartingTheProcess() {
        imageryViewModuleModel.documentModel.realtime.userCorrection.init()
        imageryViewModuleModel.userCorrectionWindowModel.windowVisible = true
        close()
    }

    // The kind is looked up only once the model is known to be there.
    function startProcess(kindName) {
        if (!userCorrectionModelExists())
            return
        imageryViewModuleModel.documentModel.realtime.userCorrection.nucType = UserCorrectionModel[kindName]
        stuffPriorToStartingTheProcess()
    }

    width: 340
    height: 538
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    component Separator: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 2
        Layout.margins: 0
        color: ZyloColors.cameraBarBackgroundColor
    }

    component Description: Text {
        required property Item shownFor
        visible: shownFor.hovered
        Layout.preferredWidth: corrPopup.buttonWidth
        Layout.preferredHeight: corrPopup.descriptionColHeight
        Layout.topMargin: corrPopup.descriptionTopMargin
        leftPadding: 10
        rightPadding: 10
        color: "white"
        font.pixelSize: corrPopup.descriptionPixelSize
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }

    component ValueCell: CorrectionGridLabel {
        Layout.column: 1
        Layout.preferredWidth: corrPopup.descriptionColWidth
        Layout.preferredHeight: corrPopup.tileHeight
        secondColumn: true
    }

    component TitleCell: CorrectionGridLabel {
        Layout.column: 0
        Layout.preferredWidth: corrPopup.descriptionColWidth
        Layout.preferredHeight: corrPopup.tileHeight
        color: "white"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 3

        Text {
            Layout.preferredWidth: corrPopup.buttonWidth
            text: qsTr("New Non-Uniformity Correction")
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: corrPopup.titlePixelSize
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Separator {}
        CoCaMenuButton {
            id: onePointButton
            objectName: "onePointButton"
            Layout.preferredWidth: corrPopup.buttonWidth
            text: qsTr("One Point")
            onClicked: corrPopup.startProcess("ONE_POINT")
        }
        CoCaMenuButton {
            id: twoPointButton
            objectName: "twoPointButton"
            Layout.preferredWidth: corrPopup.buttonWidth
            text: qsTr("Two Point")
            onClicked: corrPopup.startProcess("TWO_POINT")
        }
        CoCaMenuButton {
            id: updateOffsetButton
            objectName: "updateOffsetButton"
            Layout.preferredWidth: corrPopup.buttonWidth
            text: qsTr("Update Offset Only")
            onClicked: corrPopup.startProcess("UPDATE_OFFSET")
        }
        CoCaMenuButton {
            id: badPixelDetectionButton
            objectName: "badPixelDetectionButton"
            Layout.preferredWidth: corrPopup.buttonWidth
            text: qsTr("Bad Pixel Detection Only")
            onClicked: corrPopup.startProcess("BAD_PIXEL_DETECTION")
        }
        Separator {
            Layout.topMargin: 4
            Layout.bottomMargin: 4
        }
        Text {
            objectName: "processHint"
            visible: !corrPopup.anyHovered
            Layout.preferredWidth: corrPopup.buttonWidth - 40
            Layout.alignment: Qt.AlignHCenter
            Layout.fillHeight: true
            text: qsTr("Hover over the buttons above for a description of each process")
            textFormat: Text.PlainText
            color: ZyloColors.cameraBarForegroundColor
            font.pixelSize: corrPopup.descriptionPixelSize
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Description {
            objectName: "onePointDescription"
            shownFor: onePointButton
            text: qsTr("A single acquisition of frames to determine the correction.")
        }
        Description {
            objectName: "twoPointDescription"
            shownFor: twoPointButton
            text: qsTr("Two acquisitions of frames from different sources to determine the correction.")
        }
        Description {
            objectName: "updateOffsetDescription"
            shownFor: updateOffsetButton
            text: qsTr("A single acquisition of frames to adjust the current correction.")
        }
        Description {
            objectName: "badPixelDetectionDescription"
            shownFor: badPixelDetectionButton
            text: qsTr("Only detecting bad pixels, no non-uniform correction. Two acquisitions of frames, each from a different source.")
        }
        Item {
            visible: corrPopup.anyHovered
            Layout.fillHeight: true
        }
        GridLayout {
            objectName: "processGrid"
            visible: corrPopup.anyHovered
            rows: 3
            columns: 2
            rowSpacing: 2
            columnSpacing: 0
            Layout.preferredWidth: corrPopup.buttonWidth
            Layout.fillHeight: true

            TitleCell { Layout.row: 0; text: qsTr("Offset") }
            TitleCell { Layout.row: 1; text: qsTr("Gain") }
            TitleCell { Layout.row: 2; text: qsTr("Bad Pixel Detection") }
            ValueCell {
                objectName: "offsetValueCell"
                Layout.row: 0
                function getText() {
                    if (onePointButton.hovered || twoPointButton.hovered || updateOffsetButton.hovered)
                        return corrPopup.computedTranslatableText
                    if (badPixelDetectionButton.hovered)
                        return corrPopup.notChangedTranslatableText
                    return ""
                }
                function getSubdue() { return badPixelDetectionButton.hovered }
                text: getText()
                subdue: getSubdue()
            }
            ValueCell {
                objectName: "gainValueCell"
                Layout.row: 1
                function getText() {
                    if (onePointButton.hovered)
                        return corrPopup.setToOneTranslatableText
                    if (twoPointButton.hovered)
                        return corrPopup.computedTranslatableText
                    if (updateOffsetButton.hovered || badPixelDetectionButton.hovered)
                        return corrPopup.notChangedTranslatableText
                    return ""
                }
                function getSubdue() { return updateOffsetButton.hovered || badPixelDetectionButton.hovered }
                text: getText()
                subdue: getSubdue()
            }
            ValueCell {
                objectName: "badPixelValueCell"
                Layout.row: 2
                function getText() {
                    if (onePointButton.hovered || twoPointButton.hovered)
                        return corrPopup.optionalTranslatableText
                    if (updateOffsetButton.hovered)
                        return corrPopup.notChangedTranslatableText
                    if (badPixelDetectionButton.hovered)
                        return corrPopup.computedTranslatableText
                    return ""
                }
                function getSubdue() {
                    return !(onePointButton.hovered || twoPointButton.hovered || badPixelDetectionButton.hovered)
                }
                text: getText()
                subdue: getSubdue()
            }
        }
        Item {
            visible: !corrPopup.anyHovered
            Layout.fillHeight: true
        }
        Separator {
            objectName: "bottomSeparator"
            visible: !corrPopup.anyHovered
            Layout.topMargin: 4
            Layout.bottomMargin: 0
        }
    }
}
