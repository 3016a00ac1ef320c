import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix

// What each control of the image enhancement popup does.
HelpDialogFrame {
    id: dialog
    title: qsTr("Image Enhancement Help")
    closeButtonText: qsTr("Close")
}
