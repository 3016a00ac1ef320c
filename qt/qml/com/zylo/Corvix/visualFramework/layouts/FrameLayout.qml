import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import "LayoutArithmetic.js" as Arithmetic

// What every layout of two or more frames shares: the five properties the
// tab layout container gives it, the frames by index with their fractions,
// the safe height, the size-save timer and the restore handlers. A layout
// names its kind (its layout type), its panes and its frame views; the
// arithmetic of each kind is in LayoutArithmetic.js.
//
// Fractions: each frame's width and height as a fraction of the whole
// layout, kept in the frame model. They are written every 200 ms while a
// handle is dragged and once on release, and re-applied (clamped to App's
// minimum frame size) when the layout's size changes and when the tab
// reports restored fractions; a correction writes fractions back only when
// the layout holds two minimum panes.
SplitView {
    id: frameLayout

    required property Tab tabModel
    required property Backend backend
    required property WindowModel windowModel
    required property EditModuleNameDialog editModuleNameDialog
    required property TabLayoutTransitionCurtain layoutTransitionItem
    // The tab's frame views, which the panes show (see LayoutFrame.qml);
    // null for a layout made on its own.
    property var framePool: null

    // The window view when it is the application window (it gives the safe
    // height); null otherwise.
    readonly property var appWindow: windowModel && windowModel.windowView
                                     && typeof windowModel.windowView.calcHeightOfLayoutContainer === "function"
                                     ? windowModel.windowView : null

    // Set by each layout: its layout type, its panes by name ("f0" to "f3",
    // "row0", "row1", "pair"), its frames' panes in frame order, and whether
    // a handle of any of its split views is being dragged.
    property int layoutKind: -1
    property var panes: ({})
    property var frameSlots: []
    property bool handleDragInProgress: resizing
    // Layout types 1 to 6 restore heights; the two-plus-one horizontal layout
    // restores widths only once it has a height.
    readonly property bool restoresHeights: layoutKind >= 1 && layoutKind <= 6
    readonly property bool widthRestoreNeedsHeight: layoutKind === 1

    function frameAt(index) {
        return tabModel && tabModel.frames ? tabModel.frames.at(index) : null
    }

    function fractions(read) {
        const values = []
        for (let i = 0; i < 4; ++i) {
            const frame = frameAt(i)
            values.push(Arithmetic.usableFraction(frame ? read(frame) : NaN))
        }
        return values
    }

    // The height fractions multiply and divide: the layout's height, or,
    // where that is 0, the height the window leaves for a tab's layout.
    function safeHeight(height) {
        if (height !== 0)
            return height
        return appWindow ? appWindow.calcHeightOfLayoutContainer() : NaN
    }

    function applySizes(sizes, property) {
        for (const name in sizes) {
            const pane = panes[name]
            if (pane)
                pane.SplitView[property] = sizes[name]
        }
    }

    function writeFractions(values, write) {
        if (!values)
            return
        for (const index in values) {
            const frame = frameAt(parseInt(index))
            if (frame && Arithmetic.isWritableFraction(values[index]))
                write(frame, values[index])
        }
    }

    function saveFrameSizePercentages() {
        if (!(width > 0))
            return
        const S = safeHeight(height)
        for (let i = 0; i < frameSlots.length; ++i) {
            const frame = frameAt(i)
            const pane = frameSlots[i]
            if (!frame || !pane)
                continue
            const w = pane.width / width
            const h = layoutKind === 7 ? 1 : pane.height / S
            if (Arithmetic.isWritableFraction(w))
                frame.percentageLayoutWidth = w
            if (Arithmetic.isWritableFraction(h))
                frame.percentageLayoutHeight = h
        }
    }

    function loadFrameWidths(containerWidth) {
        if (!tabModel || !tabModel.frames)
            return
        const result = Arithmetic.restoreWidths(layoutKind, containerWidth, fractions(f => f.percentageLayoutWidth),
                                                App.minimumFrameWidth)
        applySizes(result.sizes, "preferredWidth")
        writeFractions(result.fractions, (frame, value) => frame.percentageLayoutWidth = value)
    }

    function loadFrameHeights(containerHeight) {
        if (!tabModel || !tabModel.frames || !restoresHeights)
            return
        const S = layoutKind === 2 && containerHeight < 1 ? safeHeight(0) : safeHeight(containerHeight)
        if (!(S > 0))
            return
        const result = Arithmetic.restoreHeights(layoutKind, S, fractions(f => f.percentageLayoutHeight),
                                                 App.minimumFrameHeight)
        applySizes(result.sizes, "preferredHeight")
        writeFractions(result.fractions, (frame, value) => frame.percentageLayoutHeight = value)
    }

    function widthHandler() {
        if (width > 0 && (!widthRestoreNeedsHeight || height > 0))
            loadFrameWidths(width)
    }
    function heightHandler() {
        if (restoresHeights && width > 0 && height > 0)
            loadFrameHeights(height)
    }

    onWidthChanged: widthHandler()
    onHeightChanged: heightHandler()
    // The loader may give the view its size before the handlers listen: the
    // first restore then runs here, width first.
    Component.onCompleted: {
        widthHandler()
        heightHandler()
    }

    readonly property Connections restoredFractions: Connections {
        target: frameLayout.tabModel
        function onFrameWidthsAndHeightsChanged() {
            if (frameLayout.width > 0)
                frameLayout.loadFrameWidths(frameLayout.width)
        }
    }

    // Saves every 200 ms while a handle is dragged, and once when it is let go.
    readonly property Timer sizeSaveTimer: Timer {
        interval: 200
        repeat: true
        running: frameLayout.handleDragInProgress
        onTriggered: frameLayout.saveFrameSizePercentages()
        onRunningChanged: {
            if (!running)
                frameLayout.saveFrameSizePercentages()
        }
    }
}
