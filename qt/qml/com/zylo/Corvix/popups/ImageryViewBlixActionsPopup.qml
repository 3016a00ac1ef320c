import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The fusion tools of an image view over an infrared and visible pair: the
// image and time alignment windows (made at their first use, kept, shown
// again on every later use), the infrared and visible monitor modules
// (brought forward, else offered for placing), the request to clear both
// alignments (the module asks and clears) and the help. Every action closes
// the popup. While one alignment window is open its row reads "(In
// Progress)" and the other alignment row and the clear row are off. A row's
// warning has no such rule: it says that alignment needs doing again and
// opens its window also while the other alignment's window is open.
Popup {
    id: popup

    required property DocumentModel documentModel
    required property var blixHelpDialog
    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel
    property bool needToRealignImage: false
    property bool needToRealignTime: false
    property string realignImageReason: ""
    property string realignTimeReason: ""
    property int descriptionColumnWidthInButton: 210
    property int buttonHeight: 40
    property int headerHeight: 28
    property int warningIconPixelSize: 24
    property int sideButtonWidth: 52
    //: A row of the fusion tools: opens the image alignment window.
    property string performImageAlignmentWindowTxText: qsTr("Perform Image Alignment")
    //: A row of the fusion tools: opens the time alignment window.
    property string performTimeAlignmentWindowTxText: qsTr("Perform Time Alignment")
    //: Added to an alignment row while its window is open.
    property string inProgressTxText: qsTr("(In Progress)")
    property string irMonitorModuleTxText: qsTr("IR Monitor Module")
    property string visibleMonitorTxText: qsTr("Visible Monitor Module")
    property string clearAlignmentTxText: qsTr("Clear Alignments")
    // The rows under the header the height makes room for: the image row
    // counts even when hidden.
    readonly property int numButtons: documentModel && documentModel.canTimeAlign ? 5 : 4
    // Typed references: a window destroyed elsewhere empties its reference
    // and the rows follow.
    property Window imageAlignmentWindow: null
    property Window timeAlignmentWindow: null

    readonly property bool canImageAlign: documentModel ? documentModel.canImageAlign : false
    readonly property bool canTimeAlign: documentModel ? documentModel.canTimeAlign : false
    readonly property bool hasAnAlignment: documentModel ? documentModel.hasImageAlign || documentModel.hasTimeAlign
                                                         : false

    signal clearAlignmentsRequested()

    // ---- The alignment windows -----------------------------------------------

    // The window's view file, beside this file's folder; loaded at once.
    function windowComponent(timeAlignment) {
        return Qt.createComponent(timeAlignment ? Qt.resolvedUrl("../windows/TimeAlignmentWindow.qml")
                                                : Qt.resolvedUrl("../windows/AlignmentWindow.qml"),
                                  Component.PreferSynchronous)
    }

    // The application window over which the popup shows.
    function hostWindow() {
        return popup.parent ? popup.parent.Window.window : null
    }

    // A new alignment window owned by the popup, or null (the reason in the
    // log) when its view cannot be loaded or made.
    function makeAlignmentWindow(timeAlignment) {
        const component = popup.windowComponent(timeAlignment)
        if (!component || component.status !== Component.Ready) {
            console.warn("The alignment window cannot be loaded:", component ? component.errorString() : "")
            return null
        }
        const window = component.createObject(popup, {
            documentModel: popup.documentModel,
            backend: popup.backend,
            imageryViewModuleModel: popup.imageryViewModuleModel,
            transientParent: popup.hostWindow()
        })
        if (!window)
            console.warn("The alignment window cannot be made:", component.errorString())
        return window
    }

    function getImageAlignmentWindow() {
        if (imageAlignmentWindow === null)
            imageAlignmentWindow = makeAlignmentWindow(false)
        return imageAlignmentWindow
    }

    function getTimeAlignmentWindow() {
        if (timeAlignmentWindow === null)
            timeAlignmentWindow = makeAlignmentWindow(true)
        return timeAlignmentWindow
    }

    // Shows the window raised and active; a window that could not be made
    // is said in the application window's message. Whether it shows.
    function showAlignmentWindow(window) {
        if (!window) {
            const app = hostWindow()
            if (app && typeof app.showGenericMessageDialog === "function")
                app.showGenericMessageDialog(qsTr("The alignment window could not be opened."))
            return false
        }
        // A hidden window follows its module into another window.
        if (!window.visible)
            window.transientParent = hostWindow()
        window.visible = true
        window.raise()
        window.requestActivate()
        return true
    }

    function showImageAlignmentWindow() {
        return showAlignmentWindow(getImageAlignmentWindow())
    }

    function showTimeAlignmentWindow() {
        return showAlignmentWindow(getTimeAlignmentWindow())
    }

    function imageAlignmentWindowIsOpen() {
        return imageAlignmentWindow !== null && imageAlignmentWindow.visible
    }

    function timeAlignmentWindowIsOpen() {
        return timeAlignmentWindow !== null && timeAlignmentWindow.visible
    }

    // ---- The monitors ------------------------------------------------------

    // The document's monitor of the stream (0 infrared, 1 visible) brought
    // forward, else a new one offered for placing; nothing without a
    // document.
    function showMonitorModule(stream) {
        if (backend && documentModel) {
            const existing = backend.findModelOfMonitorFromDocument(documentModel, stream)
            if (existing)
                backend.highlightModule(existing)
            else
                backend.beginNewMonitorModuleInsertOnAllTabs(documentModel, stream)
        }
        close()
    }

    width: 350
    height: headerHeight + buttonHeight * numButtons + buttonColumnLayout.spacing * numButtons
            + topPadding + bottomPadding
    topPadding: 2
    bottomPadding: 5
    leftPadding: 5
    rightPadding: 5
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5)
    }

    // One alignment row: its button (icon and text) and its warning button.
    component AlignmentRow: RowLayout {
        id: row

        property alias button: mainButton
        property string text
        property bool windowOpen: false
        property bool warningShown: false
        property string warningReason: ""
        property Component icon
        signal activated()

        Layout.fillWidth: true
        Layout.preferredHeight: popup.buttonHeight

        Button {
            id: mainButton
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            padding: 0
            font.pixelSize: App.submenuFontPixelSize
            highlighted: row.windowOpen
            readonly property color contentColor: highlighted ? ZyloColors.zyloAccentOrange : "#FAFAFA"
            onClicked: row.activated()
            contentItem: Item {
                Item {
                    objectName: "iconHolder"
                    width: 46
                    height: mainButton.height
                    Loader {
                        anchors.centerIn: parent
                        sourceComponent: row.icon
                    }
                }
                Text {
                    objectName: "rowText"
                    x: 46
                    width: mainButton.width - 46
                    height: mainButton.height - 1
                    text: row.text
                    textFormat: Text.PlainText
                    font: mainButton.font
                    color: mainButton.contentColor
                    wrapMode: Text.WordWrap
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
        Button {
            objectName: "warningButton"
            Layout.preferredWidth: popup.sideButtonWidth
            Layout.preferredHeight: 40
            visible: row.warningShown
            // Clickable also while its row's button is off.
            ToolTip.text: row.warningReason
            ToolTip.visible: hovered && row.warningReason !== ""
            ToolTip.delay: 0
            onClicked: mainButton.clicked()
            contentItem: Text {
                text: "\uf071"
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: popup.warningIconPixelSize
                color: ZyloColors.zyloAccentOrange
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
    }

    contentItem: ColumnLayout {
        id: buttonColumnLayout
        objectName: "buttonColumnLayout"
        spacing: 5

        Item {
            objectName: "blixToolsHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: popup.headerHeight

            Label {
                objectName: "blixToolsTitle"
                anchors.fill: parent
                text: qsTr("BLIX Tools")
                color: "white"
                font.pixelSize: 16
                fontSizeMode: Text.Fit
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                background: Item {
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: ZyloColors.cameraBarBackgroundColor
                        border.width: 0
                    }
                }
            }
            Button {
                id: blixHelpButton
                objectName: "blixHelpButton"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: 2
                width: popup.sideButtonWidth
                height: popup.headerHeight - 4
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: Math.trunc(height - 4)
                text: "\uf128"
                ToolTip.text: qsTr("BLIX Help")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: {
                    popup.close()
                    popup.blixHelpDialog.open()
                }
            }
        }

        AlignmentRow {
            id: imageAlignmentRow
            objectName: "imageAlignmentRowLayout"
            visible: popup.canImageAlign
            button.objectName: "imageAlignmentButton"
            button.enabled: !popup.timeAlignmentWindowIsOpen()
            windowOpen: popup.imageAlignmentWindowIsOpen()
            text: popup.performImageAlignmentWindowTxText + (windowOpen ? " " + popup.inProgressTxText : "")
            warningShown: popup.needToRealignImage
            warningReason: popup.realignImageReason
            icon: ImageAlignmentIcon {
                objectName: "imageAlignmentIcon"
                designedWidth: popup.buttonHeight - 8
                designedHeight: popup.buttonHeight - 4
                iconColor: imageAlignmentRow.button.contentColor
            }
            onActivated: {
                popup.showImageAlignmentWindow()
                popup.close()
            }
        }

        AlignmentRow {
            id: timeAlignmentRow
            objectName: "timeAlignmentRowLayout"
            visible: popup.canTimeAlign
            button.objectName: "timeAlignmentButton"
            button.enabled: !popup.imageAlignmentWindowIsOpen()
            windowOpen: popup.timeAlignmentWindowIsOpen()
            text: popup.performTimeAlignmentWindowTxText + (windowOpen ? " " + popup.inProgressTxText : "")
            warningShown: popup.needToRealignTime
            warningReason: popup.realignTimeReason
            icon: TimeAlignmentIcon {
                objectName: "timeAlignmentIcon"
                designedWidth: popup.buttonHeight - 12
                designedHeight: popup.buttonHeight - 4
                iconColor: timeAlignmentRow.button.contentColor
            }
            onActivated: {
                popup.showTimeAlignmentWindow()
                popup.close()
            }
        }

        FaIconWithTextButton {
            objectName: "irMonitorModuleButton"
            designedWidth: popup.descriptionColumnWidthInButton
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: popup.buttonHeight
            faIconText: "\uf26c"
            faIconTextPixelSize: 26
            translatableText: popup.irMonitorModuleTxText
            onClicked: popup.showMonitorModule(0)
        }

        FaIconWithTextButton {
            objectName: "visibleMonitorModuleButton"
            designedWidth: popup.descriptionColumnWidthInButton
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: popup.buttonHeight
            faIconText: "\uf26c"
            faIconTextPixelSize: 26
            translatableText: popup.visibleMonitorTxText
            onClicked: popup.showMonitorModule(1)
        }

        FaIconWithTextButton {
            objectName: "clearAlignmentsButton"
            designedWidth: popup.descriptionColumnWidthInButton
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: popup.buttonHeight
            faIconText: "\uf00d"
            faIconTextPixelSize: 26
            iconTextHorizontalCenterOffset: -1
            translatableText: popup.clearAlignmentTxText
            enabled: popup.hasAnAlignment && !popup.imageAlignmentWindowIsOpen() && !popup.timeAlignmentWindowIsOpen()
            onClicked: {
                popup.clearAlignmentsRequested()
                popup.close()
            }
        }
    }
}
