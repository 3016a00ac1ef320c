import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui
import com.zylo.qorir

// The File Subtraction filter's settings: the recording whose frame is
// subtracted, that frame (counted from 1 here, from 0 in the model) and the
// method.
GridLayout {
    id: panel

    required property FileSubtractionFilterModel filterModel

    columns: 3

    Label {
        text: qsTr("File")
        Layout.minimumWidth: 96
    }
    TextField {
        objectName: "fileField"
        Layout.fillWidth: true
        readOnly: true
        text: PathUtil.fileNameFromFullPath(panel.filterModel ? panel.filterModel.file : "")
    }
    Button {
        objectName: "browseButton"
        text: "..."
        implicitWidth: implicitHeight
        onClicked: fileDialog.open()
    }
    Label {
        text: qsTr("Frame Number")
        Layout.minimumWidth: 96
    }
    TextField {
        id: frameField

        objectName: "frameField"
        Layout.fillWidth: true
        Layout.columnSpan: 2
        text: panel.filterModel ? (panel.filterModel.frameNumber + 1).toString() : "1"
        validator: IntValidator {
            bottom: 1
            top: 2147483647
        }
        onEditingFinished: {
            let number = NaN
            try {
                number = Number.fromLocaleString(Qt.locale(), text)
            } catch (error) {
                number = NaN
            }
            if (!isNaN(number) && number >= 1)
                panel.filterModel.frameNumber = number - 1
        }
    }
    Label {
        text: qsTr("Method")
        Layout.minimumWidth: 96
    }
    MethodBox {
        objectName: "methodBox"
        Layout.columnSpan: 2
        isAbsolute: panel.filterModel ? panel.filterModel.isAbsolute : false
        onChosen: absolute => panel.filterModel.isAbsolute = absolute
    }

    WidgetFileDialog {
        id: fileDialog

        objectName: "fileDialog"
        title: qsTr("Select Subtraction File")
        folder: shortcuts.documents
        selectExisting: true
        selectMultiple: false
        selectFolder: false
        nameFilters: [qsTr("Supported Files") + (Utils.isPlayer
                                                     ? " (*.obx)"
                                                     : " (*.sfmov *.sfimg *.abmov *.abimg *.seq *.img *.png *.bmp *.jpg *.jpeg *.tif *.tiff *.fts *.ats *.fcf *.csq)"),
                      qsTr("All Files") + " (*)"]
        // The first filter, once the filters are there.
        Component.onCompleted: selectedNameFilterIndex = 0
        onAccepted: panel.filterModel.file = fileUrl.toString()
    }
}
