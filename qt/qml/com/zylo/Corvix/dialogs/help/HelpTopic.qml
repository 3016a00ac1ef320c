import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// One topic of a help dialog: a collapsible header and, below it while the
// header is expanded, its paragraph. Nothing resets the expansion, so a
// dialog reopens with the topics it had open. Lines declared inside a topic
// follow its paragraph in the body.
ColumnLayout {
    id: topic

    required property var frame
    property alias title: header.sectionTitle
    property alias text: paragraph.text
    property alias header: header
    // The spacing inside the body.
    property alias bodySpacing: body.spacing
    // Further lines of the body, under the first paragraph (`text`).
    default property alias lines: body.data
    readonly property bool expanded: header.sectionExpanded

    spacing: 4

    TutorialSectionSwitchButton {
        id: header
        objectName: topic.objectName + "Header"
        Layout.preferredWidth: topic.frame.gutterizedWidth
        Layout.preferredHeight: buttonHeight
    }

    ColumnLayout {
        id: body
        objectName: topic.objectName + "Body"
        visible: header.sectionExpanded

        HelpParagraph {
            id: paragraph
            objectName: topic.objectName + "Paragraph"
            frame: topic.frame
            Layout.leftMargin: topic.frame.paragraphIndentWidth
        }
    }
}
