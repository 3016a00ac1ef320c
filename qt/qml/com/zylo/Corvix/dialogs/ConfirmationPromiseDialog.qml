import QtQuick
import QtQuick.Controls

// A yes-or-no question answered through a promise: show(params) sets the
// title, the text and the two button texts; it resolves with true on the
// confirmation (at once, without showing, when params.needToShow is false)
// and is rejected with false on the denial. ask(params, onAnswer) puts the
// same question and hands the answer (true or false) to the callback once
// the dialog has closed, without making a promise. A question put while
// another is open takes the dialog's texts, and the one answer settles every
// question then waiting: none is left unanswered.
Dialog {
    id: confirmationPromiseDialog

    property string text: ""
    property string confirmButtonText: qsTr("OK")
    property string denyButtonText: qsTr("Cancel")
    // The questions waiting for the answer, in the order they were put:
    // { resolve, reject } of a promise, or { callback }.
    property var pending: []

    function setTexts(params) {
        title = params.title !== undefined ? params.title : ""
        text = params.text !== undefined ? params.text : ""
        confirmButtonText = params.confirmButtonText !== undefined ? params.confirmButtonText : qsTr("OK")
        denyButtonText = params.denyButtonText !== undefined ? params.denyButtonText : qsTr("Cancel")
    }

    function show(params) {
        return new Promise((resolve, reject) => {
            setTexts(params)
            if (params.needToShow === false) {
                resolve(true)
                return
            }
            pending = pending.concat([{ resolve: resolve, reject: reject }])
            open()
        })
    }

    function ask(params, onAnswer) {
        setTexts(params)
        pending = pending.concat([{ callback: onAnswer }])
        open()
    }

    function answer(confirmed) {
        const waiting = pending
        pending = []
        close()
        // One caller's failing callback leaves the others answered.
        for (const question of waiting) {
            try {
                if (question.callback)
                    question.callback(confirmed)
                else if (confirmed)
                    question.resolve(true)
                else
                    question.reject(false)
            } catch (error) {
                console.warn("ConfirmationPromiseDialog: an answer's callback failed:", error)
            }
        }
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
