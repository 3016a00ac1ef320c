import QtQuick
import QtQuick.Controls
import com.zylo.qorir
import com.zylo.qorui

// The graph area of a radiometric form: the graph's curves drawn by a graph
// view, with a button at the top right that resets the view's ranges.
// `configure` hands the view to the graph (the one given, else `graph`)
// again after its curves changed and gives each curve the colour `colorOf`
// returns for its source curve (null keeps the graph's own).
Rectangle {
    id: graphArea

    property var graph: null
    property var colorOf: null
    readonly property alias graphView: graphView

    color: "#22222b"

    function configure(target) {
        var g = target ? target : graph
        if (!g)
            return
        g.configureGraphView(graphView)
        if (colorOf) {
            for (var i = 0; i < graphView.items.size; ++i) {
                var line = graphView.items.at(i)
                var c = line.ref ? colorOf(line.ref) : null
                if (c)
                    line.color = c
            }
        }
        g.resetGraphView(graphView)
    }

    GraphView {
        id: graphView
        objectName: "graphView"
        anchors.fill: parent
        anchors.margins: 4
    }

    FaIconButton {
        objectName: "resetGraphButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        width: 34
        height: 34
        faIconText: "\uf0e2"
        faIconPixelSize: 18
        text: UserCalShared.resetGraphViewTxText
        ToolTip.delay: 600
        enabled: graphArea.graph !== null
        onClicked: graphArea.graph.resetGraphView(graphView)
    }
}
