import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The ROI mode toolbar of the main menu bar: what the mouse does in every
// image view. Select and move, or draw the shape each of the four families
// (cursor, line, round, polygon) remembers. It keeps nothing of its own: the
// mode is the root object's, the remembered shapes are its family model's.
Item {
    id: roiModeToolbar

    required property Backend backend
    property int buttonWidth: 40
    property bool enableButtons: true

    // Null-safe reads: the root object may go before the toolbar does.
    readonly property int safeRoiMode: backend ? backend.roiMode : -1
    readonly property var safeFamilies: backend ? backend.roiFamilySelectorsModel : null

    width: 200
    height: 46
    implicitWidth: 200
    implicitHeight: 46

    Rectangle {
        anchors.fill: parent
        anchors.margins: 0
        color: ZyloColors.cameraBarBackgroundColor

        RowLayout {
            anchors.left: parent.left
            anchors.leftMargin: 0
            width: roiModeToolbar.buttonWidth * 5
            height: roiModeToolbar.height
            spacing: 0

            Button {
                id: moveButton
                objectName: "moveButton"
                Layout.preferredWidth: roiModeToolbar.buttonWidth
                Layout.fillHeight: true
                enabled: roiModeToolbar.enableButtons
                padding: 0
                focusPolicy: Qt.NoFocus
                //: Tooltip for arrow icon at top of app. Choose the mode that allows the user to select and move an ROI inside of the image window
                ToolTip.text: qsTr("Select/Move ROI")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: {
                    if (!roiModeToolbar.backend)
                        return
                    roiModeToolbar.backend.showAllRois = true
                    roiModeToolbar.backend.roiMode = RoiImageView.EDIT
                }
                background: ModeButtonBackgroundRectangle {
                    id: moveButtonBackgroundRectangle
                    objectName: "moveButtonBackgroundRectangle"
                    readonly property int mode: roiModeToolbar.safeRoiMode
                    selected: roiModeToolbar.enableButtons
                              && (mode === RoiImageView.EDIT || mode === RoiImageView.SELECT
                                  || mode === RoiImageView.ROTATE)
                }
                contentItem: RoiButtonText {
                    fontAwesomeUnicode: "\uf245"
                    translateX: 1
                    font.pixelSize: 22
                }
            }
            RoiSelectorButton {
                id: spotButton
                objectName: "spotButton"
                Layout.preferredWidth: roiModeToolbar.buttonWidth
                Layout.fillHeight: true
                enabled: roiModeToolbar.enableButtons
                backend: roiModeToolbar.backend
                roiFamilyEnum: RoiFamilySelectorsModel.ROI_CURSOR_FAMILY
                selectedRoiType: roiModeToolbar.safeFamilies ? roiModeToolbar.safeFamilies.cursorFamilySelectedRoiType : 0
            }
            RoiSelectorButton {
                id: lineButton
                objectName: "lineButton"
                Layout.preferredWidth: roiModeToolbar.buttonWidth
                Layout.fillHeight: true
                enabled: roiModeToolbar.enableButtons
                backend: roiModeToolbar.backend
                roiFamilyEnum: RoiFamilySelectorsModel.ROI_LINE_FAMILY
                selectedRoiType: roiModeToolbar.safeFamilies ? roiModeToolbar.safeFamilies.lineFamilySelectedRoiType : 0
            }
            RoiSelectorButton {
                id: ellipseButton
                objectName: "ellipseButton"
                Layout.preferredWidth: roiModeToolbar.buttonWidth
                Layout.fillHeight: true
                enabled: roiModeToolbar.enableButtons
                backend: roiModeToolbar.backend
                roiFamilyEnum: RoiFamilySelectorsModel.ROI_ROUND_FAMILY
                selectedRoiType: roiModeToolbar.safeFamilies ? roiModeToolbar.safeFamilies.roundFamilySelectedRoiType : 0
            }
            RoiSelectorButton {
                id: rectangleButton
                objectName: "rectangleButton"
                Layout.preferredWidth: roiModeToolbar.buttonWidth
                Layout.fillHeight: true
                enabled: roiModeToolbar.enableButtons
                backend: roiModeToolbar.backend
                roiFamilyEnum: RoiFamilySelectorsModel.ROI_POLYGON_FAMILY
                selectedRoiType: roiModeToolbar.safeFamilies ? roiModeToolbar.safeFamilies.polygonFamilySelectedRoiType : 0
            }
        }
    }
}
