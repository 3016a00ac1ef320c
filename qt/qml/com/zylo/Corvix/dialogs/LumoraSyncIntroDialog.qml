import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// What the cloud-sync client is and how to set it up, by its state: the
// description and the four steps while it is not installed, the notice that
// it runs on Windows only, or the request to finish its set-up; nothing in
// the other states. Two links and Close; it changes no model.
Dialog {
    id: dialog

    required property Backend backend
    required property WindowModel windowModel

    readonly property int labelWidth: width - padding * 2
    readonly property int textPixelSize: 14
    readonly property int instructionsNumberWidth: 30
    readonly property int instructionsStepTextWidth: labelWidth - 10 - instructionsNumberWidth
    // The pages the two links open; only https addresses are ever handed
    // to the desktop, and an empty one opens nothing.
    property string accountSignupLink: App.lumoraAccountSignupHtmlLink
    property string syncDownloadLink: App.lumoraSyncHtmlLink

    readonly property var syncState: backend.appIntegrationModel && backend.appIntegrationModel.lumoraSyncModel
                                     ? backend.appIntegrationModel.lumoraSyncModel.state : -1

    width: 500
    height: syncState === LumoraSyncModel.LUMSY_INSTALLED_BUT_NO_CONFIG ? 200 : 500
    padding: 12
    title: qsTr("ZYLO Lumora Sync", "title text")
    modal: true
    transformOrigin: Popup.Top
    clip: true
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 175 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 175 }
    }

    component BodyLabel: Label {
        Layout.preferredWidth: dialog.labelWidth
        font.pixelSize: dialog.textPixelSize
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
    component StepNumber: Label {
        Layout.column: 0
        Layout.preferredWidth: dialog.instructionsNumberWidth
        font.pixelSize: dialog.textPixelSize + 1
        horizontalAlignment: Text.AlignRight
    }
    component StepText: Label {
        Layout.column: 1
        Layout.preferredWidth: dialog.instructionsStepTextWidth
        font.pixelSize: dialog.textPixelSize + 1
        horizontalAlignment: Text.AlignLeft
    }
    // The program's own link text; the pointing hand shows over the whole
    // label, the press goes on to the link's words.
    component StepLink: StepText {
        id: stepLink
        property string address: ""
        textFormat: Text.RichText
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        onLinkActivated: App.openServiceLink(stepLink.address)
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onPressed: mouse => mouse.accepted = false
        }
    }

    contentItem: ColumnLayout {
        spacing: 10

        Item {
            Layout.preferredHeight: 1
        }
        BodyLabel {
            objectName: "lumoraSyncDescription1"
            visible: dialog.syncState === LumoraSyncModel.LUMSY_NOT_INSTALLED
                     || dialog.syncState === LumoraSyncModel.LUMSY_OS_NOT_SUPPORTED
            text: qsTr("ZYLO Lumora Sync synchronizes an online image library to your PC, allowing you to easily analyze the images in ZYLO Orbanel and create reports in either Lumora or ZYLO Calvenor.")
        }
        BodyLabel {
            objectName: "lumoraSyncDescription2"
            visible: dialog.syncState === LumoraSyncModel.LUMSY_NOT_INSTALLED
                     || dialog.syncState === LumoraSyncModel.LUMSY_OS_NOT_SUPPORTED
            text: qsTr("Update folders, add or rename images and all of your changes will be instantly synced across devices, giving you peace of mind that you are always working with the latest files.")
        }
        BodyLabel {
            objectName: "lumoraSyncFollowInstructions"
            visible: dialog.syncState === LumoraSyncModel.LUMSY_NOT_INSTALLED
            text: qsTr("Follow the instructions below to set up Lumora Sync:")
        }
        BodyLabel {
            objectName: "lumoraSyncWindowsOnly"
            visible: dialog.syncState === LumoraSyncModel.LUMSY_OS_NOT_SUPPORTED
            color: ZyloColors.zyloAccentOrange
            text: qsTr("ZYLO Lumora Sync is currently only available for Windows.")
        }
        GridLayout {
            objectName: "lumoraSyncInstructions"
            visible: dialog.syncState === LumoraSyncModel.LUMSY_NOT_INSTALLED
            rows: 4
            columns: 2
            Layout.preferredWidth: dialog.labelWidth
            Layout.topMargin: 3
            Layout.bottomMargin: 3

            StepNumber { Layout.row: 0; text: "1." }
            StepLink {
                objectName: "lumoraSignupLink"
                Layout.row: 0
                address: dialog.accountSignupLink
                text: App.codedLink(dialog.accountSignupLink, qsTr("Sign up for a free %1 account").arg("ZYLO Lumora"))
            }
            StepNumber { Layout.row: 1; text: "2." }
            StepLink {
                objectName: "lumoraDownloadLink"
                Layout.row: 1
                address: dialog.syncDownloadLink
                text: App.codedLink(dialog.syncDownloadLink, qsTr("Download %1").arg("ZYLO Lumora Sync"))
            }
            StepNumber { Layout.row: 2; text: "3." }
            StepText { Layout.row: 2; text: "Install ZYLO Lumora Sync and set a directory" }
            StepNumber { Layout.row: 3; text: "4." }
            StepText { Layout.row: 3; text: "Restart Orbanel" }
        }
        BodyLabel {
            objectName: "lumoraSyncNotSetUp"
            visible: dialog.syncState === LumoraSyncModel.LUMSY_INSTALLED_BUT_NO_CONFIG
            text: qsTr("ZYLO Lumora Sync is installed, but not set up with a synchronized folder.")
        }
        BodyLabel {
            objectName: "lumoraSyncFinishSetUp"
            visible: dialog.syncState === LumoraSyncModel.LUMSY_INSTALLED_BUT_NO_CONFIG
            text: qsTr("Please finish setting up Lumora Sync, and then restart Orbanel.")
        }
        Item {
            Layout.fillHeight: true
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: parent ? parent.width : 500
        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Button {
                id: cancelButton
                objectName: "lumoraSyncCloseButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Close", "button text that closes the dialog")
                onClicked: dialog.reject()
            }
        }
    }
}
