import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The plot-based analysis modules an image view adds: a histogram, a line
// profile or a temporal plot. Each button hands the ROI chooser its kind
// and whether it offers all ROIs, places it beside itself and opens it; a
// click while the chooser shows only closes it.
Popup {
    id: plotActionsPopup

    required property var genericPlotRoisPopup
    property bool plotRoisStatPopupVisible: false
    property bool temporalPlotEnabled: false
    property int iconColumnWidthInButton: 38
    property int descriptionColumnWidthInButton: 210

    function openChooser(button, kind, showAllRois) {
        const chooser = genericPlotRoisPopup
        if (chooser.visible) {
            chooser.close()
            return
        }
        chooser.destinationModuleKind = kind
        chooser.showAllRoisOption = showAllRois
        chooser.parentPopup = plotActionsPopup
        const window = ApplicationWindow.window ? ApplicationWindow.window
                       : (parent && parent.Window ? parent.Window.window : null)
        if (window)
            App.placeRightOrLeftOfControl(chooser, button, window, { x: 4, aboveY: 5, belowY: 5 })
        chooser.open()
    }

    width: 300
    topPadding: 2
    bottomPadding: 5
    leftPadding: 5
    rightPadding: 5
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    component PlotButton: Button {
        id: plotButton
        property string glyph: ""
        property int kind: 0
        property bool showAllRois: true
        Layout.preferredHeight: App.buttonHeight
        Layout.fillWidth: true
        Layout.margins: 0
        highlighted: plotActionsPopup.genericPlotRoisPopup.visible
                     && plotActionsPopup.genericPlotRoisPopup.destinationModuleKind === kind
        onClicked: plotActionsPopup.openChooser(plotButton, kind, showAllRois)
        contentItem: RowLayout {
            Text {
                Layout.preferredWidth: plotActionsPopup.iconColumnWidthInButton
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: plotButton.glyph
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 27
                color: plotButton.highlighted ? ZyloColors.zyloAccentBlue : "white"
            }
            Text {
                Layout.preferredWidth: plotActionsPopup.descriptionColumnWidthInButton
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                text: plotButton.text
                textFormat: Text.PlainText
                font.pixelSize: App.submenuFontPixelSize
                fontSizeMode: Text.Fit
                wrapMode: Text.WordWrap
                color: plotButton.highlighted ? ZyloColors.zyloAccentBlue : "white"
            }
        }
        Rectangle {
            objectName: "highlightBar"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 5
            color: ZyloColors.zyloAccentBlue
            visible: plotButton.highlighted
        }
    }

    ColumnLayout {
        objectName: "plotActionsColumn"
        anchors.fill: parent
        enabled: plotActionsPopup.plotRoisStatPopupVisible

        Label {
            objectName: "plotActionsPopupTitle"
            Layout.preferredHeight: 26
            Layout.fillWidth: true
            text: qsTr("Add Plot-Based Analysis")
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 16
            fontSizeMode: Text.Fit
            verticalAlignment: Text.AlignVCenter
            background: Item {
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    border.width: 0
                    color: ZyloColors.cameraBarBackgroundColor
                }
            }
        }
        PlotButton {
            objectName: "openHistogramPlotButton"
            //: Plot actions popup menu item
            text: qsTr("Histogram Plot Module")
            glyph: "\uf080"
            kind: ModuleKind.HISTOGRAM_PLOT
            showAllRois: true
        }
        PlotButton {
            objectName: "openLineProfilePlotButton"
            //: Plot actions popup menu item
            text: qsTr("Line Profile Plot Module")
            glyph: "\uf201"
            kind: ModuleKind.LINE_PROFILE_PLOT
            showAllRois: false
        }
        PlotButton {
            objectName: "openTemporalPlotButton"
            //: Plot actions popup menu item
            text: qsTr("Temporal Plot Module")
            glyph: "\uf201"
            kind: ModuleKind.TEMPORAL_PLOT
            showAllRois: true
            enabled: plotActionsPopup.temporalPlotEnabled
        }
    }
}
