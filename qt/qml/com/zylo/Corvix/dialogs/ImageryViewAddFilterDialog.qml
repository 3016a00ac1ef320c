import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Appends one configured image filter to the end of a document's filter
// chain. Selecting a row makes a real, detached filter of that kind with its
// default settings; its settings panel edits that very object and OK hands
// it to the chain, so nothing is copied. Every change of selection makes a
// fresh filter and drops the previous one. Rows and the chain's kinds
// correspond by position, so the list is shown in the model's order.
Dialog {
    id: dialog
    objectName: "imageryViewAddFilterDialog"

    required property DocumentModel documentModel
    required property ImageryViewModuleModel moduleModel

    // The filter made for the selected row; null once the selection is
    // cleared.
    property var filter
    property int listViewWidth: 320
    property int configWidth: Math.trunc(width - listViewWidth - mainRowLayout.spacing - 12)

    // Where the filters' settings panels live: a panel is only ever loaded
    // from there.
    readonly property string panelFolder: "qrc:/qt/qml/com/zylo/qorir/filters/"

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: 800
    height: 600
    //: Dialog title. Adding a filter to the image processing chain.
    title: qsTr("Add Filter")
    modal: true
    focus: true
    standardButtons: Dialog.Ok | Dialog.Cancel

    // Opens on the first row with a new filter; there is no memory between
    // openings.
    function show() {
        filtersListView.currentIndex = 0
        open()
    }

    function filterChain() {
        return documentModel ? documentModel.filterChain : null
    }

    Component.onCompleted: {
        // The chain refuses a missing filter; OK is only offered with one.
        const ok = standardButton(Dialog.Ok)
        if (ok) {
            ok.objectName = "addFilterOkButton"
            ok.enabled = Qt.binding(() => dialog.filter !== undefined && dialog.filter !== null)
        }
        const cancel = standardButton(Dialog.Cancel)
        if (cancel)
            cancel.objectName = "addFilterCancelButton"
    }

    onAccepted: {
        const chain = filterChain()
        if (chain && filter)
            chain.addFilter(filter)
        filtersListView.currentIndex = -1
    }
    onRejected: filtersListView.currentIndex = -1

    RowLayout {
        id: mainRowLayout
        objectName: "addFilterMainRowLayout"
        anchors.fill: parent
        spacing: 12

        Rectangle {
            objectName: "addFilterListColumn"
            Layout.preferredWidth: dialog.listViewWidth
            Layout.fillHeight: true
            color: "#22222b"
            border.width: 0

            ListView {
                id: filtersListView
                objectName: "filtersListView"
                anchors.fill: parent
                // Never sorted or filtered: the row index is the kind's
                // position in the chain's list.
                model: dialog.moduleModel ? dialog.moduleModel.filterNamesTxCopy : []
                currentIndex: -1
                clip: true
                ScrollBar.vertical: ScrollBar {
                    objectName: "filtersListScrollBar"
                    policy: ScrollBar.AlwaysOn
                }
                delegate: filterDelegate

                onCurrentIndexChanged: {
                    if (currentIndex === -1) {
                        dialog.filter = null
                        return
                    }
                    const chain = dialog.filterChain()
                    dialog.filter = chain ? chain.createFilterByIndex(currentIndex) : null
                }
            }
        }

        ColumnLayout {
            id: rightColumnLayout
            objectName: "addFilterRightColumn"
            property int columnWidth: Math.trunc(Layout.preferredWidth)
            Layout.preferredWidth: dialog.configWidth - Layout.rightMargin
            Layout.rightMargin: 12
            Layout.fillHeight: true
            spacing: 5

            Label {
                objectName: "addFilterTitleLabel"
                Layout.preferredWidth: rightColumnLayout.columnWidth
                Layout.bottomMargin: 6
                visible: filterConfigLoader.visible
                font.pixelSize: 17
                text: dialog.moduleModel && filtersListView.currentIndex > -1
                      ? qsTranslate("ImageryViewAddFilterDialog",
                                    dialog.moduleModel.filterNamesTxCopy[filtersListView.currentIndex] ?? "")
                      : "What?"
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                Layout.bottomMargin: 12
                color: ZyloColors.zyloSecondaryCoolGray
                border.width: 0
            }
            Label {
                objectName: "addFilterDescriptionLabel"
                Layout.preferredWidth: rightColumnLayout.columnWidth - Layout.leftMargin - Layout.rightMargin
                Layout.bottomMargin: 10
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                font.pixelSize: 14
                text: dialog.filter ? (dialog.filter.description ?? "") : ""
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                Layout.bottomMargin: 12
                color: ZyloColors.zyloSecondaryCoolGray
                border.width: 0
            }
            Loader {
                id: filterConfigLoader
                objectName: "filterConfigLoader"
                Layout.preferredWidth: rightColumnLayout.columnWidth
                // The panel's address comes from the filter model alone, and
                // only from the filters' own panel folder.
                property string configQml: {
                    const url = dialog.filter ? (dialog.filter.configQml ?? "") : ""
                    return url.startsWith(dialog.panelFolder) ? url : ""
                }
                // A new address loads its panel on the filter of the moment;
                // the same address keeps the panel that is there.
                onConfigQmlChanged: {
                    if (configQml === "")
                        source = ""
                    else
                        setSource(configQml, { filterModel: dialog.filter })
                }
                onLoaded: {
                    item.width = width
                    height = item.height
                }
            }
            Item {
                Layout.preferredWidth: rightColumnLayout.columnWidth
                Layout.fillHeight: true
            }
        }
    }

    Component {
        id: filterDelegate
        ItemDelegate {
            id: row
            required property var modelData
            required property int index
            objectName: "filterRow" + index
            width: dialog.listViewWidth
            highlighted: filtersListView.currentIndex === index
            contentItem: Text {
                text: qsTranslate("ImageryViewAddFilterDialog", String(row.modelData))
                font.pixelSize: 13
                color: "#FAFAFA"
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
            }
            background: Rectangle {
                color: row.highlighted ? "#48484F" : "transparent"
                Rectangle {
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    width: 4
                    color: "#18AAE2"
                    visible: row.highlighted
                }
            }
            onClicked: filtersListView.currentIndex = index
        }
    }
}
