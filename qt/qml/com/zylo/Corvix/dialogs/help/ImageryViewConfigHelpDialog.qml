import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix

// What each control of the image view's configuration popup does, one
// collapsible topic per control in the popup's order; the last two concern
// files with several frames only.
HelpDialogFrame {
    id: dialog

    title: qsTr("Imagery View Configuration Help")
    closeButtonText: qsTr("Close")

    HelpParagraph {
        objectName: "introParagraph"
        frame: dialog
        Layout.leftMargin: 10
        Layout.topMargin: 10
        text: qsTr("Click on one of the topics below to learn more:")
    }

    HelpTopic {
        objectName: "rotationSwitchButton"
        frame: dialog
        bodySpacing: 10
        title: qsTr("Rotation")
        text: qsTr("These buttons rotate the image by 90, 180, and 270 degrees, or back to normal if 0 is selected.")
    }
    HelpTopic {
        objectName: "flipSwitchButton"
        frame: dialog
        bodySpacing: 10
        title: qsTr("Flip Vertically & Flip Horizontally")
        text: qsTr("These switches will flip the image vertically (top and bottom) and horizontally (left and right).")
    }
    HelpTopic {
        objectName: "minimapSwitchButton"
        frame: dialog
        bodySpacing: 10
        title: qsTr("Show Mini Map")
        text: qsTr("This switch toggles the visibility of the minature map in the top left of the module.")
    }
    HelpTopic {
        objectName: "sideColorBarSwitchButton"
        frame: dialog
        bodySpacing: 10
        title: qsTr("Show Histogram on Side Color Bar")
        text: qsTr("This switch toggles the visibility of the histogram inside the Color Bar on the right side of the module.")
    }
    HelpTopic {
        objectName: "lshSwitchButton"
        frame: dialog
        title: qsTr("Show Level & Span Histogram")
        text: qsTr("This switch toggles the visibility of the Level & Span Histogram on the bottom of the module. The range of measurements that the palette applies to can be adjusted by dragging on the edges of the bar.")
    }
    HelpTopic {
        objectName: "subLshSwitchButton"
        frame: dialog
        title: qsTr("Show Palette, Isotherms, and Segmentation")
        text: qsTr("This switch toggles the visibility of the matching palette, the Isotherms, and the Segmentation range on the Level & Span Histogram.  The Isotherms and Segmentation can be changed by dragging on the edges of the bars.")
    }

    HelpParagraph {
        objectName: "multipleFramesParagraph"
        frame: dialog
        Layout.leftMargin: 10
        Layout.topMargin: 20
        text: qsTr("The following controls are shown only for files with multiple frames:")
    }

    HelpTopic {
        objectName: "playbackSwitchButton"
        frame: dialog
        title: qsTr("Show File Playback Bar")
        text: qsTr("This switch toggles the visibility of the File Playback Bar. This contains controls for the playback limits and current frame.")
    }
    HelpTopic {
        objectName: "loopSwitchButton"
        frame: dialog
        title: qsTr("Loop Playback")
        text: qsTr("This switch toggles the looping of a file being played back.")
    }

    Item {
        Layout.fillHeight: true
    }
}
