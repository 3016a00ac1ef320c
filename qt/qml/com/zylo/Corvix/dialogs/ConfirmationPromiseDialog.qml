import QtQuick
import QtQuick.Controls

// A yes-or-no question answered through a promise: show(params) sets the
// title, the text and the two button texts; it resolves with true on the
// confirmation (at once, without showing, when params.needToShow is false)
// and is rejected with false on the denial. ask(params, onAnswer) puts the
// same question and hands the answer (true or false) to the callback once
// the dialog has closed, without making a promise.
Dialog {
    id: confirmationPromiseDialog

    property string text: ""
    property string confirmButtonText: qsTr("OK")
    property string denyButtonText: qsTr("Cancel")
    property var pendingResolve: null
    property var pendingReject: null
    property var pendingAnswer: null

    function show(params) {
        return new Promise((resolve, reject) => {
            title = params.title !== undefined ? params.title : ""
            text = params.text !== undefined ? params.text : ""
            confirmButtonText = params.confirmButtonText !== undefined ? params.confirmButtonText : qsTr("OK")
            denyButtonText = params.denyButtonText !== undefined ? params.denyButtonText : qsTr("Cancel")
            if (params.needToShow === false) {
                resolve(true)
                return
            }
            pendingResolve = resolve
            pendingReject = reject
            open()
        })
    }

    function ask(params, onAnswer) {
        title = params.title !== undefined ? params.title : ""
        text = params.text !== undefined ? params.text : ""
        confirmButtonText = params.confirmButtonText !== undefined ? params.confirmButtonText : qsTr("OK")
        denyButtonText = params.denyButtonText !== undefined ? params.denyButtonText : qsTr("Cancel")
        pendingResolve = null
        pendingReject = null
        pendingAnswer = onAnswer
        open()
    }

    function answer(confirmed) {
        const resolve = pendingResolve
        const reject = pendingReject
        const callback = pendingAnswer
        pendingResolve = null
        pendingReject = null
        pendingAnswer = null
        close()
        if (callback) {
            callback(confirmed)
            return
        }
        if (confirmed && resolve)
            resolve(true)
        else if (!confirmed && reject)
            reject(false)
    }

    modal: true
    width: 400
    closePolicy: Popup.NoAutoClose

    Label {
        width: confirmationPromiseDialog.availableWidth
        text: confirmationPromiseDialog.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    // The confirm button stands left of the deny button.
    footer: DialogButtonBox {
        Button {
            text: confirmationPromiseDialog.confirmButtonText
            onClicked: confirmationPromiseDialog.answer(true)
        }
        Button {
            text: confirmationPromiseDialog.denyButtonText
            onClicked: confirmationPromiseDialog.answer(false)
        }
    }
}
