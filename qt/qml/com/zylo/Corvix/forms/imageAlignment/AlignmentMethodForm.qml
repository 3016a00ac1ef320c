import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir

// The alignment wizard's choice of method: two cards (three or four point
// pairs) for everyone; in manufacturing mode the radios of every method,
// the one- or two-distance choice and the pair's geometric parameters.
// Everything shown is the alignment model's; every choice is written back.
Item {
    id: item

    required property DocumentModel documentModel
    readonly property AlignmentModel alignment: documentModel ? documentModel.alignment : null
    readonly property bool mfgMode: alignment ? alignment.mfgMode === true : false
    property int textPixelSize: 14
    property int descButtonWidth: width - 30
    property int descButtonMinHeight: 100

    // A field's text as a number, by the language's own rules: blanks
    // around it ignored, empty is 0, anything else that is no number (a
    // decimal comma included) is not-a-number; the model takes it as is.
    function fieldNumber(text) {
        return Number(text)
    }

    function choosePoints(count) {
        if (!alignment)
            return
        alignment.method = AlignmentModel.ALIGN_POINTS
        alignment.numPoints = count
    }

    function chooseMethod(method) {
        if (alignment)
            alignment.method = method
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8

        ButtonGroup {
            id: numPointsGroup
            exclusive: true
        }
        ButtonGroup {
            id: numDistancesGroup
            exclusive: true
        }

        Label {
            font.pixelSize: item.textPixelSize
            //: The heading of the method choice.
            text: qsTr("Choose an alignment method:")
        }

        Repeater {
            model: [
                { name: "threePointCard", count: 3, title: qsTr("3 Point Method (Recommended)"),
                  description: qsTr("This method is best for two cameras that are optically aligned. The user places three points on each image to align the cameras.") },
                { name: "fourPointCard", count: 4, title: qsTr("4 Point Method"),
                  description: qsTr("This method is best for two cameras that are not able to be optically aligned and/or have tilting between them. The user places four points on each image to align the cameras.") }
            ]
            delegate: DescriptiveStateButton {
                required property var modelData
                objectName: modelData.name
                visible: !item.mfgMode
                Layout.preferredWidth: item.descButtonWidth
                Layout.minimumHeight: item.descButtonMinHeight
                Layout.preferredHeight: item.descButtonMinHeight
                Layout.topMargin: 8
                Layout.bottomMargin: 0
                Layout.leftMargin: 0
                Layout.rightMargin: 0
                highlighted: item.alignment !== null && item.alignment.method === AlignmentModel.ALIGN_POINTS
                             && item.alignment.numPoints === modelData.count
                title: modelData.title
                description: modelData.description
                onClicked: item.choosePoints(modelData.count)
            }
        }

        RadioButton {
            objectName: "threePointRadio"
            visible: item.mfgMode
            font.pixelSize: 14
            ButtonGroup.group: numPointsGroup
            text: qsTr("Align using 3 reference points")
            checked: (item.alignment ? item.alignment.method : 0) === AlignmentModel.ALIGN_POINTS
                     && (item.alignment ? item.alignment.numPoints : 3) === 3
            onToggled: if (checked) item.choosePoints(3)
        }
        RadioButton {
            objectName: "fourPointRadio"
            visible: item.mfgMode
            font.pixelSize: 14
            ButtonGroup.group: numPointsGroup
            text: qsTr("Align using 4 reference points (may result in image distortion)")
            checked: (item.alignment ? item.alignment.method : 0) === AlignmentModel.ALIGN_POINTS
                     && (item.alignment ? item.alignment.numPoints : 3) === 4
            onToggled: if (checked) item.choosePoints(4)
        }
        RadioButton {
            objectName: "geometricRadio"
            visible: item.mfgMode
            font.pixelSize: 14
            ButtonGroup.group: numPointsGroup
            text: qsTr("Align geometrically (is not accurate enough)")
            checked: (item.alignment ? item.alignment.method : 0) === AlignmentModel.ALIGN_GEOMETRIC
            onToggled: if (checked) item.chooseMethod(AlignmentModel.ALIGN_GEOMETRIC)
        }
        RadioButton {
            objectName: "featuresRadio"
            visible: item.mfgMode
            font.pixelSize: 14
            ButtonGroup.group: numPointsGroup
            text: qsTr("Align using feature detection and matching (doesn't work)")
            checked: (item.alignment ? item.alignment.method : 0) === AlignmentModel.ALIGN_FEATURES
            onToggled: if (checked) item.chooseMethod(AlignmentModel.ALIGN_FEATURES)
        }

        Label {
            visible: item.mfgMode
            Layout.topMargin: 10
            font.pixelSize: 14
            //: The heading of the distance choice (the key keeps its old spelling; the English
            //: translation shows it corrected).
            text: qsTr("Distance Calcluation:")
        }
        Repeater {
            model: [
                { name: "singleDistanceRadio", count: 1, text: qsTr("Align for a single distance.") },
                { name: "twoDistancesRadio", count: 2,
                  text: qsTr("Align for variable distance by aligning for two separate distances.") }
            ]
            delegate: RadioButton {
                required property var modelData
                objectName: modelData.name
                visible: item.mfgMode
                font.pixelSize: 14
                ButtonGroup.group: numDistancesGroup
                text: modelData.text
                checked: (item.alignment ? item.alignment.numDistances : 1) === modelData.count
                onToggled: if (checked && item.alignment) item.alignment.numDistances = modelData.count
            }
        }

        Label {
            visible: item.mfgMode
            Layout.topMargin: 10
            font.pixelSize: 14
            text: qsTr("Parameters:")
        }
        GridLayout {
            objectName: "parameterGrid"
            visible: item.mfgMode
            columns: 2
            Layout.leftMargin: 16

            Repeater {
                id: parameterRows
                model: [
                    { label: qsTr("IR Pixel Pitch (um):"), property: "irPixelPitch", digits: 1 },
                    { label: qsTr("IR Focal Length (mm):"), property: "irFocalLength", digits: 1 },
                    { label: qsTr("Vis Pixel Pitch (um):"), property: "visPixelPitch", digits: 1 },
                    { label: qsTr("Vis Focal Length (mm):"), property: "visFocalLength", digits: 1 },
                    { label: qsTr("Mount Offset X (mm):"), property: "mountOffsetX", digits: 3 },
                    { label: qsTr("Mount Offset Y (mm):"), property: "mountOffsetY", digits: 3 },
                    { label: qsTr("Mount Offset Z (mm):"), property: "mountOffsetZ", digits: 3 }
                ]
                delegate: Label {
                    required property var modelData
                    required property int index
                    font.pixelSize: 14
                    text: modelData.label
                    Layout.row: index
                    Layout.column: 0
                }
            }
            Repeater {
                model: parameterRows.model
                delegate: TextField {
                    required property var modelData
                    required property int index
                    objectName: modelData.property + "Field"
                    Layout.row: index
                    Layout.column: 1
                    Layout.preferredWidth: 76
                    font.pixelSize: 14
                    text: item.alignment ? Number(item.alignment[modelData.property]).toFixed(modelData.digits) : ""
                    onEditingFinished: {
                        if (item.alignment)
                            item.alignment[modelData.property] = item.fieldNumber(text)
                    }
                }
            }
        }

        Item {
            Layout.preferredWidth: 100
            Layout.fillHeight: true
        }
    }
}
