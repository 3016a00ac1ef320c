import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// Picks one of the eight frame layouts for the window's selected tab. It
// holds only the highlighted code; OK (or a double click on a layout)
// writes it into the tab, whose model moves the modules of hidden frames
// into shown ones. The grid follows the shapes, not the codes.
Dialog {
    id: changeLayoutDialog

    required property WindowModel windowModel
    property int selectedLayout: 0

    // The tab selected now (null when none is); read afresh on each use.
    function selectedTab() {
        if (!windowModel || windowModel.selectedTabIndex < 0
                || windowModel.selectedTabIndex >= windowModel.tabs.size)
            return null
        return windowModel.tabs.at(windowModel.selectedTabIndex)
    }

    title: qsTr("Layout")
    modal: true
    clip: true
    height: 320
    bottomPadding: 40
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.Linear }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150; easing.type: Easing.Linear }
    }

    // Centred horizontally on the window, an eighth of its free height
    // down, wherever the bar that owns it stands; on whole pixels of the
    // window, so that the pictures' borders are drawn whole on every side.
    onAboutToShow: {
        const window = parent && parent.Window ? parent.Window.window : null
        if (window && parent) {
            const corner = parent.mapFromGlobal(window.x + Math.round((window.width - width) / 2),
                                                window.y + Math.round((window.height - height) / 8))
            x = corner.x
            y = corner.y
        }
        const tab = selectedTab()
        if (tab)
            selectedLayout = tab.layoutType
    }

    onAccepted: {
        const tab = selectedTab()
        if (tab)
            tab.layoutType = selectedLayout
    }

    function determineButtonBackgroundColor(callingButton, layoutNumber) {
        if (selectedLayout === layoutNumber)
            return callingButton.hovered ? Qt.lighter(ZyloColors.zyloAccentBlue, 1.2) : ZyloColors.zyloAccentBlue
        return callingButton.hovered ? ZyloColors.zyloAccentCoolGray : "transparent"
    }

    // A layout's button; its picture is the content item itself, which
    // anchors to the button with its own margins (the padding plays no
    // part), so hover and selection show through margins and gaps.
    component LayoutButton: Button {
        id: layoutButton
        property int layoutCode
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
        Layout.preferredWidth: changeLayoutGrid.buttonWidth
        Layout.preferredHeight: changeLayoutGrid.buttonHeight
        background: Rectangle {
            border.width: 0
            color: changeLayoutDialog.determineButtonBackgroundColor(layoutButton, layoutButton.layoutCode)
        }
        onClicked: changeLayoutDialog.selectedLayout = layoutCode
        onDoubleClicked: {
            changeLayoutDialog.selectedLayout = layoutCode
            changeLayoutDialog.accept()
        }
    }

    contentItem: GridLayout {
        id: changeLayoutGrid
        objectName: "changeLayoutGrid"
        columns: 4
        rows: 2

        readonly property int frameSpacing: 3
        readonly property int frameBorderWidth: 2
        readonly property int buttonWidth: 140 + 2 * frameSpacing + 2 * frameBorderWidth
        readonly property int buttonHeight: 100 + 2 * frameSpacing + 2 * frameBorderWidth

        LayoutButton {
            objectName: "singleFrameLayoutButton"
            layoutCode: 0
            contentItem: SingleFrameIcon {
                objectName: "layoutIcon"
                frameBorderWidth: changeLayoutGrid.frameBorderWidth
            }
        }
        LayoutButton {
            objectName: "twoHorizontalLayoutButton"
            layoutCode: 6
            contentItem: TwoHorizontalIcon {
                objectName: "layoutIcon"
                frameBorderWidth: changeLayoutGrid.frameBorderWidth
            }
        }
        LayoutButton {
            objectName: "twoVerticalLayoutButton"
            layoutCode: 7
            contentItem: TwoVerticalIcon {
                objectName: "layoutIcon"
                frameBorderWidth: changeLayoutGrid.frameBorderWidth
            }
        }
        LayoutButton {
            objectName: "twoByTwoLayoutButton"
            layoutCode: 2
            contentItem: TwoByTwoQuadrantIcon {
                objectName: "layoutIcon"
                frameBorderWidth: changeLayoutGrid.frameBorderWidth
            }
        }
        LayoutButton {
            objectName: "twoPlusOneHorizontalLayoutButton"
            layoutCode: 1
            contentItem: TwoPlusOneHorizontalIcon {
                objectName: "layoutIcon"
                frameBorderWidth: changeLayoutGrid.frameBorderWidth
            }
        }
        LayoutButton {
            objectName: "onePlusTwoHorizontalLayoutButton"
            layoutCode: 5
            contentItem: OnePlusTwoHorizontalIcon {
                objectName: "layoutIcon"
                frameBorderWidth: changeLayoutGrid.frameBorderWidth
            }
        }
        LayoutButton {
            objectName: "onePlusTwoVerticalLayoutButton"
            layoutCode: 3
            contentItem: OnePlusTwoVerticalIcon {
                objectName: "layoutIcon"
                frameBorderWidth: changeLayoutGrid.frameBorderWidth
            }
        }
        LayoutButton {
            objectName: "twoPlusOneVerticalLayoutButton"
            layoutCode: 4
            contentItem: TwoPlusOneVerticalIcon {
                objectName: "layoutIcon"
                frameBorderWidth: changeLayoutGrid.frameBorderWidth
            }
        }
    }

    footer: DialogFooterRectangle {
        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: okButton
                objectName: "okButton"
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                text: qsTr("OK")
                // With no selected tab there is nothing to write.
                enabled: changeLayoutDialog.windowModel !== null && changeLayoutDialog.windowModel.selectedTabIndex >= 0
                         && changeLayoutDialog.windowModel.selectedTabIndex < changeLayoutDialog.windowModel.tabs.size
                onClicked: changeLayoutDialog.accept()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.rightMargin: 8
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Cancel")
                onClicked: changeLayoutDialog.reject()
            }
        }
    }
}
