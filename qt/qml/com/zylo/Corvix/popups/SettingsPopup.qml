import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The menu under the settings button of a configuration icon bar: the
// application-wide dialogs, then the testers' tools (fixed English texts).
// An entry closes the popup first and then opens its dialog; the testing
// buttons leave it open. The opener places it.
Popup {
    id: settingsPopup

    required property Backend backend
    required property WindowModel windowModel
    // The opener's dialog of that name ("appSettingsDialog",
    // "gatherInformationDialog", "appUpdateDialog"), made if it is not yet.
    required property var dialogOf
    // The edition flag the rows follow; the backend's, constant for a build.
    property bool playerEdition: backend ? backend.isPlayer : true

    padding: 5

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 175 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 175 }
    }

    // This edition's root model offers no remote-start trigger: the edges go
    // nowhere and nothing is logged.
    function simulateRemoteStart(risingEdge) {
        const trigger = backend && backend.corvixModel ? backend.corvixModel.remoteStart : undefined
        if (trigger)
            trigger.simulateTrigger(risingEdge)
    }

    component EntryButton: Button {
        id: entryButton
        property string glyph
        property string label
        flat: true
        Layout.preferredHeight: 40
        Layout.minimumWidth: 170
        Layout.fillWidth: true
        contentItem: RowLayout {
            Label {
                Layout.preferredWidth: 38
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: entryButton.glyph
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 27
                color: "white"
            }
            Label {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                text: entryButton.label
                font.pixelSize: App.submenuFontPixelSize
                color: "white"
            }
        }
    }

    component Separator: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 3
        color: Qt.darker(ZyloColors.zyloBlue, 2)
        border.width: 0
    }

    contentItem: ColumnLayout {
        EntryButton {
            id: appSettingsButton
            objectName: "appSettingsButton"
            glyph: "\uf085"
            label: qsTr("Application Settings")
            onClicked: {
                settingsPopup.close()
                settingsPopup.dialogOf("appSettingsDialog").open()
            }
        }
        EntryButton {
            id: gatherInformationButton
            objectName: "gatherInformationButton"
            glyph: "\uf05a"
            label: qsTr("Gather Information")
            onClicked: {
                settingsPopup.close()
                settingsPopup.dialogOf("gatherInformationDialog").open()
            }
        }
        EntryButton {
            id: checkForUpdatesButton
            objectName: "checkForUpdatesButton"
            glyph: "\uf0ed"
            label: qsTr("Check For Updates")
            visible: !settingsPopup.playerEdition
            onClicked: {
                settingsPopup.close()
                settingsPopup.dialogOf("appUpdateDialog").open()
            }
        }

        // The testers' section is not translated.
        Separator {
            objectName: "testingTopSeparator"
        }
        Label {
            objectName: "testingToolsHeading"
            Layout.fillWidth: true
            text: "Testing Tools"
            color: "#dddddd"
            font.pixelSize: 15
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Separator {}
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Simulate Remote Start"
        }
        RowLayout {
            Layout.alignment: Qt.AlignLeft
            Button {
                objectName: "risingEdgeButton"
                text: "Rising Edge"
                onClicked: settingsPopup.simulateRemoteStart(true)
            }
            Button {
                objectName: "fallingEdgeButton"
                text: "Falling Edge"
                onClicked: settingsPopup.simulateRemoteStart(false)
            }
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 3
            text: "Crash Reporting"
        }
        Button {
            objectName: "crashMeButton"
            Layout.fillWidth: true
            text: "Crash Me!"
            onClicked: settingsPopup.backend.crashMe()
        }
        Rectangle {
            objectName: "testingBottomSeparator"
            Layout.fillWidth: true
            Layout.preferredHeight: 5
            color: Qt.darker(ZyloColors.zyloBlue, 2)
            border.width: 0
        }
    }
}
