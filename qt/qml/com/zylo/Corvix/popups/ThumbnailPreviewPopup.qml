import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// A larger preview of one file of the footer's collections with its facts:
// the name as a title, frames and frame size, duration, size on disk and
// the full path. It stands on the footer bar, centred on the clicked
// thumbnail and kept inside the window. The facts and the picture are read
// off the interface thread and shown only while their file is still the
// one previewed; anything that is not a container recording (a pipe, a
// device, a missing or foreign file) shows "---" and no picture.
Popup {
    id: thumbnailPreviewPopup

    required property Backend backend
    property string imageUrl
    property string fileName
    property string fileNameWithoutPath
    property real xOffset: 0
    property bool isNorxOrSsd: false

    readonly property ApplicationWindow appWindow: ApplicationWindow.window
    readonly property real windowWidth: appWindow ? appWindow.width : (parent ? parent.width : 0)
    readonly property real footerTop: appWindow ? appWindow.height - (appWindow.footer ? appWindow.footer.height : 0)
                                                : 0
    readonly property string notKnownText: "---"
    property alias frameCountText: frameCountValue.text
    property alias durationText: durationValue.text
    property alias fileSizeText: fileSizeValue.text

    parent: Overlay.overlay
    width: Math.min(510, windowWidth)
    x: Math.min(Math.max(0, xOffset - width / 2), windowWidth - width)
    y: footerTop - height
    // A press outside closes it, and so does Escape (the window gives the
    // key to the topmost open popup that Escape closes).
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    modal: false

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 60 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 60 }
    }

    function closePopup() {
        close()
    }

    function textOf(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    // "---" at once; the facts follow from a pool thread.
    function fillValues() {
        frameCountText = notKnownText
        durationText = notKnownText
        fileSizeText = notKnownText
        if (backend && textOf(imageUrl) !== "")
            backend.requestFileInfo(textOf(imageUrl))
    }

    function applyFileInfo(info) {
        if (!info)
            return
        if (info.frameCount !== undefined && Number(info.frameCount) !== 0)
            frameCountText = String(info.frameCount) + "  @  " + String(info.xPixels) + " x " + String(info.yPixels)
        if (info.duration !== undefined && String(info.duration) !== "")
            durationText = String(info.duration)
        if (info.size !== undefined && String(info.size) !== "")
            fileSizeText = String(info.size)
    }

    Connections {
        target: thumbnailPreviewPopup.backend
        function onFileInfoReady(path, info) {
            if (thumbnailPreviewPopup.visible && path === thumbnailPreviewPopup.textOf(thumbnailPreviewPopup.imageUrl))
                thumbnailPreviewPopup.applyFileInfo(info)
        }
    }

    onAboutToShow: fillValues()
    onImageUrlChanged: if (visible) fillValues()

    component ValueText: Text {
        Layout.preferredWidth: metadataGridLayout.secondColumnWidth
        Layout.fillWidth: true
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: metadataGridLayout.layoutPixelSize
        color: metadataGridLayout.layoutTextColor
    }
    component LabelText: Text {
        Layout.preferredWidth: metadataGridLayout.firstColumnWidth
        rightPadding: 10
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: metadataGridLayout.layoutPixelSize
        color: metadataGridLayout.layoutTextColor
        wrapMode: Text.WordWrap
    }
    component RowLine: Rectangle {
        Layout.columnSpan: 2
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: "#171717"
    }
    component Separator: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: Qt.darker(ZyloColors.cameraBarForegroundColor, 3)
    }

    contentItem: ColumnLayout {
        spacing: 2

        // The picture of the previewed file from the "preview" image
        // provider, which makes it on a pool thread of its own, at its own
        // size; the item scales it down.
        Image {
            id: thumbnailItemImage
            objectName: "thumbnailItemImage"

            readonly property bool hasPicture: status === Image.Ready && implicitWidth > 0 && implicitHeight > 0

            // Only a file that is there is asked for (one on the recorder is
            // not tested).
            function safeGetSource() {
                const url = thumbnailPreviewPopup.imageUrl
                if (url === "" || !thumbnailPreviewPopup.backend)
                    return ""
                if (thumbnailPreviewPopup.isNorxOrSsd || thumbnailPreviewPopup.backend.fileExists(url))
                    return "image://preview/" + url
                return ""
            }

            source: safeGetSource()
            asynchronous: true
            // A recording written again under its name shows its new picture.
            cache: false
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignHCenter
            mipmap: true
            Layout.preferredWidth: 430
            Layout.maximumWidth: 430
            Layout.preferredHeight: hasPicture ? Math.min(340, 430 * implicitHeight / implicitWidth) : 0
            Layout.maximumHeight: 340
            Layout.margins: 0
            Layout.alignment: Qt.AlignHCenter
        }
        Separator {
            Layout.topMargin: 5
        }
        Text {
            id: thumbnailItemText
            objectName: "thumbnailItemText"
            text: thumbnailPreviewPopup.textOf(thumbnailPreviewPopup.fileNameWithoutPath)
            textFormat: Text.PlainText
            Layout.preferredWidth: thumbnailPreviewPopup.width - 30
            Layout.fillWidth: true
            Layout.maximumHeight: 75
            Layout.topMargin: 7
            Layout.bottomMargin: 7
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            font.pixelSize: 18
            fontSizeMode: Text.Fit
            minimumPixelSize: 14
            color: Qt.lighter(ZyloColors.cameraBarForegroundColor, 1.2)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WrapAnywhere
            elide: Text.ElideRight
        }
        Separator {}
        GridLayout {
            id: metadataGridLayout
            objectName: "metadataGridLayout"

            property int firstColumnWidth: 160
            property int secondColumnWidth: 320
            property int layoutPixelSize: 14
            property color layoutTextColor: ZyloColors.cameraBarForegroundColor

            columns: 2
            Layout.preferredWidth: 530
            Layout.maximumHeight: 300
            Layout.topMargin: 5
            Layout.bottomMargin: 8
            Layout.leftMargin: 5
            Layout.rightMargin: 5
            Layout.alignment: Qt.AlignTop

            LabelText { text: qsTr("Frames") }
            ValueText {
                id: frameCountValue
                objectName: "frameCountText"
                text: "---"
            }
            RowLine {}
            LabelText { text: qsTr("Duration") }
            ValueText {
                id: durationValue
                objectName: "durationText"
                text: "---"
            }
            RowLine {}
            LabelText { text: qsTr("File size") }
            ValueText {
                id: fileSizeValue
                objectName: "fileSizeText"
                text: "---"
            }
            RowLine {}
            LabelText {
                text: qsTr("Path")
                Layout.preferredHeight: 50
                Layout.maximumHeight: 50
                Layout.alignment: Qt.AlignTop
                verticalAlignment: Text.AlignTop
            }
            Text {
                objectName: "pathText"
                text: thumbnailPreviewPopup.textOf(thumbnailPreviewPopup.fileName)
                textFormat: Text.PlainText
                Layout.preferredWidth: metadataGridLayout.secondColumnWidth
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                Layout.maximumHeight: 50
                Layout.alignment: Qt.AlignTop
                verticalAlignment: Text.AlignTop
                font.pixelSize: metadataGridLayout.layoutPixelSize
                color: metadataGridLayout.layoutTextColor
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideMiddle
                fontSizeMode: Text.VerticalFit
                minimumPixelSize: 10
            }
        }
    }
}
