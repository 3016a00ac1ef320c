import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The view of a metadata module, made by its module model in the module's
// frame: per tracked document a header with its name and the gear that
// opens the metadata fields dialog, over a grid of the frame-information
// fields its filter lets through, which follows every toggle of the dialog
// at once. New field names put every field back in the filter. Field names
// and values come from recordings and are shown as plain text.
FocusScope {
    id: metadataModule

    required property Module model
    required property Module moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    readonly property var app: model?.frame?.tab?.window?.windowView

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: "#2F2F37"
    }

    ListView {
        id: documentsList
        objectName: "metadataDocumentsList"
        anchors.fill: parent
        clip: true
        spacing: 6
        boundsBehavior: Flickable.StopAtBounds
        model: metadataModule.moduleModel ? metadataModule.moduleModel.documentTrackerListModel : null
        ScrollBar.vertical: ScrollBar {}

        delegate: Column {
            id: documentBlock
            objectName: "metadataDocumentBlock"

            required property DocumentModel modelData

            width: documentsList.width

            Connections {
                target: documentBlock.modelData ? documentBlock.modelData.frameInfo : null
                function onNamesChanged() {
                    documentBlock.modelData.frameInfoFilter.resetFilter()
                }
            }

            Rectangle {
                width: parent.width
                height: 32
                color: "black"

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    anchors.right: configSourceButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: documentBlock.modelData ? documentBlock.modelData.longName : ""
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: 15
                    color: "#FAFAFA"
                    elide: Text.ElideRight
                }

                Button {
                    id: configSourceButton
                    objectName: "configSourceButton"

                    readonly property bool selected: metadataConfigDialog.visible
                                                     && metadataConfigDialog.document === documentBlock.modelData

                    anchors.right: parent.right
                    width: 32
                    height: 32
                    padding: 0
                    hoverEnabled: true
                    //: Tooltip of the button that chooses a document's shown fields
                    ToolTip.text: qsTr("Configure Fields")
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    background: ModeButtonBackgroundRectangle {
                        selected: configSourceButton.selected
                    }
                    contentItem: Text {
                        anchors.fill: parent
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 18
                        text: "\uf013"
                        color: configSourceButton.selected ? ZyloColors.zyloAccentBlue : "#FAFAFA"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: {
                        metadataConfigDialog.document = documentBlock.modelData
                        metadataConfigDialog.open()
                    }
                }
            }

            GridLayout {
                objectName: "metadataGrid"
                width: parent.width
                columns: 2
                columnSpacing: 12
                rowSpacing: 2

                Repeater {
                    objectName: "metadataGridRepeater"
                    model: documentBlock.modelData ? documentBlock.modelData.frameInfoFilter.output : null
                    delegate: RowLayout {
                        id: fieldRow
                        objectName: "metadataField"
                        required property string name
                        required property string value
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        Text {
                            objectName: "metadataFieldName"
                            Layout.preferredWidth: 220
                            leftPadding: 6
                            text: metadataModule.backend.translateFromMetadataModuleContext(fieldRow.name)
                            textFormat: Text.PlainText
                            color: "#FAFAFA"
                            font.pixelSize: 14
                            elide: Text.ElideRight
                        }
                        Text {
                            Layout.fillWidth: true
                            text: fieldRow.value
                            textFormat: Text.PlainText
                            color: "#FAFAFA"
                            font.pixelSize: 14
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }

    MetadataConfigDialog {
        id: metadataConfigDialog
        parent: metadataModule.app ? metadataModule.app.Overlay.overlay : metadataModule
        backend: metadataModule.backend
    }
}
