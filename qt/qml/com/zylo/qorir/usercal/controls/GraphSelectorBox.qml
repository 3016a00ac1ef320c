import QtQuick
import QtQuick.Controls
import com.zylo.qorir

// The choice of one of the calibration's graphs: the first is taken as soon
// as there is one, and a removal past the end falls back to the last.
ComboBox {
    id: graphSelectorBox

    required property UserCalibrationModel ucModel

    readonly property int graphCount: ucModel ? ucModel.graphs.size : 0
    readonly property var selectedGraph: currentIndex >= 0 && currentIndex < graphCount
                                         ? ucModel.graphs.at(currentIndex) : null

    model: ucModel ? ucModel.graphs : null
    textRole: "name"
    valueRole: "item"

    function follow() {
        if (currentIndex < 0 && graphCount > 0)
            currentIndex = 0
        else if (currentIndex >= graphCount)
            currentIndex = graphCount - 1
    }

    Connections {
        target: graphSelectorBox.ucModel ? graphSelectorBox.ucModel.graphs : null
        function onSizeChanged() { graphSelectorBox.follow() }
    }
    Component.onCompleted: follow()
}
