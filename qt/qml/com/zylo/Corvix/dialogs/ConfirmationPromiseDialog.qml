import QtQuick
import com.zylo.Corvix as Corvix
import "PromiseHandlers.js" as Handlers

// The confirmation question answered through a promise: show(params) copies
// the texts (missing or null ones take the params object's defaults), then
// returns a promise that the confirm button resolves with true and the deny
// button rejects with false; with needToShow false it is resolved at once
// and the dialog stays closed. Every question put while the dialog is open
// adds its pair of handlers, and the one click settles them all.
// ask(params, onAnswer) puts the same question and hands the answer (true
// or false) to the callback, without a promise.
Corvix.ConfirmationDialog {
    id: confirmationPromiseDialog

    property var acceptHandlers: []
    property var rejectHandlers: []
    // The callbacks of ask(), called with the answer once the dialog has
    // closed, inside the click.
    property var answerCallbacks: []

    signal resolvePromise(var value)
    signal rejectPromise(var value)

    settlesItself: false
    onConfirmClicked: emitAccept()
    onDenyClicked: emitReject()

    function emitAccept() {
        const callbacks = answerCallbacks
        resolvePromise(true)
        clearHandlers()
        close()
        callAnswerCallbacks(callbacks, true)
    }

    function emitReject() {
        const callbacks = answerCallbacks
        rejectPromise(false)
        clearHandlers()
        close()
        callAnswerCallbacks(callbacks, false)
    }

    // One caller's failing callback leaves the others answered.
    function callAnswerCallbacks(callbacks, confirmed) {
        for (const callback of callbacks) {
            try {
                callback(confirmed)
            } catch (error) {
                console.warn("ConfirmationPromiseDialog: an answer's callback failed:", error)
            }
        }
    }

    // The click of either button, for callers that answer in its place.
    function answer(confirmed) {
        if (confirmed)
            emitAccept()
        else
            emitReject()
    }

    function addAcceptHandler(func) {
        acceptHandlers = Handlers.add(resolvePromise, acceptHandlers, func)
    }

    function addRejectHandler(func) {
        rejectHandlers = Handlers.add(rejectPromise, rejectHandlers, func)
    }

    function clearHandlers() {
        acceptHandlers = Handlers.disconnectAll(resolvePromise, acceptHandlers)
        rejectHandlers = Handlers.disconnectAll(rejectPromise, rejectHandlers)
        answerCallbacks = []
    }

    function setTexts(params) {
        title = Handlers.field(params, "title", "Confirm")
        text = Handlers.field(params, "text", "Are you sure?")
        confirmButtonText = Handlers.field(params, "confirmButtonText", "Yes")
        denyButtonText = Handlers.field(params, "denyButtonText", "No")
    }

    function show(params) {
        setTexts(params)
        if (!Handlers.field(params, "needToShow", true))
            return Promise.resolve(true)
        const promise = new Promise((resolve, reject) => {
            addAcceptHandler(resolve)
            addRejectHandler(reject)
        })
        open()
        return promise
    }

    function ask(params, onAnswer) {
        setTexts(params)
        answerCallbacks = answerCallbacks.concat([onAnswer])
        open()
    }
}
