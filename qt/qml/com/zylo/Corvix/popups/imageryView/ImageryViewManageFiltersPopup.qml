import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The filter chain of an image view's document. Least form until the popup
// with its switches and reordering exists: the chain's filters by name and
// the add button, which brings up the module's add-filter dialog centred in
// the window.
Popup {
    id: manageFiltersPopup

    required property Backend backend
    required property ImageryViewModuleModel ivmModel
    // The module's add-filter dialog.
    property var addFilterDlg: null
    // While the user drags a filter to a new place nothing is added.
    property bool changingOrder: false

    readonly property var filterChain: ivmModel && ivmModel.documentModel ? ivmModel.documentModel.filterChain : null

    width: 420
    height: 360
    topPadding: 2
    leftPadding: 8
    rightPadding: 8
    bottomPadding: 8
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: true
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    // The window keeps Escape for itself and passes it on while nothing is
    // being moved or placed; the add-filter dialog above takes it first.
    Connections {
        target: manageFiltersPopup.visible ? manageFiltersPopup.ApplicationWindow.window : null
        ignoreUnknownSignals: true
        function onFilteredEscapeWasPressedSignal() {
            if (!(manageFiltersPopup.addFilterDlg && manageFiltersPopup.addFilterDlg.visible))
                manageFiltersPopup.close()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "manageFiltersPopupTitle"
                Layout.fillWidth: true
                text: qsTr("Manage Filters")
                color: "white"
                font.pixelSize: 16
            }
            ToolButton {
                id: addFilterButton
                objectName: "addFilterButton"
                implicitWidth: 40
                enabled: !manageFiltersPopup.changingOrder && manageFiltersPopup.addFilterDlg !== null
                text: "\uf067"
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 18
                ToolTip.text: qsTr("Add Filter")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.timeout: 2000
                onClicked: {
                    const dialog = manageFiltersPopup.addFilterDlg
                    dialog.parent = addFilterButton.Overlay.overlay
                    dialog.show()
                }
            }
        }

        Label {
            objectName: "noFiltersLabel"
            visible: filterRepeater.count === 0
            text: qsTr("There are no filters in the chain.")
            color: "white"
        }

        ListView {
            id: filterRepeater
            objectName: "filterChainListView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: manageFiltersPopup.filterChain ? manageFiltersPopup.filterChain.filters : null
            delegate: Label {
                required property var item
                required property int index
                objectName: "chainFilterLabel" + index
                width: ListView.view.width
                height: 28
                verticalAlignment: Text.AlignVCenter
                text: item ? item.name : ""
                color: "white"
            }
        }

        Label {
            objectName: "filterTotalLabel"
            text: qsTr("Total: %1").arg(filterRepeater.count)
            color: "white"
        }
    }
}
