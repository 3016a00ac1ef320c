import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Every filter settings panel twice: as the add-filter dialog shows it (a
// detached model, with the filter's description) and as the filter popup
// shows it (a model in the chain). "fixture" makes the models.
ApplicationWindow {
    id: window

    title: "Filter panels"
    width: 2340
    height: 1530
    visible: true
    color: "#22222B"

    readonly property var configurable: fixture.filterNames.filter(name => fixture.detached(name).canConfigure)
    // The loaders, for the program to check.
    property var loaders: []

    component Shown: Column {
        id: shown

        required property string heading
        required property var model
        width: 360
        spacing: 6

        Label {
            text: shown.heading
            color: "#9A9AA6"
            font.pixelSize: 11
        }
        Label {
            visible: shown.model.isDetached
            width: parent.width
            wrapMode: Text.WordWrap
            text: shown.model.description
            font.pixelSize: 11
            color: "#C8C8D0"
        }
        Loader {
            width: parent.width
            Component.onCompleted: {
                setSource(shown.model.configQml, {filterModel: shown.model})
                window.loaders.push(this)
            }
        }
    }

    Grid {
        x: 12
        y: 12
        columns: 3
        columnSpacing: 24
        rowSpacing: 18

        Repeater {
            model: window.configurable

            Rectangle {
                required property string modelData
                width: 750
                height: 232
                color: "#2F2F37"
                radius: 4

                Label {
                    x: 10
                    y: 8
                    text: modelData
                    font.bold: true
                    font.pixelSize: 14
                }
                Row {
                    x: 10
                    y: 34
                    spacing: 10
                    Shown {
                        heading: "Add-filter dialog"
                        model: fixture.detached(modelData)
                    }
                    Shown {
                        heading: "Filter popup"
                        model: fixture.attached(modelData)
                    }
                }
            }
        }
    }
}
