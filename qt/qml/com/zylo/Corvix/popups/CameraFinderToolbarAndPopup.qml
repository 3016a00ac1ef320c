import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui
import com.zylo.qorcamui
import com.zylo.ZyloStyle as Style

// The camera finder of the main menu bar: a scan cell that starts a search
// for cameras and spins while it runs, and a cell that counts the connected
// cameras and opens the listing of the cameras the camera stack knows:
// connected, recent and available ones, each on a card to connect,
// disconnect, inspect or forget it, or, with "Use BLIX", an infrared and a
// visible camera chosen side by side and connected as one pair; a footer to
// forget every disconnected camera or pick one by hand, and an empty state.
// Everything it knows comes from the camera stack through the root object;
// it keeps no data of its own. Texts a camera reports are shown as plain
// text, and a camera's picture is read only from a local source.
Item {
    id: cameraFinderToolbarAndPopup
    objectName: "cameraFinderToolbarAndPopup"

    required property Backend backend
    required property WindowModel windowModel

    // The window view whose message dialog shows a camera's error; null when
    // the window view is of another kind.
    readonly property var appWindow: windowModel && windowModel.windowView
                                     ? (windowModel.windowView as DynamicAppWindow) : null
    //: Search the network or USB devices for attached cameras.
    property string scanTranslatableText: qsTr("Scan For Cameras")
    property int sectionHeaderLabelPixelSize: 17
    readonly property int totalCameras: countOf(backend ? backend.connectedCameras : null)
                                        + countOf(backend ? backend.recentCameras : null)
                                        + countOf(backend ? backend.availableCameras : null)
    //: A very short abbreviation of "infrared".
    property string irTranslatableText: qsTr("IR")
    //: A very short abbreviation of "visible".
    property string visTranslatableText: qsTr("Vis")

    readonly property var cameraFinder: backend ? backend.corvixModel.cameraFinder : null
    readonly property bool scanning: !!cameraFinder && cameraFinder.scanning === true
    readonly property int connectedCount: countOf(backend ? backend.connectedCameras : null)

    height: 46
    width: visible ? 80 : 0

    function countOf(list) {
        return list ? list.size : 0
    }

    // ---- Reads of an overview, null-safe (the cards share them) ----------

    function isConnected(overview) {
        const document = overview ? overview.documentModel : null
        const realtime = document ? document["realtime"] : null
        return !!realtime && realtime.connected === true
    }

    function canConnect(overview) {
        return !!overview && !!overview.cameraInfo && overview.cameraInfo.canConnect === true
    }

    // A text of the camera's description, the empty text when the overview
    // or its description is missing.
    function infoText(overview, name) {
        const info = overview ? overview.cameraInfo : null
        const value = info ? info[name] : undefined
        return value === undefined || value === null ? "" : String(value)
    }

    function errorSummaryOf(overview) {
        return infoText(overview, "errorSummary")
    }

    function errorMessageOf(overview) {
        return infoText(overview, "errorMessage")
    }

    function showErrorDetails(overview) {
        if (appWindow)
            appWindow.showGenericMessageDialog({ title: infoText(overview, "identity"), text: errorMessageOf(overview) })
    }

    // A camera's picture, only from where it can be read without the
    // network or a file that could block: the resources, an image provider,
    // or a local regular file; otherwise none.
    function iconSource(info) {
        if (!info || info.iconExists !== true)
            return ""
        const text = String(info.icon)
        const lower = text.toLowerCase()
        if (lower.startsWith("qrc:") || lower.startsWith("image:"))
            return text
        if (lower.startsWith("file:") && PathUtil.isReadableStillPicture(text))
            return text
        return ""
    }

    // A part of the connected time as the card shows it: a whole number not
    // below 0 (anything else a camera reports counts as 0).
    function uptimePart(value) {
        const number = Number(value)
        return isFinite(number) && number > 0 && number <= 2147483647 ? Math.floor(number) : 0
    }

    // With a "0" before a single digit, in the unit's pattern.
    function uptimeText(value, unitPattern) {
        const part = uptimePart(value)
        return unitPattern.arg((part < 10 ? "0" : "") + part)
    }

    // The two chosen cameras of the pairing lists, or null while either
    // list is empty, a choice lies outside its list or a camera is missing.
    function chosenPair() {
        if (!backend)
            return null
        const irList = backend.availableIRCameras
        const visibleList = backend.availableVisibleCameras
        if (countOf(irList) === 0 || countOf(visibleList) === 0)
            return null
        const irIndex = blixIRCameraList.currentIndex
        const visibleIndex = blixVisibleCameraList.currentIndex
        if (irIndex < 0 || irIndex >= irList.size || visibleIndex < 0 || visibleIndex >= visibleList.size)
            return null
        const ir = irList.at(irIndex)
        const visible = visibleList.at(visibleIndex)
        return ir && visible ? { ir: ir, visible: visible } : null
    }

    function listingPlace() {
        return Qt.point(showCameraListingPopupButton.x, cameraFinderToolbarAndPopup.height)
    }

    function openListing() {
        App.placePopup(cameraListingPopup, listingPlace)
        cameraListingPopup.open()
    }

    function startCameraScanFromOutsideControl() {
        openListing()
        if (cameraFinder)
            cameraFinder.scan()
    }

    function openCameraListingFromOutsideControl() {
        openListing()
    }

    // The dialog first: it lives on the window's overlay and stays when the
    // listing goes.
    function startCustomSelection() {
        customSelectDialog.open()
        cameraListingPopup.close()
    }

    // Both cells pulse together while the stack scans and come to rest on
    // the bar's colour.
    component ScanPulse: SequentialAnimation {
        running: cameraFinderToolbarAndPopup.scanning
        loops: Animation.Infinite
        alwaysRunToEnd: true
        ColorAnimation { from: ZyloColors.cameraBarBackgroundColor; to: ZyloColors.zyloAccentBlue; duration: 500 }
        ColorAnimation { from: ZyloColors.zyloAccentBlue; to: ZyloColors.cameraBarBackgroundColor; duration: 500 }
    }

    Rectangle {
        id: scanRectangle
        objectName: "scanRectangle"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 40
        color: ZyloColors.cameraBarBackgroundColor

        ScanPulse on color {}

        Button {
            id: refreshScanButton
            objectName: "refreshScanButton"
            anchors.fill: parent
            anchors.margins: 0
            padding: 0
            hoverEnabled: true
            focusPolicy: Qt.NoFocus
            ToolTip.visible: hovered
            ToolTip.delay: 500
            ToolTip.text: cameraFinderToolbarAndPopup.scanTranslatableText
            background: Rectangle {
                radius: 3
                color: !cameraFinderToolbarAndPopup.scanning && refreshScanButton.hovered
                       ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5) : "transparent"
            }
            contentItem: Style.Text {
                id: refreshScanButtonText
                objectName: "refreshScanButtonText"
                padding: 0
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 26
                color: refreshScanButton.hovered ? Qt.lighter(ZyloColors.cameraBarForegroundColor, 1.5)
                                                 : ZyloColors.cameraBarForegroundColor
                text: "\uf021"

                // Ends upright: a full turn is back at 0.
                RotationAnimation on rotation {
                    running: cameraFinderToolbarAndPopup.scanning
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                    alwaysRunToEnd: true
                }
            }
            onClicked: cameraFinderToolbarAndPopup.startCameraScanFromOutsideControl()
        }
    }

    Rectangle {
        id: detectedCamerasRectangle
        objectName: "detectedCamerasRectangle"
        anchors.left: scanRectangle.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 40
        color: ZyloColors.cameraBarBackgroundColor

        ScanPulse on color {}

        Button {
            id: showCameraListingPopupButton
            objectName: "showCameraListingPopupButton"
            anchors.fill: parent
            anchors.margins: 0
            padding: 0
            hoverEnabled: true
            focusPolicy: Qt.NoFocus
            ToolTip.visible: hovered && !cameraListingPopup.visible
            ToolTip.delay: 500
            ToolTip.text: qsTr("%1  %2 / %3").arg(qsTr("Cameras Connected vs. All Detected Cameras:"))
                                             .arg(cameraFinderToolbarAndPopup.connectedCount)
                                             .arg(cameraFinderToolbarAndPopup.totalCameras)
            background: ModeButtonBackgroundRectangle {
                selected: cameraListingPopup.visible
            }
            contentItem: Item {
                readonly property bool open: cameraListingPopup.visible
                readonly property bool any: cameraFinderToolbarAndPopup.connectedCount > 0
                readonly property color glyphColor: open ? ZyloColors.zyloAccentBlue
                                                    : any ? ZyloColors.cameraBarForegroundColor
                                                    : Qt.darker(ZyloColors.cameraBarForegroundColor, 1.3)

                // The count reads as cut out of the filled camera.
                Style.Text {
                    id: numberOfCamerasConnected
                    objectName: "numberOfCamerasConnected"
                    anchors.fill: parent
                    z: 3
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 14
                    font.bold: true
                    color: parent.any ? ZyloColors.cameraBarBackgroundColor : parent.glyphColor
                    text: cameraFinderToolbarAndPopup.backend && cameraFinderToolbarAndPopup.backend.workspace.switchInProgress
                          ? "--" : String(cameraFinderToolbarAndPopup.connectedCount)
                }
                Style.Text {
                    id: iconOfCamera
                    objectName: "iconOfCamera"
                    anchors.fill: parent
                    z: 1
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: ZyloFonts.zyloCustom.name
                    font.pixelSize: 26
                    color: parent.glyphColor
                    text: parent.any ? "\uff94" : "\uff93"
                }
            }
            onClicked: {
                if (cameraListingPopup.visible)
                    cameraListingPopup.close()
                else
                    cameraFinderToolbarAndPopup.openListing()
            }
        }

        Popup {
            id: cameraListingPopup
            objectName: "cameraListingPopup"

            // The width the cards take: the scroll view's less a margin for
            // its scroll bar.
            readonly property real cardWidth: filesPopupScrollableRectangle.width - 20
            readonly property int availablePairCameras:
                cameraFinderToolbarAndPopup.countOf(cameraFinderToolbarAndPopup.backend
                                                    ? cameraFinderToolbarAndPopup.backend.availableIRCameras : null)
                + cameraFinderToolbarAndPopup.countOf(cameraFinderToolbarAndPopup.backend
                                                      ? cameraFinderToolbarAndPopup.backend.availableVisibleCameras
                                                      : null)

            width: (cameraFinderToolbarAndPopup.backend
                    && cameraFinderToolbarAndPopup.backend.anyConnectedOrRecentCamerasAreDual)
                   || (availablePairCameras > 0 && useBlixSwitch.checked) ? 900 : 670
            height: 700
            padding: 10
            margins: 0
            modal: false
            focus: true
            // A press on the count's cell is its button's: it toggles.
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

            enter: Transition {
                NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 80 }
            }
            exit: Transition {
                NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 80 }
            }

            background: Rectangle {
                color: "black"
                border.width: 1
                border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5)
            }

            // Always from the top, with the durations current at once.
            onAboutToShow: {
                filesPopupScrollableRectangle.ScrollBar.vertical.position = 0.0
                connectedDurationTimer.start()
            }
            onAboutToHide: connectedDurationTimer.stop()

            contentItem: Item {
                Timer {
                    id: connectedDurationTimer
                    objectName: "connectedDurationTimer"
                    interval: 1000
                    repeat: true
                    triggeredOnStart: true
                    onTriggered: {
                        if (cameraFinderToolbarAndPopup.backend)
                            cameraFinderToolbarAndPopup.backend.updateConnectedCameraDurations()
                    }
                }

                Rectangle {
                    id: popupCoverRectangle
                    objectName: "popupCoverRectangle"
                    anchors.fill: parent
                    color: "#22000000"
                    visible: cameraFinderToolbarAndPopup.scanning

                    Rectangle {
                        anchors.centerIn: parent
                        width: 100
                        height: 100
                        radius: 16
                        color: ZyloColors.cameraBarBackgroundColor
                    }
                    Style.Text {
                        objectName: "popupCoverHourglass"
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 70
                        color: ZyloColors.cameraBarForegroundColor
                        text: "\uf254"
                    }
                }

                ScrollView {
                    id: filesPopupScrollableRectangle
                    objectName: "filesPopupScrollableRectangle"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: separatorRectangle.top
                    anchors.bottomMargin: 8
                    padding: 0
                    clip: true
                    visible: !cameraFinderToolbarAndPopup.scanning && cameraFinderToolbarAndPopup.totalCameras > 0
                    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                    Column {
                        id: sectionsColumn
                        objectName: "cameraSectionsColumn"
                        spacing: 10

                        CameraSection {
                            objectName: "connectedCamerasSection"
                            //: The header of the cameras connected now.
                            title: qsTr("Connected Cameras")
                            cameras: cameraFinderToolbarAndPopup.backend
                                     ? cameraFinderToolbarAndPopup.backend.connectedCameras : null
                            visible: cameraFinderToolbarAndPopup.countOf(cameras) > 0
                        }
                        CameraSection {
                            objectName: "recentCamerasSection"
                            //: The header of the cameras connected recently.
                            title: qsTr("Recent Cameras")
                            cameras: cameraFinderToolbarAndPopup.backend
                                     ? cameraFinderToolbarAndPopup.backend.recentCameras : null
                            visible: cameraFinderToolbarAndPopup.countOf(cameras) > 0
                        }
                        CameraSection {
                            id: availableCamerasSection
                            objectName: "availableCamerasSection"
                            //: The header of the cameras not connected.
                            title: qsTr("Available Cameras")
                            cameras: cameraFinderToolbarAndPopup.backend
                                     ? cameraFinderToolbarAndPopup.backend.availableCameras : null
                            visible: cameraListingPopup.availablePairCameras > 0
                            listShown: !useBlixSwitch.checked
                            spacerShown: false

                            Switch {
                                id: useBlixSwitch
                                objectName: "useBlixSwitch"
                                parent: availableCamerasSection.header
                                anchors.right: parent.right
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                //: Use the BLIX two-camera technology to connect two cameras at once; never translate BLIX.
                                text: qsTr("Use BLIX")
                            }

                            Button {
                                id: connectWithBlixButton
                                objectName: "connectWithBlixButton"
                                visible: useBlixSwitch.checked
                                implicitWidth: cameraListingPopup.cardWidth
                                hoverEnabled: true
                                focusPolicy: Qt.NoFocus
                                //: Never translate BLIX.
                                text: qsTr("Connect with BLIX")
                                enabled: {
                                    const pair = cameraFinderToolbarAndPopup.chosenPair()
                                    return !!pair && cameraFinderToolbarAndPopup.canConnect(pair.ir)
                                           && cameraFinderToolbarAndPopup.canConnect(pair.visible)
                                }
                                // The infrared camera first.
                                onClicked: {
                                    const pair = cameraFinderToolbarAndPopup.chosenPair()
                                    if (!pair)
                                        return
                                    cameraFinderToolbarAndPopup.backend.connectToCamera(pair.ir, pair.visible)
                                    cameraListingPopup.close()
                                }
                            }

                            RowLayout {
                                id: blixDualListsRowLayout
                                objectName: "blixDualListsRowLayout"

                                property int listHeaderLabelPixelSize: 16
                                property int noCamerasMessagePixelSize: 18
                                property int noCamerasMessageWrapWidth: 350

                                visible: useBlixSwitch.checked
                                width: cameraListingPopup.cardWidth
                                spacing: 10

                                PairColumn {
                                    list: blixIRCameraList
                                    //: Never translate BLIX.
                                    emptyText: qsTr("No IR cameras available for BLIX")

                                    PairList {
                                        id: blixIRCameraList
                                        objectName: "blixIRCameraList"
                                        title: qsTr("IR Cameras")
                                        model: cameraFinderToolbarAndPopup.backend
                                               ? cameraFinderToolbarAndPopup.backend.availableIRCameras : null
                                    }
                                }
                                Rectangle {
                                    objectName: "blixListsDivider"
                                    Layout.preferredWidth: 2
                                    Layout.fillHeight: true
                                    color: "#444444"
                                }
                                PairColumn {
                                    list: blixVisibleCameraList
                                    //: Never translate BLIX.
                                    emptyText: qsTr("No visible cameras available for BLIX")

                                    PairList {
                                        id: blixVisibleCameraList
                                        objectName: "blixVisibleCameraList"
                                        title: qsTr("Visible Cameras")
                                        model: cameraFinderToolbarAndPopup.backend
                                               ? cameraFinderToolbarAndPopup.backend.availableVisibleCameras : null
                                    }
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    id: separatorRectangle
                    objectName: "separatorRectangle"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: footerRowLayout.top
                    anchors.bottomMargin: 8
                    height: 2
                    color: "#444444"
                    border.width: 0
                    visible: cameraFinderToolbarAndPopup.totalCameras > 0
                }

                RowLayout {
                    id: footerRowLayout
                    objectName: "footerRowLayout"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    visible: cameraFinderToolbarAndPopup.totalCameras > 0

                    Button {
                        objectName: "forgetAllDisconnectedCamerasButton"
                        Layout.fillWidth: true
                        leftPadding: 10
                        rightPadding: 10
                        focusPolicy: Qt.NoFocus
                        enabled: cameraFinderToolbarAndPopup.totalCameras > 0 && !cameraFinderToolbarAndPopup.scanning
                        //: Removes all of the disconnected cameras from the list.
                        text: qsTr("Forget All Disconnected Cameras")
                        onClicked: cameraFinderToolbarAndPopup.backend.forgetAllDisconnectedCameras()
                    }
                    Button {
                        objectName: "customSelectButton"
                        Layout.fillWidth: true
                        leftPadding: 10
                        rightPadding: 10
                        focusPolicy: Qt.NoFocus
                        enabled: cameraFinderToolbarAndPopup.totalCameras > 0 && !cameraFinderToolbarAndPopup.scanning
                        //: Starts connecting a camera that is not listed.
                        text: qsTr("Custom Select")
                        onClicked: cameraFinderToolbarAndPopup.startCustomSelection()
                    }
                }

                ColumnLayout {
                    id: noCamerasPanel
                    objectName: "noCamerasPanel"
                    anchors.centerIn: parent
                    spacing: 0
                    visible: cameraFinderToolbarAndPopup.totalCameras === 0 && !cameraFinderToolbarAndPopup.scanning

                    Label {
                        objectName: "noCamerasLabel"
                        Layout.alignment: Qt.AlignHCenter
                        padding: 20
                        font.pixelSize: 24
                        //: The application sees no camera at the moment.
                        text: qsTr("No Cameras Available")
                    }
                    PanelButton {
                        id: outsideScanButton
                        objectName: "outsideScanButton"
                        text: cameraFinderToolbarAndPopup.scanTranslatableText
                        onClicked: cameraFinderToolbarAndPopup.startCameraScanFromOutsideControl()
                    }
                    PanelButton {
                        id: outsideCustomSelectButton
                        objectName: "outsideCustomSelectButton"
                        Layout.topMargin: 10
                        text: qsTr("Custom Select")
                        onClicked: cameraFinderToolbarAndPopup.startCustomSelection()
                    }
                }
            }
        }

        CustomCameraSelectorDialog {
            id: customSelectDialog
            parent: Overlay.overlay
            onAccepted: cameraFinderToolbarAndPopup.backend.connectToCustomCamera(customSelectDialog.cameraSelector.cameraInfo,
                                                                                  cameraFinderToolbarAndPopup.windowModel)
        }
    }

    // ---- Parts of the listing ---------------------------------------------

    // A section of the listing: its header, its list of cards and the gap
    // below; further children (the pairing controls) follow the list.
    component CameraSection: Column {
        id: section
        property string title: ""
        property var cameras: null
        property bool listShown: true
        property bool spacerShown: true
        property alias header: sectionHeader

        spacing: 10

        Rectangle {
            id: sectionHeader
            width: cameraListingPopup.cardWidth
            height: 32
            color: "#222222"

            Label {
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: cameraFinderToolbarAndPopup.sectionHeaderLabelPixelSize
                text: section.title
            }
        }
        // Every card exists: the list is as tall as its cards and only the
        // scroll view scrolls.
        ListView {
            id: sectionList
            objectName: section.objectName + "List"
            width: cameraListingPopup.cardWidth - 20
            height: contentHeight
            implicitHeight: contentHeight
            visible: section.listShown && cameraFinderToolbarAndPopup.countOf(section.cameras) > 0
            interactive: false
            spacing: 20
            model: section.cameras
            delegate: cameraOverviewDelegate
        }
        // A gap a 0-high item would not leave.
        Rectangle {
            visible: section.spacerShown
            width: cameraListingPopup.cardWidth
            height: 2
            color: "transparent"
            border.width: 0
        }
    }

    // A column of the pairing row: its list (the child its user declares,
    // in row 0), then the list's empty message.
    component PairColumn: GridLayout {
        id: pairColumn
        required property ListView list
        property string emptyText: ""
        Layout.fillWidth: true
        Layout.preferredWidth: 10
        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
        columns: 1
        rowSpacing: 5

        Label {
            objectName: pairColumn.list.objectName + "EmptyMessage"
            visible: cameraFinderToolbarAndPopup.countOf(pairColumn.list.model) === 0
            Layout.row: 1
            Layout.preferredWidth: blixDualListsRowLayout.noCamerasMessageWrapWidth
            Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
            Layout.topMargin: 30
            color: ZyloColors.zyloAccentOrange
            font.pixelSize: blixDualListsRowLayout.noCamerasMessagePixelSize
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: pairColumn.emptyText
        }
    }

    // One pairing list: header and pair cards; its current row is the
    // chosen camera, kept by the list as cameras come and go.
    component PairList: ListView {
        id: pairList
        property string title: ""
        Layout.fillWidth: true
        Layout.preferredHeight: contentHeight
        implicitHeight: contentHeight
        // The column holds the empty message below the list.
        Layout.row: 0
        interactive: false
        keyNavigationEnabled: false
        spacing: 3
        delegate: blixCameraOverviewDelegate
        header: ColumnLayout {
            width: blixVisibleCameraList.width
            height: 45
            spacing: 10

            Label {
                Layout.preferredWidth: pairList.width
                Layout.preferredHeight: blixDualListsRowLayout.listHeaderLabelPixelSize
                font.pixelSize: blixDualListsRowLayout.listHeaderLabelPixelSize
                color: ZyloColors.cameraBarForegroundColor
                horizontalAlignment: Text.AlignHCenter
                text: pairList.title
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.preferredHeight: 1
                Layout.bottomMargin: 16
                color: ZyloColors.cameraBarForegroundColor
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }

    // The two buttons of the empty state: their own look.
    component PanelButton: Button {
        id: panelButton
        Layout.alignment: Qt.AlignHCenter
        hoverEnabled: true
        focusPolicy: Qt.NoFocus
        font.pixelSize: 16
        contentItem: Style.Text {
            text: panelButton.text
            font: panelButton.font
            color: "#FAFAFA"
            padding: 10
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 6
            color: panelButton.pressed ? "#2F2F37" : panelButton.hovered ? "#48484F" : "#3B3B43"
        }
    }

    // Forgetting a card: it is disabled, fades and shrinks, and then its
    // camera is forgotten, once. A card the stack removes before the end
    // still forgets its camera, when it goes.
    component ForgetAnimation: FadeAndShrinkAnimation {
        id: forgetAnimation
        property var pendingOverview: null
        property bool requested: false
        property bool issued: false

        duration: 250

        function begin(overview) {
            if (requested)
                return
            requested = true
            pendingOverview = overview
            target.enabled = false
            restart()
        }

        function issue() {
            if (!requested || issued)
                return
            issued = true
            const backend = cameraFinderToolbarAndPopup.backend
            if (backend && pendingOverview)
                backend.removeAndForgetCameraOverview(pendingOverview)
        }

        onFinished: issue()
        Component.onDestruction: issue()
    }

    // The background shade, stripe and picture or glyph of a card's
    // picture cell.
    component PictureCell: Item {
        id: pictureCell
        property var info: null
        property color shade: ZyloColors.cameraBarBackgroundColor
        property bool connectedStripe: false
        property bool errorStripe: false
        property bool stripesRight: false
        property int glyphBoxWidth: 90
        property int glyphPixelSize: 90
        // The style text's own colour unless a card sets one.
        property color glyphColor: "#171717"
        property int pictureSide: 100
        readonly property bool hasPicture: !!info && info.iconExists === true
        readonly property alias picture: cellPicture

        Rectangle {
            anchors.fill: parent
            z: 0
            border.width: 0
            color: pictureCell.shade

            Rectangle {
                objectName: "connectedStripe"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.left: pictureCell.stripesRight ? undefined : parent.left
                anchors.right: pictureCell.stripesRight ? parent.right : undefined
                width: 8
                color: ZyloColors.zyloAccentBlue
                visible: pictureCell.connectedStripe
            }
            Rectangle {
                objectName: "errorStripe"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.left: pictureCell.stripesRight ? undefined : parent.left
                anchors.right: pictureCell.stripesRight ? parent.right : undefined
                width: 8
                color: ZyloColors.zyloAccentOrange
                visible: pictureCell.errorStripe
            }
        }
        Style.Text {
            objectName: "cameraGlyph"
            z: 1
            anchors.centerIn: parent
            width: pictureCell.glyphBoxWidth
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: pictureCell.glyphPixelSize
            elide: Text.ElideNone
            color: pictureCell.glyphColor
            text: "\uf030"
            visible: !pictureCell.hasPicture
        }
        Image {
            id: cellPicture
            objectName: "cameraPicture"
            z: 1
            anchors.centerIn: parent
            width: pictureCell.pictureSide
            height: pictureCell.pictureSide
            fillMode: Image.PreserveAspectFit
            mipmap: true
            asynchronous: true
            // Decoded at the cell's size, whatever the camera's picture is.
            sourceSize: Qt.size(100, 100)
            source: pictureCell.hasPicture ? cameraFinderToolbarAndPopup.iconSource(pictureCell.info) : ""
            visible: pictureCell.hasPicture
        }
    }

    // ---- The single camera or pair card -----------------------------------

    Component {
        id: cameraOverviewDelegate

        RowLayout {
            id: cameraDelegate
            objectName: "cameraDelegate"

            required property var modelData
            required property int index

            property int maxSideLength: 90
            property int largeImageSideLength: 100
            readonly property int hoursConnected: modelData ? cameraFinderToolbarAndPopup.uptimePart(modelData.hoursConnected) : 0
            readonly property int minutesConnected: modelData ? cameraFinderToolbarAndPopup.uptimePart(modelData.minutesConnected) : 0
            readonly property int secondsConnected: modelData ? cameraFinderToolbarAndPopup.uptimePart(modelData.secondsConnected) : 0
            readonly property bool isConnected: cameraFinderToolbarAndPopup.isConnected(modelData)
            readonly property bool canConnect: cameraFinderToolbarAndPopup.canConnect(modelData)
            readonly property bool isDual: !!modelData && modelData.isDual === true
            readonly property var cameraInfo: modelData ? modelData.cameraInfo : null
            readonly property var visibleCameraInfo: modelData ? modelData.visibleCameraInfo : null
            readonly property bool scanRunning: cameraFinderToolbarAndPopup.scanning
            readonly property bool hovered: cameraDelegateColumnLayout.anyDelegateButtonIsHovered

            function safeGetErrorSummary() {
                return cameraFinderToolbarAndPopup.errorSummaryOf(modelData)
            }

            function safeGetErrorMessage() {
                return cameraFinderToolbarAndPopup.errorMessageOf(modelData)
            }

            width: cameraListingPopup.cardWidth
            spacing: 20
            clip: beforeForgetAnimation.running

            ForgetAnimation {
                id: beforeForgetAnimation
                target: cameraDelegate
            }

            PictureCell {
                objectName: "iconColumnLayout"
                Layout.preferredWidth: 120
                Layout.preferredHeight: 120
                info: cameraDelegate.cameraInfo
                shade: Qt.lighter(ZyloColors.cameraBarBackgroundColor,
                                  cameraDelegate.isConnected && cameraDelegate.hovered ? 1.6
                                  : cameraDelegate.isConnected || cameraDelegate.hovered ? 1.4 : 1.2)
                connectedStripe: cameraDelegate.isConnected
                errorStripe: !cameraDelegate.canConnect
                glyphBoxWidth: cameraDelegate.maxSideLength
                glyphPixelSize: cameraDelegate.maxSideLength
                pictureSide: cameraDelegate.largeImageSideLength

                Style.Text {
                    objectName: "kindLabel"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.rightMargin: 4
                    anchors.bottomMargin: 4
                    font.bold: true
                    color: ZyloColors.cameraBarForegroundColor
                    text: cameraDelegate.cameraInfo && cameraDelegate.cameraInfo.isVisible === true
                          ? cameraFinderToolbarAndPopup.visTranslatableText : cameraFinderToolbarAndPopup.irTranslatableText
                }
            }

            ColumnLayout {
                id: cameraDelegateColumnLayout
                objectName: "cameraDelegateColumnLayout"

                property int cameraDelegatePrimaryFontPixelSize: 24
                property int cameraDelegateSecondaryFontPixelSize: 14
                property int cameraDelegateDualPrimaryFontPixelSize: 18
                readonly property bool anyDelegateButtonIsHovered: connectToCameraButton.hovered
                                                                    || disconnectCameraButton.hovered
                                                                    || errorDetailsButton.hovered
                                                                    || forgetCameraButton.hovered
                property color textColor: anyDelegateButtonIsHovered
                                          ? Qt.lighter(ZyloColors.cameraBarForegroundColor, 1.2)
                                          : ZyloColors.cameraBarForegroundColor

                Layout.fillWidth: true

                RowLayout {
                    Layout.fillWidth: true

                    Style.Text {
                        id: cameraDelegateIdentityText
                        objectName: "cameraDelegateIdentityText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        color: cameraDelegateColumnLayout.textColor
                        font.pixelSize: cameraDelegate.isDual ? cameraDelegateColumnLayout.cameraDelegateDualPrimaryFontPixelSize
                                                              : cameraDelegateColumnLayout.cameraDelegatePrimaryFontPixelSize
                        text: cameraDelegate.cameraInfo ? cameraDelegate.cameraInfo.identity : ""
                    }
                    Style.Text {
                        objectName: "cameraDelegateVisibleIdentityText"
                        visible: cameraDelegate.isDual
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        color: cameraDelegateColumnLayout.textColor
                        font.pixelSize: cameraDelegateColumnLayout.cameraDelegateDualPrimaryFontPixelSize
                        text: cameraDelegate.visibleCameraInfo ? cameraDelegate.visibleCameraInfo.identity : ""
                    }
                }
                RowLayout {
                    id: connectionDetailsRowLayout
                    Layout.fillWidth: true
                    spacing: 5

                    Style.Text {
                        id: cameraDelegateInterfaceText
                        objectName: "cameraDelegateInterfaceText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        color: cameraDelegateColumnLayout.textColor
                        font.pixelSize: cameraDelegateColumnLayout.cameraDelegateSecondaryFontPixelSize
                        text: cameraDelegate.cameraInfo ? cameraDelegate.cameraInfo.userFriendlyInterfaceName : ""
                    }
                    Style.Text {
                        objectName: "cameraDelegateVisibleInterfaceText"
                        visible: cameraDelegate.isDual
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        color: cameraDelegateColumnLayout.textColor
                        font.pixelSize: cameraDelegateColumnLayout.cameraDelegateSecondaryFontPixelSize
                        text: cameraDelegate.visibleCameraInfo ? cameraDelegate.visibleCameraInfo.userFriendlyInterfaceName : ""
                    }
                }
                RowLayout {
                    objectName: "uptimeRowLayout"
                    visible: cameraDelegate.isConnected
                    spacing: 10
                    Layout.alignment: (cameraDelegate.isDual ? Qt.AlignHCenter : Qt.AlignLeft) | Qt.AlignVCenter

                    UptimeText {
                        id: cameraDelegateUptimeHoursText
                        objectName: "cameraDelegateUptimeHoursText"
                        lit: cameraDelegate.hoursConnected > 0
                        text: cameraFinderToolbarAndPopup.uptimeText(cameraDelegate.hoursConnected, qsTr("%1 h"))
                    }
                    UptimeText {
                        id: cameraDelegateUptimeMinutesText
                        objectName: "cameraDelegateUptimeMinutesText"
                        lit: cameraDelegate.minutesConnected + cameraDelegate.hoursConnected > 0
                        text: cameraFinderToolbarAndPopup.uptimeText(cameraDelegate.minutesConnected, qsTr("%1 min"))
                    }
                    UptimeText {
                        id: cameraDelegateUptimeSecondsText
                        objectName: "cameraDelegateUptimeSecondsText"
                        lit: cameraDelegate.secondsConnected + cameraDelegate.minutesConnected
                             + cameraDelegate.hoursConnected > 0
                        text: cameraFinderToolbarAndPopup.uptimeText(cameraDelegate.secondsConnected, qsTr("%1 s"))
                    }
                }
                RowLayout {
                    visible: foundOrNotText.visible
                    Layout.fillWidth: true

                    Style.Text {
                        id: foundOrNotText
                        objectName: "foundOrNotText"
                        Layout.fillWidth: true
                        visible: !!cameraDelegate.modelData && cameraDelegate.modelData.wasRecent === true
                                 && !cameraDelegate.isConnected && cameraDelegate.modelData.foundInScan !== true
                                 && !!cameraFinderToolbarAndPopup.backend
                                 && cameraFinderToolbarAndPopup.backend.firstScanOfSessionHasOccurred
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        color: cameraDelegateColumnLayout.textColor
                        font.pixelSize: cameraDelegateColumnLayout.cameraDelegateSecondaryFontPixelSize
                        text: qsTr("Missing In Last Scan")
                    }
                }
                RowLayout {
                    visible: !cameraDelegate.canConnect
                    Layout.fillWidth: true

                    Style.Text {
                        id: errorSummaryText
                        objectName: "errorSummaryText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        font.bold: true
                        font.pixelSize: 14
                        color: ZyloColors.zyloAccentOrange
                        text: cameraDelegate.safeGetErrorSummary()
                    }
                }
                RowLayout {
                    objectName: "cardButtonsRowLayout"
                    Layout.topMargin: 5
                    Layout.fillWidth: cameraDelegate.isDual
                    Layout.alignment: (cameraDelegate.isDual ? Qt.AlignHCenter : Qt.AlignLeft) | Qt.AlignVCenter

                    CardRule {
                        visible: cameraDelegate.isDual
                        hovered: cameraDelegate.hovered
                    }
                    Button {
                        id: connectToCameraButton
                        objectName: "connectToCameraButton"
                        visible: cameraDelegate.canConnect && !cameraDelegate.isConnected
                        enabled: !cameraDelegate.scanRunning
                        hoverEnabled: true
                        focusPolicy: Qt.NoFocus
                        Layout.minimumWidth: cameraDelegate.isDual ? 200 : 160
                        //: Never translate BLIX.
                        text: cameraDelegate.modelData && cameraDelegate.modelData.documentModel && !cameraDelegate.isConnected
                              ? qsTr("Retry") : cameraDelegate.isDual ? qsTr("Connect With BLIX") : qsTr("Connect")
                        onClicked: {
                            cameraFinderToolbarAndPopup.backend.connectToCamera(cameraDelegate.modelData)
                            cameraListingPopup.close()
                        }
                    }
                    Button {
                        id: disconnectCameraButton
                        objectName: "disconnectCameraButton"
                        visible: cameraDelegate.canConnect && cameraDelegate.isConnected
                        enabled: !cameraDelegate.scanRunning
                        hoverEnabled: true
                        focusPolicy: Qt.NoFocus
                        Layout.minimumWidth: 160
                        text: qsTr("Disconnect")
                        // Marked first, so that the disconnected card shows no
                        // missing note; the close runs its own questions and
                        // the listing does not wait for them.
                        onClicked: {
                            const overview = cameraDelegate.modelData
                            if (overview) {
                                overview.wasRecent = true
                                overview.foundInScan = true
                            }
                            cameraFinderToolbarAndPopup.backend.requestCloseDocument(overview ? overview.documentModel : null)
                            cameraListingPopup.close()
                        }
                    }
                    Button {
                        id: errorDetailsButton
                        objectName: "errorDetailsButton"
                        visible: !cameraDelegate.canConnect
                        hoverEnabled: true
                        focusPolicy: Qt.NoFocus
                        text: qsTr("Error Details...")
                        onClicked: cameraFinderToolbarAndPopup.showErrorDetails(cameraDelegate.modelData)
                    }
                    Button {
                        id: forgetCameraButton
                        objectName: "forgetCameraButton"
                        visible: !cameraDelegate.isConnected
                        enabled: !cameraDelegate.scanRunning
                        hoverEnabled: true
                        focusPolicy: Qt.NoFocus
                        text: qsTr("Forget")
                        onClicked: beforeForgetAnimation.begin(cameraDelegate.modelData)
                    }
                    CardRule {
                        visible: cameraDelegate.isDual
                        hovered: cameraDelegate.hovered
                    }
                }
            }

            PictureCell {
                id: visibleIconColumnLayout
                objectName: "visibleIconColumnLayout"
                property int maxSideLength: 90
                visible: cameraDelegate.isDual
                Layout.preferredWidth: 120
                Layout.preferredHeight: 120
                info: cameraDelegate.visibleCameraInfo
                shade: Qt.lighter(ZyloColors.cameraBarBackgroundColor,
                                  cameraDelegate.isConnected || cameraDelegate.hovered ? 1.4 : 1.2)
                connectedStripe: cameraDelegate.isConnected
                errorStripe: !cameraDelegate.canConnect
                stripesRight: true
                glyphBoxWidth: maxSideLength
                glyphPixelSize: maxSideLength
                pictureSide: cameraDelegate.largeImageSideLength

                Style.Text {
                    objectName: "visibleKindLabel"
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: 4
                    anchors.bottomMargin: 4
                    font.bold: true
                    color: ZyloColors.cameraBarForegroundColor
                    text: cameraDelegate.visibleCameraInfo && cameraDelegate.visibleCameraInfo.isVisible === true
                          ? cameraFinderToolbarAndPopup.visTranslatableText : cameraFinderToolbarAndPopup.irTranslatableText
                }
            }
        }
    }

    component UptimeText: Style.Text {
        property bool lit: false
        padding: 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 14
        color: lit ? ZyloColors.cameraBarForegroundColor : Qt.darker(ZyloColors.cameraBarForegroundColor, 2)
    }

    component CardRule: Rectangle {
        property bool hovered: false
        Layout.fillWidth: true
        Layout.preferredHeight: 2
        border.width: 0
        color: hovered ? "#48484F" : ZyloColors.cameraBarBackgroundColor
    }

    // ---- The pair card of the pairing lists -------------------------------

    Component {
        id: blixCameraOverviewDelegate

        Rectangle {
            id: blixCameraDelegate
            objectName: "blixCameraDelegate"

            required property var modelData
            required property int index

            property int maxSideLength: 90
            readonly property bool isConnected: cameraFinderToolbarAndPopup.isConnected(modelData)
            readonly property bool canConnect: cameraFinderToolbarAndPopup.canConnect(modelData)
            // The side, and the list whose choice the card shows and sets,
            // by the overview; the kind label by the camera's description.
            readonly property bool onVisibleSide: !!modelData && modelData.isVisible === true
            readonly property ListView ownList: onVisibleSide ? blixVisibleCameraList : blixIRCameraList
            readonly property bool chosen: index === ownList.currentIndex
            readonly property var cameraInfo: modelData ? modelData.cameraInfo : null

            function safeGetErrorSummary() {
                return cameraFinderToolbarAndPopup.errorSummaryOf(modelData)
            }

            function safeGetErrorMessage() {
                return cameraFinderToolbarAndPopup.errorMessageOf(modelData)
            }

            implicitHeight: 110
            implicitWidth: Math.min(blixIRCameraList.width, blixVisibleCameraList.width)
            radius: 3
            border.width: 3
            color: blixCameraOverviewMouseArea.containsMouse ? "#0c0c0c" : "transparent"
            border.color: chosen ? ZyloColors.zyloAccentBlue
                                 : blixCameraOverviewMouseArea.containsMouse
                                   ? Qt.lighter(ZyloColors.cameraBarForegroundColor, 1.2) : "transparent"
            clip: beforeForgetAnimation.running

            ForgetAnimation {
                id: beforeForgetAnimation
                target: blixCameraDelegate
            }

            // Under the content: the buttons take their own clicks.
            MouseArea {
                id: blixCameraOverviewMouseArea
                objectName: "blixCameraOverviewMouseArea"
                readonly property bool anyDelegateButtonIsHovered: errorDetailsButton.hovered || forgetCameraButton.hovered
                property color textColor: anyDelegateButtonIsHovered ? Qt.lighter(ZyloColors.cameraBarForegroundColor, 1.2)
                                                                     : ZyloColors.cameraBarForegroundColor
                anchors.fill: parent
                hoverEnabled: true
                onClicked: blixCameraDelegate.ownList.currentIndex = blixCameraDelegate.index
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 5
                anchors.rightMargin: 5
                anchors.topMargin: 3
                anchors.bottomMargin: 3
                spacing: 10

                PairPictureCell {
                    id: iconColumnLayout
                    objectName: "iconColumnLayout"
                    card: blixCameraDelegate
                    textColor: blixCameraOverviewMouseArea.textColor
                    lightened: blixCameraDelegate.isConnected || blixCameraOverviewMouseArea.anyDelegateButtonIsHovered
                    visible: !blixCameraDelegate.onVisibleSide
                }

                ColumnLayout {
                    id: blixCameraDelegateColumnLayout
                    property int blixCameraDelegatePrimaryFontPixelSize: 18
                    property int blixCameraDelegateSecondaryFontPixelSize: 14
                    readonly property int sideAlignment: blixCameraDelegate.onVisibleSide ? Text.AlignRight : Text.AlignLeft
                    Layout.fillWidth: true
                    spacing: 5

                    Style.Text {
                        id: blixCameraDelegateIdentityText
                        objectName: "blixCameraDelegateIdentityText"
                        Layout.fillWidth: true
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: blixCameraDelegateColumnLayout.sideAlignment
                        font.pixelSize: blixCameraDelegateColumnLayout.blixCameraDelegatePrimaryFontPixelSize
                        color: blixCameraOverviewMouseArea.textColor
                        text: blixCameraDelegate.cameraInfo ? blixCameraDelegate.cameraInfo.identity : ""
                    }
                    RowLayout {
                        id: connectionDetailsRowLayout
                        Layout.fillWidth: true
                        spacing: 5

                        Style.Text {
                            id: blixCameraDelegateInterfaceText
                            objectName: "blixCameraDelegateInterfaceText"
                            Layout.fillWidth: true
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: blixCameraDelegateColumnLayout.sideAlignment
                            font.pixelSize: blixCameraDelegateColumnLayout.blixCameraDelegateSecondaryFontPixelSize
                            color: blixCameraOverviewMouseArea.textColor
                            text: blixCameraDelegate.cameraInfo ? blixCameraDelegate.cameraInfo.userFriendlyInterfaceName : ""
                        }
                    }
                    Style.Text {
                        id: errorSummaryText
                        objectName: "errorSummaryText"
                        Layout.fillWidth: true
                        visible: !blixCameraDelegate.canConnect
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: blixCameraDelegateColumnLayout.sideAlignment
                        font.pixelSize: 14
                        font.bold: true
                        color: ZyloColors.zyloAccentOrange
                        wrapMode: Text.WordWrap
                        text: blixCameraDelegate.safeGetErrorSummary()
                    }
                    RowLayout {
                        Layout.topMargin: 5
                        Layout.alignment: blixCameraDelegate.onVisibleSide ? Qt.AlignRight : Qt.AlignLeft

                        Button {
                            id: errorDetailsButton
                            objectName: "errorDetailsButton"
                            visible: !blixCameraDelegate.canConnect
                            hoverEnabled: true
                            focusPolicy: Qt.NoFocus
                            text: qsTr("Error Details...")
                            onClicked: cameraFinderToolbarAndPopup.showErrorDetails(blixCameraDelegate.modelData)
                        }
                        Button {
                            id: forgetCameraButton
                            objectName: "forgetCameraButton"
                            hoverEnabled: true
                            focusPolicy: Qt.NoFocus
                            enabled: !cameraFinderToolbarAndPopup.scanning
                            text: qsTr("Forget")
                            onClicked: beforeForgetAnimation.begin(blixCameraDelegate.modelData)
                        }
                    }
                }

                PairPictureCell {
                    id: rightIconColumnLayout
                    objectName: "rightIconColumnLayout"
                    card: blixCameraDelegate
                    textColor: blixCameraOverviewMouseArea.textColor
                    lightened: blixCameraDelegate.isConnected || blixCameraOverviewMouseArea.anyDelegateButtonIsHovered
                    rightSide: true
                    visible: blixCameraDelegate.onVisibleSide
                    Layout.minimumWidth: 100
                    Layout.minimumHeight: 100
                }
            }
        }
    }

    // A pair card's picture cell: two shades, the error stripe on the outer
    // edge, the glyph in the card's text colour and the kind label over the
    // picture only.
    component PairPictureCell: PictureCell {
        id: pairCell
        required property Item card
        property color textColor: ZyloColors.cameraBarForegroundColor
        property bool lightened: false
        property bool rightSide: false
        Layout.preferredWidth: 100
        Layout.preferredHeight: 100
        Layout.maximumWidth: 100
        Layout.maximumHeight: 100
        info: card.cameraInfo
        shade: Qt.lighter(ZyloColors.cameraBarBackgroundColor, lightened ? 1.4 : 1.2)
        errorStripe: !card.canConnect
        stripesRight: rightSide
        glyphBoxWidth: rightSide ? card.maxSideLength : 100
        glyphPixelSize: card.maxSideLength
        glyphColor: textColor
        pictureSide: 100

        Style.Text {
            objectName: "kindLabel"
            parent: pairCell.picture
            anchors.fill: parent
            font.bold: true
            color: pairCell.textColor
            horizontalAlignment: pairCell.rightSide ? Text.AlignRight : Text.AlignLeft
            verticalAlignment: Text.AlignBottom
            text: pairCell.info && pairCell.info.isVisible === true
                  ? cameraFinderToolbarAndPopup.visTranslatableText : cameraFinderToolbarAndPopup.irTranslatableText
        }
    }
}
