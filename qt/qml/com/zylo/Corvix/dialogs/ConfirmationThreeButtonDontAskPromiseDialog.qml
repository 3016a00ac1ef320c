import QtQuick
import QtQuick.Controls

// Save, don't save or keep open, answered through a promise, with a switch
// that stops further questions. show(params) resolves with { userWantsToSave,
// dontAskAgain } (at once, without showing, when params.needToShow is false:
// params.saveIfNotShown, default false) or is rejected with both false. A
// question put while another is open takes the dialog's texts, and the one
// answer settles every question then waiting.
Dialog {
    id: confirmationThreeButtonDontAskPromiseDialog

    property string text: ""
    property string cancelButtonText: qsTr("Don't Close")
    property bool showDontAskAgain: true
    // The promises waiting for the answer: { resolve, reject }.
    property var pending: []

    function show(params) {
        return new Promise((resolve, reject) => {
            title = params.title !== undefined ? params.title : ""
            text = params.text !== undefined ? params.text : ""
            cancelButtonText = params.cancelButtonText !== undefined ? params.cancelButtonText : qsTr("Don't Close")
            showDontAskAgain = params.showDontAskAgain !== undefined ? params.showDontAskAgain : true
            if (params.needToShow === false) {
                resolve({ userWantsToSave: params.saveIfNotShown === true, dontAskAgain: false })
                return
            }
            pending = pending.concat([{ resolve: resolve, reject: reject }])
            open()
        })
    }

    function answer(save, cancelled) {
        const waiting = pending
        pending = []
        const dontAskAgain = dontAskAgainSwitch.checked
        close()
        for (const question of waiting) {
            if (cancelled)
                question.reject({ userWantsToSave: false, dontAskAgain: false })
            else
                question.resolve({ userWantsToSave: save, dontAskAgain: dontAskAgain })
        }
    }

    // Each showing starts with the switch off; a question joining an open
    // dialog keeps what the user has set.
    onAboutToShow: dontAskAgainSwitch.checked = false

    modal: true
    width: 500
    closePolicy: Popup.NoAutoClose

    Column {
        width: confirmationThreeButtonDontAskPromiseDialog.availableWidth
        spacing: 12
        Label {
            width: parent.width
            text: confirmationThreeButtonDontAskPromiseDialog.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        Switch {
            id: dontAskAgainSwitch
            objectName: "dontAskAgainSwitch"
            visible: confirmationThreeButtonDontAskPromiseDialog.showDontAskAgain
            text: qsTr("Don't ask again")
        }
    }

    footer: DialogButtonBox {
        Button {
            text: confirmationThreeButtonDontAskPromiseDialog.cancelButtonText
            onClicked: confirmationThreeButtonDontAskPromiseDialog.answer(false, true)
        }
        Button {
            text: qsTr("Don't Save")
            onClicked: confirmationThreeButtonDontAskPromiseDialog.answer(false, false)
        }
        Button {
            text: qsTr("Save")
            onClicked: confirmationThreeButtonDontAskPromiseDialog.answer(true, false)
        }
    }
}
