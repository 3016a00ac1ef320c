import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Asks before a measurement function is deleted on which cameras' start or
// stop conditions or other functions depend, and lists them. The functions
// module sets the function's name and its row in the function-view list,
// connects to `accepted` and `rejected`, and opens it; the dialog deletes
// nothing itself, and only its two buttons close it. Everything shown is
// read from the models each time it opens and follows them while open;
// every read goes through the guarded functions below, so a missing link or
// a row that is gone reads as nothing to list. Names are plain text.
Dialog {
    id: dialog
    objectName: "functionDeleteWarningDialog"

    required property Backend backend
    property string functionName: ""
    property int functionViewListModelIndex: -1
    property int textPixelSize: 14
    property int internalWidth: width - 20
    property int maxHeightOfScrollView: 500
    property int bulletItemHeight: 24
    property int bulletItemWidth: 28

    // Bumped at each opening, so that every binding over the models is
    // worked out afresh even for the same row.
    property int openings: 0

    title: qsTr("Warning")
    modal: true
    dim: true
    width: 400
    height: calculateHeight()
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Popup.NoAutoClose

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 }
    }

    onAboutToShow: openings += 1

    function functionViewListModelExists() {
        return !!(backend && backend.corvixModel && backend.corvixModel.functionViewListModel)
    }
    function functionViewListModelRowCount() {
        return functionViewListModelExists() ? backend.corvixModel.functionViewListModel.size : 0
    }
    function viewModelAt(index) {
        void openings
        if (index < 0 || functionViewListModelRowCount() <= index)
            return null
        return backend.corvixModel.functionViewListModel.at(index)
    }
    function safeGetNumConditionsOnFunction() {
        const viewModel = viewModelAt(functionViewListModelIndex)
        return viewModel && viewModel.conditionListModel ? viewModel.conditionListModel.size : 0
    }
    function safeGetCamerasDependentOnFunction() {
        const viewModel = viewModelAt(functionViewListModelIndex)
        return viewModel && viewModel.dependentCamerasStringList ? viewModel.dependentCamerasStringList : []
    }
    function safeGetNumCamerasDependentOnFunction(index) {
        const viewModel = viewModelAt(index)
        return viewModel && viewModel.dependentCamerasStringList ? viewModel.dependentCamerasStringList.length : 0
    }
    function safeGetFunctionDepsNames() {
        const viewModel = viewModelAt(functionViewListModelIndex)
        return viewModel && viewModel.func ? viewModel.func.getFunctionDependenciesNames(true) : []
    }
    function safeGetFunctionDepsNamesLength() {
        return safeGetFunctionDepsNames().length
    }
    function calculateHeight() {
        const headerHeight = header ? header.implicitHeight : 0
        const footerHeight = footer ? footer.implicitHeight : 0
        return headerHeight + footerHeight + 20 + warningListScrollView.height + bulletItemHeight
    }

    contentItem: Item {
        width: dialog.width
        height: warningListScrollView.height + dialog.bulletItemHeight

        ScrollView {
            id: warningListScrollView
            objectName: "warningListScrollView"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.leftMargin: 0
            width: parent.width
            height: Math.min(dialog.maxHeightOfScrollView, contentColumnLayout.calculateHeight())
            contentHeight: contentColumnLayout.height
            contentWidth: availableWidth
            clip: true
            ScrollBar.vertical.policy: dialog.maxHeightOfScrollView < contentColumnLayout.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            background: Rectangle {
                color: "transparent"
                border.width: 1
                border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.1)
            }

            ColumnLayout {
                id: contentColumnLayout
                objectName: "contentColumnLayout"
                x: 5
                y: 5
                width: parent ? parent.width : 0
                height: calculateHeight()
                spacing: 5

                function calculateHeight() {
                    const cameras = dialog.safeGetNumCamerasDependentOnFunction(dialog.functionViewListModelIndex)
                    const dependants = dialog.safeGetFunctionDepsNamesLength()
                    let total = 0
                    if (cameras > 0)
                        total += 100 + cameras * (dialog.bulletItemHeight + spacing)
                    if (dependants > 0)
                        total += 60 + dependants * (dialog.bulletItemHeight + spacing)
                    return total
                }

                Text {
                    objectName: "conditionsWarningText"
                    visible: dialog.safeGetNumConditionsOnFunction() > 0
                    Layout.preferredWidth: dialog.internalWidth
                    padding: 5
                    color: "white"
                    font.pixelSize: dialog.textPixelSize
                    elide: Text.ElideNone
                    wrapMode: Text.WordWrap
                    text: qsTr("This function is used as a start or stop condition for the following cameras. Deleting it will change those conditions to Manual.")
                }
                Repeater {
                    id: cameraRepeater
                    function getSafeModel() {
                        return dialog.safeGetCamerasDependentOnFunction()
                    }
                    model: getSafeModel()
                    delegate: RowLayout {
                        id: cameraNameDependencyRowLayout
                        required property string modelData
                        objectName: "cameraRow"
                        Layout.preferredWidth: dialog.internalWidth
                        Layout.preferredHeight: dialog.bulletItemHeight
                        Layout.leftMargin: 14
                        Text {
                            id: cameraIconText
                            Layout.preferredWidth: dialog.bulletItemWidth
                            Layout.preferredHeight: dialog.bulletItemHeight
                            Layout.alignment: Qt.AlignCenter
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 18
                            color: "white"
                            text: "\uf030"
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignHCenter
                        }
                        Text {
                            Layout.preferredWidth: dialog.internalWidth - dialog.bulletItemWidth
                            Layout.preferredHeight: dialog.bulletItemHeight
                            Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
                            leftPadding: 4
                            bottomPadding: 1
                            color: "white"
                            font.pixelSize: dialog.textPixelSize
                            elide: Text.ElideNone
                            wrapMode: Text.WordWrap
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignLeft
                            text: cameraNameDependencyRowLayout.modelData
                        }
                    }
                }
                Text {
                    objectName: "dependantsWarningText"
                    visible: dialog.safeGetFunctionDepsNamesLength() > 0
                    Layout.preferredWidth: dialog.internalWidth
                    padding: 5
                    color: "white"
                    font.pixelSize: dialog.textPixelSize
                    elide: Text.ElideNone
                    wrapMode: Text.WordWrap
                    text: qsTr("Deleting this function will cause these dependent functions to have an undefined value.")
                }
                Repeater {
                    id: dependantsRepeater
                    model: dialog.safeGetFunctionDepsNames()
                    delegate: RowLayout {
                        id: funcDependencyNameRowLayout
                        required property string modelData
                        objectName: "dependantRow"
                        Layout.preferredWidth: dialog.internalWidth
                        Layout.preferredHeight: dialog.bulletItemHeight
                        Layout.leftMargin: 14
                        FunctionIcon {
                            objectName: "dependantFunctionIcon"
                            Layout.preferredWidth: dialog.bulletItemWidth
                            Layout.preferredHeight: dialog.bulletItemHeight
                        }
                        Text {
                            objectName: "dependantName"
                            Layout.preferredWidth: dialog.internalWidth - dialog.bulletItemWidth
                            Layout.preferredHeight: dialog.bulletItemHeight
                            Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
                            leftPadding: 4
                            bottomPadding: 1
                            color: "white"
                            font.pixelSize: dialog.textPixelSize
                            elide: Text.ElideNone
                            wrapMode: Text.WordWrap
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignLeft
                            text: funcDependencyNameRowLayout.modelData
                        }
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }

        Text {
            id: bottomStatementText
            objectName: "questionLabel"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 3
            height: dialog.bulletItemHeight
            width: parent.width
            padding: 5
            visible: dialog.safeGetNumConditionsOnFunction() > 0 || dialog.safeGetFunctionDepsNamesLength() > 0
            color: "white"
            font.pixelSize: dialog.textPixelSize
            elide: Text.ElideNone
            wrapMode: Text.WordWrap
            text: qsTr("Delete \"%1\"?").arg(dialog.functionName)
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: parent ? parent.width : 0

        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: confirmButton
                objectName: "deleteButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Delete")
                onClicked: dialog.accept()
            }
            Button {
                id: denyButton
                objectName: "dontDeleteButton"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: qsTr("Don't Delete")
                onClicked: dialog.reject()
            }
        }
    }
}
