import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The time alignment window of an infrared and visible pair: made hidden by
// the fusion tools popup and kept; every showing starts a new time
// alignment run, closing it cancels the run and only hides it, and a close
// is refused while a step of the run is busy. Its steps come with the
// wizard; until then it offers only Cancel.
ApplicationWindow {
    id: alignmentWindow

    required property Backend backend
    required property DocumentModel documentModel
    required property ImageryViewModuleModel imageryViewModuleModel

    readonly property TimeAlignmentModel timeAlignment: documentModel ? documentModel.timeAlignment : null

    function getTitle() {
        //: The wizard's window title; BLIX stays untranslated.
        return qsTr("BLIX Time Alignment") + " - "
               + (imageryViewModuleModel ? imageryViewModuleModel.sourceCameraIdentity : "")
    }

    width: 960
    height: 768
    minimumWidth: 960
    minimumHeight: 768
    title: getTitle()

    onVisibleChanged: {
        if (visible && timeAlignment)
            timeAlignment.start()
    }
    onClosing: (close) => {
        if (timeAlignment && timeAlignment.busy) {
            close.accepted = false
            return
        }
        if (timeAlignment)
            timeAlignment.cancel()
    }
    // Gone with its module while shown: the run ends.
    Component.onDestruction: {
        if (visible && timeAlignment)
            timeAlignment.cancel()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        enabled: !(alignmentWindow.timeAlignment && alignmentWindow.timeAlignment.busy)

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.bottomMargin: 8
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: {
                    if (alignmentWindow.timeAlignment)
                        alignmentWindow.timeAlignment.cancel()
                    alignmentWindow.close()
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 10
            }
        }
    }
}
