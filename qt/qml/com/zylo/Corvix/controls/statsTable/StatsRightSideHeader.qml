import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The title row over the statistics table's values: one title per column,
// shown by the column's flag and as wide as its cells, so every title
// stands over its values. Titles are never elided or clipped: what runs
// past a cell lies under the next cell, which is drawn after it. The last
// three titles are laid out as rich text (the program's own texts).
RowLayout {
    id: rightSideHeader

    required property StatsModuleModel moduleModel
    required property int headerHeight
    required property int meanWidth
    required property int sumWidth
    required property int intensityWidth
    required property int stdDevWidth
    required property int minPosWidth
    required property int maxPosWidth
    required property int centerPosWidth
    required property int numPixelsWidth
    required property int singlePixelAreaWidth
    required property int areaWidth
    required property int lengthWidth
    required property int emissivityWidth
    required property int distanceWidth

    // The module's text size; 16 without a module model.
    readonly property int pixelSize: moduleModel ? moduleModel.pixelSize : 16

    z: 10
    spacing: 0
    height: rightSideHeader.headerHeight

    Rectangle {
        id: headerMeanRectangle
        objectName: "headerMeanRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showMean === true : false
        Layout.preferredWidth: rightSideHeader.meanWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, average measurement inside the Region Of Interest
            text: qsTr("Mean")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: headerSumRectangle
        objectName: "headerSumRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showSum === true : false
        Layout.preferredWidth: rightSideHeader.sumWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, sum of all measurements inside the Region Of Interest
            text: qsTr("Sum")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: headerIntensityRectangle
        objectName: "headerIntensityRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showIntensity === true : false
        Layout.preferredWidth: rightSideHeader.intensityWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, intensity of all measurements inside the Region Of Interest
            text: qsTr("Intensity [W/sr]")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: headerStdDevRectangle
        objectName: "headerStdDevRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showStdDev === true : false
        Layout.preferredWidth: rightSideHeader.stdDevWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, standard deviation of the measurements inside the Region Of Interest
            text: qsTr("Std. Dev.")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: headerMinimumPositionRectangle
        objectName: "headerMinimumPositionRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showMinimumPosition === true : false
        Layout.preferredWidth: rightSideHeader.minPosWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, minimum measurement and it's position inside the Region Of Interest
            text: qsTr("Minimum")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: headerMaximumPositionRectangle
        objectName: "headerMaximumPositionRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showMaximumPosition === true : false
        Layout.preferredWidth: rightSideHeader.maxPosWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, maximum measurement and it's position inside the Region Of Interest
            text: qsTr("Maximum")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: headerCenterPositionRectangle
        objectName: "headerCenterPositionRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showCenterPosition === true : false
        Layout.preferredWidth: rightSideHeader.centerPosWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, center position and measurement of the Region Of Interest
            text: qsTr("Center")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: headerNumPixelsRectangle
        objectName: "headerNumPixelsRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showNumPixels === true : false
        Layout.preferredWidth: rightSideHeader.numPixelsWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, number of pixels contained within the Region Of Interest
            text: qsTr("Num Pixels")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: headerSinglePixelAreaRectangle
        objectName: "headerSinglePixelAreaRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showSinglePixelArea === true : false
        Layout.preferredWidth: rightSideHeader.singlePixelAreaWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, area in centimeters squared of a single pixel inside of the Region Of Interest (only valid if the distance is set on the source)
            text: qsTr("Pixel Area [cm²]")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: headerAreaRectangle
        objectName: "headerAreaRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showArea === true : false
        Layout.preferredWidth: rightSideHeader.areaWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, area in centimeters squared of the entire Region Of Interest (only valid if the distance is set on the source)
            text: qsTr("Area [cm²]")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: headerLengthRectangle
        objectName: "headerLengthRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showLength === true : false
        Layout.preferredWidth: rightSideHeader.lengthWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, length in centimeters of the Region Of Interest (only valid if the distance is set on the source)
            text: qsTr("Length [cm]")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.RichText
        }
    }

    Rectangle {
        id: headerEmissivityRectangle
        objectName: "headerEmissivityRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showEmissivity === true : false
        Layout.preferredWidth: rightSideHeader.emissivityWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, emissivity setting of the surface the Region Of Interest contains
            text: qsTr("Emissivity")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.RichText
        }
    }

    Rectangle {
        id: headerDistanceRectangle
        objectName: "headerDistanceRectangle"
        visible: rightSideHeader.moduleModel ? rightSideHeader.moduleModel.showDistance === true : false
        Layout.preferredWidth: rightSideHeader.distanceWidth
        Layout.preferredHeight: rightSideHeader.headerHeight
        color: "#2F2F37"

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            //: Column header, distance setting (in meters) to the surface that the Region Of Interest contains
            text: qsTr("Distance [m]")
            font.pixelSize: rightSideHeader.pixelSize
            color: "#FAFAFA"
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.RichText
        }
    }
}
