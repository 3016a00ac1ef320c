import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// The colour bar beside an image view's picture: the document's palette
// with its level and span limits, and a histogram beside it on request.
// Least form until the colour bar with its limit entries and isotherm
// buttons exists: no limit entry is ever in progress here.
Item {
    id: colorBar

    required property ImageryViewModuleModel imageryViewModuleModel
    required property var isothermsModel
    required property var imageryViewSegmentationPopup
    required property var imageryViewIsothermsPopup
    required property var imageryViewPlaybackScrubBar

    property bool showHistogram: true
    // A maximum or minimum entry is open.
    readonly property bool maxOrMinEditInProgress: false

    signal setMessageToShow(string message, int delay)
    signal showImageEnhancementChangedIndicator()

    ColorBarHistogram {
        id: histogram
        objectName: "colorBarHistogram"
        anchors.fill: parent
        // Drawn through a layer of its own: without one, the software
        // renderer has been seen to put the label column at the window's
        // left edge in a wide module.
        layer.enabled: true
        document: colorBar.imageryViewModuleModel ? colorBar.imageryViewModuleModel.documentModel : null
        showHistogram: colorBar.showHistogram
        onLevelAndSpanSetToManual: {
            colorBar.setMessageToShow(qsTr("Level & Span switched to Manual"), 3000)
            colorBar.showImageEnhancementChangedIndicator()
        }
        onLevelAndSpanSetToFromImage: {
            colorBar.setMessageToShow(qsTr("Level & Span switched to From Image"), 3000)
            colorBar.showImageEnhancementChangedIndicator()
        }
    }
}
