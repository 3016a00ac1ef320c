import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorui

// The ROI mode toolbar of the main menu bar: select and move, and the four
// ROI families (cursor, line, round, polygon). Least form: the families are
// shown; choosing one marks it until the ROI tools come with their own
// drawing modes.
Rectangle {
    id: roiModeToolbar

    required property Backend backend
    property bool enableButtons: true
    // The family chosen in this toolbar, -1 for select and move.
    property int selectedFamily: -1

    readonly property bool selectAndMoveSelected: enableButtons && selectedFamily < 0

    width: 200
    height: 46
    implicitWidth: 200
    implicitHeight: 46
    color: ZyloColors.cameraBarBackgroundColor

    component ModeButton: Button {
        id: modeButton
        property string glyph
        property string tip
        property bool selectedMode: false
        width: 40
        height: roiModeToolbar.height
        padding: 0
        focusPolicy: Qt.NoFocus
        enabled: roiModeToolbar.enableButtons
        hoverEnabled: true
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: tip
        background: ModeButtonBackgroundRectangle {
            selected: modeButton.selectedMode
        }
        contentItem: Text {
            text: modeButton.glyph
            textFormat: Text.PlainText
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: modeButton.selectedMode ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
        }
    }

    Row {
        anchors.fill: parent
        ModeButton {
            objectName: "roiSelectAndMoveButton"
            glyph: "\uf245"
            tip: qsTr("Select and Move")
            selectedMode: roiModeToolbar.selectAndMoveSelected
            onClicked: {
                roiModeToolbar.selectedFamily = -1
                roiModeToolbar.backend.roiMode = 0
            }
        }
        Repeater {
            model: [{ glyph: "\uf05b", tip: qsTr("Cursor ROIs") }, { glyph: "\uf07e", tip: qsTr("Line ROIs") },
                    { glyph: "\uf10c", tip: qsTr("Round ROIs") }, { glyph: "\uf096", tip: qsTr("Polygon ROIs") }]
            ModeButton {
                required property var modelData
                required property int index
                objectName: "roiFamilyButton" + index
                glyph: modelData.glyph
                tip: modelData.tip
                selectedMode: roiModeToolbar.enableButtons && roiModeToolbar.selectedFamily === index
                onClicked: roiModeToolbar.selectedFamily = index
            }
        }
    }
}
