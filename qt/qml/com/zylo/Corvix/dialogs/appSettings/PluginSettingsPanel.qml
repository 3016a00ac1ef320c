import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Plugins panel of the full edition, listed while the manufacturing
// settings are shown: the camera plug-ins and producers, each switched on
// and off in the plug-in manager's working lists, which only the panel's
// own buttons apply, revert or reset (Save and Cancel leave them).
//
// The manager lists the plug-in folder and every producer folder when it is
// made, so it is made at the panel's first showing: never in the player
// edition, which cannot show the panel, and not for every settings dialog a
// window makes.
AppSettingsItemPanel {
    id: pluginSettings
    objectName: "pluginSettings"
    fullEditionIndex: 10
    playerEditionIndex: 8

    property var pluginManager: null
    readonly property int betterPadding: 7
    property alias pluginListView: pluginListView
    property alias ctiListView: ctiListView
    property alias skipBuiltinCtiBlacklistCheckBox: skipBuiltinCtiBlacklistCheckBox

    onVisibleChanged: {
        if (visible && !pluginManager && !dialog.isPlayer)
            pluginManager = pluginManagerComponent.createObject(pluginSettings)
    }

    Component {
        id: pluginManagerComponent
        PluginManager {}
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 5

        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("These settings are handled seperately from other app settings and require restarting Orbanel to apply.")
        }
        ScrollView {
            objectName: "pluginScrollView"
            Layout.preferredWidth: pluginSettings.secondColumnWidth - 20
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth
            contentHeight: listsLayout.implicitHeight
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            ColumnLayout {
                id: listsLayout
                width: pluginSettings.secondColumnWidth - 36
                spacing: 5

                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("Below is a list of plugins, if you are having trouble detecting or connecting to camras you can try disabling plugins that you don't need.")
                }
                ListView {
                    id: pluginListView
                    objectName: "pluginListView"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    interactive: false
                    model: pluginSettings.pluginManager ? pluginSettings.pluginManager.plugins : null
                    delegate: Rectangle {
                        id: pluginDelegate
                        objectName: "pluginDelegate"
                        required property var modelData
                        required property int index
                        width: pluginListView.width
                        height: 70
                        color: index % 2 === 0 ? "#22222b" : "transparent"
                        border.width: pluginSettings.betterPadding
                        border.color: color

                        Switch {
                            objectName: "pluginSwitch"
                            anchors.top: parent.top
                            anchors.left: parent.left
                            anchors.topMargin: pluginSettings.betterPadding + 2
                            anchors.leftMargin: pluginSettings.betterPadding + 3
                            text: pluginDelegate.modelData.name
                            checked: pluginDelegate.modelData.enabled
                            onToggled: pluginDelegate.modelData.enabled = checked
                        }
                        Label {
                            objectName: "pluginTypeLabel"
                            anchors.top: parent.top
                            anchors.right: parent.right
                            anchors.topMargin: pluginSettings.betterPadding + 2
                            anchors.rightMargin: pluginSettings.betterPadding + 8
                            text: pluginDelegate.modelData.type
                        }
                        Label {
                            objectName: "pluginDescriptionLabel"
                            anchors.bottom: parent.bottom
                            anchors.left: parent.left
                            anchors.bottomMargin: 18
                            anchors.leftMargin: 60 + 3 + pluginSettings.betterPadding
                            text: pluginDelegate.modelData.description !== "" ? pluginDelegate.modelData.description : "N/A"
                        }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("Below is a list of GenTL producers that may be loaded by the qorcamGenTL plugin. If you are having trouble detecting or connecting to cameras, you can try disabling producers you don't need.")
                }
                CheckBox {
                    id: skipBuiltinCtiBlacklistCheckBox
                    objectName: "skipBuiltinCtiBlacklistCheckBox"
                    text: qsTr("Ignore the built-in defaults for disabled GenTL producers.")
                    checked: pluginSettings.pluginManager ? pluginSettings.pluginManager.skipBuiltinCtiBlacklist : false
                    onToggled: pluginSettings.pluginManager.skipBuiltinCtiBlacklist = checked
                }
                ListView {
                    id: ctiListView
                    objectName: "ctiListView"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    interactive: false
                    model: pluginSettings.pluginManager ? pluginSettings.pluginManager.ctis : null
                    delegate: Item {
                        id: ctiDelegate
                        objectName: "ctiDelegate"
                        required property var modelData
                        width: ctiListView.width
                        height: 66

                        Switch {
                            objectName: "ctiSwitch"
                            anchors.top: parent.top
                            anchors.left: parent.left
                            anchors.topMargin: 4
                            text: ctiDelegate.modelData.name
                            checked: ctiDelegate.modelData.enabled
                            onToggled: ctiDelegate.modelData.enabled = checked
                        }
                        Label {
                            objectName: "ctiBlacklistedLabel"
                            anchors.top: parent.top
                            anchors.right: parent.right
                            text: ctiDelegate.modelData.blacklisted ? qsTr("Disabled by default") : ""
                        }
                        Label {
                            objectName: "ctiPathLabel"
                            anchors.bottom: parent.bottom
                            anchors.left: parent.left
                            anchors.bottomMargin: 4
                            textFormat: Text.PlainText
                            text: ctiDelegate.modelData.path
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Button {
                objectName: "resetPluginsButton"
                Layout.fillWidth: true
                text: qsTr("Reset to defaults")
                onClicked: pluginSettings.pluginManager.reset()
            }
            Button {
                objectName: "revertPluginsButton"
                Layout.fillWidth: true
                text: qsTr("Revert changes")
                onClicked: pluginSettings.pluginManager.revert()
            }
            Button {
                objectName: "applyPluginsButton"
                Layout.fillWidth: true
                text: qsTr("Apply changes")
                onClicked: pluginSettings.pluginManager.apply()
            }
        }
    }
}
