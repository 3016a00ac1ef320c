import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// A row of file thumbnails of one collection (least form: the recent files
// of the footer). A click previews the file in the window's preview popup;
// while the preview shows a file, its thumbnail carries "Open", or "Show
// Me" when the file is open already, which opens it or brings its image
// view forward.
Item {
    id: thumbnailBar

    required property Backend backend
    required property ThumbnailPreviewPopup thumbnailPreviewPopupDelegate
    // Items of the bar: file URL texts (a pair joined by "|").
    property QtObject model: null
    property bool isNorxOrSsd: false
    property int thumbnailWidth: 48
    property int thumbnailHeight: 36

    clip: true

    function showPopup(offset, path) {
        const popup = thumbnailPreviewPopupDelegate
        if (!popup)
            return
        popup.imageUrl = path
        popup.fileName = backend.localPathAndFileFromQmlPath(path)
        popup.fileNameWithoutPath = backend.fileNameFromFullPath(path)
        popup.xOffset = offset
        popup.isNorxOrSsd = thumbnailBar.isNorxOrSsd
        popup.open()
    }

    function hidePopup() {
        if (thumbnailPreviewPopupDelegate)
            thumbnailPreviewPopupDelegate.close()
    }

    ListView {
        id: thumbnailList
        objectName: "thumbnailList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: 4
        boundsBehavior: Flickable.StopAtBounds
        model: thumbnailBar.model

        delegate: Button {
            id: thumbnailButton
            objectName: "thumbnailButton"
            required property string modelData
            readonly property bool previewed: thumbnailBar.thumbnailPreviewPopupDelegate !== null
                                              && thumbnailBar.thumbnailPreviewPopupDelegate.visible
                                              && String(thumbnailBar.thumbnailPreviewPopupDelegate.imageUrl) === modelData
            width: thumbnailBar.thumbnailWidth
            height: thumbnailBar.thumbnailHeight
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            padding: 0
            background: Rectangle {
                color: "black"
                border.width: 1
                border.color: thumbnailButton.previewed ? ZyloColors.zyloAccentBlue
                                                        : thumbnailButton.hovered ? ZyloColors.cameraBarForegroundColor
                                                                                  : ZyloColors.tabAndFrameHeaderBorderColor
            }
            // Drawn by a scene-graph item of its own: a picture held by a
            // plain image would outlive its window at teardown.
            contentItem: ImageView {
                id: thumbnailImage
                objectName: "thumbnailImage"
                property int request: -1
                preserveAspectRatio: true
                Component.onCompleted: {
                    if (thumbnailButton.modelData !== "")
                        request = thumbnailBar.backend.requestFilePreview(thumbnailButton.modelData,
                                                                         thumbnailBar.thumbnailWidth * 2,
                                                                         thumbnailBar.thumbnailHeight * 2)
                }
                Connections {
                    target: thumbnailBar.backend
                    function onFilePreviewReady(request, picture) {
                        if (request === thumbnailImage.request)
                            thumbnailImage.image = picture
                    }
                }
            }
            ToolTip.visible: hovered && !previewed
            ToolTip.delay: 500
            ToolTip.text: thumbnailBar.backend.fileNameFromFullPath(modelData)

            onClicked: {
                const popup = thumbnailBar.thumbnailPreviewPopupDelegate
                const area = popup && popup.parent ? popup.parent : null
                const left = area ? thumbnailButton.mapToItem(area, 0, 0).x : thumbnailButton.x
                thumbnailBar.showPopup(left + thumbnailButton.width / 2, modelData)
            }

            // "Open" or "Show Me" on the previewed file; it acts on press.
            Rectangle {
                objectName: "openOrShowMeOverlay"
                anchors.fill: parent
                visible: thumbnailButton.previewed
                color: "#cc000000"
                readonly property bool fileIsOpen: visible && thumbnailBar.backend.isFileUrlOpen(thumbnailButton.modelData)
                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    text: parent.fileIsOpen ? qsTr("Show Me") : qsTr("Open")
                    color: "white"
                    font.pixelSize: 11
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 7
                }
                MouseArea {
                    anchors.fill: parent
                    onPressed: {
                        const path = thumbnailButton.modelData
                        thumbnailBar.hidePopup()
                        thumbnailBar.backend.openFile(path)
                    }
                }
            }
        }
    }
}
