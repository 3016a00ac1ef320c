import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The main menu: a three-bar button that opens and closes the menu popup.
// The popup names the current workspace (its unsaved mark too), shows its
// full path on request, and holds the menu's sections in a two-column grid.
// Each window has three hosts of it (the main menu bar, the tab bar row, the
// top-left frame's header), which collapse theirs through `state` so that
// one button shows at a time. Opening a workspace asks the save-on-close
// questions for the open one first.
Rectangle {
    id: hamburgerIconAndPopup

    required property Backend backend
    required property WindowModel windowModel

    // The window view; null before it exists.
    readonly property var appWindow: windowModel && windowModel.windowView
                                     && windowModel.windowView.confirmationComplexSettingsSaveDialog !== undefined
                                     ? windowModel.windowView : null
    property int buttonWidth: 40
    property int buttonHeight: 40
    property int iconPixelSize: 26
    property alias iconColor: icon.color
    property alias iconBackground: hamburgerRectangle.color
    property color buttonBackground: "transparent"
    property color buttonHoveredBackground: "#13ffffff"
    property int popupWidth: 800
    property int columnWidth: Math.trunc(popupWidth * 0.5)
    property int primaryLabelPixelSize: 14
    property int headerLabelPixelSize: 16

    property alias hamburgerPopup: hamburgerPopupItem
    property alias workspaceFullPathPopup: currentWorkspaceFullPathFilenamePopup

    height: buttonHeight
    implicitHeight: buttonHeight
    width: buttonWidth
    implicitWidth: buttonWidth
    Layout.margins: 0
    border.width: 0
    color: "transparent"

    // The edition flag as this view reads it; the tests of the other
    // edition's rows set it on an instance.
    property bool isPlayer: backend ? backend.isPlayer : true

    // The default workspace, as its menu row opens it, whether or not it is
    // the current one.
    function externalOpenDefaultWorkspace() {
        console.debug("externalOpenDefaultWorkspace()")
        openDefaultWorkspaceButton.clicked()
    }

    // A workspace file dropped on the window, after the save-changes
    // question; the menu stays as it is.
    function externalOpenExistingWorkspace(fileUrl) {
        backend.lastDirectoryOpened = backend.directoryFromFullPath(fileUrl)
        confirmThen(() => openWorkspaceButton.openExistingWorkspace(String(fileUrl)))
    }

    // The save-changes question for the whole workspace, then the step; a
    // declined question runs nothing.
    function confirmThen(step) {
        backend.complexSettingsSaveModel.populateListsWithWorkspace()
        appWindow.confirmationComplexSettingsSaveDialog.andThen = step
        appWindow.confirmationComplexSettingsSaveDialog.showIfNeeded()
    }

    // A workspace URL as the user reads it in a message.
    function shownPath(url) {
        return backend.localPathAndFileFromQmlPath(url) || url
    }

    states: [
        State {
            name: "REVEALED"
            PropertyChanges {
                target: hamburgerIconAndPopup
                width: hamburgerIconAndPopup.buttonWidth
                implicitWidth: hamburgerIconAndPopup.buttonWidth
            }
            PropertyChanges {
                target: hamburgerRectangle
                height: hamburgerIconAndPopup.buttonHeight
                width: hamburgerIconAndPopup.buttonWidth
            }
            PropertyChanges { target: hamburgerButton; visible: true }
        },
        State {
            name: "COLLAPSED_UP"
            PropertyChanges { target: hamburgerIconAndPopup; width: 0; implicitWidth: 0 }
            PropertyChanges { target: hamburgerRectangle; height: 0 }
            PropertyChanges { target: hamburgerButton; visible: false }
        },
        State {
            name: "COLLAPSED_LEFT"
            PropertyChanges { target: hamburgerIconAndPopup; width: 0; implicitWidth: 0 }
            PropertyChanges { target: hamburgerRectangle; width: 0 }
            PropertyChanges { target: hamburgerButton; visible: false }
        }
    ]

    transitions: [
        Transition {
            from: "REVEALED"
            to: "COLLAPSED_UP"
            SequentialAnimation {
                NumberAnimation { target: hamburgerRectangle; property: "height"; duration: 300; easing.type: Easing.Linear }
                PropertyAction { target: hamburgerButton; property: "visible" }
                NumberAnimation {
                    target: hamburgerIconAndPopup; properties: "implicitWidth,width"; duration: 150
                    easing.type: Easing.Linear
                }
            }
        },
        Transition {
            from: "COLLAPSED_UP"
            to: "REVEALED"
            SequentialAnimation {
                NumberAnimation {
                    target: hamburgerIconAndPopup; properties: "implicitWidth,width"; duration: 150
                    easing.type: Easing.Linear
                }
                PropertyAction { target: hamburgerButton; property: "visible" }
                NumberAnimation { target: hamburgerRectangle; property: "height"; duration: 300; easing.type: Easing.Linear }
            }
        },
        Transition {
            from: "REVEALED"
            to: "COLLAPSED_LEFT"
            SequentialAnimation {
                NumberAnimation {
                    target: hamburgerIconAndPopup; properties: "implicitWidth,width"; duration: 300
                    easing.type: Easing.Linear
                }
                PropertyAction { target: hamburgerButton; property: "visible" }
            }
        },
        Transition {
            from: "COLLAPSED_LEFT"
            to: "REVEALED"
            ParallelAnimation {
                PropertyAction { target: hamburgerButton; property: "visible" }
                NumberAnimation {
                    target: hamburgerIconAndPopup; properties: "implicitWidth,width"; duration: 300
                    easing.type: Easing.Linear
                }
            }
        }
    ]

    // The button's area; it clips, so that collapsing it wipes the button
    // away instead of leaving it standing.
    Rectangle {
        id: hamburgerRectangle
        objectName: "hamburgerRectangle"
        width: parent.width
        height: parent.height
        border.width: 0
        color: "transparent"
        clip: true

        Button {
            id: hamburgerButton
            objectName: "hamburgerButton"
            anchors.top: parent.top
            anchors.right: parent.right
            width: hamburgerIconAndPopup.buttonWidth
            height: hamburgerIconAndPopup.buttonHeight
            padding: 0
            focusPolicy: Qt.NoFocus
            background: ModeButtonBackgroundRectangle {
                color: hamburgerButton.hovered ? hamburgerIconAndPopup.buttonHoveredBackground
                                               : hamburgerIconAndPopup.buttonBackground
                selected: hamburgerPopupItem.visible
            }
            contentItem: Text {
                id: icon
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: 1
                color: hamburgerPopupItem.visible ? ZyloColors.zyloAccentBlue
                       : hamburgerButton.hovered ? Qt.lighter(ZyloColors.cameraBarForegroundColor, 1.5)
                       : ZyloColors.cameraBarForegroundColor
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: hamburgerIconAndPopup.iconPixelSize
                text: "\uf0c9"
            }
            onClicked: {
                if (hamburgerPopupItem.visible)
                    hamburgerPopupItem.close()
                else
                    hamburgerPopupItem.open()
            }
        }
    }

    // A section's title: as tall as the host's button, its text at the
    // bottom.
    component SectionHeader: Label {
        Layout.preferredHeight: hamburgerIconAndPopup.buttonHeight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        font.pixelSize: hamburgerIconAndPopup.headerLabelPixelSize
        font.bold: true
        elide: Text.ElideRight
    }

    // A row of the menu: as tall as the host's button, in the style's button
    // look, closing the popup before it acts.
    component MenuRow: Button {
        id: menuRow
        property string label: ""
        property bool elideLabel: true
        signal triggered()
        Layout.fillWidth: true
        Layout.preferredHeight: hamburgerIconAndPopup.buttonHeight
        focusPolicy: Qt.NoFocus
        contentItem: Text {
            text: menuRow.label
            textFormat: Text.PlainText
            color: "white"
            opacity: 1
            font.pixelSize: hamburgerIconAndPopup.primaryLabelPixelSize
            leftPadding: 5
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: menuRow.elideLabel ? Text.ElideRight : Text.ElideNone
        }
        onClicked: {
            hamburgerPopupItem.close()
            triggered()
        }
    }

    // The background of the rows that draw their own: pressed, hovered,
    // highlighted, at rest.
    component RowBackground: Rectangle {
        property Button button
        radius: 4
        border.width: 0
        opacity: button.enabled ? 1 : 0.25
        color: button.pressed || (button.hovered && button.highlighted) ? "#2F2F37"
               : button.hovered ? "#48484F"
               : button.highlighted ? "#22222B"
               : "#3B3B43"
    }

    // A tool row: its label and an icon at the right.
    component ToolRow: Button {
        id: toolRow
        property string label: ""
        property string glyph: ""
        property color glyphColor: "white"
        property bool dimLabel: true
        property int glyphTopMargin: 0
        property int glyphRightMargin: 0
        Layout.fillWidth: true
        Layout.preferredHeight: hamburgerIconAndPopup.buttonHeight
        hoverEnabled: enabled
        focusPolicy: Qt.NoFocus
        opacity: 1.0
        background: RowBackground { button: toolRow }
        contentItem: RowLayout {
            spacing: 0
            Text {
                objectName: "toolRowLabel"
                Layout.fillWidth: true
                leftPadding: 10
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: hamburgerIconAndPopup.primaryLabelPixelSize
                color: "white"
                opacity: !toolRow.dimLabel || toolRow.enabled ? 1 : 0.25
                elide: Text.ElideRight
                text: toolRow.label
            }
            Text {
                objectName: "toolRowGlyph"
                Layout.preferredWidth: 40
                Layout.fillHeight: true
                Layout.topMargin: toolRow.glyphTopMargin
                Layout.rightMargin: toolRow.glyphRightMargin
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 24
                color: toolRow.glyphColor
                opacity: toolRow.enabled ? 1 : 0.25
                text: toolRow.glyph
            }
        }
    }

    Popup {
        id: hamburgerPopupItem
        objectName: "hamburgerPopup"
        x: hamburgerButton.x
        y: hamburgerIconAndPopup.height
        width: hamburgerIconAndPopup.popupWidth
        padding: 10
        margins: 0
        modal: false
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 80; easing.type: Easing.Linear }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 80; easing.type: Easing.Linear }
        }

        onClosed: currentWorkspaceFullPathFilenamePopup.close()

        background: Rectangle {
            color: "black"
            border.width: 1
            border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5)
        }

        contentItem: GridLayout {
            id: mainGridLayout
            objectName: "mainGridLayout"
            columns: 2
            columnSpacing: 16
            focus: true

            Button {
                id: currentWorkspaceFilenameButton
                objectName: "currentWorkspaceFilenameButton"
                Layout.row: 0
                Layout.column: 0
                Layout.columnSpan: 2
                Layout.fillWidth: true
                Layout.preferredHeight: 28
                Layout.topMargin: 10
                padding: 4
                focusPolicy: Qt.NoFocus

                // Compared as texts: both come from the same URL formatting.
                function isDefaultWorkspace() {
                    const backend = hamburgerIconAndPopup.backend
                    return backend !== null && backend.workspace !== null
                           && backend.workspace.url === backend.defaultWorkspaceUrl
                }

                background: Rectangle {
                    anchors.fill: parent
                    radius: 4
                    border.width: 1
                    color: currentWorkspaceFilenameButton.hovered ? "#171717" : "black"
                    border.color: currentWorkspaceFullPathFilenamePopup.visible ? ZyloColors.zyloAccentBlue
                                  : currentWorkspaceFilenameButton.hovered ? "white"
                                  : ZyloColors.cameraBarForegroundColor
                }

                contentItem: Item {
                    Text {
                        id: workspaceFilenameOrDefaultText
                        objectName: "workspaceFilenameOrDefaultText"
                        anchors.left: parent.left
                        anchors.leftMargin: currentWorkspaceFilenameButton.height
                        anchors.right: currentWorkspaceFilenameInfoIcon.left
                        anchors.verticalCenter: parent.verticalCenter
                        color: currentWorkspaceFullPathFilenamePopup.visible ? ZyloColors.zyloAccentBlue : "white"
                        opacity: 1
                        font.pixelSize: 14
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        text: getSafeText()

                        function getSafeText() {
                            const backend = hamburgerIconAndPopup.backend
                            let text = ""
                            if (!backend)
                                return text
                            if (backend.workspaceUntitled)
                                text = qsTr("Untitled Workspace")
                            else if (currentWorkspaceFilenameButton.isDefaultWorkspace())
                                text = qsTr("Default Workspace")
                            else if (backend.workspace)
                                text = backend.workspace.filenameOnly
                            if (backend.workspaceDirty)
                                text += "*"
                            return text
                        }
                    }
                    Text {
                        id: currentWorkspaceFilenameInfoIcon
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: currentWorkspaceFilenameButton.height
                        z: 1
                        opacity: 1
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 17
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        color: currentWorkspaceFullPathFilenamePopup.visible ? ZyloColors.zyloAccentBlue
                               : currentWorkspaceFilenameButton.hovered ? "white"
                               : ZyloColors.cameraBarForegroundColor
                        text: "\uf05a"
                    }
                }

                onClicked: {
                    if (currentWorkspaceFullPathFilenamePopup.visible)
                        currentWorkspaceFullPathFilenamePopup.close()
                    else
                        currentWorkspaceFullPathFilenamePopup.open()
                }
            }

            ColumnLayout {
                id: popupContentsItem
                objectName: "popupContentsItem"
                Layout.row: 1
                Layout.column: 0
                Layout.preferredWidth: hamburgerIconAndPopup.columnWidth
                Layout.fillHeight: true
                spacing: 0

                // Files: what the window's file toolbar opens and lists.
                SectionHeader {
                    id: filesHeaderLabel
                    objectName: "filesHeaderLabel"
                    text: qsTr("Files")
                }
                MenuRow {
                    id: openFileButton
                    objectName: "openFileButton"
                    label: qsTr("Open File...")
                    onTriggered: hamburgerIconAndPopup.appWindow.mainMenu.fileToolbarAndPopup
                                 .openImageryFileDialogFromOutsideControl()
                }
                Button {
                    id: openTwoVideosWithBlixButton
                    objectName: "openTwoVideosWithBlixButton"
                    visible: !hamburgerIconAndPopup.isPlayer
                    Layout.fillWidth: true
                    Layout.preferredHeight: hamburgerIconAndPopup.buttonHeight
                    hoverEnabled: enabled
                    focusPolicy: Qt.NoFocus
                    opacity: 1.0
                    readonly property string label: qsTr("Open Two Videos Using BLIX...")
                    background: RowBackground { button: openTwoVideosWithBlixButton }
                    contentItem: RowLayout {
                        Text {
                            Layout.fillWidth: true
                            verticalAlignment: Text.AlignVCenter
                            leftPadding: 10
                            font.pixelSize: hamburgerIconAndPopup.primaryLabelPixelSize
                            color: "white"
                            opacity: openTwoVideosWithBlixButton.enabled ? 1 : 0.25
                            wrapMode: Text.Wrap
                            elide: Text.ElideMiddle
                            text: openTwoVideosWithBlixButton.label
                        }
                    }
                    onClicked: {
                        hamburgerPopupItem.close()
                        hamburgerIconAndPopup.openTwoFilesWithBlixDialog.open()
                    }
                }
                MenuRow {
                    id: openFolderOfStillsAsMovieButton
                    objectName: "openFolderOfStillsAsMovieButton"
                    visible: !hamburgerIconAndPopup.isPlayer
                    label: qsTr("Open Directory of Images As Video...")
                    onTriggered: hamburgerIconAndPopup.appWindow.mainMenu.fileToolbarAndPopup
                                 .openDirectoryOfImagesAsVideoDialogFromOutsideControl()
                }
                MenuRow {
                    id: showOpenFilesButton
                    objectName: "showOpenFilesButton"
                    label: qsTr("Show Open Files")
                    onTriggered: hamburgerIconAndPopup.appWindow.mainMenu.fileToolbarAndPopup
                                 .showFilesPopupFromOutsideControl()
                }
                // Cameras: only where the camera finder exists.
                SectionHeader {
                    id: camerasHeaderLabel
                    objectName: "camerasHeaderLabel"
                    visible: !hamburgerIconAndPopup.isPlayer
                    text: qsTr("Cameras")
                }
                MenuRow {
                    id: scanForCamerasButton
                    objectName: "scanForCamerasButton"
                    visible: !hamburgerIconAndPopup.isPlayer
                    label: qsTr("Scan For Cameras")
                    onTriggered: hamburgerIconAndPopup.appWindow.cameraFinderControlPanelAndPopup()
                                 .startCameraScanFromOutsideControl()
                }
                MenuRow {
                    id: showCamerasFoundButton
                    objectName: "showCamerasFoundButton"
                    visible: !hamburgerIconAndPopup.isPlayer
                    label: qsTr("Show Available Cameras")
                    onTriggered: hamburgerIconAndPopup.appWindow.cameraFinderControlPanelAndPopup()
                                 .openCameraListingFromOutsideControl()
                }
                // Tools: the calibration tool and the cloud-sync client,
                // outside the player edition.
                SectionHeader {
                    id: toolsHeaderLabel
                    objectName: "toolsHeaderLabel"
                    visible: !hamburgerIconAndPopup.isPlayer
                    text: qsTr("Tools")
                }
                ToolRow {
                    id: openVemkToolButton
                    objectName: "openVemkToolButton"
                    visible: !hamburgerIconAndPopup.isPlayer
                    label: "Radiometric Calibration Tool (Vemk)"
                    glyph: "\uf08e"
                    glyphTopMargin: 2
                    glyphRightMargin: 1
                    onClicked: {
                        hamburgerPopupItem.close()
                        hamburgerIconAndPopup.backend.openVemkTool()
                    }
                }
                ToolRow {
                    id: lumoraSyncButton
                    objectName: "lumoraSyncButton"
                    visible: !hamburgerIconAndPopup.isPlayer
                    readonly property var syncModel: hamburgerIconAndPopup.backend
                                                     && hamburgerIconAndPopup.backend.appIntegrationModel
                                                     ? hamburgerIconAndPopup.backend.appIntegrationModel.lumoraSyncModel
                                                     : null
                    readonly property int syncState: syncModel ? syncModel.state : -1
                    highlighted: hamburgerIconAndPopup.lumoraSyncSubmenuPopup ? hamburgerIconAndPopup.lumoraSyncSubmenuPopup.visible : false
                    dimLabel: false
                    label: safeGetText()
                    glyph: safeGetIcon()
                    glyphColor: safeGetColor()

                    function safeGetText() {
                        if (!syncModel)
                            return ""
                        if (syncState >= LumoraSyncModel.LUMSY_OS_NOT_SUPPORTED
                                && syncState <= LumoraSyncModel.LUMSY_INSTALLED_BUT_NO_CONFIG)
                            return "Zylo Lumora Sync"
                        if (syncState === LumoraSyncModel.LUMSY_INSTALLED_AND_CONFIGURED)
                            return "Zylo Lumora Sync..."
                        return ""
                    }
                    function safeGetIcon() {
                        if (syncState >= LumoraSyncModel.LUMSY_OS_NOT_SUPPORTED
                                && syncState <= LumoraSyncModel.LUMSY_NOT_INSTALLED)
                            return "\uf05a"
                        if (syncState === LumoraSyncModel.LUMSY_INSTALLED_BUT_NO_CONFIG)
                            return "\uf071"
                        return ""
                    }
                    function safeGetColor() {
                        return syncState === LumoraSyncModel.LUMSY_INSTALLED_BUT_NO_CONFIG ? "yellow" : "white"
                    }

                    // The selection strip while the sub-popup shows.
                    Rectangle {
                        parent: lumoraSyncButton.background
                        z: 1
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        width: 5
                        color: ZyloColors.zyloAccentBlue
                        visible: lumoraSyncButton.highlighted
                    }

                    onClicked: {
                        if (syncState >= LumoraSyncModel.LUMSY_OS_NOT_SUPPORTED
                                && syncState <= LumoraSyncModel.LUMSY_INSTALLED_BUT_NO_CONFIG) {
                            hamburgerPopupItem.close()
                            hamburgerIconAndPopup.lumoraSyncIntroDialog.open()
                        } else if (syncState === LumoraSyncModel.LUMSY_INSTALLED_AND_CONFIGURED) {
                            const popup = hamburgerIconAndPopup.lumoraSyncSubmenuPopup
                            App.placePopup(popup, () => App.findXYToPlacePopupRightOfButton(
                                               popup, hamburgerIconAndPopup, lumoraSyncButton, 0, 0))
                            popup.open()
                        }
                    }
                }
                Item { Layout.fillHeight: true }
            }

            ColumnLayout {
                Layout.row: 1
                Layout.column: 1
                Layout.preferredWidth: hamburgerIconAndPopup.columnWidth
                Layout.fillHeight: true
                spacing: 0

                SectionHeader {
                    id: currentWorkspaceLabel
                    objectName: "currentWorkspaceLabel"
                    text: qsTr("Workspaces")
                    elide: Text.ElideNone
                }
                MenuRow {
                    id: newWorkspaceButton
                    objectName: "newWorkspaceButton"
                    label: qsTr("New Workspace")
                    elideLabel: false
                    onTriggered: hamburgerIconAndPopup.confirmThen(
                                     () => hamburgerIconAndPopup.backend.workspace.newUntitled())
                }
                MenuRow {
                    id: openWorkspaceButton
                    // The name the menu's first row had; the views' tests
                    // measure rows by it.
                    objectName: "openWorkspaceItem"
                    label: qsTr("Open Workspace...")
                    elideLabel: false
                    onTriggered: hamburgerIconAndPopup.confirmThen(() => openWorkspaceFileDialog.open())

                    // A file that is not there, or holds no tab, gets the
                    // empty-workspace message. A file that is there but was
                    // refused (damaged, unreadable, too large) is said to be
                    // so: the open tabs stay, and a progress dialog opened for
                    // it would wait for a load that never starts.
                    function openExistingWorkspace(workspaceFilename) {
                        const appWindow = hamburgerIconAndPopup.appWindow
                        const workspace = hamburgerIconAndPopup.backend.workspace
                        const withProgress = appWindow.workspaceProgressDialogShouldBeOpened(workspaceFilename)
                        // Opened once the open has begun: its first step resets
                        // the progress, which closes every progress dialog.
                        const opened = workspace.open(workspaceFilename, false)
                        if (withProgress && (opened || !workspace.progressModel.xmlFileExists))
                            appWindow.openWorkspaceProgressDialog.open()
                        if (!opened && workspace.progressModel.xmlFileExists) {
                            appWindow.showGenericMessageDialog(qsTr("The workspace could not be opened.\n\n%1")
                                                               .arg(hamburgerIconAndPopup.shownPath(workspaceFilename)))
                        } else if (!withProgress) {
                            appWindow.reportThatWorkspaceIsEmpty()
                        }
                    }
                }
                MenuRow {
                    id: openDefaultWorkspaceButton
                    objectName: "openDefaultWorkspaceButton"
                    label: qsTr("Open Default Workspace")
                    elideLabel: false
                    enabled: hamburgerIconAndPopup.backend !== null
                             && hamburgerIconAndPopup.backend.workspace !== null
                             && hamburgerIconAndPopup.backend.defaultWorkspaceUrl !== hamburgerIconAndPopup.backend.workspace.url
                    onTriggered: hamburgerIconAndPopup.confirmThen(() => openDefaultWorkspaceButton.wipeoutWorkspaceAndOpenDefault())

                    // The save-changes question has been answered before:
                    // without a default file this leaves an empty untitled
                    // workspace and its message.
                    function wipeoutWorkspaceAndOpenDefault() {
                        const backend = hamburgerIconAndPopup.backend
                        backend.workspace.newUntitled()
                        openWorkspaceButton.openExistingWorkspace(backend.defaultWorkspaceUrl)
                    }
                }
                MenuRow {
                    id: saveDefaultWorkspaceButton
                    objectName: "saveDefaultWorkspaceButton"
                    label: qsTr("Save Default Workspace")
                    onTriggered: saveWorkspaceAsButton.saveWorkspaceOnlyStep(
                                     hamburgerIconAndPopup.backend.defaultWorkspaceUrl)
                }
                MenuRow {
                    id: saveWorkspaceButton
                    objectName: "saveWorkspaceButton"
                    enabled: hamburgerIconAndPopup.backend !== null
                             && hamburgerIconAndPopup.backend.workspace !== null
                             && hamburgerIconAndPopup.backend.workspace.url !== hamburgerIconAndPopup.backend.defaultWorkspaceUrl
                             && !hamburgerIconAndPopup.backend.workspaceUntitled
                    label: getText()
                    function getText() {
                        if (enabled)
                            return qsTr("Save Workspace") + " (" + workspaceFilenameOrDefaultText.getSafeText() + ")"
                        return qsTr("Save Workspace")
                    }
                    onTriggered: saveWorkspaceAsButton.saveWorkspaceOnlyStep(hamburgerIconAndPopup.backend.workspace.url)
                }
                MenuRow {
                    id: saveWorkspaceAsButton
                    objectName: "saveWorkspaceAsButton"
                    label: qsTr("Save Workspace As...")
                    onTriggered: saveWorkspaceAsFileDialog.open()

                    // Only local files are written; a failed write is said
                    // and leaves the workspace as it was.
                    function saveWorkspaceOnlyStep(workspaceFilenameAndPathToCreate) {
                        const backend = hamburgerIconAndPopup.backend
                        const appWindow = hamburgerIconAndPopup.appWindow
                        const url = String(workspaceFilenameAndPathToCreate)
                        if (PathUtil.localFileOfUrl(url) === "") {
                            appWindow.showGenericMessageDialog(qsTr("Workspaces can only be saved to local files."))
                            return
                        }
                        if (!backend.workspace.save(url))
                            appWindow.showGenericMessageDialog(qsTr("The workspace could not be saved.\n\n%1")
                                                               .arg(hamburgerIconAndPopup.shownPath(url)))
                    }
                }
                Item { Layout.fillHeight: true }
            }

            ColumnLayout {
                Layout.row: 2
                Layout.column: 0
                Layout.columnSpan: 2
                Layout.fillWidth: true
                spacing: 0

                Rectangle {
                    id: quitButtonDividerRectangle
                    Layout.fillWidth: true
                    Layout.preferredHeight: 2
                    Layout.topMargin: 20
                    Layout.bottomMargin: 5
                    color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 2)
                }
                MenuRow {
                    id: quitCorvixButton
                    objectName: "quitCorvixButton"
                    label: qsTr("Exit")
                    onTriggered: {
                        hamburgerIconAndPopup.appWindow.exitAllWindows = true
                        hamburgerIconAndPopup.appWindow.close()
                    }
                }
            }
        }
    }

    // The workspace's full path, beside the menu popup, in the window's
    // overlay.
    Popup {
        id: currentWorkspaceFullPathFilenamePopup
        objectName: "currentWorkspaceFullPathFilenamePopup"
        parent: Overlay.overlay
        width: (hamburgerIconAndPopup.appWindow ? hamburgerIconAndPopup.appWindow.width : 0)
               - hamburgerPopupItem.width - 10
        padding: 8
        closePolicy: Popup.CloseOnPressOutsideParent

        // Beside the menu popup, level with the name button, wherever the
        // host stands in the window.
        onAboutToShow: App.placePopup(currentWorkspaceFullPathFilenamePopup, () => {
            const origin = hamburgerIconAndPopup.mapToItem(parent, hamburgerPopupItem.x, hamburgerPopupItem.y)
            return Qt.point(origin.x + hamburgerPopupItem.width + 1, origin.y + currentWorkspaceFilenameButton.y)
        })

        background: Rectangle {
            anchors.fill: parent
            color: "black"
            border.width: 1
            border.color: ZyloColors.cameraBarForegroundColor
            radius: 4
        }

        contentItem: Text {
            objectName: "workspaceFullPathText"
            padding: 10
            color: "white"
            opacity: 1
            font.pixelSize: 14
            textFormat: Text.PlainText
            // A path may have no spaces to break at.
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            elide: Text.ElideNone
            text: getSafeText()

            function getSafeText() {
                const backend = hamburgerIconAndPopup.backend
                if (!backend)
                    return ""
                if (backend.workspaceUntitled)
                    return qsTr("This workspace has not been saved.")
                return backend.workspace.nonUrlFullPathFilename
            }
        }
    }

    // What the menu's rows open, outside the popup: they outlive it. Only
    // the other edition's rows open them, so they are made only there.
    readonly property var lumoraSyncSubmenuPopup: lumoraSyncSubmenuPopupLoader.item
    readonly property var lumoraSyncIntroDialog: lumoraSyncIntroDialogLoader.item
    readonly property var openTwoFilesWithBlixDialog: openTwoFilesWithBlixDialogLoader.item
    Loader {
        id: lumoraSyncSubmenuPopupLoader
        active: !hamburgerIconAndPopup.isPlayer
        sourceComponent: LumoraSyncSubmenuPopup {
            objectName: "lumoraSyncSubmenuPopup"
            parent: hamburgerIconAndPopup.appWindow ? hamburgerIconAndPopup.appWindow.Overlay.overlay : null
            backend: hamburgerIconAndPopup.backend
            onClosed: hamburgerPopupItem.close()
        }
    }
    Loader {
        id: lumoraSyncIntroDialogLoader
        active: !hamburgerIconAndPopup.isPlayer
        sourceComponent: LumoraSyncIntroDialog {
            objectName: "lumoraSyncIntroDialog"
            parent: hamburgerIconAndPopup.appWindow ? hamburgerIconAndPopup.appWindow.Overlay.overlay : null
            backend: hamburgerIconAndPopup.backend
            windowModel: hamburgerIconAndPopup.windowModel
        }
    }
    Loader {
        id: openTwoFilesWithBlixDialogLoader
        active: !hamburgerIconAndPopup.isPlayer
        sourceComponent: OpenTwoFilesWithBlixDialog {
            objectName: "openTwoFilesWithBlixDialog"
            parent: hamburgerIconAndPopup.appWindow ? hamburgerIconAndPopup.appWindow.Overlay.overlay : null
            backend: hamburgerIconAndPopup.backend
            windowModel: hamburgerIconAndPopup.windowModel
        }
    }

    WidgetFileDialog {
        id: openWorkspaceFileDialog
        objectName: "openWorkspaceFileDialog"
        title: qsTr("Open Workspace")
        selectFolder: false
        selectMultiple: false
        selectExisting: true
        folder: hamburgerIconAndPopup.backend ? hamburgerIconAndPopup.backend.lastDirectoryOpened : ""
        nameFilters: [App.getWorkspaceFileFilterText()]
        selectedNameFilter: App.getWorkspaceFileFilterText()
        onAccepted: {
            const backend = hamburgerIconAndPopup.backend
            backend.lastDirectoryOpened = backend.directoryFromFullPath(fileUrl.toString())
            openWorkspaceButton.openExistingWorkspace(fileUrl.toString())
        }
    }
    WidgetFileDialog {
        id: saveWorkspaceAsFileDialog
        objectName: "saveWorkspaceAsFileDialog"
        title: qsTr("Save Workspace As")
        selectFolder: false
        selectMultiple: false
        selectExisting: false
        folder: hamburgerIconAndPopup.backend ? hamburgerIconAndPopup.backend.lastDirectoryOpened : ""
        nameFilters: [App.getWorkspaceFileFilterText()]
        selectedNameFilter: App.getWorkspaceFileFilterText()
        onAccepted: {
            const backend = hamburgerIconAndPopup.backend
            backend.lastDirectoryOpened = backend.directoryFromFullPath(fileUrl.toString())
            saveWorkspaceAsButton.saveWorkspaceOnlyStep(fileUrl.toString())
        }
    }
}
