import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Segmentation of an image view's document: switched on and off, with its
// lower and upper bound. Pixels outside the range are left out of the
// statistics and plots. Everything shown is bound to the document's
// segmentation model, which carries each change to the document's worker.
Popup {
    id: segPopup

    required property Backend backend
    property var documentModel: null
    property var imageryViewModuleModel: null

    readonly property alias infoPopup: infoPopup

    function safeGetEnabled() {
        return !!(documentModel && documentModel.segmentation && documentModel.segmentation.enabled)
    }
    function boundText(value) {
        if (!documentModel || !isFinite(value))
            return ""
        return App.precisionByUnitTypeAndField(documentModel.unit, AppSettingsPrecisionModel.BASE, value, backend)
    }
    // Writes a bound typed in the system locale; junk and non-finite values
    // write nothing and the field shows the stored bound again.
    function writeBound(field, isMinimum) {
        const segmentation = documentModel ? documentModel.segmentation : null
        if (!segmentation)
            return
        // The stored bound as shown is no edit: writing it back would round
        // a bound entered with more decimals than the precision shows.
        if (field.text === boundText(isMinimum ? segmentation.minValue : segmentation.maxValue))
            return
        let value = NaN
        try {
            value = Number.fromLocaleString(Qt.locale(), field.text)
        } catch (e) {
            value = NaN
        }
        if (!isFinite(value)) {
            field.text = Qt.binding(() => segPopup.boundText(isMinimum ? segmentation.minValue : segmentation.maxValue))
            return
        }
        if (isMinimum)
            segmentation.minValue = value
        else
            segmentation.maxValue = value
    }

    // Keys reach the popup, so that Escape closes it.
    focus: true
    width: 500
    height: 100
    topPadding: 2
    bottomPadding: 2
    leftPadding: 8
    rightPadding: 8
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 125 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 125 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
    onAboutToHide: {
        const tab = imageryViewModuleModel?.frame?.tab
        if (tab)
            tab.clearDimmingOnAllFrames()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 2

        Label {
            Layout.preferredHeight: 26
            Layout.fillWidth: true
            //: Title of the segmentation popup
            text: qsTr("Segmentation")
            color: "white"
            font.pixelSize: 16
            verticalAlignment: Text.AlignVCenter
            background: Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                border.width: 0
                color: ZyloColors.cameraBarBackgroundColor
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Switch {
                id: segmentationSwitch
                objectName: "segmentationSwitch"
                Layout.preferredWidth: 60
                checked: segPopup.safeGetEnabled()
                onToggled: {
                    if (segPopup.documentModel && segPopup.documentModel.segmentation)
                        segPopup.documentModel.segmentation.enabled = checked
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                //: Switch label that starts limiting the data fed into the statistics and plots by lower and upper values
                text: qsTr("Enable Segmentation")
            }
            Button {
                id: infoButton
                objectName: "segmentationInfoButton"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 22
                text: "\uf05a"
                background: ModeButtonBackgroundRectangle { selected: infoPopup.visible }
                onClicked: infoPopup.visible ? infoPopup.close() : infoPopup.open()
            }
        }
        RowLayout {
            objectName: "segmentationBoundRow"
            enabled: segPopup.safeGetEnabled()
            //: Labels the lower segmentation bound
            Label { text: qsTr("Minimum:") }
            TextField {
                id: minTextField
                objectName: "minTextField"
                Layout.preferredWidth: 100
                text: segPopup.documentModel && segPopup.documentModel.segmentation
                      ? segPopup.boundText(segPopup.documentModel.segmentation.minValue) : ""
                onEditingFinished: segPopup.writeBound(minTextField, true)
            }
            Label {
                Layout.leftMargin: 20
                //: Labels the upper segmentation bound
                text: qsTr("Maximum:")
            }
            TextField {
                id: maxTextField
                objectName: "maxTextField"
                Layout.preferredWidth: 100
                text: segPopup.documentModel && segPopup.documentModel.segmentation
                      ? segPopup.boundText(segPopup.documentModel.segmentation.maxValue) : ""
                onEditingFinished: segPopup.writeBound(maxTextField, false)
            }
        }
        Item { Layout.fillHeight: true }
    }

    Popup {
        id: infoPopup
        objectName: "segmentationInfoPopup"
        parent: segPopup.parent
        x: segPopup.x
        y: segPopup.y - height
        width: segPopup.width
        height: 80
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 125 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 125 } }
        Label {
            anchors.centerIn: parent
            width: infoPopup.width - 20
            height: infoPopup.height - 20
            font.pixelSize: 14
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            //: Describes what segmentation does
            text: qsTr("Segmentation defines a range of values that are considered valid in the image. Pixels that are segmented out are not included when computing statistics.")
        }
    }
}
