import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// What the cloud-sync client is and how to set it up, by its state. Least
// form: the state's message and Close.
Dialog {
    id: lumoraSyncIntroDialog

    required property Backend backend
    required property WindowModel windowModel

    readonly property var syncModel: backend && backend.appIntegrationModel
                                     ? backend.appIntegrationModel.lumoraSyncModel : null

    title: "Zylo Lumora Sync"
    modal: true
    width: 500
    height: syncModel && syncModel.state === LumoraSyncModel.LUMSY_INSTALLED_BUT_NO_CONFIG ? 200 : 500
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.Linear }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150; easing.type: Easing.Linear }
    }

    contentItem: Label {
        objectName: "lumoraSyncIntroText"
        color: "white"
        font.pixelSize: 14
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignTop
        text: lumoraSyncIntroDialog.syncModel ? lumoraSyncIntroDialog.syncModel.stateAsLongMessageTranslated : ""
    }

    footer: DialogButtonBox {
        Button {
            text: qsTr("Close")
            onClicked: lumoraSyncIntroDialog.reject()
        }
    }
}
