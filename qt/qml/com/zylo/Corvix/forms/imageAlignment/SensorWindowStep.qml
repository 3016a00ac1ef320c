import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// A step of the alignment wizard that chooses one camera's sensor window:
// the full area, or a manual window typed in four fields or drawn in the
// editor, with the binning where the camera has one. `side` names the
// camera ("ir" or "vis"); everything shown is that side's pending window
// of the alignment model and every edit writes it at once. The pages of
// the two cameras give their texts and widths; extra items (links) go
// under the reset button.
// Wrapped texts are given their width before the layout places them: a
// layout that narrows a text itself misses the text growing taller, and the
// next item is drawn over it.
Item {
    id: item

    required property DocumentModel documentModel
    required property Backend backend
    property string side: "ir"
    default property alias extraItems: extras.data

    readonly property AlignmentModel alignment: documentModel ? documentModel.alignment : null
    readonly property bool hasModel: alignment !== null

    property int firstColumnTextWidth: 420
    property int secondColumnTextWidth: width - firstColumnTextWidth - 20
    property int numericFieldWidth: 76
    property int numericLabelMaxWidth: (firstColumnTextWidth - 2 * numericFieldWidth - 10) / 2
    property int textPixelSize: 14
    // The layout differences of the two cameras' pages.
    property int gridColumnSpacing: 0
    property int fieldLeftMargin: 0
    property int labelMinimumPixelSize: 0
    property int binningComboWidth: -1
    property bool wideManualBlock: false

    property string firstInstructionText
    property string secondInstructionText
    property string fullWithBinningText
    property string fullText
    property string manualText
    property string manualInstructionText
    property string widthText
    property string heightText
    property string xOffsetText
    property string yOffsetText
    property string binningText
    property string resetText

    function member(name) {
        return alignment ? alignment[side + name] : undefined
    }

    readonly property rect window: hasModel ? member("Window") : Qt.rect(0, 0, 0, 0)
    readonly property size maxSize: hasModel ? member("WindowMaxSize") : Qt.size(0, 0)
    readonly property bool useFull: hasModel ? member("WindowUseFull") : true
    readonly property bool binningAvailable: hasModel ? member("BinningAvailable") : false

    function writeWindow(rect) {
        if (alignment)
            alignment[side + "Window"] = rect
    }

    // The full area, member by member as the model's window is read again
    // before each write: x, y, width, height.
    function chooseFull() {
        if (!alignment)
            return
        alignment[side + "WindowUseFull"] = true
        const full = member("WindowMaxSize")
        let w = member("Window")
        writeWindow(Qt.rect(0, w.y, w.width, w.height))
        w = member("Window")
        writeWindow(Qt.rect(w.x, 0, w.width, w.height))
        w = member("Window")
        writeWindow(Qt.rect(w.x, w.y, full.width, w.height))
        w = member("Window")
        writeWindow(Qt.rect(w.x, w.y, w.width, full.height))
    }

    function windowDrawn(drawn) {
        if (!alignment)
            return
        const w = member("Window")
        if (w.x !== drawn.x || w.y !== drawn.y || w.width !== drawn.width || w.height !== drawn.height) {
            const full = member("WindowMaxSize")
            alignment[side + "WindowUseFull"] = drawn.x === 0 && drawn.y === 0 && drawn.width === full.width
                    && drawn.height === full.height
        }
        writeWindow(drawn)
    }

    function revert() {
        if (!alignment)
            return
        if (side === "ir")
            alignment.revertIRWindow()
        else
            alignment.revertVisWindow()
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
                font.pixelSize: item.textPixelSize
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                text: item.firstInstructionText
            }
            Label {
                Layout.preferredWidth: item.firstColumnTextWidth
                width: item.firstColumnTextWidth
                font.pixelSize: item.textPixelSize
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                text: item.secondInstructionText
            }
            RadioButton {
                objectName: "fullWindowRadioButton"
                Layout.preferredWidth: item.firstColumnTextWidth
                Layout.topMargin: 10
                font.pixelSize: item.textPixelSize
                text: item.binningAvailable ? item.fullWithBinningText : item.fullText
                checked: item.useFull
                onToggled: {
                    if (checked)
                        item.chooseFull()
                }
            }
            RadioButton {
                objectName: "manualWindowRadioButton"
                Layout.preferredWidth: item.firstColumnTextWidth
                font.pixelSize: item.textPixelSize
                text: item.manualText
                checked: !item.useFull
                onToggled: {
                    if (item.alignment)
                        item.alignment[item.side + "WindowUseFull"] = !checked
                }
            }

            RowLayout {
                objectName: "manualWindowBlock"
                Layout.fillWidth: item.wideManualBlock
                Layout.preferredWidth: item.wideManualBlock ? -1 : item.firstColumnTextWidth
                spacing: 10
                enabled: !item.useFull

                SensorWindowGrid {
                    id: grid
                    Layout.fillWidth: item.wideManualBlock
                    Layout.preferredWidth: item.wideManualBlock ? -1 : item.firstColumnTextWidth - 32
                    columnSpacing: item.gridColumnSpacing
                    hasModel: item.hasModel
                    window: item.window
                    minSize: item.hasModel ? item.member("WindowMinSize") : Qt.size(0, 0)
                    maxSize: item.maxSize
                    increment: item.hasModel ? item.member("WindowIncrement") : Qt.point(1, 1)
                    instructionText: item.manualInstructionText
                    instructionWidth: item.firstColumnTextWidth - (item.wideManualBlock ? 28 : 32)
                    fieldWidth: item.numericFieldWidth
                    fieldLeftMargin: item.fieldLeftMargin
                    labelMaxWidth: item.numericLabelMaxWidth
                    labelMinimumPixelSize: item.labelMinimumPixelSize
                    textPixelSize: item.textPixelSize
                    widthText: item.widthText
                    heightText: item.heightText
                    xOffsetText: item.xOffsetText
                    yOffsetText: item.yOffsetText
                    onWindowEdited: (window) => item.writeWindow(window)

                    Label {
                        objectName: "binningLabel"
                        Layout.maximumWidth: item.numericLabelMaxWidth
                        font.pixelSize: item.textPixelSize
                        wrapMode: Text.WordWrap
                        fontSizeMode: item.labelMinimumPixelSize > 0 ? Text.Fit : Text.FixedSize
                        enabled: item.binningAvailable
                        text: item.binningText
                    }
                    ComboBox {
                        objectName: "binningComboBox"
                        Layout.preferredWidth: item.binningComboWidth
                        Layout.preferredHeight: 28
                        enabled: item.binningAvailable
                        model: item.hasModel ? item.member("BinningStrings") : []
                        currentIndex: item.hasModel ? item.member("BinningIndex") : 0
                        onActivated: (index) => {
                            if (item.alignment)
                                item.alignment[item.side + "BinningIndex"] = index
                        }
                    }
                    Item {}
                    Item {}
                    RowLayout {
                        Layout.columnSpan: 4
                        Layout.fillWidth: item.wideManualBlock
                        Layout.preferredWidth: item.wideManualBlock ? -1 : item.firstColumnTextWidth - 32
                        Layout.topMargin: 15
                        Button {
                            objectName: "resetToCurrentButton"
                            Layout.fillWidth: item.wideManualBlock
                            Layout.preferredWidth: item.wideManualBlock ? -1 : item.firstColumnTextWidth - 32
                            font.pixelSize: item.textPixelSize
                            text: item.resetText
                            enabled: item.hasModel ? item.member("WindowDirty") : false
                            onClicked: item.revert()
                        }
                    }
                }
            }

            ColumnLayout {
                id: extras
                Layout.fillWidth: true
                spacing: 8
            }

            Item {
                Layout.preferredWidth: 100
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
            headingText: item.hasModel ? (item.side === "ir" ? item.alignment.irDisplayName
                                                               : item.alignment.visDisplayName) : ""
            textPixelSize: item.textPixelSize
            sizeReference: item.hasModel ? item.maxSize : Qt.size(4, 4)
            editor.window: item.hasModel ? item.window : Qt.rect(0, 0, 4, 4)
            editor.minSize: item.hasModel ? item.member("WindowMinSize") : Qt.size(4, 4)
            editor.maxSize: item.hasModel ? item.maxSize : Qt.size(4, 4)
            editor.increment: item.hasModel ? item.member("WindowIncrement") : Qt.point(1, 1)
            previewSource: item.documentModel
                           ? (item.side === "ir" ? item.documentModel.irImage : item.documentModel.visibleImage)
                           : (item.backend ? item.backend.dummyImage : undefined)
            editor.previewWindow: item.hasModel ? item.member("WindowPreview") : Qt.rect(0, 0, 0, 0)
            onWindowDrawn: (window) => item.windowDrawn(window)
        }
    }
}
