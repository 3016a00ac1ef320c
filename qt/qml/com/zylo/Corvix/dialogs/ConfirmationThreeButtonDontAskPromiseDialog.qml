import QtQuick
import "PromiseHandlers.js" as Handlers

// Save, don't save or don't close, answered through a promise settled with
// { userWantsToSave, dontAskAgain }: "Save" and "Don't Save" resolve it with
// the answer and the switch, the third button rejects it with both false.
// With needToShow false it is resolved at once with saveIfNotShown and the
// dialog stays closed. The texts are copied first, also while the dialog is
// open; every question put while it is open adds its pair of handlers and
// the one click settles them all.
ConfirmationThreeButtonDontAskDialog {
    id: confirmationThreeButtonDontAskPromiseDialog

    property var acceptHandlers: []
    property var rejectHandlers: []

    signal resolvePromise(var value)
    signal rejectPromise(var value)

    settlesItself: false
    onSaveClicked: emitAccept()
    onDontSaveClicked: emitAccept()
    onCancelClicked: emitReject()

    function emitAccept() {
        resolvePromise({ userWantsToSave: userWantsToSave, dontAskAgain: dontAskAgain })
        clearHandlers()
        close()
    }

    function emitReject() {
        rejectPromise({ userWantsToSave: false, dontAskAgain: false })
        clearHandlers()
        close()
    }

    // The click of a button, for callers that answer in its place: the third
    // button when cancelled, else "Save" or "Don't Save".
    function answer(save, cancelled) {
        userWantsToSave = save && !cancelled
        if (cancelled)
            emitReject()
        else
            emitAccept()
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
    }

    function show(params) {
        title = Handlers.field(params, "title", qsTr("Confirm"))
        text = Handlers.field(params, "text", qsTr("Are you sure?"))
        cancelButtonText = Handlers.field(params, "cancelButtonText", qsTr("Don't Close"))
        showDontAskAgain = Handlers.field(params, "showDontAskAgain", true)
        if (!Handlers.field(params, "needToShow", true))
            return Promise.resolve({ userWantsToSave: Handlers.field(params, "saveIfNotShown", false) === true,
                                     dontAskAgain: false })
        const promise = new Promise((resolve, reject) => {
            addAcceptHandler(resolve)
            addRejectHandler(reject)
        })
        open()
        return promise
    }
}
