import QtQuick
import QtQuick.Controls

// Save, don't save or keep open, answered through a promise, with a switch
// that stops further questions. show(params) resolves with { userWantsToSave,
// dontAskAgain } (at once, without showing, when params.needToShow is false:
// params.saveIfNotShown, default false) or is rejected with both false.
Dialog {
    id: confirmationThreeButtonDontAskPromiseDialog

    property string text: ""
    property string cancelButtonText: qsTr("Don't Close")
    property bool showDontAskAgain: true
    property var pendingResolve: null
    property var pendingReject: null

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
            dontAskAgainSwitch.checked = false
            pendingResolve = resolve
            pendingReject = reject
            open()
        })
    }

    function answer(save, cancelled) {
        const resolve = pendingResolve
        const reject = pendingReject
        pendingResolve = null
        pendingReject = null
        const dontAskAgain = dontAskAgainSwitch.checked
        close()
        if (cancelled) {
            if (reject)
                reject({ userWantsToSave: false, dontAskAgain: false })
        } else if (resolve) {
            resolve({ userWantsToSave: save, dontAskAgain: dontAskAgain })
        }
    }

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
