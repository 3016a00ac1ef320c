import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix

// What each control of the image enhancement popup does, one collapsible
// topic per control group in the popup's order. Option lines stand deeper
// than the paragraphs that introduce them.
HelpDialogFrame {
    id: dialog

    property int bulletIndentWidth: 20
    readonly property int bulletLeftMargin: paragraphIndentWidth + bulletIndentWidth

    //: Dialog title. In reference to the Image Enhancement Popup.
    title: qsTr("Image Enhancement Help")
    //: Button text, close the dialog
    closeButtonText: qsTr("Close")

    HelpParagraph {
        objectName: "introParagraph"
        frame: dialog
        Layout.leftMargin: 10
        Layout.topMargin: 10
        //: Introduction of the help dialog, above its topics.
        text: qsTr("Click on one of the topics below to learn more:")
    }

    HelpTopic {
        objectName: "quvoFusionSwitchButton"
        frame: dialog
        bodySpacing: 10
        //: Section title
        title: qsTr("QUVO/Fusion")
        //: QUVO/Fusion explanation, part 1
        text: qsTr("QUVO/Fusion options are shown when a camera or file has a visible component, either natively or when Static Fusion is used. A slider may be available to adjust how the IR image interacts with the visible image.")
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.paragraphIndentWidth
            //: QUVO/Fusion explanation, part 2
            text: qsTr("The options are:")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.bulletLeftMargin
            //: QUVO/Fusion explanation, part 3
            text: qsTr("Thermal - Displays the thermal image only")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.bulletLeftMargin
            //: QUVO/Fusion explanation, part 4
            text: qsTr("Blend - Blends the visible and thermal images by scaling")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.bulletLeftMargin
            //: QUVO/Fusion explanation, part 5
            text: qsTr("Fusion - Displays the visible image as the base layer and replaces the portions of the visible image with the thermal image based on the thermal image's values.")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.bulletLeftMargin
            //: QUVO/Fusion explanation, part 6
            text: qsTr("PIP (Picture In Picture) - Replaces a portion of the visual image with the thermal image.")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.bulletLeftMargin
            //: QUVO/Fusion explanation, part 7
            text: qsTr("QUVO (Edge Detail Overlay) - Displays the thermal image with details of the visual image added.")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.bulletLeftMargin
            //: QUVO/Fusion explanation, part 8
            text: qsTr("Visual - Displays the camera's visible image only.")
        }
    }

    HelpTopic {
        objectName: "levelSpanSwitchButton"
        frame: dialog
        bodySpacing: 10
        //: Section title
        title: qsTr("Level & Span")
        //: Level & Span explanation, part 1
        text: qsTr("The level and span pull-down menu options control the range of digital data used in the image enhancement algorithm.")
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.paragraphIndentWidth
            //: Level & Span explanation, part 2
            text: qsTr("The options are:")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.bulletLeftMargin
            //: Level & Span explanation, part 3
            text: qsTr("From Image - Uses statistics from all the pixels in the image as an input to the algorithm.")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.bulletLeftMargin
            //: Level & Span explanation, part 4
            text: qsTr("From Active ROI - Will only use statistics from a region of interest.")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.bulletLeftMargin
            //: Level & Span explanation, part 5
            text: qsTr("Manual - Allows the user to determine the range of digital data counts as the input.")
        }
    }

    HelpTopic {
        objectName: "scalingModeSwitchButton"
        frame: dialog
        bodySpacing: 10
        //: Section title
        title: qsTr("Scaling Mode")
        //: Scaling Mode explanation, part 1
        text: qsTr("The scaling mode chosen affects the contrast and edge detail of the image. ")
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.paragraphIndentWidth
            //: Scaling Mode explanation, part 2
            text: qsTr("PE Scale (Plateau Equalization) - A histogram-based mapping of digital counts to the 256 display levels.")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.paragraphIndentWidth
            //: Scaling Mode explanation, part 3
            text: qsTr("APE Scale (Adaptive Plateau Eqaulization) - Smaller regions within the image have their histograms computed and used to enhance contrast in local areas. It is a very strong image enhancement tool and generally only looks decent on low-contrast images.")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.paragraphIndentWidth
            //: Scaling Mode explanation, part 4
            text: qsTr("Linear Scale - Maps the digital counts in a range directly to display levels in a linear fashion.")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.paragraphIndentWidth
            //: Scaling Mode explanation, part 5
            text: qsTr("KIVU Scale (Edge Preserving Local Contrast) - A Zylo image processing algorithm that enhances edges. When this is selected, the Sharpness control is shown which controls the amount of edge enhancement.")
        }
    }

    HelpTopic {
        objectName: "lockScaleSwitchButton"
        frame: dialog
        bodySpacing: 10
        //: Section title
        title: qsTr("Lock Scale")
        //: Lock Scale explanation, part 1
        text: qsTr("This switch locks the scaling of the image. This is a CPU-intentsive feature and will slow the frame rate on a live camera.")
    }

    HelpTopic {
        objectName: "staticBlixSwitchButton"
        frame: dialog
        //: Section title
        title: qsTr("Static BLIX")
        //: Static BLIX explanation, part 1
        text: qsTr("Static BLIX blends a visible still image with an infrared camera or file that is already open. This happens in the workspace only and does not modify the sources.")
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.paragraphIndentWidth
            //: Static BLIX explanation, part 2
            text: qsTr("After a visible image is chosen, the BLIX Image Alignment function should be used to align both images.")
        }
        HelpParagraph {
            frame: dialog
            Layout.leftMargin: dialog.paragraphIndentWidth
            //: Static BLIX explanation, part 3
            text: qsTr("For Radiometric JPEGs, this function is only compatible with those JPEGs that have been generated from an ATS file.")
        }
    }

    Item {
        Layout.fillHeight: true
    }
}
