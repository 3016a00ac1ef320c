import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle
import QtQuick.Templates as T

// Opens and closes the spatial calibration window through its model; green
// with a check while the document has a valid field of view.
Button {
    id: button
    objectName: "SpatialCalibrationButton"

    required property Item ivModule
    required property ImageryViewModuleModel ivModuleModel
    // Null until the window is first asked for.
    required property Window window

    // The host shows the window while the model says so.
    function toggleWindow() {
        const model = ivModuleModel.spatialCalibrationModel
        model.windowVisible = !model.windowVisible
    }

    padding: 0
    hoverEnabled: true
    ToolTip.text: qsTr("Spatial Calibration")
    ToolTip.visible: hovered && !(window && window.visible) && enabled
    ToolTip.delay: 500

    onClicked: toggleWindow()

    contentItem: Item {
        id: spatialCalibrationButtonText
        objectName: "spatialCalibrationButtonText"

        function safeGetFovValid() {
            return button.ivModuleModel?.documentModel?.fovModel?.valid ?? false
        }
        function safeGetColorByStatusAndPopupVisibility() {
            if (button.ivModuleModel?.spatialCalibrationModel?.windowVisible ?? false)
                return ZyloColors.zyloAccentBlue
            return safeGetFovValid() ? ZyloColors.corvixAccentGreen : ZyloColors.cameraBarForegroundColor
        }

        Text {
            objectName: "spatialCalibrationMainIconText"
            anchors.fill: parent
            anchors.rightMargin: 2
            anchors.bottomMargin: 4
            text: "\uf1b2"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: App.primaryButtonFontAwesomePixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: spatialCalibrationButtonText.safeGetColorByStatusAndPopupVisibility()
        }
        Label {
            id: spatialCalibrationButtonSubIcon
            objectName: "spatialCalibrationButtonSubIcon"
            function getText() {
                return spatialCalibrationButtonText.safeGetFovValid() ? "\uf00c" : "\uf00d"
            }
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 5
            anchors.right: parent.right
            anchors.rightMargin: 1
            text: getText()
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 12
            color: spatialCalibrationButtonText.safeGetColorByStatusAndPopupVisibility()
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            // Masks the cube's corner, so the mark stands on a plain patch.
            background: Rectangle {
                objectName: "spatialCalibrationSubIconPatch"
                color: button.hovered ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.8)
                                      : ZyloColors.cameraBarBackgroundColor
            }
        }
    }

    background: ModeButtonBackgroundRectangle {
        selected: !!button.window && button.window.visible
    }
}
