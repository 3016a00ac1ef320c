import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Asks how functions from a file join those already there: all deleted
// first, or merged with clashing names renamed. It only reports the choice;
// the functions module opens its load dialog in that mode.
Popup {
    id: functionsLoadActionsPopup

    signal externalOpenLoadFileDialog(bool value)

    property int descriptionColumnWidthInButton: 210

    width: 280
    topPadding: 2
    bottomPadding: 5
    leftPadding: 5
    rightPadding: 5
    // Escape closes a popup only while it has the focus.
    focus: true

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

    function choose(obliterateFirst) {
        externalOpenLoadFileDialog(obliterateFirst)
        close()
    }

    contentItem: ColumnLayout {
        Label {
            objectName: "loadFunctionsTitleLabel"
            Layout.preferredHeight: 26
            Layout.fillWidth: true
            //: Title of the popup holding the options for loading functions from a file
            text: qsTr("Load Functions")
            color: "white"
            font.pixelSize: 16
            fontSizeMode: Text.Fit
            verticalAlignment: Label.AlignVCenter
            background: Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: ZyloColors.cameraBarBackgroundColor
                border.width: 0
            }
        }
        FaIconWithTextButton {
            objectName: "deleteAllBeforeLoadingButton"
            designedWidth: functionsLoadActionsPopup.descriptionColumnWidthInButton
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: 40
            showIcon: false
            //: Menu item: remove all the existing functions before loading the ones from the file
            translatableText: qsTr("Delete All Before Loading")
            onClicked: functionsLoadActionsPopup.choose(true)
        }
        FaIconWithTextButton {
            objectName: "mergeAndRenameDuplicatesButton"
            designedWidth: functionsLoadActionsPopup.descriptionColumnWidthInButton
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: 40
            showIcon: false
            //: Menu item: while loading the new functions into the existing list, rename any matching names to avoid conflicts
            translatableText: qsTr("Merge and Rename Duplicates")
            onClicked: functionsLoadActionsPopup.choose(false)
        }
    }
}
