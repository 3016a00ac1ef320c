import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui
import com.zylo.ZyloStyle

// The software update: one tab per listed version, the selected version's
// notes, features, fixes and downgrade steps, and the downloads of its
// installers. While the listing loads a busy indicator spins alone; a
// listing that cannot be read shows the cannot-connect banners with Retry
// and the download page. Everything shown comes from the shared update
// model; every text from a listing is plain text.
//
// The dialog is disabled while a download runs; its progress popup lives in
// the window's overlay, outside the disabled dialog, so that its Cancel and
// Close still answer.
Dialog {
    id: appUpdateDialog

    required property Backend backend
    property AppUpdateModel updateModel: backend ? backend.appUpdateModel : null
    property int dialogWidth: 1050
    property int dialogHeight: 750
    property int charsPerLineFudgeFactorOmg: 90
    readonly property string allFilesTranslatableText: qsTr("All Files") + " (*)"
    property color installedVerTabColor: Qt.darker(ZyloColors.zyloAccentGreen, 3)
    property int bannerTextPixelSize: 15
    readonly property string copyToClipboardTxText: qsTr("Copy Link To Clipboard")
    readonly property bool downloading: updateModel ? updateModel.downloadingFile : false
    readonly property QtObject selectedVersion: updateModel && updateModel.selectedVersionInfoIndex >= 0
                                                ? updateModel.versionInfoListModel.at(updateModel.selectedVersionInfoIndex)
                                                : null
    property alias playerDownloadOptionsPopup: playerDownloadOptionsPopupItem
    property alias saveInstallerFileDialog: saveInstallerFileDialogItem
    property alias downloadProgressPopup: downloadProgressPopupItem
    property alias versionInfoItem: versionInfoItem

    title: qsTr("Software Update")
    modal: true
    closePolicy: Popup.NoAutoClose
    width: dialogWidth
    height: dialogHeight
    enabled: !downloading

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    // Centred on the window that holds the dialog, wherever it has moved.
    onAboutToShow: {
        const win = parent ? parent.Window.window : null
        if (!win)
            return
        const point = centredOn(win.x, win.y, win.width, win.height)
        const local = parent.mapFromGlobal(point.x, point.y)
        x = local.x
        y = local.y
    }
    onVisibleChanged: {
        if (visible && updateModel)
            updateModel.beginUpdateVersionInfoListModel()
    }

    function centredOn(windowX, windowY, windowWidth, windowHeight) {
        return Qt.point(windowX + (windowWidth - width) / 2, windowY + (windowHeight - height) / 2)
    }

    function openSaveDialog(usePlayerUrl, useWindowsPlayerMsiUrl, address) {
        const dialog = saveInstallerFileDialogItem
        dialog.usePlayerUrl = usePlayerUrl
        dialog.useWindowsPlayerMsiUrl = useWindowsPlayerMsiUrl
        dialog.defaultName = backend.fileNameFromFullPath(String(address))
        dialog.open()
    }

    function startDownload(usePlayerUrl, key) {
        if (!updateModel || updateModel.selectedVersionInfoIndex < 0)
            return
        openSaveDialog(usePlayerUrl, false, versionInfoItem.safeGetIndexedProperty(key))
    }

    function copyLink(player) {
        if (!selectedVersion)
            return
        if (player)
            selectedVersion.copyCurrentOSPlayerFileUrlToClipboard()
        else
            selectedVersion.copyCurrentOSFileUrlToClipboard()
    }

    // The player's two forms: above their button, left edges aligned, 2
    // pixels between, kept inside the window. A second click closes them.
    function togglePlayerDownloadOptions() {
        const popup = playerDownloadOptionsPopupItem
        popup.playerExecutableUrl = String(versionInfoItem.safeGetIndexedProperty("currentOSPlayerFileUrl"))
        popup.playerInstallerUrl = String(versionInfoItem.safeGetIndexedProperty("currentOSPlayerInstallerFileUrl"))
        if (popup.visible) {
            popup.close()
            return
        }
        App.placePopup(popup, () => {
            const area = popup.parent
            const point = playerDownloadOptionsButton.mapToItem(area, 0, 0)
            return Qt.point(Math.max(0, Math.min(point.x, area.width - popup.width)),
                            Math.max(0, Math.min(point.y - popup.height - 2, area.height - popup.height)))
        })
        popup.open()
    }

    // The only rich text of the dialog: the link's words escaped, its
    // address percent-encoded; no address, no link.
    function downloadPageLinkText() {
        const words = qsTr("Orbanel Download Page")
        const escaped = words.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
        const address = updateModel ? String(updateModel.downloadPageUrlString) : ""
        if (address === "")
            return escaped
        return "<a href=\"" + backend.encodeUrl(address).replace(/"/g, "%22") + "\">" + escaped + "</a>"
    }

    function openDownloadPage(link) {
        if (String(link).toLowerCase().startsWith("https://"))
            Qt.openUrlExternally(link)
    }

    function reminderText() {
        const installed = updateModel ? updateModel.installedVersionNumberModel : null
        return qsTr("Reminder - You have a prerelease version: ")
               + (installed ? installed.versionText : "") + " " + backend.prerelease + " "
               + (installed ? installed.buildText : "")
    }

    Shortcut {
        sequence: "Ctrl+Shift+M"
        enabled: appUpdateDialog.visible
        context: Qt.WindowShortcut
        onActivated: appUpdateDialog.updateModel.mfgMode = !appUpdateDialog.updateModel.mfgMode
    }

    ColumnLayout {
        id: appUpdateColumnLayout
        objectName: "appUpdateColumnLayout"

        property int firstColumnWidth: appUpdateDialog.dialogWidth * 0.25 - 10
        property int secondColumnWidth: appUpdateDialog.dialogWidth * 0.75 - 5
        property color selectedTabAndPanelColor: ZyloColors.cameraBarBackgroundColor

        anchors.fill: parent
        spacing: 0

        BusyIndicator {
            id: busyLoadingXmlIndicator
            objectName: "busyLoadingXmlIndicator"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            Layout.alignment: Qt.AlignCenter
            padding: 0
            running: visible
            visible: appUpdateDialog.updateModel ? appUpdateDialog.updateModel.isRefreshingVersions : false
        }

        ColumnLayout {
            id: noNetworkColumnLayout
            objectName: "noNetworkColumnLayout"

            property int upperBannerHeight: Layout.preferredHeight * 0.6 - 25
            property int lowerBannerHeight: Layout.preferredHeight * 0.4 - 25

            Layout.preferredHeight: appUpdateDialog.dialogHeight - 48
            Layout.preferredWidth: appUpdateDialog.dialogWidth
            visible: appUpdateDialog.updateModel ? appUpdateDialog.updateModel.cannotRefreshVersionListing : false

            Rectangle {
                objectName: "cannotConnectBanner"
                Layout.preferredWidth: appUpdateDialog.dialogWidth - 15
                Layout.preferredHeight: noNetworkColumnLayout.upperBannerHeight
                color: "transparent"
                border.width: 2
                border.color: ZyloColors.zyloAccentOrange
                ColumnLayout {
                    anchors.centerIn: parent
                    width: parent.width
                    Text {
                        Layout.preferredWidth: parent.width
                        Layout.preferredHeight: 30
                        text: qsTr("Cannot Connect To The Network")
                        font.pixelSize: 24
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Text {
                        Layout.preferredWidth: parent.width
                        Layout.preferredHeight: 30
                        Layout.topMargin: 20
                        text: qsTr("Unable to refresh the version listing. Please check your network connection.")
                        font.pixelSize: 16
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                    }
                    Button {
                        objectName: "retryButton"
                        Layout.preferredWidth: 120
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 10
                        leftPadding: 10
                        rightPadding: 10
                        text: qsTr("Retry")
                        onClicked: appUpdateDialog.updateModel.beginUpdateVersionInfoListModel()
                    }
                }
            }
            Rectangle {
                objectName: "downloadPageBanner"
                Layout.preferredWidth: appUpdateDialog.dialogWidth - 15
                Layout.preferredHeight: noNetworkColumnLayout.lowerBannerHeight
                color: Qt.darker(ZyloColors.zyloSecondaryCoolGray, 2)
                border.width: 2
                border.color: "black"
                ColumnLayout {
                    id: lowerBannerColumn
                    anchors.centerIn: parent
                    width: parent.width
                    Text {
                        Layout.preferredWidth: lowerBannerColumn.width - 200
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 20
                        text: qsTr("If this application is being blocked from accessing the network, you may still be able to use your browser to download the latest version. Click this link or copy to your browser:")
                        font.pixelSize: 16
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                    }
                    Label {
                        id: linkToDownloadPageLabel
                        objectName: "linkToDownloadPageLabel"
                        Layout.preferredWidth: lowerBannerColumn.width
                        Layout.preferredHeight: 40
                        Layout.topMargin: 20
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 18
                        linkColor: ZyloColors.zyloAccentBlue
                        textFormat: Text.StyledText
                        text: appUpdateDialog.downloadPageLinkText()
                        onLinkActivated: link => appUpdateDialog.openDownloadPage(link)
                        MouseArea {
                            anchors.fill: parent
                            acceptedButtons: Qt.NoButton
                            cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                    }
                    Button {
                        objectName: "copyDownloadPageButton"
                        Layout.preferredWidth: 200
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 10
                        leftPadding: 10
                        rightPadding: 10
                        text: appUpdateDialog.copyToClipboardTxText
                        onClicked: {
                            if (appUpdateDialog.updateModel)
                                appUpdateDialog.updateModel.copyDownloadPageToClipboard()
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "versionsRow"
            Layout.preferredHeight: appUpdateDialog.dialogHeight - 50
            Layout.preferredWidth: appUpdateDialog.dialogWidth
            Layout.fillHeight: true
            spacing: 0
            visible: appUpdateDialog.updateModel ? !appUpdateDialog.updateModel.isRefreshingVersions : false

            Rectangle {
                Layout.preferredWidth: appUpdateColumnLayout.firstColumnWidth
                Layout.fillHeight: true
                color: "transparent"
                ListView {
                    id: versionList
                    objectName: "versionList"
                    anchors.fill: parent
                    spacing: 2
                    clip: true
                    model: appUpdateDialog.updateModel ? appUpdateDialog.updateModel.versionInfoListModel : null
                    delegate: Button {
                        id: versionNumberButton
                        objectName: "versionNumberButton" + index
                        required property QtObject modelData
                        required property int index
                        width: appUpdateColumnLayout.firstColumnWidth
                        height: 80
                        enabled: !appUpdateDialog.downloading
                        onClicked: appUpdateDialog.updateModel.selectedVersionInfoIndex = index

                        contentItem: Item {
                            ColumnLayout {
                                anchors.centerIn: parent
                                width: appUpdateColumnLayout.firstColumnWidth - 10
                                height: versionNumberButton.height
                                spacing: 0
                                Item { Layout.fillHeight: true }
                                Text {
                                    objectName: "versionTabText"
                                    Layout.fillWidth: true
                                    text: versionNumberButton.modelData && versionNumberButton.modelData.versionNumberModel
                                          ? versionNumberButton.modelData.versionNumberModel.versionText : ""
                                    font.pixelSize: 19
                                    font.bold: true
                                    color: "white"
                                    horizontalAlignment: Text.AlignHCenter
                                }
                                Text {
                                    objectName: "versionTabDate"
                                    Layout.fillWidth: true
                                    text: versionNumberButton.modelData ? versionNumberButton.modelData.publishDateString : ""
                                    font.pixelSize: 15
                                    color: "white"
                                    horizontalAlignment: Text.AlignHCenter
                                }
                                Item { Layout.fillHeight: true }
                            }
                        }
                        background: Rectangle {
                            objectName: "versionTabBackground"
                            radius: 0
                            border.width: 1
                            border.color: "transparent"
                            color: getColor()
                            function getColor() {
                                let c = appUpdateColumnLayout.selectedTabAndPanelColor
                                if (versionNumberButton.index >= 0) {
                                    if (versionNumberButton.modelData && versionNumberButton.modelData.matchesInstalledVersion)
                                        c = appUpdateDialog.installedVerTabColor
                                    if (versionNumberButton.hovered)
                                        c = Qt.lighter(c, 1.5)
                                }
                                return c
                            }
                            Rectangle {
                                objectName: "selectionMarker"
                                z: 1
                                width: 5
                                height: parent.height
                                color: ZyloColors.zyloAccentBlue
                                visible: appUpdateDialog.updateModel
                                         && appUpdateDialog.updateModel.selectedVersionInfoIndex === versionNumberButton.index
                            }
                        }
                    }
                }
            }

            Item {
                id: versionInfoItem
                objectName: "versionInfoItem"

                property int lineItemHeight: 28
                property int lineItemPixelSize: 15
                property int lineItemWidthMinusIndent: Layout.preferredWidth - 120

                // The selected version's value of one key; the empty text
                // while nothing is selected or for a key not listed, but an
                // empty list for the two lists (a text would be a one-row
                // model).
                function safeGetIndexedProperty(propName) {
                    const model = appUpdateDialog.updateModel
                    const lists = propName === "featureStringList" || propName === "bugFixStringList"
                    if (!model || model.selectedVersionInfoIndex < 0)
                        return lists ? [] : ""
                    const entry = model.versionInfoListModel.at(model.selectedVersionInfoIndex)
                    if (!entry)
                        return lists ? [] : ""
                    switch (propName) {
                    case "versionText":
                        return entry.versionNumberModel ? entry.versionNumberModel.versionText : ""
                    case "featureStringList":
                        return entry.featureStringList
                    case "featureStringListLength":
                        return entry.featureStringList.length
                    case "bugFixStringList":
                        return entry.bugFixStringList
                    case "bugFixStringListLength":
                        return entry.bugFixStringList.length
                    case "currentOSFileUrl":
                        return entry.currentOSFileUrl
                    case "currentOSPlayerFileUrl":
                        return entry.currentOSPlayerFileUrl
                    case "currentOSPlayerInstallerFileUrl":
                        return entry.currentOSPlayerInstallerFileUrl
                    case "matchesInstalledVersion":
                        return entry.matchesInstalledVersion
                    case "isLatestVersion":
                        return entry.isLatestVersion
                    case "olderThanInstalled":
                        return entry.olderThanInstalled
                    case "playerHasBothInstallAndExeOptions":
                        return entry.playerHasBothInstallAndExeOptions
                    default:
                        return ""
                    }
                }

                Layout.preferredWidth: appUpdateColumnLayout.secondColumnWidth - 4
                Layout.fillHeight: true
                visible: appUpdateDialog.updateModel !== null && appUpdateDialog.updateModel.versionInfoListModel.size > 0
                         && appUpdateDialog.updateModel.selectedVersionInfoIndex >= 0
                opacity: appUpdateDialog.downloading ? 0.3 : 1.0

                Rectangle {
                    anchors.fill: parent
                    color: ZyloColors.cameraBarBackgroundColor
                    border.width: 0

                    ColumnLayout {
                        id: versionInfoColumn
                        anchors.fill: parent

                        Rectangle {
                            objectName: "testListingBar"
                            Layout.preferredWidth: versionInfoItem.Layout.preferredWidth
                            Layout.preferredHeight: 44
                            color: "black"
                            border.width: 1
                            border.color: "transparent"
                            visible: appUpdateDialog.updateModel ? appUpdateDialog.updateModel.mfgMode : false
                            RowLayout {
                                anchors.fill: parent
                                Switch {
                                    objectName: "testListingSwitch"
                                    Layout.leftMargin: 10
                                    font.pixelSize: 14
                                    text: "Use test XML file instead (persists for new version banner testing)"
                                    checked: appUpdateDialog.updateModel ? appUpdateDialog.updateModel.useTestVersionsXml : false
                                    onToggled: {
                                        const model = appUpdateDialog.updateModel
                                        model.useTestVersionsXml = !model.useTestVersionsXml
                                        model.beginUpdateVersionInfoListModel()
                                    }
                                }
                                Item { Layout.fillWidth: true }
                                Button {
                                    objectName: "refreshListingButton"
                                    Layout.preferredWidth: 36
                                    Layout.preferredHeight: 36
                                    Layout.rightMargin: 4
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: 24
                                    text: "\uf021"
                                    onClicked: appUpdateDialog.updateModel.beginUpdateVersionInfoListModel()
                                }
                            }
                        }

                        Repeater {
                            model: [
                                { name: "installedVersionNote", key: "matchesInstalledVersion",
                                  text: qsTr("This is the version you are running right now.") },
                                { name: "latestVersionNote", key: "isLatestVersion",
                                  text: qsTr("This is the latest version of the software.") }
                            ]
                            delegate: Label {
                                required property var modelData
                                objectName: modelData.name
                                Layout.preferredWidth: versionInfoItem.Layout.preferredWidth - 18
                                Layout.leftMargin: 10
                                Layout.rightMargin: 10
                                Layout.topMargin: 4
                                Layout.bottomMargin: 4
                                padding: 12
                                font.pixelSize: appUpdateDialog.bannerTextPixelSize
                                color: "white"
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideNone
                                wrapMode: Text.WordWrap
                                textFormat: Text.PlainText
                                text: modelData.text
                                visible: versionInfoItem.safeGetIndexedProperty(modelData.key) === true
                                background: Rectangle {
                                    color: "black"
                                    border.width: 1
                                    border.color: ZyloColors.zyloAccentCoolGray
                                }
                            }
                        }

                        Text {
                            objectName: "versionTitle"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: versionInfoItem.Layout.preferredWidth
                            Layout.topMargin: 8
                            font.pixelSize: 24
                            font.bold: true
                            color: "white"
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            elide: Text.ElideNone
                            text: "Zylo Orbanel " + versionInfoItem.safeGetIndexedProperty("versionText")
                        }

                        Rectangle {
                            Layout.preferredWidth: versionInfoItem.Layout.preferredWidth - 20
                            Layout.preferredHeight: 1
                            Layout.leftMargin: 10
                            color: "white"
                            border.width: 0
                        }

                        ScrollView {
                            id: notesScrollView
                            objectName: "notesScrollView"
                            Layout.preferredWidth: versionInfoItem.Layout.preferredWidth - 20
                            Layout.leftMargin: 10
                            Layout.fillHeight: true
                            clip: true
                            contentWidth: availableWidth
                            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                            ScrollBar.vertical.policy: contentHeight > height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff

                            ColumnLayout {
                                id: notesColumn
                                objectName: "notesColumn"
                                width: notesScrollView.availableWidth
                                spacing: 0

                                Text {
                                    objectName: "featureStringHeaderText"
                                    text: qsTr("Features:")
                                    color: "white"
                                    font.pixelSize: versionInfoItem.lineItemPixelSize + 1
                                    Layout.preferredHeight: versionInfoItem.lineItemHeight
                                    Layout.topMargin: 20
                                    Layout.bottomMargin: 5
                                    visible: versionInfoItem.safeGetIndexedProperty("featureStringListLength") > 0
                                }
                                NotesList {
                                    id: featureListView
                                    objectName: "featureListView"
                                    panel: versionInfoItem
                                    charsPerLine: appUpdateDialog.charsPerLineFudgeFactorOmg
                                    rowName: "featureDelegateRowLayout"
                                    textName: "featureText"
                                    lengthKey: "featureStringListLength"
                                    model: versionInfoItem.safeGetIndexedProperty("featureStringList")
                                }
                                Text {
                                    objectName: "bugfixHeaderText"
                                    text: qsTr("Fixes:")
                                    color: "white"
                                    font.pixelSize: 16
                                    Layout.preferredHeight: 28
                                    Layout.topMargin: 20
                                    Layout.bottomMargin: 5
                                    visible: versionInfoItem.safeGetIndexedProperty("bugFixStringListLength") > 0
                                }
                                NotesList {
                                    id: bugFixListView
                                    objectName: "bugFixListView"
                                    panel: versionInfoItem
                                    charsPerLine: appUpdateDialog.charsPerLineFudgeFactorOmg
                                    rowName: "fixedDelegateRowLayout"
                                    textName: "fixedText"
                                    lengthKey: "bugFixStringListLength"
                                    model: versionInfoItem.safeGetIndexedProperty("bugFixStringList")
                                }
                                Item { Layout.preferredHeight: 15 }
                                Item { Layout.fillHeight: true }
                            }
                        }

                        Rectangle {
                            objectName: "downgradeStepsBox"
                            Layout.preferredWidth: versionInfoItem.Layout.preferredWidth - 19
                            Layout.minimumHeight: 130
                            Layout.leftMargin: 10
                            Layout.rightMargin: 10
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                            color: "black"
                            border.width: 1
                            border.color: ZyloColors.zyloAccentOrange
                            visible: versionInfoItem.safeGetIndexedProperty("olderThanInstalled") === true
                            ColumnLayout {
                                id: instructionsColumnLayout
                                property int pwAdjustment: 10 + 10 + 15
                                anchors.fill: parent
                                spacing: 5
                                Repeater {
                                    model: [
                                        { text: qsTr("If you intend to downgrade to an older version, follow these steps:"), top: 4, bottom: 0 },
                                        { text: qsTr("1. Download the older version"), top: 0, bottom: 0 },
                                        { text: qsTr("2. Uninstall Zylo Orbanel"), top: 0, bottom: 0 },
                                        { text: qsTr("3. Install the older version"), top: 0, bottom: 6 }
                                    ]
                                    delegate: Text {
                                        required property var modelData
                                        Layout.preferredWidth: versionInfoItem.Layout.preferredWidth - instructionsColumnLayout.pwAdjustment
                                        Layout.leftMargin: 12
                                        Layout.topMargin: modelData.top
                                        Layout.bottomMargin: modelData.bottom
                                        font.pixelSize: appUpdateDialog.bannerTextPixelSize
                                        color: ZyloColors.zyloAccentOrange
                                        verticalAlignment: Text.AlignVCenter
                                        wrapMode: Text.WordWrap
                                        elide: Text.ElideNone
                                        text: modelData.text
                                    }
                                }
                            }
                        }

                        RowLayout {
                            id: versionButtonBarRowLayout
                            objectName: "versionButtonBarRowLayout"
                            property int copyLinkButtonWidth: 32
                            property int buttonHeight: 32
                            property int downloadButtonWidth: versionInfoItem.Layout.preferredWidth / 2 - copyLinkButtonWidth - 15
                            readonly property bool bothPlayerForms:
                                versionInfoItem.safeGetIndexedProperty("playerHasBothInstallAndExeOptions") === true

                            Layout.preferredWidth: versionInfoItem.Layout.preferredWidth
                            Layout.preferredHeight: 40
                            Layout.leftMargin: 10
                            Layout.rightMargin: 10
                            Layout.bottomMargin: 8
                            spacing: 0

                            DownloadButton {
                                objectName: "downloadButton"
                                bar: versionButtonBarRowLayout
                                panel: versionInfoItem
                                enabled: !appUpdateDialog.downloading
                                label: qsTr("Download OBX %1").arg(versionInfoItem.safeGetIndexedProperty("versionText"))
                                onClicked: appUpdateDialog.startDownload(false, "currentOSFileUrl")
                            }
                            CopyLinkButton {
                                objectName: "copyLinkButton"
                                bar: versionButtonBarRowLayout
                                tip: appUpdateDialog.copyToClipboardTxText
                                enabled: !appUpdateDialog.downloading
                                Layout.rightMargin: 10
                                onClicked: appUpdateDialog.copyLink(false)
                            }
                            DownloadButton {
                                objectName: "playerDownloadButton"
                                bar: versionButtonBarRowLayout
                                panel: versionInfoItem
                                enabled: !appUpdateDialog.downloading
                                visible: !versionButtonBarRowLayout.bothPlayerForms
                                label: qsTr("Download OBX Player %1").arg(versionInfoItem.safeGetIndexedProperty("versionText"))
                                onClicked: appUpdateDialog.startDownload(true, "currentOSPlayerFileUrl")
                            }
                            CopyLinkButton {
                                objectName: "playerCopyLinkButton"
                                bar: versionButtonBarRowLayout
                                tip: appUpdateDialog.copyToClipboardTxText
                                enabled: !appUpdateDialog.downloading
                                Layout.rightMargin: 0
                                visible: !versionButtonBarRowLayout.bothPlayerForms
                                onClicked: appUpdateDialog.copyLink(true)
                            }
                            Button {
                                id: playerDownloadOptionsButton
                                objectName: "playerDownloadOptionsButton"
                                Layout.preferredWidth: versionButtonBarRowLayout.downloadButtonWidth
                                                       + versionButtonBarRowLayout.copyLinkButtonWidth + 2
                                Layout.preferredHeight: versionButtonBarRowLayout.buttonHeight
                                Layout.rightMargin: 2
                                visible: versionButtonBarRowLayout.bothPlayerForms
                                enabled: !appUpdateDialog.downloading
                                onClicked: appUpdateDialog.togglePlayerDownloadOptions()
                                contentItem: Item {
                                    Text {
                                        anchors.centerIn: parent
                                        text: qsTr("Download OBX Player %1").arg(versionInfoItem.safeGetIndexedProperty("versionText"))
                                        font.pixelSize: versionInfoItem.lineItemPixelSize - 1
                                        color: "white"
                                    }
                                    Text {
                                        anchors.right: parent.right
                                        anchors.rightMargin: 5
                                        anchors.verticalCenter: parent.verticalCenter
                                        font.family: ZyloFonts.fontAwesome.name
                                        font.pixelSize: 22
                                        color: "white"
                                        text: "\uf142"
                                    }
                                }
                                background: Rectangle {
                                    radius: 0
                                    color: playerDownloadOptionsButton.pressed
                                           || (playerDownloadOptionsButton.hovered && playerDownloadOptionsButton.highlighted)
                                           ? "#2F2F37"
                                           : playerDownloadOptionsButton.hovered ? "#48484F"
                                           : playerDownloadOptionsButton.highlighted ? "#22222B" : "#3B3B43"
                                    Rectangle {
                                        objectName: "playerDownloadOptionsStrip"
                                        width: parent.width
                                        height: 5
                                        color: ZyloColors.zyloAccentBlue
                                        visible: playerDownloadOptionsPopupItem.visible
                                    }
                                }
                            }
                            Item { Layout.fillWidth: true }
                        }
                    }
                }
            }
        }
    }

    // A download button of the bar: the download glyph at the left, the label centred.
    component DownloadButton: Button {
        id: downloadButton
        property string label: ""
        property Item bar: null
        property Item panel: null
        Layout.preferredWidth: bar.downloadButtonWidth
        Layout.preferredHeight: bar.buttonHeight
        Layout.rightMargin: 2
        contentItem: Item {
            Text {
                x: 2
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 22
                color: "white"
                text: "\uf019"
            }
            Text {
                anchors.centerIn: parent
                font.pixelSize: downloadButton.panel.lineItemPixelSize - 1
                color: "white"
                text: downloadButton.label
            }
        }
    }

    component CopyLinkButton: Button {
        property Item bar: null
        property string tip: ""
        Layout.preferredWidth: bar.copyLinkButtonWidth
        Layout.preferredHeight: bar.buttonHeight
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 20
        text: "\uf0c5"
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: tip
    }

    // One of the two note lists: a row per text, plain and wrapped; its
    // room is estimated from the character counts.
    component NotesList: ListView {
        id: notesList
        property string rowName
        property string textName
        property string lengthKey
        property Item panel: null
        property int charsPerLine: 90
        // Lines a text is counted as: characters, not layout.
        function estimatedLines(text) {
            return Math.ceil(String(text).length / charsPerLine)
        }

        function swagAllTheHeights() {
            if (notesList.panel.safeGetIndexedProperty(lengthKey) === 0)
                return 0
            let sum = 0
            const texts = model || []
            for (let i = 0; i < texts.length; ++i)
                sum += notesList.estimatedLines(texts[i]) * (notesList.panel.lineItemPixelSize + 6 + spacing)
            return sum
        }

        Layout.fillWidth: true
        Layout.minimumHeight: swagAllTheHeights()
        Layout.leftMargin: 20
        Layout.bottomMargin: notesList.panel.safeGetIndexedProperty(lengthKey) > 0 ? 5 : 0
        spacing: 5
        interactive: false
        delegate: RowLayout {
            id: noteRow
            required property string modelData
            objectName: notesList.rowName
            function swagTheHeight() {
                return notesList.estimatedLines(modelData) * (notesList.panel.lineItemPixelSize + 8)
            }
            width: notesList.width
            height: swagTheHeight()
            spacing: 5
            Item {
                Layout.preferredWidth: 48
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 6
                Layout.minimumHeight: noteText.Layout.minimumHeight
            }
            Text {
                id: noteText
                objectName: notesList.textName
                Layout.preferredWidth: notesList.panel.lineItemWidthMinusIndent
                Layout.topMargin: 6
                Layout.minimumHeight: Math.max(notesList.panel.lineItemHeight, noteRow.swagTheHeight())
                Layout.alignment: Qt.AlignTop
                color: "white"
                font.pixelSize: notesList.panel.lineItemPixelSize
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                verticalAlignment: Text.AlignTop
                textFormat: Text.PlainText
                text: noteRow.modelData
            }
        }
    }

    footer: DialogFooterRectangle {
        id: footerRectangle
        objectName: "footerRectangle"
        implicitWidth: parent ? parent.width : 0
        RowLayout {
            id: buttonBarRowLayout
            anchors.fill: parent
            spacing: 0
            Text {
                id: yourVersionInfoLabel
                objectName: "yourVersionInfoLabel"
                visible: appUpdateDialog.backend ? appUpdateDialog.backend.isPrerelease : false
                Layout.fillWidth: true
                Layout.preferredWidth: appUpdateColumnLayout.firstColumnWidth
                Layout.leftMargin: 10
                Layout.bottomMargin: 2
                Layout.alignment: Qt.AlignVCenter
                font.pixelSize: 15
                color: Qt.darker(ZyloColors.zyloAccentOrange, 1.5)
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                text: visible ? appUpdateDialog.reminderText() : ""
            }
            Item { Layout.fillWidth: true }
            Button {
                id: closeButton
                objectName: "closeAppUpdateButton"
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                Layout.rightMargin: 8
                enabled: !appUpdateDialog.downloading
                font.pixelSize: 13
                leftPadding: 10
                rightPadding: 10
                text: qsTr("Close")
                onClicked: appUpdateDialog.reject()
            }
        }
    }

    PlayerDownloadOptionsPopup {
        id: playerDownloadOptionsPopupItem
        objectName: "playerDownloadOptionsPopup"
        backend: appUpdateDialog.backend
        versionInfoItem: versionInfoItem
        copyToClipboardTxText: appUpdateDialog.copyToClipboardTxText
        updateModel: appUpdateDialog.updateModel
        saveInstallerFileDialog: saveInstallerFileDialogItem
    }

    WidgetFileDialog {
        id: saveInstallerFileDialogItem
        property bool usePlayerUrl: false
        property bool useWindowsPlayerMsiUrl: false
        function resetUrlBools() {
            usePlayerUrl = false
            useWindowsPlayerMsiUrl = false
        }
        title: qsTr("Save")
        selectFolder: false
        selectMultiple: false
        selectExisting: false
        folder: PathUtil.downloadFolderUrl()
        nameFilters: [appUpdateDialog.allFilesTranslatableText]
        selectedNameFilter: appUpdateDialog.allFilesTranslatableText
        onAccepted: {
            const model = appUpdateDialog.updateModel
            model.targetLocalFile = fileUrl.toString()
            downloadProgressPopupItem.open()
            model.beginDownloadOfSelectedVersion(usePlayerUrl, useWindowsPlayerMsiUrl)
            resetUrlBools()
        }
    }

    // In the window's overlay, not in the disabled dialog: centred on the dialog.
    DownloadProgressPopup {
        id: downloadProgressPopupItem
        objectName: "downloadProgressPopup"
        parent: Overlay.overlay
        backend: appUpdateDialog.backend
        onAboutToShow: {
            const host = appUpdateDialog.parent
            const corner = host && parent ? host.mapToItem(parent, appUpdateDialog.x, appUpdateDialog.y) : Qt.point(0, 0)
            x = corner.x + appUpdateDialog.width / 2 - width / 2
            y = corner.y + appUpdateDialog.height / 2 - height / 2
        }
    }
}
