import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The filter chain of an image view's document: its status, the toolbar
// that switches, counts, adds, reorders and empties the chain, and one entry
// per filter that switches, configures, removes it or, in reordering mode,
// is dragged to a new place. Every change is a write on the chain's models,
// which carry it to the document's worker; the popup only follows them.
Popup {
    id: filtersPopup

    required property Backend backend
    required property ImageryViewModuleModel ivmModel
    readonly property DocumentModel documentModel: ivmModel ? ivmModel.documentModel : null
    // The module's add-filter dialog.
    property var addFilterDlg: null

    readonly property int topButtonWidth: 54
    readonly property int topButtonHeight: 40
    readonly property int delegateBaseLineHeight: 40
    readonly property int listViewWidth: Math.trunc(width - 14)
    readonly property int delegateWidth: Math.trunc(width - 32)
    readonly property int delegateHeight: 40
    readonly property color backgroundColor: "#111111"

    property bool reorderingActive: false
    property int lastMovedFromIndex: 0
    property int lastMovedToIndex: 0

    property alias visualModel: visualModel

    function filterChainExists() {
        return documentModel !== null && documentModel.filterChain !== null
    }

    function getSafeFilterTotal() {
        if (!filterChainExists() || !documentModel.filterChain.filters)
            return 0
        return documentModel.filterChain.filters.size
    }

    function getSafeActiveFilterTotal() {
        if (!filterChainExists() || !documentModel.filterChain.filters)
            return 0
        const filters = documentModel.filterChain.filters
        // The size first, so that a binding also follows filters added later.
        const count = filters.size
        let active = 0
        for (let i = 0; i < count; ++i) {
            const filter = filters.at(i)
            if (filter && filter.active)
                ++active
        }
        return active
    }

    // The chain's whole state in one place for the status text and warning.
    readonly property bool chainShowsActiveFilters: documentModel !== null && documentModel.filterChain.enabled
                                                    && documentModel.filterChain.atLeastOneFilterInChainIsActive

    // After a drag the chain is moved as the list shows it; the list model
    // announces that move too, which the delegate model would apply again
    // over its own. Giving it the list anew makes the entries show the chain.
    function rebindList() {
        visualModel.model = null
        visualModel.model = Qt.binding(() => filtersPopup.documentModel ? filtersPopup.documentModel.filterChain.filters : null)
    }

    width: 420
    height: 360
    padding: 8
    topPadding: 2
    modal: false
    visible: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: true
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 }
        onRunningChanged: if (!running) filtersPopup.reorderingActive = false
    }
    background: Rectangle {
        id: filtersPopupBackground
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    DelegateModel {
        id: visualModel
        model: filtersPopup.documentModel ? filtersPopup.documentModel.filterChain.filters : null
        delegate: dragDelegate
    }

    Component {
        id: dragDelegate

        MouseArea {
            id: dragArea
            objectName: "filterEntry" + index

            required property var modelData
            required property int index
            property bool held: false
            readonly property int delegateIndex: index
            readonly property bool reordering: filtersPopup.reorderingActive
            readonly property bool shownOff: filtersPopup.filterChainExists() && !!modelData
                                             && (!filtersPopup.documentModel.filterChain.enabled || !modelData.active)
            readonly property bool hasGlyph: filtersPopup.filterChainExists() && !!modelData

            function getHeight() {
                let h = filtersPopup.delegateBaseLineHeight
                if (filterPopupListConfig.visible && !reordering && filterPopupListConfig.item)
                    h += filterPopupListConfig.item.height + 5
                return h
            }

            width: filtersPopup.delegateWidth
            height: content.height
            drag.target: held ? content : undefined
            drag.axis: Drag.YAxis
            pressAndHoldInterval: 0

            onPressAndHold: {
                if (!reordering)
                    return
                filtersPopup.lastMovedFromIndex = delegateIndex
                // The hot spot starts in the entry's own drop area, which a
                // drag that starts inside it does not always report as
                // entered: the entry's own place is where it stays unmoved.
                filtersPopup.lastMovedToIndex = dragArea.DelegateModel.itemsIndex
                filtersPopup.backend.fileDropAreaVisible = false
                held = true
            }
            onReleased: {
                if (!held)
                    return
                filtersPopup.backend.fileDropAreaVisible = true
                held = false
                if (filtersPopup.documentModel)
                    filtersPopup.documentModel.filterChain.moveFilterByIndex(filtersPopup.lastMovedFromIndex,
                                                                             filtersPopup.lastMovedToIndex)
                filtersPopup.backend.workspaceDirty = true
                content.height = Qt.binding(() => dragArea.getHeight())
                content.width = Qt.binding(() => dragArea.width)
                content.anchors.horizontalCenter = dragArea.horizontalCenter
                content.anchors.verticalCenter = dragArea.verticalCenter
                Qt.callLater(filtersPopup.rebindList)
            }

            Rectangle {
                id: content
                objectName: "filterEntryContent"
                width: filtersPopup.delegateWidth
                height: dragArea.getHeight()
                radius: 4
                color: dragArea.held ? Qt.darker(ZyloColors.zyloAccentBlue, 1.8) : filtersPopup.backgroundColor
                Behavior on color { ColorAnimation { duration: 100 } }
                clip: true

                Drag.active: dragArea.held
                Drag.source: dragArea
                Drag.hotSpot.x: width / 2
                Drag.hotSpot.y: height / 2

                FadeAndShrinkAnimation {
                    id: beforeDeleteAnimation
                    property bool removed: false
                    target: content
                    // The entry goes last, and once; the filter may have left
                    // the chain meanwhile.
                    onFinished: {
                        if (removed || !dragArea.modelData)
                            return
                        removed = true
                        dragArea.modelData.remove()
                    }
                }

                ColumnLayout {
                    id: filterDelegateColumnLayout
                    anchors.top: parent.top
                    width: filtersPopup.delegateWidth
                    spacing: 5

                    Item {
                        implicitWidth: filtersPopup.delegateWidth
                        implicitHeight: filtersPopup.delegateHeight

                        Button {
                            id: delegateFilterActiveButton
                            objectName: "delegateFilterActiveButton"
                            anchors.left: parent.left
                            anchors.top: parent.top
                            width: 40
                            height: filtersPopup.delegateHeight
                            visible: !dragArea.reordering
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: App.primaryButtonFontAwesomePixelSize
                            text: !dragArea.hasGlyph ? "" : dragArea.shownOff ? "\uf070" : "\uf06e"
                            background: Rectangle {
                                radius: 4
                                color: delegateFilterActiveButton.pressed
                                       || (delegateFilterActiveButton.hovered && delegateFilterActiveButton.highlighted) ? "#2F2F37"
                                       : delegateFilterActiveButton.hovered ? "#48484F"
                                       : delegateFilterActiveButton.highlighted ? "#22222B" : "#3B3B43"
                            }
                            ToolTip.text: qsTr("Turn Filter On/Off")
                            ToolTip.visible: hovered
                            ToolTip.delay: 500
                            onClicked: if (dragArea.modelData) dragArea.modelData.active = !dragArea.modelData.active
                        }

                        Label {
                            id: delegateFilterNameLabel
                            objectName: "delegateFilterNameLabel"
                            anchors.top: parent.top
                            height: filtersPopup.delegateHeight
                            anchors.left: dragArea.reordering ? parent.left : delegateFilterActiveButton.right
                            anchors.leftMargin: 10
                            anchors.right: dragArea.reordering ? moveFilterLabel.left : delegateConfigureButton.left
                            leftPadding: 5
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: dragArea.modelData && filtersPopup.ivmModel ? filtersPopup.ivmModel.translateFilterName(dragArea.modelData.name) : ""
                            font.strikeout: dragArea.shownOff
                            color: dragArea.shownOff ? ZyloColors.zyloAccentOrange : "white"
                        }

                        Button {
                            id: delegateConfigureButton
                            objectName: "delegateConfigureButton"
                            anchors.right: removeThisFilterButton.left
                            anchors.rightMargin: 5
                            anchors.top: parent.top
                            width: 40
                            height: filtersPopup.delegateHeight
                            visible: !dragArea.reordering
                            enabled: !!dragArea.modelData && dragArea.modelData.canConfigure
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: App.primaryButtonFontAwesomePixelSize
                            text: "\uf013"
                            background: ModeButtonBackgroundRectangle {
                                rounded: true
                                selected: !!dragArea.modelData && dragArea.modelData.configVisible
                                color: delegateConfigureButton.pressed
                                       || (delegateConfigureButton.hovered && delegateConfigureButton.highlighted) ? "#2F2F37"
                                       : delegateConfigureButton.hovered ? "#48484F"
                                       : delegateConfigureButton.highlighted ? "#22222B" : "#3B3B43"
                            }
                            ToolTip.text: qsTr("Configure", "filter")
                            ToolTip.visible: hovered
                            ToolTip.delay: 500
                            onClicked: if (dragArea.modelData) dragArea.modelData.configVisible = !dragArea.modelData.configVisible
                        }

                        Button {
                            id: removeThisFilterButton
                            objectName: "removeThisFilterButton"
                            anchors.right: parent.right
                            anchors.top: parent.top
                            width: 40
                            height: filtersPopup.delegateHeight
                            visible: !dragArea.reordering
                            contentItem: Item {
                                Text {
                                    anchors.centerIn: parent
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: App.primaryButtonFontAwesomePixelSize
                                    text: "\uf00d"
                                    color: removeThisFilterButton.hovered ? "black" : "white"
                                }
                            }
                            background: Rectangle {
                                radius: 4
                                color: removeThisFilterButton.pressed
                                       || (removeThisFilterButton.hovered && removeThisFilterButton.highlighted) ? "#2F2F37"
                                       : removeThisFilterButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground
                                       : "#3B3B43"
                            }
                            ToolTip.text: qsTr("Remove", "filter")
                            ToolTip.visible: hovered
                            ToolTip.delay: 500
                            onClicked: beforeDeleteAnimation.start()
                        }

                        Label {
                            id: moveFilterLabel
                            objectName: "moveFilterLabel"
                            anchors.right: parent.right
                            anchors.rightMargin: 10
                            anchors.top: parent.top
                            width: 40
                            height: filtersPopup.delegateHeight
                            visible: dragArea.reordering
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: App.primaryButtonFontAwesomePixelSize
                            text: "\uf0c9"
                        }
                    }

                    Loader {
                        id: filterPopupListConfig
                        objectName: "filterPopupListConfig"
                        // Fixed per filter kind by the filter model; never a
                        // text read from a workspace.
                        property string configQml: dragArea.modelData ? dragArea.modelData.configQml : ""
                        Layout.leftMargin: 12
                        Layout.preferredWidth: filtersPopup.delegateWidth - 12
                        Layout.preferredHeight: item ? item.height : 0
                        visible: !!dragArea.modelData && dragArea.modelData.configVisible && !dragArea.reordering
                        onConfigQmlChanged: {
                            if (configQml.length > 0)
                                setSource(configQml, { filterModel: dragArea.modelData })
                        }
                    }
                }
            }

            DropArea {
                id: dropArea
                anchors.fill: parent
                anchors.margins: 0
                onEntered: (drag) => {
                    const source = drag.source
                    if (!source || source.DelegateModel === undefined)
                        return
                    filtersPopup.lastMovedToIndex = dragArea.DelegateModel.itemsIndex
                    visualModel.items.move(source.DelegateModel.itemsIndex, dragArea.DelegateModel.itemsIndex)
                }
            }
        }
    }

    ColumnLayout {
        id: primaryColumnLayout
        anchors.fill: parent
        spacing: 5

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                objectName: "manageFiltersPopupTitle"
                Layout.fillWidth: true
                Layout.preferredHeight: 26
                text: qsTr("Filters")
                color: "white"
                font.pixelSize: 16
                verticalAlignment: Text.AlignVCenter
                background: Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: ZyloColors.cameraBarBackgroundColor
                }
            }
            Label {
                id: statusLabel
                objectName: "filterStatusLabel"
                Layout.preferredHeight: 26
                Layout.rightMargin: 3
                font.pixelSize: 16
                verticalAlignment: Text.AlignVCenter
                readonly property int status: filtersPopup.documentModel ? filtersPopup.documentModel.filterStatus : 0
                text: filtersPopup.documentModel === null ? ""
                      : filtersPopup.reorderingActive ? qsTr("Changing Order")
                      : !filtersPopup.chainShowsActiveFilters ? ""
                      : status === DocumentModel.FILTER_READY ? qsTr("Ready")
                      : status === DocumentModel.FILTER_BUSY ? qsTr("Busy")
                      : status === DocumentModel.FILTER_ERROR ? qsTr("Error") : ""
                color: filtersPopup.documentModel === null ? ZyloColors.cameraBarForegroundColor
                       : filtersPopup.reorderingActive ? ZyloColors.zyloAccentBlue
                       : !filtersPopup.chainShowsActiveFilters ? ZyloColors.cameraBarForegroundColor
                       : status === DocumentModel.FILTER_READY ? ZyloColors.corvixAccentGreen
                       : status === DocumentModel.FILTER_BUSY ? "yellow"
                       : status === DocumentModel.FILTER_ERROR ? ZyloColors.corvixAccentRed
                       : ZyloColors.cameraBarForegroundColor
                background: Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: ZyloColors.cameraBarBackgroundColor
                }
            }
        }

        // The toolbar of the chain.
        RowLayout {
            Layout.fillWidth: true

            Button {
                id: filterChainToggle
                objectName: "filterChainToggle"
                Layout.preferredWidth: filtersPopup.topButtonWidth
                Layout.preferredHeight: filtersPopup.topButtonHeight
                enabled: filtersPopup.getSafeFilterTotal() > 0 && !filtersPopup.reorderingActive
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: App.primaryButtonFontAwesomePixelSize
                text: !filtersPopup.filterChainExists() ? ""
                      : filtersPopup.documentModel.filterChain.enabled ? "\uf06e" : "\uf070"
                background: Rectangle {
                    radius: 4
                    color: filterChainToggle.pressed || (filterChainToggle.hovered && filterChainToggle.highlighted) ? "#2F2F37"
                           : filterChainToggle.hovered ? "#48484F"
                           : filterChainToggle.highlighted ? "#22222B" : "#3B3B43"
                }
                ToolTip.text: qsTr("Turn Filter Chain On/Off")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: {
                    if (filtersPopup.filterChainExists())
                        filtersPopup.documentModel.filterChain.enabled = !filtersPopup.documentModel.filterChain.enabled
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Text {
                    objectName: "filterTotalLabel"
                    Layout.fillWidth: true
                    text: qsTr("Total: %1", "filters").arg(filtersPopup.getSafeFilterTotal())
                    color: "white"
                    font.pixelSize: 12
                }
                Text {
                    objectName: "activeFilterTotalLabel"
                    Layout.fillWidth: true
                    readonly property bool chainOn: filtersPopup.filterChainExists() && filtersPopup.documentModel.filterChain.enabled
                    text: qsTr("Active: %1", "filters").arg(filtersPopup.getSafeActiveFilterTotal())
                    font.pixelSize: 12
                    color: !filtersPopup.filterChainExists() || chainOn ? "white" : ZyloColors.zyloAccentOrange
                    font.strikeout: !chainOn
                }
            }

            Button {
                id: addFilterButton
                objectName: "addFilterButton"
                Layout.preferredWidth: filtersPopup.topButtonWidth
                Layout.preferredHeight: filtersPopup.topButtonHeight
                // Without the module's dialog there is nothing to open.
                enabled: !filtersPopup.reorderingActive && filtersPopup.addFilterDlg !== null
                contentItem: Label {
                    topPadding: 3
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 26
                    text: "\uf067"
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                ToolTip.text: qsTr("Add Filter")
                ToolTip.visible: hovered && !(filtersPopup.addFilterDlg && filtersPopup.addFilterDlg.visible)
                ToolTip.delay: 500
                ToolTip.timeout: 2000
                onClicked: {
                    const dialog = filtersPopup.addFilterDlg
                    if (!dialog)
                        return
                    dialog.parent = addFilterButton.Overlay.overlay
                    dialog.show()
                }
            }

            Button {
                id: reorderButton
                objectName: "reorderButton"
                Layout.preferredWidth: filtersPopup.topButtonWidth
                Layout.preferredHeight: filtersPopup.topButtonHeight
                padding: 0
                enabled: filtersPopup.getSafeFilterTotal() > 1
                contentItem: Item {
                    Text {
                        anchors.centerIn: parent
                        width: 50
                        height: 40
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: App.primaryButtonFontAwesomePixelSize
                        text: "\uf0dc"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: filtersPopup.reorderingActive ? ZyloColors.zyloAccentBlue : "white"
                    }
                }
                background: Rectangle {
                    radius: 4
                    color: reorderButton.pressed || (reorderButton.hovered && reorderButton.highlighted) ? "#2F2F37"
                           : reorderButton.hovered ? "#48484F"
                           : reorderButton.highlighted ? "#22222B" : "#3B3B43"
                }
                ToolTip.text: qsTr("Change Order")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: {
                    if (filtersPopup.reorderingActive)
                        filtersPopup.backend.workspaceDirty = true
                    filtersPopup.reorderingActive = !filtersPopup.reorderingActive
                }
            }

            Button {
                id: removeAllFiltersButton
                objectName: "removeAllFiltersButton"
                Layout.preferredWidth: filtersPopup.topButtonWidth
                Layout.preferredHeight: filtersPopup.topButtonHeight
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 3
                enabled: filtersPopup.getSafeFilterTotal() > 0 && !filtersPopup.reorderingActive
                contentItem: Item {
                    Text {
                        width: 13
                        anchors.right: parent.horizontalCenter
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.verticalCenterOffset: 1
                        horizontalAlignment: Text.AlignRight
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: App.primaryButtonFontAwesomePixelSize
                        text: "\uf03a"
                        color: removeAllFiltersButton.hovered ? "black" : "white"
                        transform: Scale { xScale: 0.4; yScale: 1 }
                    }
                    Text {
                        width: 16
                        anchors.left: parent.horizontalCenter
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignLeft
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: App.primaryButtonFontAwesomePixelSize
                        text: "\uf00d"
                        color: removeAllFiltersButton.hovered ? "black" : "white"
                        transform: Translate { x: -4 }
                    }
                }
                background: Rectangle {
                    radius: 4
                    color: removeAllFiltersButton.pressed
                           || (removeAllFiltersButton.hovered && removeAllFiltersButton.highlighted) ? "#2F2F37"
                           : removeAllFiltersButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground : "#3B3B43"
                }
                ToolTip.text: qsTr("Remove All Filters")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: {
                    if (!filtersPopup.documentModel || !filtersPopup.documentModel.filterChain)
                        return
                    filtersPopup.documentModel.filterChain.removeAllFilters()
                    filtersPopup.documentModel.filterChain.enabled = true
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Layout.rightMargin: 5
            Layout.topMargin: 2
            color: Qt.darker(ZyloColors.zyloSecondaryCoolGray, 3)
        }

        Rectangle {
            objectName: "emptyChainPanel"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: filtersPopup.getSafeFilterTotal() === 0
            color: "black"
            radius: 3
            border.width: 1
            border.color: Qt.darker(ZyloColors.zyloSecondaryCoolGray, 3)
            Text {
                objectName: "noFiltersLabel"
                anchors.centerIn: parent
                text: qsTr("There are no filters in the chain.")
                color: "white"
                font.pixelSize: 16
            }
        }

        ScrollView {
            id: filterScrollView
            objectName: "filterScrollView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: filtersPopup.getSafeFilterTotal() > 0
            clip: true
            padding: 1
            background: Rectangle { color: "black" }

            ListView {
                id: filterPopupList
                objectName: "filterChainListView"
                anchors.fill: parent
                model: visualModel
                flickableDirection: Flickable.AutoFlickDirection
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                contentWidth: filtersPopup.delegateWidth
                spacing: 4
                cacheBuffer: 50
                // The list's own bars are the ones that show; the scroll
                // view's would stack over them.
                ScrollBar.vertical: ScrollBar {
                    objectName: "filterListVerticalBar"
                    orientation: Qt.Vertical
                    policy: filterPopupList.height > filterPopupList.contentHeight ? ScrollBar.AlwaysOff : ScrollBar.AlwaysOn
                }
                ScrollBar.horizontal: ScrollBar {
                    objectName: "filterListHorizontalBar"
                    orientation: Qt.Horizontal
                    policy: filterPopupList.width > filterPopupList.contentWidth ? ScrollBar.AlwaysOff : ScrollBar.AsNeeded
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            visible: warningText.visible
            color: Qt.darker(ZyloColors.zyloAccentCoolGray, 2.5)
        }
        Text {
            id: warningText
            objectName: "warningText"
            Layout.preferredWidth: filtersPopup.listViewWidth
            Layout.preferredHeight: 74 - 4 * primaryColumnLayout.spacing
            Layout.bottomMargin: 5
            visible: filtersPopup.chainShowsActiveFilters && !filtersPopup.reorderingActive
            text: qsTr("At least one filter is active. The parameters for each ROI (emissivity, distance) will be ignored for this source.")
            color: "white"
            font.pixelSize: 13
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            visible: warningText.visible
            color: Qt.darker(ZyloColors.zyloAccentCoolGray, 2.5)
        }
    }
}
