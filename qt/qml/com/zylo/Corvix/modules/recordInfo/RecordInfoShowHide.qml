import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.qorcamui

// The record information's Show/Hide page, shown in the image view's
// popup only: whether the popup opens by itself when a recording begins
// and closes when a recording ends on a stop condition, preferences of the
// whole application.
ScrollView {
    id: page
    objectName: "showHideScrollView"

    // The record information item whose preferences the page shows.
    required property var recordInfoModuleItem

    z: 1
    clip: true

    ColumnLayout {
        id: showHideGridLayout
        objectName: "showHideGridLayout"

        readonly property int textSize: 13
        readonly property int switchWidth: 60
        readonly property int switchLabelWidth: page.width - switchWidth - 2 * 14
        readonly property var settings: page.recordInfoModuleItem.backend
                                        ? page.recordInfoModuleItem.backend.appSettingsModel : null

        x: 14
        width: page.availableWidth - 14
        spacing: 5

        Label {
            Layout.topMargin: 10
            font.pixelSize: showHideGridLayout.textSize
            textFormat: Text.PlainText
            text: qsTr("These values affect all connected cameras.")
        }
        RowLayout {
            Layout.topMargin: 10
            // Only the user's toggle writes; a change from
            // elsewhere moves the switch through its binding.
            Switch {
                objectName: "showWhenRecBeginsSwitch"
                Layout.preferredWidth: showHideGridLayout.switchWidth
                checked: showHideGridLayout.settings
                         ? showHideGridLayout.settings.recInfoShowWhenRecBegins : false
                onToggled: {
                    const settings = showHideGridLayout.settings
                    if (!settings)
                        return
                    settings.recInfoShowAsWhat = 0
                    settings.recInfoShowWhenRecBegins = checked
                }
            }
            Label {
                objectName: "showWhenRecBeginsLabel"
                Layout.preferredWidth: showHideGridLayout.switchLabelWidth
                font.pixelSize: showHideGridLayout.textSize
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: qsTr("Show popup when recording begins (ignored if popped out as a module)")
            }
        }
        RowLayout {
            Layout.topMargin: 10
            Switch {
                objectName: "hideWhenRecEndsSwitch"
                Layout.preferredWidth: showHideGridLayout.switchWidth
                checked: showHideGridLayout.settings
                         ? showHideGridLayout.settings.recInfoHideWhenRecEnds : false
                onToggled: {
                    const settings = showHideGridLayout.settings
                    if (settings)
                        settings.recInfoHideWhenRecEnds = checked
                }
            }
            Label {
                objectName: "hideWhenRecEndsLabel"
                Layout.preferredWidth: showHideGridLayout.switchLabelWidth
                font.pixelSize: showHideGridLayout.textSize
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: qsTr("Hide popup when recording ends from a stop condition")
            }
        }
    }
}
