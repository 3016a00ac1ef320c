import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// The alignment wizard's point pairs on both images and the aligned preview.
// Its panes come later; the window already reads whether one is maximised.
Item {
    id: item

    required property DocumentModel documentModel
    required property Backend backend
    property var whatToConsiderInfoDialog: null
    property int windowHeight: 0
    property int originalPaletteIndex: 0
    property int grayscalePaletteIndex: 0
    property bool irAlignWindowMaximized: false
    property bool visAlignWindowMaximized: false
    property bool alignedAlignWindowMaximized: false
}
