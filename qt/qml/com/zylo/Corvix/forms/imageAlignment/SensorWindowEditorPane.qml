import QtQuick
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.qorui

// The right column of a window step: a heading over a window editor that
// keeps the sensor's aspect ratio, as large as the space right of the
// page's left column allows and centred in it. The page binds the editor's
// inputs and hears the windows drawn with the mouse.
Rectangle {
    id: pane

    // The page's size and its left column's width, which the editor's size
    // derives from.
    property int pageWidth: 0
    property int pageHeight: 0
    property int firstColumnTextWidth: 0
    property int headingWidth: 0
    property string headingText: ""
    property int textPixelSize: 14
    property int headerHeight: 40
    // The sensor area the editor's size follows (4 x 4 without a model).
    property size sizeReference: Qt.size(4, 4)
    readonly property alias editor: windowEditor
    // The picture under the window; undefined leaves the editor's own.
    property var previewSource: undefined

    signal windowDrawn(rect window)

    color: "#272727"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            objectName: "windowEditorHeading"
            Layout.preferredWidth: pane.headingWidth
            Layout.preferredHeight: pane.headerHeight
            Layout.leftMargin: 6
            font.pixelSize: pane.textPixelSize
            textFormat: Text.PlainText
            text: pane.headingText
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            verticalAlignment: Text.AlignVCenter
        }

        WindowEditor {
            id: windowEditor
            objectName: "windowEditor"

            property int maxWidth: pane.pageWidth - pane.firstColumnTextWidth - 40
            property int maxHeight: pane.pageHeight - pane.headerHeight - 20
            property int attemptWidth: (maxHeight / pane.sizeReference.height) * pane.sizeReference.width
            property int attemptHeight: (maxWidth / pane.sizeReference.width) * pane.sizeReference.height
            property int calcWidth: Math.min(maxWidth, attemptWidth)
            property int calcHeight: Math.min(maxHeight, attemptHeight)
            property int secondColumnSlackSpace: pane.pageWidth - pane.firstColumnTextWidth - calcWidth - 35

            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: calcWidth
            Layout.maximumWidth: maxWidth
            Layout.preferredHeight: calcHeight
            Layout.maximumHeight: maxHeight
            Layout.leftMargin: secondColumnSlackSpace > 1 ? secondColumnSlackSpace / 2 : 0
            Layout.rightMargin: 0
            implicitWidth: calcWidth
            implicitHeight: calcHeight

            Binding on previewImage {
                when: pane.previewSource !== undefined
                value: pane.previewSource
            }

            onWindowChanged: pane.windowDrawn(windowEditor.window)
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
