import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// Starts the filter's history or reference afresh; shown only while the
// filter is in the document's chain.
Button {
    required property FilterModel filterModel

    text: qsTr("Reset")
    visible: filterModel ? !filterModel.isDetached : false
    onClicked: filterModel.reset()
}
