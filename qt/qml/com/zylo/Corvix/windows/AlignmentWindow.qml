import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The image alignment window of an infrared and visible pair: made hidden
// by the fusion tools popup and kept; showing it starts the document's
// image alignment and keeps both its pictures coming, closing it cancels
// the alignment and only hides it, and a close is refused while a step of
// the alignment is busy. Its steps come with the wizard; until then it
// offers only Cancel.
ApplicationWindow {
    id: alignmentWindow

    required property DocumentModel documentModel
    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel

    readonly property AlignmentModel alignment: documentModel ? documentModel.alignment : null
    // Whether this window holds the document's two pictures.
    property bool holdsPictures: false

    function getTitle() {
        //: The wizard's window title; BLIX stays untranslated.
        return qsTr("BLIX Image Alignment") + " - "
               + (imageryViewModuleModel ? imageryViewModuleModel.sourceCameraIdentity : "")
    }

    function holdPictures(hold) {
        if (!documentModel || hold === holdsPictures)
            return
        holdsPictures = hold
        if (hold) {
            documentModel.pushWantIR()
            documentModel.pushWantVisible()
        } else {
            documentModel.popWantIR()
            documentModel.popWantVisible()
        }
    }

    width: 1000
    height: 768
    minimumWidth: 1000
    minimumHeight: 768
    title: getTitle()

    onVisibleChanged: {
        if (visible) {
            if (alignment)
                alignment.start()
            holdPictures(true)
        } else {
            holdPictures(false)
        }
    }
    onClosing: (close) => {
        if (alignment && alignment.busy) {
            close.accepted = false
            return
        }
        if (alignment)
            alignment.cancel()
    }
    // Gone with its module while shown: the alignment and the pictures are
    // given back.
    Component.onDestruction: {
        if (visible && alignment)
            alignment.cancel()
        holdPictures(false)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        enabled: !(alignmentWindow.alignment && alignmentWindow.alignment.busy)

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: {
                    if (alignmentWindow.alignment)
                        alignmentWindow.alignment.cancel()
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
