import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The top-level window of the application, one per window model. Its x, y,
// width and height are left unbound: the window model sets them.
ApplicationWindow {
    id: appWindow

    required property Backend backend
    required property CorvixModel corvixModel
    required property AppSettingsModel appSettingsModel
    required property WindowModel windowModel
    property WindowModel model: windowModel

    visible: true
    minimumWidth: windowModel.minimumWindowWidth
    minimumHeight: windowModel.minimumWindowHeight
    title: (backend.isPlayer ? "Zylo Orbanel Player" : "Zylo Orbanel")
           + (backend.isPrerelease ? " " + backend.prerelease : "")

    background: Rectangle {
        color: "transparent"
        border.width: 1
        border.color: ZyloColors.fileBarBaseBackgroundColor
    }
}
