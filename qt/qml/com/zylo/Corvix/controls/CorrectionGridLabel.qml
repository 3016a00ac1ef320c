import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// A cell of the correction process grid. The value column (secondColumn)
// sits on a lighter fill; a part the process leaves unchanged (subdue) is
// only outlined there, and has neither fill nor outline in the title
// column.
Label {
    id: control

    property bool subdue: false
    property bool secondColumn: false

    leftPadding: 10
    rightPadding: 10
    topPadding: 5
    bottomPadding: 5
    color: "white"
    font.pixelSize: 14
    textFormat: Text.PlainText
    elide: Label.ElideNone
    verticalAlignment: Label.AlignVCenter
    horizontalAlignment: Label.AlignLeft
    wrapMode: Label.WordWrap

    background: Rectangle {
        anchors.fill: parent
        color: control.subdue ? "transparent"
                              : (control.secondColumn ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.7)
                                                      : ZyloColors.cameraBarBackgroundColor)
        border.width: control.subdue && control.secondColumn ? 1 : 0
        border.color: ZyloColors.cameraBarBackgroundColor
    }
}
