import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// How one image view shows its document: the quarter turns and the two
// flips (the document's), which of the module's items show (its view
// configuration's) and whether playback loops (both the configuration's and
// the file player's). Every control is bound to its model and writes back at
// once, so the popup keeps nothing and always shows the current state. A
// switch whose item has no room in the module is narrowed, and while it is
// also on a warning sign beside it says why the item is missing. The
// controls read the document null-safely: it may close while the module
// lives.
Popup {
    id: popup

    required property Backend backend
    required property var documentModel
    required property var viewConfigModel
    required property var helpDialog
    required property bool minimapIsHidden
    required property bool levelAndSpanHistogramIsHidden

    property int headerHeight: 28
    property int sideButtonWidth: 52
    property int switchSizedIndentWidth: 25
    property int switchTextWidth: width - 26
    property int featureIsHiddenIndicatorWidth: 30
    //: Tooltip of a warning sign: the switch that turns a visual element of the module on is ignored because the module has no physical room to display it
    property string featureIsHiddenTxText: qsTr("This feature has been hidden since there is no room to display it inside of the module.")

    // The spacing of the rows that hold a switch and its warning sign.
    readonly property int warningRowSpacing: 5

    function configValue(name) {
        return viewConfigModel ? viewConfigModel[name] === true : false
    }
    function setConfigValue(name, value) {
        if (viewConfigModel)
            viewConfigModel[name] = value
    }
    function playerHasMultipleFrames() {
        const player = documentModel ? documentModel.filePlayer : null
        return player ? player.hasMultipleFrames === true : false
    }
    // A switch that shares its row with a warning sign gives way to the sign
    // while its item is hidden, whether or not the sign shows.
    function narrowedSwitchWidth(hidden) {
        return hidden ? switchTextWidth - featureIsHiddenIndicatorWidth - warningRowSpacing : switchTextWidth
    }

    width: 400
    height: 500
    topPadding: 2
    bottomPadding: 8
    leftPadding: 8
    rightPadding: 8
    modal: false

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        objectName: "viewConfigPopupBackground"
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    onAboutToShow: backend.fileDropAreaVisible = false
    onAboutToHide: backend.fileDropAreaVisible = true

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        Item {
            id: headerRow
            objectName: "viewConfigHeaderRow"
            Layout.fillWidth: true
            Layout.preferredHeight: popup.headerHeight

            Label {
                objectName: "viewConfigTitle"
                anchors.fill: parent
                //: Title of a popup that controls which parts of the module are shown or hidden
                text: qsTr("Imagery View Configuration")
                color: "white"
                font.pixelSize: 16
                fontSizeMode: Text.Fit
                verticalAlignment: Text.AlignVCenter
                background: Item {
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        border.width: 0
                        color: ZyloColors.cameraBarBackgroundColor
                    }
                }
            }

            Button {
                id: helpButton
                objectName: "viewConfigHelpButton"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: 2
                width: popup.sideButtonWidth
                height: popup.headerHeight - 4
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 20
                text: "\uf128"
                hoverEnabled: true
                //: Tooltip for a button
                ToolTip.text: qsTr("Configuration Help")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                // Closed first, so the drop area is back before the help
                // dialog shows.
                onClicked: {
                    popup.close()
                    if (popup.helpDialog)
                        popup.helpDialog.open()
                }
            }
        }

        ScrollView {
            id: scrollView
            objectName: "viewConfigScrollView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            ColumnLayout {
                width: scrollView.availableWidth
                spacing: 5

                RowLayout {
                    objectName: "rotationRowLayout"
                    spacing: 0
                    Label {
                        text: qsTr("Rotation:")
                        color: "white"
                        font.pixelSize: 14
                        Layout.rightMargin: 8
                    }
                    RotationRadioButton { objectName: "rotation0Button"; degrees: 0; documentModel: popup.documentModel }
                    RotationRadioButton { objectName: "rotation90Button"; degrees: 90; documentModel: popup.documentModel }
                    RotationRadioButton { objectName: "rotation180Button"; degrees: 180; documentModel: popup.documentModel }
                    RotationRadioButton { objectName: "rotation270Button"; degrees: 270; documentModel: popup.documentModel }
                }

                // The flips write the negation of what the document holds,
                // not the switch's state: a flip changed meanwhile elsewhere
                // still turns over.
                Switch {
                    objectName: "flipVerticallySwitch"
                    Layout.preferredWidth: popup.switchTextWidth
                    wrapMode: Text.WordWrap
                    text: qsTr("Flip Vertically")
                    checked: popup.documentModel ? popup.documentModel.imageViewVFlip : false
                    onToggled: {
                        if (popup.documentModel)
                            popup.documentModel.imageViewVFlip = !popup.documentModel.imageViewVFlip
                    }
                }
                Switch {
                    objectName: "flipHorizontallySwitch"
                    Layout.preferredWidth: popup.switchTextWidth
                    wrapMode: Text.WordWrap
                    text: qsTr("Flip Horizontally")
                    checked: popup.documentModel ? popup.documentModel.imageViewHFlip : false
                    onToggled: {
                        if (popup.documentModel)
                            popup.documentModel.imageViewHFlip = !popup.documentModel.imageViewHFlip
                    }
                }

                RowLayout {
                    objectName: "minimapRowLayout"
                    Layout.preferredWidth: popup.switchTextWidth
                    spacing: popup.warningRowSpacing
                    Switch {
                        objectName: "minimapSwitch"
                        Layout.preferredWidth: popup.narrowedSwitchWidth(popup.minimapIsHidden)
                        wrapMode: Text.WordWrap
                        text: qsTr("Show Mini Map")
                        checked: popup.configValue("minimapVisible")
                        onToggled: popup.setConfigValue("minimapVisible", checked)
                    }
                    TooltipIconLabel {
                        objectName: "minimapHiddenIcon"
                        Layout.preferredWidth: popup.featureIsHiddenIndicatorWidth
                        visible: popup.minimapIsHidden && popup.configValue("minimapVisible")
                        iconText: "\uf071"
                        iconColor: ZyloColors.zyloSecondaryGold
                        tooltipText: popup.featureIsHiddenTxText
                    }
                }

                Switch {
                    objectName: "sidebarHistogramSwitch"
                    Layout.preferredWidth: popup.switchTextWidth
                    wrapMode: Text.WordWrap
                    text: qsTr("Show Histogram on Side Color Bar")
                    checked: popup.configValue("sidebarHistogramVisible")
                    onToggled: popup.setConfigValue("sidebarHistogramVisible", checked)
                }

                RowLayout {
                    objectName: "levelAndSpanRowLayout"
                    Layout.preferredWidth: popup.switchTextWidth
                    spacing: popup.warningRowSpacing
                    Switch {
                        objectName: "levelAndSpanHistogramSwitch"
                        Layout.preferredWidth: popup.narrowedSwitchWidth(popup.levelAndSpanHistogramIsHidden)
                        wrapMode: Text.WordWrap
                        text: qsTr("Show Level & Span Histogram")
                        checked: popup.configValue("levelAndSpanHistogramVisible")
                        onToggled: popup.setConfigValue("levelAndSpanHistogramVisible", checked)
                    }
                    TooltipIconLabel {
                        objectName: "levelAndSpanHistogramHiddenIcon"
                        Layout.preferredWidth: popup.featureIsHiddenIndicatorWidth
                        visible: popup.levelAndSpanHistogramIsHidden && popup.configValue("levelAndSpanHistogramVisible")
                        iconText: "\uf071"
                        iconColor: ZyloColors.zyloSecondaryGold
                        tooltipText: popup.featureIsHiddenTxText
                    }
                }

                Switch {
                    objectName: "levelAndSpanColorBarSwitch"
                    Layout.preferredWidth: popup.switchTextWidth
                    Layout.leftMargin: popup.switchSizedIndentWidth
                    wrapMode: Text.WordWrap
                    text: qsTr("Show Palette, Isotherms, and Segmentation")
                    enabled: popup.configValue("levelAndSpanHistogramVisible")
                    checked: popup.configValue("levelAndSpanColorBarVisible")
                    onToggled: popup.setConfigValue("levelAndSpanColorBarVisible", checked)
                }

                Switch {
                    objectName: "filePlayerControlsSwitch"
                    Layout.preferredWidth: popup.switchTextWidth
                    wrapMode: Text.WordWrap
                    visible: popup.playerHasMultipleFrames()
                    text: qsTr("Show File Playback Bar")
                    checked: popup.configValue("filePlayerControlsVisible")
                    onToggled: popup.setConfigValue("filePlayerControlsVisible", checked)
                }

                // The configuration first, then the file player.
                Switch {
                    objectName: "loopPlaybackSwitch"
                    Layout.preferredWidth: popup.switchTextWidth
                    wrapMode: Text.WordWrap
                    visible: popup.playerHasMultipleFrames()
                    text: qsTr("Loop Playback")
                    checked: popup.configValue("loopPlayback")
                    onToggled: {
                        const state = checked
                        popup.setConfigValue("loopPlayback", state)
                        const player = popup.documentModel ? popup.documentModel.filePlayer : null
                        if (player)
                            player.loopPlayback = state
                    }
                }

                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }
}
