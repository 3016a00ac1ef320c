import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The add-delta dialog of a statistics module: two pairs of a source (an
// open document) and one of its ROIs, first minus second. It checks the
// choice (not the same ROI twice, the two documents' units compatible),
// previews the name the delta will bear and hands the four indexes back to
// its opener on OK. Only OK and Cancel close it. Every index is checked
// before it is read: a document closed or a ROI removed while the dialog is
// open leaves an index that names nothing, which reads as not chosen.
Dialog {
    id: addDeltaDialog
    objectName: "statsAddDeltaDialog"

    required property Backend backend
    readonly property CorvixModel corvixModel: backend ? backend.corvixModel : null

    property alias firstDocIndex: firstDocComboBox.currentIndex
    property alias firstRoiIndex: firstRoiComboBox.currentIndex
    property alias secondDocIndex: secondDocComboBox.currentIndex
    property alias secondRoiIndex: secondRoiComboBox.currentIndex
    property alias prefixSourceName: prefixSourceNameSwitch.checked

    property int labelPixelSize: 14
    property int innerWidth: width - 30

    //: Generic string that refers to the Image Region of Interest covers the entire visible area of a camera or file
    property string imageTranslatableText: qsTr("Image")
    //: Another generic string for the Image ROI, however, this one has the "ROI" appended for certain display cases.  Please use whatever acronym is appropriate for the ROI replacement (Region Of Interest).
    property string imageRoiTranslatableText: qsTr("Image ROI")

    function documentList() {
        return corvixModel && corvixModel.documents ? corvixModel.documents : null
    }

    function documentsExist() {
        const documents = documentList()
        return documents ? documents.size > 0 : false
    }

    function documentIndexExists(index) {
        return documentsExist() && index >= 0 && documentList().size > index
    }

    // The document at the index, or null.
    function documentAt(index) {
        return documentIndexExists(index) ? documentList().at(index) : null
    }

    function roiListOf(document) {
        return document && document.rois && document.rois.rois ? document.rois.rois : null
    }

    function documentAndRoiIndiciesExist(docIndex, roiIndex) {
        if (docIndex < 0 || roiIndex < 0)
            return false
        const list = roiListOf(documentAt(docIndex))
        return list ? list.size > roiIndex : false
    }

    // The ROI of the pair, or null.
    function roiAt(docIndex, roiIndex) {
        return documentAndRoiIndiciesExist(docIndex, roiIndex) ? roiListOf(documentAt(docIndex)).at(roiIndex) : null
    }

    // The whole-image ROI reads "Image ROI" in the pickers; any other name
    // is shown as it is.
    function withImageRoiRename(name) {
        return name === imageTranslatableText ? imageRoiTranslatableText : name
    }

    function firstAndSecondRoisAreTheSame() {
        if (!documentList())
            return false
        if (firstDocComboBox.currentIndex < 0 || secondDocComboBox.currentIndex < 0
                || firstRoiComboBox.currentIndex < 0 || secondRoiComboBox.currentIndex < 0)
            return false
        return firstDocComboBox.currentIndex === secondDocComboBox.currentIndex
                && firstRoiComboBox.currentIndex === secondRoiComboBox.currentIndex
    }

    function isTemperature(unit) {
        return unit === DocumentModel.TEMPERATURE_FACTORY || unit === DocumentModel.TEMPERATURE_USER
    }

    function isRadiance(unit) {
        return unit === DocumentModel.RADIANCE_FACTORY || unit === DocumentModel.RADIANCE_USER
    }

    // A document that is gone reads as agreeing: only the pair check then
    // refuses the choice.
    function firstAndSecondDocsUnitsAgree() {
        const firstIndex = firstDocComboBox.currentIndex
        const secondIndex = secondDocComboBox.currentIndex
        if (!documentList() || firstIndex < 0 || secondIndex < 0 || firstIndex === secondIndex)
            return true
        const first = documentAt(firstIndex)
        const second = documentAt(secondIndex)
        if (!first || !second)
            return true
        if (isTemperature(first.unit))
            return isTemperature(second.unit) && first.tempType === second.tempType
        if (isRadiance(first.unit))
            return isRadiance(second.unit)
        return first.unit === second.unit
    }

    function selectionsValid() {
        if (firstAndSecondRoisAreTheSame() || !firstAndSecondDocsUnitsAgree())
            return false
        if (firstDocIndex < 0 || firstRoiIndex < 0 || secondDocIndex < 0 || secondRoiIndex < 0)
            return false
        return documentAndRoiIndiciesExist(firstDocIndex, firstRoiIndex)
                && documentAndRoiIndiciesExist(secondDocIndex, secondRoiIndex)
    }

    // The name the delta will bear: the ROIs' own names, "Image" included.
    function previewText() {
        const first = roiAt(firstDocIndex, firstRoiIndex)
        const second = roiAt(secondDocIndex, secondRoiIndex)
        if (!first || !second)
            return App.notAvailableTranslatableText
        if (prefixSourceNameSwitch.checked)
            return "[" + firstDocComboBox.displayText + "].[" + first.name + "] - [" + secondDocComboBox.displayText
                    + "].[" + second.name + "]"
        return "[" + first.name + "] - [" + second.name + "]"
    }

    width: 600
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    //: Dialog title text
    title: qsTr("Add Delta Statistics")
    transformOrigin: Dialog.Top
    modal: true
    closePolicy: Dialog.NoAutoClose

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 175 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 175 }
    }

    // Never opens with the same ROI twice.
    onAboutToShow: secondRoiComboBox.currentIndex = -1

    // A row background of all four lists: shaded with a blue bar while
    // highlighted.
    component RowBackground: Rectangle {
        property bool rowHighlighted: false
        color: rowHighlighted ? "#48484F" : "transparent"
        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 4
            color: "#18AAE2"
            visible: parent.rowHighlighted
        }
    }

    // A source picker over the open documents.
    component SourceComboBox: ComboBox {
        id: sourceComboBox

        function safeGetModel() {
            return addDeltaDialog.documentsExist() ? addDeltaDialog.documentList() : []
        }

        function safeGetDisplayText(index) {
            const document = addDeltaDialog.documentAt(index)
            return document ? document.name : ""
        }

        Layout.fillWidth: true
        font.pixelSize: addDeltaDialog.labelPixelSize
        model: safeGetModel()
        displayText: safeGetDisplayText(currentIndex)
        delegate: Component {
            ItemDelegate {
                required property int index
                width: parent ? parent.width : 0
                highlighted: sourceComboBox.highlightedIndex === index
                contentItem: Text {
                    function safeGetText() {
                        const document = addDeltaDialog.documentAt(index)
                        return document ? document.name : ""
                    }
                    text: safeGetText()
                    textFormat: Text.PlainText
                    color: "#FAFAFA"
                    font.pixelSize: addDeltaDialog.labelPixelSize
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
                background: RowBackground {
                    rowHighlighted: parent ? parent.highlighted : false
                }
            }
        }
    }

    // A ROI picker over the ROIs of its group's source; the second group's
    // shows a hint while a source is chosen and no ROI.
    component RoiComboBox: ComboBox {
        id: roiComboBox

        required property ComboBox sourceComboBox
        property bool showsHint: false
        readonly property RoiModel roiModel: addDeltaDialog.roiAt(sourceComboBox.currentIndex, currentIndex)

        function safeGetModel() {
            if (!addDeltaDialog.documentAndRoiIndiciesExist(sourceComboBox.currentIndex, 0))
                return []
            return addDeltaDialog.roiListOf(addDeltaDialog.documentAt(sourceComboBox.currentIndex))
        }

        function safeGetDisplayText() {
            return roiModel ? roiModel.name : ""
        }

        function noRoiSelectedFromValidDoc() {
            return sourceComboBox.currentIndex >= 0 && currentIndex < 0
        }

        Layout.fillWidth: true
        Layout.preferredHeight: 40
        model: safeGetModel()
        displayText: safeGetDisplayText()

        contentItem: Item {
            anchors.fill: parent

            // The second group's alone.
            Label {
                objectName: roiComboBox.showsHint ? "noRoiSelectedLabel" : ""
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                topPadding: 0
                bottomPadding: 1
                leftPadding: 0
                rightPadding: 0
                //: ComboBox hint text to choose an ROI from the list
                text: qsTr("Select an ROI")
                color: ZyloColors.zyloAccentCoolGray
                font.pixelSize: addDeltaDialog.labelPixelSize
                font.italic: true
                visible: roiComboBox.showsHint && roiComboBox.noRoiSelectedFromValidDoc()
            }

            RoiColorShapeIcon {
                id: contentIcon
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: !roiComboBox.showsHint || roiComboBox.currentIndex >= 0
                roiType: roiComboBox.roiModel ? roiComboBox.roiModel.type : 0
                roiIsoType: roiComboBox.roiModel ? roiComboBox.roiModel.isothermType : RoiModel.ISO_INTERVAL
                roiColor: roiComboBox.roiModel ? roiComboBox.roiModel.color : "white"
                outlineAndBorderColor: "white"
            }

            ColumnLayout {
                spacing: 0
                anchors.left: contentIcon.right
                anchors.leftMargin: 7
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    objectName: "roiContentText"
                    function getTextWithImageRoiRename() {
                        return roiComboBox.roiModel ? addDeltaDialog.withImageRoiRename(roiComboBox.roiModel.name) : ""
                    }
                    Layout.fillWidth: true
                    text: getTextWithImageRoiRename()
                    textFormat: Text.PlainText
                    topPadding: 0
                    bottomPadding: 1
                    leftPadding: 0
                    rightPadding: 0
                    color: "#FAFAFA"
                    font.pixelSize: addDeltaDialog.labelPixelSize
                    elide: Text.ElideMiddle
                    verticalAlignment: Text.AlignBottom
                    fontSizeMode: Text.Fit
                }
            }
        }

        delegate: Component {
            ItemDelegate {
                id: roiDelegate
                required property RoiModel modelData
                required property int index
                width: roiComboBox.width
                height: 40
                highlighted: roiComboBox.highlightedIndex === index
                hoverEnabled: true
                contentItem: Item {}

                Item {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8

                    RoiColorShapeIcon {
                        id: rowIcon
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        visible: roiDelegate.index >= 0
                        roiType: roiDelegate.modelData ? roiDelegate.modelData.type : 0
                        roiIsoType: roiDelegate.modelData ? roiDelegate.modelData.isothermType : RoiModel.ISO_INTERVAL
                        roiColor: roiDelegate.modelData ? roiDelegate.modelData.color : "white"
                        outlineAndBorderColor: "white"
                    }

                    ColumnLayout {
                        spacing: 0
                        anchors.left: rowIcon.right
                        anchors.leftMargin: 7
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter

                        Text {
                            function getTextWithImageRoiRename() {
                                return roiDelegate.modelData ? addDeltaDialog.withImageRoiRename(roiDelegate.modelData.name) : ""
                            }
                            Layout.fillWidth: true
                            text: getTextWithImageRoiRename()
                            textFormat: Text.PlainText
                            topPadding: 0
                            bottomPadding: 1
                            leftPadding: 0
                            rightPadding: 0
                            font.pixelSize: addDeltaDialog.labelPixelSize
                            color: "white"
                            elide: Text.ElideMiddle
                            verticalAlignment: Text.AlignBottom
                        }
                    }
                }

                background: RowBackground {
                    rowHighlighted: roiDelegate.highlighted
                }
            }
        }
    }

    // One framed group of a source and a ROI picker.
    component PickerGroup: Rectangle {
        default property alias pickers: grid.data
        Layout.preferredWidth: addDeltaDialog.innerWidth
        Layout.preferredHeight: 100
        color: "transparent"
        border.width: 1
        border.color: "#22222b"
        radius: 4

        GridLayout {
            id: grid
            anchors.centerIn: parent
            width: addDeltaDialog.innerWidth - 20
            rows: 2
            columns: 2
        }
    }

    contentItem: ColumnLayout {
        width: addDeltaDialog.innerWidth
        spacing: 10

        Label {
            Layout.preferredWidth: addDeltaDialog.innerWidth
            font.pixelSize: addDeltaDialog.labelPixelSize
            wrapMode: Label.WordWrap
            //: Label text, description of the statisitics difference. "First" and "Second" are used in the labels below this one.
            text: qsTr("The statistics from the second ROI will be subtracted from the first ROI, then displayed as a new item. (First minus Second)")
        }

        Label {
            Layout.preferredWidth: addDeltaDialog.innerWidth
            Layout.topMargin: 12
            font.pixelSize: addDeltaDialog.labelPixelSize
            wrapMode: Label.WordWrap
            //: Section label for other controls, the first pair of source and ROI for a difference calculation
            text: qsTr("First", "source and ROI")
        }

        PickerGroup {
            Label {
                Layout.minimumWidth: 120
                font.pixelSize: addDeltaDialog.labelPixelSize
                //: ComboBox label.  Camera or file that contains an ROI.
                text: qsTr("Source")
            }
            SourceComboBox {
                id: firstDocComboBox
                objectName: "firstDocComboBox"
            }
            Label {
                Layout.minimumWidth: 120
                font.pixelSize: addDeltaDialog.labelPixelSize
                //: ComboBox label. An ROI to use in the stats deltas calculation.
                text: qsTr("ROI")
            }
            RoiComboBox {
                id: firstRoiComboBox
                objectName: "firstRoiComboBox"
                sourceComboBox: firstDocComboBox
            }
        }

        Label {
            Layout.preferredWidth: addDeltaDialog.innerWidth
            Layout.topMargin: 12
            font.pixelSize: addDeltaDialog.labelPixelSize
            wrapMode: Label.WordWrap
            //: Section label for other controls, the second pair of source and ROI for a difference calculation
            text: qsTr("Second", "source and ROI")
        }

        PickerGroup {
            Label {
                Layout.minimumWidth: 120
                font.pixelSize: addDeltaDialog.labelPixelSize
                //: ComboBox label.  Camera or file that contains an ROI.
                text: qsTr("Source")
            }
            SourceComboBox {
                id: secondDocComboBox
                objectName: "secondDocComboBox"
            }
            Label {
                Layout.minimumWidth: 120
                font.pixelSize: addDeltaDialog.labelPixelSize
                //: ComboBox label. An ROI to use in the stats deltas calculation.
                text: qsTr("ROI")
            }
            RoiComboBox {
                id: secondRoiComboBox
                objectName: "secondRoiComboBox"
                sourceComboBox: secondDocComboBox
                showsHint: true
            }
        }

        RowLayout {
            Layout.preferredWidth: addDeltaDialog.innerWidth
            Layout.topMargin: 12

            Label {
                font.pixelSize: addDeltaDialog.labelPixelSize
                wrapMode: Label.WordWrap
                //: Section label, the preview of the generated name for the delta measurements
                text: qsTr("Name Preview")
            }
            Rectangle {
                Layout.fillWidth: true
                color: "transparent"
                border.width: 0
            }
            Switch {
                id: prefixSourceNameSwitch
                objectName: "prefixSourceNameSwitch"
                //: Switch label.  Whether or not the resulting name of the delta calculation should include the names of both sources in front of the ROIs, or just the ROIs.
                text: qsTr("Prefix Source Name")
                checked: false
            }
        }

        Rectangle {
            id: previewRectangle
            Layout.preferredWidth: addDeltaDialog.innerWidth
            Layout.preferredHeight: 50
            color: "transparent"
            border.width: 1
            border.color: "#22222b"
            radius: 4

            Label {
                id: previewLabel
                objectName: "previewLabel"
                anchors.centerIn: parent
                width: parent.width - 10
                height: parent.height - 8
                font.pixelSize: 14
                font.strikeout: addDeltaDialog.firstAndSecondRoisAreTheSame()
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Label.WordWrap
                textFormat: Text.PlainText
                text: addDeltaDialog.previewText()
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: addDeltaDialog.innerWidth
            color: "transparent"
        }

        Label {
            objectName: "sameRoiWarning"
            Layout.preferredWidth: addDeltaDialog.innerWidth
            Layout.bottomMargin: 16
            visible: addDeltaDialog.firstAndSecondRoisAreTheSame()
            font.pixelSize: addDeltaDialog.labelPixelSize
            wrapMode: Label.WordWrap
            color: ZyloColors.zyloAccentOrange
            horizontalAlignment: Text.AlignHCenter
            //: Warning label text. The user can't choose the same ROI for both items.
            text: qsTr("The first and second ROIs cannot be the same.")
        }

        Label {
            objectName: "unitsWarning"
            Layout.preferredWidth: addDeltaDialog.innerWidth
            Layout.bottomMargin: 16
            visible: !addDeltaDialog.firstAndSecondDocsUnitsAgree()
            font.pixelSize: addDeltaDialog.labelPixelSize
            wrapMode: Label.WordWrap
            color: ZyloColors.zyloAccentOrange
            horizontalAlignment: Text.AlignHCenter
            //: Warning label text. The measurement units from each source aren't compatible to be used in a difference calculation.
            text: qsTr("The units from the sources do not agree.")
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
                id: okButton
                objectName: "okButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                //: Button text to save the changes and close the dialog
                text: qsTr("OK")
                enabled: addDeltaDialog.selectionsValid()
                onClicked: addDeltaDialog.accept()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.rightMargin: 8
                font.pixelSize: 14
                leftPadding: 10
                rightPadding: 10
                //: Button text to reject any changes and close the dialog
                text: qsTr("Cancel")
                onClicked: addDeltaDialog.reject()
            }
        }
    }
}
