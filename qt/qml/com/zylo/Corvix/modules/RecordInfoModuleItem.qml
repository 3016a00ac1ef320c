import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The record information of a live source, as a record information module
// and the image view's record information dialog show it. Least form until
// its pages exist: the tab column with its size switch and the selection of
// a tab. Without a module model (the dialog) the column also offers
// "Show/Hide" and keeps its button size itself.
FocusScope {
    id: recordInfoModuleItem

    required property var documentModel
    required property var backend
    property var moduleModel: null
    property bool hasModuleModel: false
    property bool noModelUseSmallTabButtons: false
    property int moduleWidth: 800
    property int currentTabIndex: 0

    readonly property var tabNames: hasModuleModel
                                    ? [qsTr("Dashboard"), qsTr("Settings Overview")]
                                    : [qsTr("Dashboard"), qsTr("Settings Overview"), qsTr("Show/Hide")]
    readonly property int tabColumnWidth: safeGetUseSmallTabButtons() ? 36 : Math.trunc(0.25 * moduleWidth - 10)

    function resetIndexOnTabButtons() {
        currentTabIndex = 0
    }

    function safeGetUseSmallTabButtons() {
        if (hasModuleModel && moduleModel && moduleModel.useSmallTabButtons === true)
            return true
        return noModelUseSmallTabButtons
    }

    anchors.fill: parent

    ColumnLayout {
        id: tabColumn
        objectName: "recordInfoTabColumn"
        anchors.left: parent.left
        anchors.top: parent.top
        width: recordInfoModuleItem.tabColumnWidth
        spacing: 2

        Repeater {
            model: recordInfoModuleItem.tabNames
            Button {
                required property int index
                required property string modelData
                objectName: "recordInfoTabButton" + index
                Layout.preferredWidth: tabColumn.width
                Layout.preferredHeight: recordInfoModuleItem.safeGetUseSmallTabButtons() ? 36 : 50
                text: recordInfoModuleItem.safeGetUseSmallTabButtons() ? String(index + 1) : modelData
                highlighted: recordInfoModuleItem.currentTabIndex === index
                onClicked: recordInfoModuleItem.currentTabIndex = index
            }
        }

        Button {
            objectName: "recordInfoTabSizeButton"
            visible: !recordInfoModuleItem.hasModuleModel
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            text: recordInfoModuleItem.noModelUseSmallTabButtons ? ">" : "<"
            onClicked: recordInfoModuleItem.noModelUseSmallTabButtons = !recordInfoModuleItem.noModelUseSmallTabButtons
        }
    }

    Label {
        objectName: "recordInfoPageTitle"
        anchors.left: tabColumn.right
        anchors.leftMargin: 10
        anchors.top: parent.top
        anchors.right: parent.right
        text: recordInfoModuleItem.tabNames[recordInfoModuleItem.currentTabIndex] || ""
        font.pixelSize: 16
        color: "#FAFAFA"
    }
}
