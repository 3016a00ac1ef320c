import QtQuick
import com.zylo.qorir
import com.zylo.qorui

// The editor's file dialog: it opens in the application's last folder (the
// calibration model's bridge; none without one) and, once files are chosen,
// stores the folder of the first one back there before it says `chosen`
// with the first URL and all of them as texts.
WidgetFileDialog {
    id: bridgeFileDialog

    property var ucModel: null

    signal chosen(string url, var urls)

    function start() {
        folder = ucModel && ucModel.bridge ? ucModel.bridge.lastDirectoryOpened : ""
        open()
    }

    // What acceptance does, for the URLs given.
    function choose(urls) {
        var texts = []
        for (var i = 0; i < urls.length; ++i)
            texts.push(String(urls[i]))
        if (texts.length === 0 || texts[0] === "")
            return
        if (ucModel && ucModel.bridge)
            ucModel.bridge.lastDirectoryOpened = PathUtil.directoryFromFullPath(texts[0])
        chosen(texts[0], texts)
    }

    onAccepted: choose(selectMultiple ? fileUrls : [fileUrl])
}
