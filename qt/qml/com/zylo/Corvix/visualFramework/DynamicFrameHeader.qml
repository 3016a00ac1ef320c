import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import QtQuick.Window
import com.zylo.qorui
import com.zylo.Corvix
import "CloseFlows.js" as CloseFlows

// A frame's 30-pixel header: the window's main-menu button in the top-left
// frame, the module selector with its count, the close, rename and move
// buttons, the hotkey indicator, and in the top-right frame the close-tab
// button and the configuration icons. The active frame's header is
// coloured; it flashes when the application points at the frame. The close
// button asks the questions a module's state calls for before it closes it.
Item {
    id: dynamicFrameHeader
    objectName: "dynamicFrameHeader"
    width: frameView.width
    height: 30
    z: 1
    enabled: frameView.frame ? frameView.frame.actionBarEnabled : false

    // The frame view (`DynamicFrame`) this header belongs to.
    required property Item frameView
    readonly property Frame frame: frameView.frame
    readonly property Backend backend: frameView.backend
    readonly property WindowModel windowModel: frameView.windowModel

    readonly property alias menuButtonLoader: frameHamburgerLoader
    readonly property alias configIconsLoader: frameAppConfigIconsBarLoader
    readonly property alias moduleSelector: moduleListComboBox
    readonly property alias closeModuleButton: closeModuleButton
    readonly property color backgroundColor: dynamicFrameHeaderBackgroundRectangle.color

    // The flash of the header and of the module's name.
    function highlight() {
        highlightDynamicFrameHeaderBackgroundRectangleAnimation.start()
        highlightModuleListTextAnimation.start()
    }

    // The pulse of the selector and then of the count, for a module added
    // or moved here.
    function highlightModuleCount() {
        highlightModuleListComboBoxAnimation.start()
    }

    // A header button: a glyph of an icon font on a background that darkens
    // while hovered.
    component HeaderButton: Button {
        id: headerButton
        property string glyph
        property string family: ZyloFonts.fontAwesome.name
        property color hoverGlyphColor: "#ffffff"
        property color hoverBackground: "transparent"
        property string tip
        Layout.fillHeight: true
        implicitWidth: 26
        background: Rectangle {
            color: headerButton.hovered ? headerButton.hoverBackground : "transparent"
        }
        contentItem: Text {
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            font.family: headerButton.family
            font.pixelSize: 20
            text: headerButton.glyph
            color: !enabled ? "#888888"
                            : headerButton.hovered ? headerButton.hoverGlyphColor
                                                   : ZyloColors.tabAndFrameHeaderForegroundColor
        }
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: tip
    }

    MouseArea {
        anchors.fill: parent
        propagateComposedEvents: true
        onClicked: mouse => {
            dynamicFrameHeader.frameView.setFrameToActive()
            dynamicFrameHeader.frameView.decideWhereTheFocusShouldGo()
            mouse.accepted = false
        }
    }

    Item {
        id: actionBarItem
        objectName: "actionBarItem"
        property int buttonSize: 26
        height: 30
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        z: 1

        // The window's main-menu button: shown in the top-left frame while
        // the window hides its menu bar and holds one tab.
        // Made only in that frame, and when a frame view comes to that
        // place: the menu and its popup are a large part of a frame's
        // making.
        Loader {
            id: frameHamburgerLoader
            objectName: "frameHamburgerLoader"
            active: dynamicFrameHeader.frameView.topLeft
            visible: dynamicFrameHeader.frameView.topLeft
            anchors.top: actionBarItem.top
            anchors.left: actionBarItem.left
            z: 2
            onLoaded: if (dynamicFrameHeader.frameView.completed) dynamicFrameHeader.frameView.determineMenuButtonState()
            sourceComponent: HamburgerIconAndPopup {
                objectName: "frameHamburgerIconAndPopup"
                backend: dynamicFrameHeader.backend
                windowModel: dynamicFrameHeader.windowModel
                buttonWidth: dynamicFrameHeader.frameView.topLeft ? 26 : 0
                buttonHeight: dynamicFrameHeader.frameView.topLeft ? 30 : 0
                iconPixelSize: 20
                buttonHoveredBackground: dynamicFrameHeader.frameView.frameHeaderButtonBackgroundHoveredColor
            }
        }

        Rectangle {
            id: moduleNameRectangle
            objectName: "moduleNameRectangle"
            readonly property color commonHighlightedBackground: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.4)
            anchors.top: actionBarItem.top
            anchors.topMargin: 2
            anchors.bottom: actionBarItem.bottom
            anchors.bottomMargin: 2
            anchors.left: frameHamburgerLoader.right
            anchors.leftMargin: 2
            // 405 pixels wherever the header has room for them. A frame too
            // narrow for that (a quarter of a small window) takes what the
            // count and the action row need from the name, which then
            // elides, rather than pushing the row's buttons past the frame's
            // right edge; below the floor nothing more can give way.
            readonly property int fullWidth: 405
            readonly property int minimumWidth: 80
            width: Math.max(minimumWidth, Math.min(fullWidth, actionBarItem.width - x - numberOfModulesInFrameButton.width
                                                               - actionBarButtonArea.anchors.leftMargin
                                                               - actionBarButtonArea.neededWidth))
            z: 1
            color: ZyloColors.tabAndFrameHeaderBackgroundColor

            function areaHovered() {
                return moduleListComboBox.hovered || numberOfModulesInFrameButton.hovered
            }

            ComboBox {
                id: moduleListComboBox
                objectName: "moduleListComboBox"
                anchors.fill: parent
                model: dynamicFrameHeader.frame ? dynamicFrameHeader.frame.modules : null
                textRole: "name"
                enabled: safeGetEnabled()
                displayText: moduleListComboBox.shownName()
                hoverEnabled: true
                rounded: false

                function safeGetEnabled() {
                    return dynamicFrameHeader.frame ? dynamicFrameHeader.frame.modules.size > 0 : false
                }

                function shownName() {
                    const module = dynamicFrameHeader.frame ? dynamicFrameHeader.frame.selectedModule : null
                    return module && module.name !== null && module.name !== undefined ? module.name : ""
                }

                // The box follows the frame's selection for its whole life;
                // an assignment from a placement or from the label does not
                // end the tie.
                Binding {
                    target: moduleListComboBox
                    property: "currentIndex"
                    value: dynamicFrameHeader.frame ? dynamicFrameHeader.frame.selectedModuleIndex : -1
                }

                // A choice of a row goes to the frame. The box also moves its
                // index by itself while rows come and go (to -1 when the list
                // empties, for one): the frame fixes its own selection then,
                // and an index that names no row is not written back.
                onCurrentIndexChanged: {
                    const frame = dynamicFrameHeader.frame
                    if (frame && currentIndex >= 0 && currentIndex < frame.modules.size
                            && currentIndex !== frame.selectedModuleIndex)
                        frame.selectedModuleIndex = currentIndex
                }

                ToolTip.visible: hovered && safeGetEnabled()
                ToolTip.delay: 300
                ToolTip.text: displayText

                contentItem: Label {
                    id: moduleListComboxBoxContentItemText
                    objectName: "moduleListComboxBoxContentItemText"
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    text: moduleListComboBox.shownName()
                    color: "#ffffff"
                    leftPadding: 13
                    rightPadding: 30
                    topPadding: dynamicFrameHeader.backend && (dynamicFrameHeader.backend.isLinux || dynamicFrameHeader.backend.isMacOS) ? 2 : 0
                    font.pixelSize: 14
                    elide: Text.ElideMiddle

                    onTextChanged: {
                        const frame = dynamicFrameHeader.frame
                        if (frame && frame.selectedModuleIndex !== moduleListComboBox.currentIndex)
                            moduleListComboBox.currentIndex = frame.selectedModuleIndex
                    }

                    SequentialAnimation {
                        id: highlightModuleListTextAnimation
                        alwaysRunToEnd: true
                        PropertyAction {
                            target: moduleListComboxBoxContentItemText
                            property: "color"
                            value: ZyloColors.zyloAccentBlue
                        }
                        ColorAnimation {
                            target: moduleListComboxBoxContentItemText
                            property: "color"
                            from: ZyloColors.zyloAccentBlue
                            to: dynamicFrameHeader.frameView.displayTextForegroundColor
                            duration: 1200
                            easing.type: Easing.InCubic
                        }
                    }

                    background: Rectangle {
                        id: moduleListComboBoxContentItemBackgroundRectangle
                        objectName: "moduleListComboBoxContentItemBackgroundRectangle"
                        anchors.fill: parent
                        color: ZyloColors.cameraBarBackgroundColor

                        Rectangle {
                            id: staticBackgroundRectangle
                            objectName: "staticBackgroundRectangle"
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: parent.width
                            color: moduleNameRectangle.areaHovered() ? moduleNameRectangle.commonHighlightedBackground
                                                                     : ZyloColors.cameraBarBackgroundColor
                        }
                        Rectangle {
                            id: movingPulseBackgroundRectangle
                            objectName: "movingPulseBackgroundRectangle"
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: parent.width
                            visible: false
                            color: moduleNameRectangle.areaHovered() ? moduleNameRectangle.commonHighlightedBackground
                                                                     : ZyloColors.cameraBarBackgroundColor

                            SequentialAnimation {
                                id: highlightModuleListComboBoxAnimation
                                alwaysRunToEnd: true
                                PropertyAction {
                                    target: movingPulseBackgroundRectangle
                                    property: "visible"
                                    value: true
                                }
                                ParallelAnimation {
                                    PropertyAnimation {
                                        target: movingPulseBackgroundRectangle
                                        property: "width"
                                        from: moduleListComboBoxContentItemBackgroundRectangle.width
                                        to: 0
                                        duration: 1000
                                        easing.type: Easing.InCubic
                                    }
                                    ColorAnimation {
                                        target: movingPulseBackgroundRectangle
                                        property: "color"
                                        from: ZyloColors.cameraBarBackgroundColor
                                        to: ZyloColors.zyloAccentBlue
                                        duration: 1000
                                        easing.type: Easing.InCubic
                                    }
                                }
                                PropertyAction {
                                    target: movingPulseBackgroundRectangle
                                    property: "visible"
                                    value: false
                                }
                                PropertyAction {
                                    target: movingPulseBackgroundRectangle
                                    property: "color"
                                    value: ZyloColors.cameraBarBackgroundColor
                                }
                                onStopped: highlightNumberOfModulesInFrameLabelAnimation.start()
                            }
                        }
                    }
                }

                delegate: ItemDelegate {
                    id: moduleItemDelegate
                    required property var item
                    required property int index
                    width: moduleListComboBox.width
                    height: 40
                    hoverEnabled: true
                    highlighted: moduleListComboBox.highlightedIndex === index

                    background: Rectangle {
                        id: moduleListComboBoxBackgroundRectangle
                        anchors.fill: parent
                        color: moduleItemDelegate.highlighted ? "#48484F" : ZyloColors.cameraBarBackgroundColor
                        Rectangle {
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: 4
                            color: ZyloColors.zyloAccentBlue
                            visible: moduleItemDelegate.highlighted
                        }
                    }
                    contentItem: Item {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        Text {
                            objectName: "moduleRowName"
                            anchors.left: parent.left
                            anchors.leftMargin: 5
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: moduleListComboBox.width - 16
                            text: moduleItemDelegate.item ? moduleItemDelegate.item.name : ""
                            // A name from a workspace or a recording.
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            color: "white"
                            elide: Text.ElideMiddle
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }
        }

        Button {
            id: numberOfModulesInFrameButton
            objectName: "numberOfModulesInFrameButton"
            readonly property bool areaHighlighted: moduleNameRectangle.areaHovered()
                                                    || !moduleListComboBox.safeGetEnabled()
            // Whether the press that reached the button found the list
            // open (the press itself closes it before the button hears of it).
            property bool listWasOpen: false
            property double listHiddenAt: 0
            anchors.left: moduleNameRectangle.right
            anchors.leftMargin: 0
            anchors.top: actionBarItem.top
            anchors.topMargin: 2
            anchors.bottom: actionBarItem.bottom
            anchors.bottomMargin: 2
            height: actionBarItem.buttonSize
            width: actionBarItem.buttonSize + 8
            ToolTip.visible: hovered
            ToolTip.delay: 200
            ToolTip.text: qsTr("The number of modules in this frame")

            onPressed: listWasOpen = moduleListComboBox.popup.visible || Date.now() - listHiddenAt < 50
            onClicked: moduleListComboBox.popup.visible = !listWasOpen

            Connections {
                target: moduleListComboBox.popup
                function onAboutToHide() {
                    numberOfModulesInFrameButton.listHiddenAt = Date.now()
                }
            }

            padding: 0
            bottomPadding: 1
            contentItem: Text {
                text: dynamicFrameHeader.frame ? String(dynamicFrameHeader.frame.modules.size) : "0"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 13
                font.bold: true
                z: 1
                color: numberOfModulesInFrameButton.areaHighlighted ? ZyloColors.cameraBarForegroundColor
                                                                    : ZyloColors.cameraBarBackgroundColor
            }
            background: Rectangle {
                id: numberOfModulesInFrameLabelRectangle
                objectName: "numberOfModulesInFrameLabelRectangle"
                anchors.fill: parent
                border.width: 0
                color: numberOfModulesInFrameButton.areaHighlighted ? moduleNameRectangle.commonHighlightedBackground
                                                                    : ZyloColors.cameraBarBackgroundColor

                SequentialAnimation {
                    id: highlightNumberOfModulesInFrameLabelAnimation
                    loops: 1
                    alwaysRunToEnd: true
                    ColorAnimation {
                        target: numberOfModulesInFrameLabelRectangle
                        property: "color"
                        from: ZyloColors.zyloAccentBlue
                        to: ZyloColors.cameraBarBackgroundColor
                        easing.type: Easing.InCubic
                        duration: 1200
                    }
                }
                Rectangle {
                    objectName: "numberOfModulesBadge"
                    anchors.centerIn: parent
                    width: 24
                    height: 18
                    radius: 6
                    border.width: 1
                    border.color: ZyloColors.cameraBarForegroundColor
                    color: numberOfModulesInFrameButton.areaHighlighted ? "transparent" : ZyloColors.cameraBarForegroundColor
                }
            }
        }

        RowLayout {
            id: actionBarButtonArea
            objectName: "actionBarButtonArea"
            anchors.top: actionBarItem.top
            anchors.bottom: actionBarItem.bottom
            anchors.right: actionBarItem.right
            anchors.left: numberOfModulesInFrameButton.right
            anchors.leftMargin: 4
            spacing: 0

            // What the row cannot do without: its three module buttons, the
            // hotkey indicator (counted while hidden too, so that the name
            // does not jump when the frame becomes active), the close-tab
            // button while shown, and the configuration icons folded to
            // their one menu button (the bar folds itself when the row is
            // short).
            readonly property real neededWidth: closeModuleButton.implicitWidth + editModuleNameButton.implicitWidth
                                                + moveModuleButton.implicitWidth
                                                + hotkeysAvailabilityIcon.Layout.preferredWidth
                                                + (closeTabButton.visible ? closeTabButton.implicitWidth : 0)
                                                + (frameAppConfigIconsBarLoader.visible && frameAppConfigIconsBarLoader.item
                                                   ? Math.min(frameAppConfigIconsBarLoader.item.width,
                                                              frameAppConfigIconsBarLoader.item.buttonWidth) : 0)

            readonly property bool moduleActionsAllowed: moduleListComboBox.currentIndex >= 0
                                                          && dynamicFrameHeader.frame !== null
                                                          && dynamicFrameHeader.frame.selectedModule !== null
                                                          && !dynamicFrameHeader.frame.mayReceiveModule
                                                          && !dynamicFrameHeader.frame.isSendingModule

            HeaderButton {
                hoverBackground: dynamicFrameHeader.frameView.frameHeaderButtonBackgroundHoveredColor
                id: closeModuleButton
                objectName: "closeModuleButton"
                glyph: "\uf2d3"
                hoverGlyphColor: ZyloColors.corvixAccentDestructiveButtonBackground
                tip: qsTr("Close Module")
                enabled: actionBarButtonArea.moduleActionsAllowed && !dynamicFrameHeader.frameView.dimmingShown
                onClicked: attemptModuleClose(dynamicFrameHeader.frame.selectedModuleIndex, true)

                // Asks what the module's state calls for, one question after
                // another, and closes it unless the user refuses. Each step
                // finds the module again and stops when it has gone.
                function attemptModuleClose(moduleIndexToClose, fromCloseButton = false) {
                    const frame = dynamicFrameHeader.frame
                    if (!frame || !frame.modules)
                        return
                    const moduleToClose = frame.modules.at(moduleIndexToClose)
                    if (!moduleToClose)
                        return
                    if (!frame.moduleIsImageryView(moduleIndexToClose)) {
                        frame.deleteModule(moduleToClose)
                        return
                    }
                    const app = dynamicFrameHeader.frameView.appWindow
                    const rootObject = dynamicFrameHeader.backend
                    const key = app ? app : (dynamicFrameHeader.windowModel ? dynamicFrameHeader.windowModel : frame)
                    const indexNow = () => {
                        const index = frame && frame.modules ? frame.modules.indexOf(moduleToClose) : -1
                        if (index < 0)
                            throw new Error("the module has gone")
                        return index
                    }
                    const ask = (threeButtons, params) => {
                        if (app)
                            return threeButtons ? app.showConfirmationThreeButtonDontAskDialog(params)
                                                : app.showConfirmationDialog(params)
                        // Without a window to ask in only what needs no
                        // question goes on.
                        if (params.needToShow === false)
                            return Promise.resolve(threeButtons ? { userWantsToSave: params.saveIfNotShown === true,
                                                                    dontAskAgain: false } : true)
                        return Promise.reject(false)
                    }
                    const flow = () => {
                        let index = indexNow()
                        return ask(false, {
                            title: qsTr("Warning"),
                            text: qsTr("This module is recording."),
                            confirmButtonText: qsTr("Stop Recording & Close"),
                            denyButtonText: qsTr("Don't Close"),
                            needToShow: frame.moduleIsRecording(index)
                        }).then(() => {
                            index = indexNow()
                            return ask(false, {
                                title: qsTr("Warning"),
                                text: qsTr("This module is exporting."),
                                confirmButtonText: qsTr("Stop Exporting & Close"),
                                denyButtonText: qsTr("Don't Close"),
                                needToShow: frame.moduleIsExporting(index)
                            })
                        }).then(() => {
                            index = indexNow()
                            const isFile = frame.moduleIsFile(index)
                            return ask(true, {
                                title: isFile ? qsTr("Save File Settings?") : qsTr("Save Camera Settings?"),
                                text: (isFile ? qsTr("The ROIs and settings loaded from %1 have been modified. Save them to the file?")
                                              : qsTr("The ROIs and settings loaded from %1 have been modified. Save them before disconnecting?"))
                                      .arg(moduleToClose.name),
                                showDontAskAgain: true,
                                needToShow: frame.moduleNeedsConfirmationToSave(index),
                                saveIfNotShown: frame.moduleIsDirty(index) && !frame.moduleShouldNeverSave(index)
                            })
                        }).then(answer => {
                            index = indexNow()
                            const wantsToSave = answer !== undefined && answer !== null && answer.userWantsToSave === true
                            const dontAskAgain = answer !== undefined && answer !== null && answer.dontAskAgain === true
                            // An image view without a document has nothing
                            // to save.
                            if (moduleToClose.documentModel) {
                                moduleToClose.documentModel.autoSaveWorkspace = wantsToSave
                                if (dontAskAgain && rootObject) {
                                    if (frame.moduleIsFile(index))
                                        rootObject.appSettingsModel.saveSettingsToFiles = wantsToSave
                                                ? AppSettingsModel.ALWAYS_SAVE_SETTINGS_TO_FILES
                                                : AppSettingsModel.NEVER_SAVE_SETTINGS_TO_FILES
                                    else if (frame.moduleIsCamera(index))
                                        rootObject.appSettingsModel.saveSettingsToCamerasLocally = wantsToSave
                                                ? AppSettingsModel.ALWAYS_SAVE_SETTINGS_TO_CAMERAS_LOCALLY
                                                : AppSettingsModel.NEVER_SAVE_SETTINGS_TO_CAMERAS_LOCALLY
                                }
                            }
                            return ask(false, {
                                title: qsTr("Warning"),
                                text: qsTr("This will disconnect the camera."),
                                confirmButtonText: qsTr("Disconnect & Close"),
                                denyButtonText: qsTr("Don't Close"),
                                needToShow: frame.moduleIsConnectedCamera(index) && fromCloseButton
                                            && !frame.moduleNeedsConfirmationToSave(index)
                                            && !frame.moduleIsRecording(index) && !frame.moduleIsExporting(index)
                            })
                        }).then(() => {
                            indexNow()
                            frame.deleteModule(moduleToClose)
                        })
                    }
                    // A refusal, or a module that went meanwhile, ends the flow quietly.
                    CloseFlows.runExclusive(key, flow).catch(() => {})
                }
            }

            HeaderButton {
                hoverBackground: dynamicFrameHeader.frameView.frameHeaderButtonBackgroundHoveredColor
                id: editModuleNameButton
                objectName: "editModuleNameButton"
                family: ZyloFonts.zyloCustom.name
                glyph: "\uff1a"
                tip: qsTr("Edit Module Name")
                enabled: actionBarButtonArea.moduleActionsAllowed
                onClicked: {
                    const dialog = dynamicFrameHeader.frameView.editModuleNameDialog
                    if (!dialog)
                        return
                    dialog.moduleToEdit = dynamicFrameHeader.frame.selectedModule
                    dialog.open()
                }
            }

            HeaderButton {
                hoverBackground: dynamicFrameHeader.frameView.frameHeaderButtonBackgroundHoveredColor
                id: moveModuleButton
                objectName: "moveModuleButton"
                glyph: "\uf14c"
                tip: qsTr("Move Module To Another Frame")
                enabled: actionBarButtonArea.moduleActionsAllowed && dynamicFrameHeader.backend !== null
                onClicked: {
                    const frame = dynamicFrameHeader.frame
                    const module = frame.modules.at(frame.selectedModuleIndex)
                    if (module)
                        dynamicFrameHeader.backend.beginModuleMoveOnAllTabs(module)
                }
            }

            Item {
                objectName: "spacer"
                Layout.fillWidth: true
            }

            // The hotkey indicator's place, kept in every frame; its drawn
            // keyboard (fifteen keys) shows only in the active frame and is
            // made the first time the place shows, then kept.
            Item {
                id: hotkeysAvailabilityIcon
                objectName: "hotkeysAvailabilityIcon"
                Layout.fillHeight: true
                Layout.margins: 0
                Layout.alignment: Qt.AlignRight
                Layout.preferredWidth: 40
                width: 40
                height: 26
                z: 1
                visible: getSafeVisible()
                readonly property bool hotkeysAvailable: getSafeHotkeysAvailable()
                property bool drawn: false
                onVisibleChanged: if (visible) drawn = true
                Component.onCompleted: if (visible) drawn = true

                function getSafeHotkeysAvailable() {
                    const frame = dynamicFrameHeader.frame
                    if (frame && frame.modules && frame.modules.size > 0 && moduleListComboBox.currentIndex >= 0) {
                        const module = frame.modules.at(moduleListComboBox.currentIndex)
                        if (module)
                            return module.canRespondToHotkeys
                    }
                    return false
                }

                function getSafeVisible() {
                    const frame = dynamicFrameHeader.frame
                    if (frame && frame.modules)
                        return frame.modules.size > 0 && frame.isActive
                    return false
                }

                Loader {
                    anchors.fill: parent
                    active: hotkeysAvailabilityIcon.drawn
                    sourceComponent: HotkeysAvailabilityIcon {
                        hotkeysAvailable: hotkeysAvailabilityIcon.hotkeysAvailable
                    }
                }
            }

            HeaderButton {
                hoverBackground: dynamicFrameHeader.frameView.frameHeaderButtonBackgroundHoveredColor
                id: closeTabButton
                objectName: "closeTabButton"
                Layout.margins: 0
                z: 1
                family: ZyloFonts.zyloCustom.name
                glyph: "\uff4a"
                hoverGlyphColor: ZyloColors.corvixAccentDestructiveButtonBackground
                tip: qsTr("Close tab")
                visible: dynamicFrameHeader.frameView.topRight && dynamicFrameHeader.windowModel !== null
                         && dynamicFrameHeader.windowModel.tabs.size === 1
                enabled: dynamicFrameHeader.frameView.appWindow !== null && dynamicFrameHeader.backend !== null
                         && dynamicFrameHeader.windowModel.tabs.size === 1
                         && !dynamicFrameHeader.backend.moduleIsMoving
                         && !dynamicFrameHeader.backend.newModuleFramingInProgress
                         && !dynamicFrameHeader.backend.workspace.switchInProgress
                onClicked: {
                    const rootObject = dynamicFrameHeader.backend
                    const windowModel = dynamicFrameHeader.windowModel
                    const app = dynamicFrameHeader.frameView.appWindow
                    const tab = dynamicFrameHeader.frame ? dynamicFrameHeader.frame.tab : dynamicFrameHeader.frameView.tabModel
                    rootObject.complexSettingsSaveModel.populateListsWithSingleTab(
                        windowModel.tabs.at(windowModel.selectedTabIndex))
                    const dialog = app.confirmationComplexSettingsSaveDialog
                    dialog.andThen = () => {
                        const index = app.windowModel.tabs.indexOf(tab)
                        if (index >= 0)
                            app.windowModel.removeTab(index)
                    }
                    dialog.orElse = null
                    dialog.showIfNeeded()
                }
            }

            // Made only in that frame, as the menu button above.
            Loader {
                id: frameAppConfigIconsBarLoader
                objectName: "frameAppConfigIconsBarLoader"
                active: dynamicFrameHeader.frameView.topRight
                visible: dynamicFrameHeader.frameView.topRight
                Layout.preferredWidth: item ? item.implicitWidth : 0
                Layout.preferredHeight: item ? item.implicitHeight : 0
                onLoaded: if (dynamicFrameHeader.frameView.completed) dynamicFrameHeader.frameView.determineMenuButtonState()
                sourceComponent: AppConfigIconsBar {
                    objectName: "frameAppConfigIconsBar"
                    buttonWidth: 26
                    buttonHeight: 30
                    iconPixelSize: 20
                    iconColor: ZyloColors.cameraBarForegroundColor
                    iconHoveredColor: "#ffffff"
                    bgHoveredColor: dynamicFrameHeader.frameView.frameHeaderButtonBackgroundHoveredColor
                    parentWidth: actionBarButtonArea.width
                    widthSharingRow: actionBarButtonArea
                    elideBarWhenNecessary: true
                    backend: dynamicFrameHeader.backend
                    windowModel: dynamicFrameHeader.frame && dynamicFrameHeader.frame.tab ? dynamicFrameHeader.frame.tab.window
                                                                                      : dynamicFrameHeader.windowModel
                }
            }
        }
    }

    Rectangle {
        id: dynamicFrameHeaderBackgroundRectangle
        objectName: "dynamicFrameHeaderBackgroundRectangle"
        anchors.fill: parent
        color: dynamicFrameHeader.windowModel && dynamicFrameHeader.windowModel.isActive
               && dynamicFrameHeader.frame && dynamicFrameHeader.frame.isActive
               ? ZyloColors.activeFrameHeaderBackgroundColor : ZyloColors.tabAndFrameHeaderBackgroundColor

        SequentialAnimation {
            id: highlightDynamicFrameHeaderBackgroundRectangleAnimation
            loops: 1
            alwaysRunToEnd: true
            PropertyAction {
                target: dynamicFrameHeaderBackgroundRectangle
                property: "color"
                value: ZyloColors.zyloAccentBlue
            }
            ColorAnimation {
                target: dynamicFrameHeaderBackgroundRectangle
                property: "color"
                from: ZyloColors.zyloAccentBlue
                to: dynamicFrameHeader.windowModel && dynamicFrameHeader.windowModel.isActive
                    && dynamicFrameHeader.frame && dynamicFrameHeader.frame.isActive
                    ? ZyloColors.activeFrameHeaderBackgroundColor : ZyloColors.tabAndFrameHeaderBackgroundColor
                easing.type: Easing.InCubic
                duration: 1200
            }
        }
    }
}
