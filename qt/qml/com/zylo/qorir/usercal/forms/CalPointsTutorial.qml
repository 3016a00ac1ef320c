import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// The tutorial of the calibration points tab: what a point is, how many
// are needed, how to set up the blackbody and where to draw the ROI.
Item {
    id: tutorial

    property int designedWidth: 240
    property int designedHeight: 400

    width: designedWidth
    height: designedHeight

    component Paragraph: Text {
        width: parent ? parent.width : 0
        font.pixelSize: 15
        color: "white"
        wrapMode: Text.Wrap
    }

    // A blackbody seen by the camera with a measurement ROI drawn on it,
    // marked as a good or a poor place for the ROI.
    component RoiSketch: Item {
        id: sketch
        property bool correct: true
        width: parent ? parent.width : 0
        height: 120
        Rectangle {
            id: scene
            anchors.left: parent.left
            width: parent.width - 40
            height: parent.height
            color: "#1c1c24"
            Rectangle {
                id: source
                anchors.centerIn: parent
                width: parent.width * 0.55
                height: parent.height * 0.7
                radius: 4
                color: "#d86b1f"
            }
            Rectangle {
                x: sketch.correct ? source.x + source.width * 0.3 : source.x - source.width * 0.15
                y: sketch.correct ? source.y + source.height * 0.3 : source.y + source.height * 0.55
                width: source.width * (sketch.correct ? 0.4 : 0.5)
                height: source.height * 0.4
                color: "transparent"
                border.color: "white"
                border.width: 2
            }
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: sketch.correct ? "\uf00c" : "\uf00d"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 28
            color: sketch.correct ? ZyloColors.corvixAccentGreen : ZyloColors.corvixAccentRed
        }
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        Column {
            width: tutorial.width - 10
            spacing: 12
            Paragraph {
                text: qsTr("A calibration point is a blackbody temperature together with the camera's measurement of the blackbody at that temperature.")
            }
            Paragraph {
                text: qsTr("A calibration needs at least two points. They should cover the temperatures you want to measure, with a margin on each side.")
            }
            TutorialSectionSwitchButton {
                id: setupSection
                width: parent.width
                sectionTitle: qsTr("How do I set up my blackbody?")
                onClicked: sectionExpanded = !sectionExpanded
            }
            Column {
                visible: setupSection.sectionExpanded
                width: parent.width
                spacing: 12
                Paragraph {
                    text: qsTr("Place the blackbody where the camera sees it whole and in focus, filling as much of the image as it can.")
                }
                Paragraph {
                    text: qsTr("Start from the lowest temperature and work upwards, letting the source settle at each temperature before you take its point.")
                }
                Paragraph {
                    text: qsTr("Keep the camera, lens and any filter as they will be used for measuring.")
                }
                RoiSketch { correct: true }
            }
            TutorialSectionSwitchButton {
                id: roiSection
                width: parent.width
                sectionTitle: qsTr("Where should I draw the measurement ROI?")
                onClicked: sectionExpanded = !sectionExpanded
            }
            Column {
                visible: roiSection.sectionExpanded
                width: parent.width
                spacing: 12
                Paragraph {
                    text: qsTr("Draw the ROI well inside the source, away from its edges, so that every pixel sees the blackbody only.")
                }
                Paragraph {
                    text: qsTr("Let the ROI hold several pixels: they are corrected and averaged into the counts of the point.")
                }
                RoiSketch { correct: true }
                RoiSketch { correct: false }
            }
        }
    }
}
