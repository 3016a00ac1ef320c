import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorui

// The output row of the export and extract dialogs: a bold box with the
// output file or folder as plain text (a path is the user's or a
// recording's, never markup), shrinking to fit and elided in the middle,
// and the open-folder button beside it that asks for another one.
RowLayout {
    id: outputLocationRow

    // The path shown.
    property string text
    // The width the box and the button share (the dialog's).
    property real rowWidth: width
    property int wrapMode: Text.WrapAnywhere
    property int minimumPixelSize: 12
    property alias label: locationLabel
    property alias button: browseButton

    signal browse()

    Layout.fillWidth: true

    Label {
        id: locationLabel
        Layout.fillWidth: true
        Layout.preferredWidth: outputLocationRow.rowWidth - browseButton.width - 5
        Layout.preferredHeight: 50
        topPadding: 0
        leftPadding: 8
        rightPadding: 10
        verticalAlignment: Text.AlignVCenter
        font.bold: true
        font.pixelSize: 13
        color: "white"
        fontSizeMode: Text.Fit
        minimumPixelSize: outputLocationRow.minimumPixelSize
        wrapMode: outputLocationRow.wrapMode
        elide: Text.ElideMiddle
        textFormat: Text.PlainText
        text: outputLocationRow.text
        background: Rectangle {
            color: ZyloColors.cameraBarBackgroundColor
            border.width: 1
            border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 2)
        }
    }

    Button {
        id: browseButton
        Layout.preferredWidth: 40
        Layout.preferredHeight: locationLabel.Layout.preferredHeight
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 24
        text: "\uf115"
        onClicked: outputLocationRow.browse()
    }
}
