import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The wizard's step after the points over a live camera pair: the visible
// window reshaped to the alignment's recommendation, warnings while the
// visible camera does not cover the infrared view, and the infrared window
// reshaped by hand in four fields or in the editor over the aligned image.
// Wrapped texts are given their width before the layout places them: a
// layout that narrows a text itself misses the text growing taller, and the
// next item is drawn over it.
Item {
    id: item

    required property DocumentModel documentModel
    required property Backend backend
    readonly property AlignmentModel alignment: documentModel ? documentModel.alignment : null
    readonly property bool hasModel: alignment !== null

    property int firstColumnTextWidth: 450
    property int secondColumnTextWidth: width - firstColumnTextWidth - 20
    property int numericFieldWidth: 76
    property int numericLabelMaxWidth: (firstColumnTextWidth - 2 * numericFieldWidth - 10) / 2
    property int textPixelSize: 14
    property int switchIndentWidth: 60

    readonly property bool incompleteOverlap: hasModel ? alignment.incompleteOverlap : false
    readonly property bool irCanWindow: hasModel ? alignment.irCanWindow : false
    readonly property bool overlapCondition: incompleteOverlap && irCanWindow
    readonly property rect autoVisWindow: hasModel ? alignment.autoVisWindow : Qt.rect(0, 0, 1, 1)
    readonly property rect manualWindow: hasModel ? alignment.manualIRWindow : Qt.rect(0, 0, 0, 0)

    function manualDrawn(drawn) {
        if (!alignment)
            return
        const w = alignment.manualIRWindow
        if (w.x !== drawn.x || w.y !== drawn.y || w.width !== drawn.width || w.height !== drawn.height) {
            const full = alignment.irWindowMaxSize
            alignment.manualResizeIRWindow = !(drawn.x === 0 && drawn.y === 0 && drawn.width === full.width
                                               && drawn.height === full.height)
        }
        alignment.manualIRWindow = drawn
    }

    component WarningLabel: Label {
        Layout.preferredWidth: item.firstColumnTextWidth
        width: item.firstColumnTextWidth
        font.pixelSize: item.textPixelSize
        color: ZyloColors.zyloAccentOrange
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 0

        ColumnLayout {
            Layout.fillHeight: true
            Layout.preferredWidth: item.firstColumnTextWidth
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            spacing: 8

            Label {
                objectName: "firstInstruction"
                Layout.preferredWidth: item.firstColumnTextWidth
                width: item.firstColumnTextWidth
                Layout.topMargin: 10
                Layout.bottomMargin: 5
                font.pixelSize: item.textPixelSize
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                text: qsTr("Now that the points have been chosen, the next step is to optimize the windows of the cameras by removing areas that do not overlap.")
            }

            RowLayout {
                Layout.preferredWidth: item.firstColumnTextWidth
                spacing: 0
                Switch {
                    objectName: "autoResizeVisWindowSwitch"
                    Layout.preferredWidth: item.switchIndentWidth
                    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                    enabled: item.hasModel && item.alignment.visCanWindow
                    checked: item.hasModel && item.alignment.visCanWindow && item.alignment.autoResizeVisWindow
                    onToggled: {
                        if (item.alignment)
                            item.alignment.autoResizeVisWindow = checked
                    }
                }
                Label {
                    Layout.preferredWidth: item.firstColumnTextWidth - item.switchIndentWidth
                    width: item.firstColumnTextWidth - item.switchIndentWidth
                    font.pixelSize: item.textPixelSize
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    text: qsTr("Automatically reshape the Visible window to discard unused pixels (Recommended)")
                }
            }

            Label {
                objectName: "recommendedVisWindowLabel"
                Layout.preferredWidth: item.firstColumnTextWidth - item.switchIndentWidth
                width: item.firstColumnTextWidth - item.switchIndentWidth
                Layout.leftMargin: item.switchIndentWidth
                font.pixelSize: item.textPixelSize
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                //: %1 width, %2 height, %3 x offset, %4 y offset, in sensor pixels.
                text: qsTr("Resolution of %1x%2, Offset of (%3,%4)").arg(item.autoVisWindow.width)
                      .arg(item.autoVisWindow.height).arg(item.autoVisWindow.x).arg(item.autoVisWindow.y)
            }

            WarningLabel {
                objectName: "incompleteOverlapWarning"
                Layout.topMargin: 8
                visible: item.incompleteOverlap
                text: qsTr("The application has detected that the visible camera does not completely overlap the IR camera's view.")
            }
            WarningLabel {
                objectName: "lensAdviceWarning"
                visible: item.incompleteOverlap && !item.irCanWindow
                text: qsTr("To achieve a better overlap, try a different combination of lenses with the cameras.")
            }
            WarningLabel {
                objectName: "manualReshapeWarning"
                visible: item.overlapCondition
                text: qsTr("By clicking the option below, the application will compute the best window for overlap, and then it can be manually adjusted, if desired.")
            }

            RowLayout {
                objectName: "manualReshapeRow"
                Layout.preferredWidth: item.firstColumnTextWidth
                Layout.topMargin: 8
                spacing: 0
                visible: item.overlapCondition
                Switch {
                    objectName: "manualResizeIRWindowSwitch"
                    Layout.preferredWidth: item.switchIndentWidth
                    font.pixelSize: item.textPixelSize
                    visible: item.irCanWindow
                    checked: item.hasModel && item.alignment.manualResizeIRWindow
                    onToggled: {
                        if (!item.alignment)
                            return
                        item.alignment.manualResizeIRWindow = checked
                        if (!checked)
                            item.alignment.revertManualIRWindowToCurrent()
                    }
                }
                Label {
                    Layout.preferredWidth: item.firstColumnTextWidth - item.switchIndentWidth
                    width: item.firstColumnTextWidth - item.switchIndentWidth
                    font.pixelSize: item.textPixelSize
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    text: qsTr("Manually reshape the IR window")
                }
            }

            RowLayout {
                objectName: "manualWindowBlock"
                Layout.fillWidth: true
                spacing: 10
                enabled: item.hasModel && item.alignment.manualResizeIRWindow
                visible: item.overlapCondition

                SensorWindowGrid {
                    Layout.fillWidth: true
                    columnSpacing: 8
                    hasModel: item.hasModel
                    window: item.manualWindow
                    minSize: item.hasModel ? item.alignment.irWindowMinSize : Qt.size(0, 0)
                    maxSize: item.hasModel ? item.alignment.irWindowMaxSize : Qt.size(0, 0)
                    increment: item.hasModel ? item.alignment.irWindowIncrement : Qt.point(1, 1)
                    //: %1 and %2 are the steps of the X and Y offsets.
                    instructionText: qsTr("Use the ROI to reduce the IR window or adjust it with the fields below. X Offset must be a multiple of %1, and Y Offset must be a multiple of %2.")
                    instructionWidth: item.firstColumnTextWidth - item.switchIndentWidth
                    fieldWidth: item.numericFieldWidth
                    labelMaxWidth: item.numericLabelMaxWidth
                    textPixelSize: item.textPixelSize
                    widthText: qsTr("Width:")
                    heightText: qsTr("Height:")
                    xOffsetText: qsTr("X Offset:")
                    yOffsetText: qsTr("Y Offset:")
                    onWindowEdited: (window) => {
                        if (item.alignment)
                            item.alignment.manualIRWindow = window
                    }
                }
            }

            Button {
                objectName: "resetToCurrentButton"
                Layout.preferredWidth: item.firstColumnTextWidth - 20
                Layout.topMargin: 10
                font.pixelSize: item.textPixelSize
                visible: item.overlapCondition
                enabled: item.hasModel && item.alignment.manualIRWindowDirty
                //: The manual window back to the infrared window in use.
                text: qsTr("Reset to current")
                onClicked: item.alignment.revertManualIRWindowToCurrent()
            }
            Button {
                objectName: "resetToRecommendedButton"
                Layout.preferredWidth: item.firstColumnTextWidth - 20
                font.pixelSize: item.textPixelSize
                visible: item.overlapCondition
                enabled: item.hasModel && item.alignment.manualIRWindowDirty
                //: The manual window back to the window the alignment recommends.
                text: qsTr("Reset to recommended")
                onClicked: item.alignment.revertManualIRWindowToRecommended()
            }

            Item {
                Layout.fillHeight: true
            }
        }

        SensorWindowEditorPane {
            Layout.fillWidth: true
            Layout.fillHeight: true
            pageWidth: item.width
            pageHeight: item.height
            firstColumnTextWidth: item.firstColumnTextWidth
            headingWidth: item.secondColumnTextWidth
            headingText: qsTr("Aligned Data")
            textPixelSize: item.textPixelSize
            sizeReference: item.hasModel ? item.alignment.irWindowMaxSize : Qt.size(4, 4)
            editor.window: item.hasModel ? item.manualWindow : Qt.rect(0, 0, 4, 4)
            editor.minSize: item.hasModel ? item.alignment.irWindowMinSize : Qt.size(4, 4)
            editor.maxSize: item.hasModel ? item.alignment.irWindowMaxSize : Qt.size(4, 4)
            editor.increment: item.hasModel ? item.alignment.irWindowIncrement : Qt.point(1, 1)
            previewSource: item.hasModel ? item.alignment.alignedImage
                                         : (item.backend ? item.backend.dummyImage : undefined)
            editor.previewWindow: item.hasModel ? item.alignment.irWindow : Qt.rect(0, 0, 0, 0)
            onWindowDrawn: (window) => item.manualDrawn(window)
        }
    }
}
