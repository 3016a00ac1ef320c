import QtQuick
import QtQuick.Controls
import com.zylo.qorui
import com.zylo.ZyloStyle as Style

// Every styled control in four states: normal, hovered, pressed and
// disabled, one row each, and the sensor window editor. The gallery program
// puts the pointer over (hovered) or presses (pressed) each cell's probe and
// photographs the cell.
ApplicationWindow {
    id: gallery

    title: "Zylo Style Gallery"
    width: 2552
    height: 1480
    visible: true

    readonly property int nameWidth: 146
    readonly property int cellWidth: 234
    readonly property var stateNames: ["normal", "hovered", "pressed", "disabled"]
    property alias measureWindow: measureWindow

    // One state of one control. The program reads galleryState, probe,
    // probePoint, hoverLook, pressLook and disabledLook.
    component Cell: Item {
        property int galleryState: -1
        property string controlName
        property Item probe: null
        property point probePoint: probe ? Qt.point(probe.width / 2, probe.height / 2) : Qt.point(0, 0)
        // Whether the state must look different from the normal one.
        property bool hoverLook: true
        property bool pressLook: true
        property bool disabledLook: true
        readonly property bool controlEnabled: galleryState !== 3
        width: gallery.cellWidth
        enabled: controlEnabled
        // Cells whose probe exists only once the control is complete
        // (buttons of a box, entries of a menu) give it here.
        function probeItem() { return probe }
    }

    component GalleryRow: Row {
        id: row
        required property string name
        property int rowHeight: 48
        property Component cell
        height: rowHeight
        Label {
            width: gallery.nameWidth
            height: row.rowHeight
            text: row.name
            verticalAlignment: Text.AlignVCenter
            font.bold: true
        }
        Repeater {
            model: 4
            Loader {
                required property int index
                width: gallery.cellWidth
                height: row.rowHeight
                sourceComponent: row.cell
                onLoaded: {
                    item.galleryState = index
                    item.controlName = row.name
                    item.height = Qt.binding(() => row.rowHeight)
                }
            }
        }
    }

    component Header: Row {
        Item { width: gallery.nameWidth; height: 28 }
        Repeater {
            model: gallery.stateNames
            Label {
                required property string modelData
                width: gallery.cellWidth
                height: 28
                text: modelData
                color: ZyloColors.zyloAccentBlue
            }
        }
    }

    Row {
        x: 16
        y: 12
        spacing: 24

        Column {
            spacing: 6
            Header { }
            GalleryRow {
                name: "ApplicationWindow"
                cell: Component {
                    Cell {
                        hoverLook: false; pressLook: false; disabledLook: false
                        Rectangle {
                            anchors.centerIn: parent
                            width: 180; height: 32
                            color: gallery.color
                            border.color: "#888888"
                            Label { anchors.centerIn: parent; text: "window colour" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "Button"
                cell: Component {
                    Cell {
                        probe: button
                        Button { id: button; anchors.centerIn: parent; text: "Apply" }
                    }
                }
            }
            GalleryRow {
                name: "CheckBox"
                cell: Component {
                    Cell {
                        probe: box.indicator
                        CheckBox { id: box; anchors.verticalCenter: parent.verticalCenter; text: "Show ROIs"; checked: true }
                    }
                }
            }
            GalleryRow {
                name: "ComboBox"
                cell: Component {
                    Cell {
                        probe: combo
                        ComboBox {
                            id: combo
                            anchors.verticalCenter: parent.verticalCenter
                            width: 180
                            model: ["Ironbow", "Rainbow", "Grayscale"]
                        }
                    }
                }
            }
            GalleryRow {
                name: "Dialog"
                rowHeight: 150
                cell: Component {
                    Cell {
                        id: cell
                        function probeItem() { return dialog.standardButton(Dialog.Ok) }
                        Dialog {
                            id: dialog
                            x: 0; y: 4
                            visible: true
                            modal: false
                            closePolicy: Popup.NoAutoClose
                            enabled: cell.controlEnabled
                            title: "Rename Tab"
                            standardButtons: Dialog.Ok | Dialog.Cancel
                            Label { text: "Tab title" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "DialogButtonBox"
                rowHeight: 52
                cell: Component {
                    Cell {
                        function probeItem() { return buttons.standardButton(DialogButtonBox.Save) }
                        DialogButtonBox {
                            id: buttons
                            anchors.centerIn: parent
                            standardButtons: DialogButtonBox.Save | DialogButtonBox.Close
                        }
                    }
                }
            }
            GalleryRow {
                name: "Frame"
                rowHeight: 56
                cell: Component {
                    Cell {
                        hoverLook: false; pressLook: false
                        Frame {
                            anchors.centerIn: parent
                            Label { text: "Framed content" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "GroupBox"
                rowHeight: 84
                cell: Component {
                    Cell {
                        hoverLook: false; pressLook: false
                        GroupBox {
                            anchors.centerIn: parent
                            title: "Object parameters"
                            Label { text: "Emissivity 0.98" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "ItemDelegate"
                cell: Component {
                    Cell {
                        probe: entry
                        ItemDelegate {
                            id: entry
                            anchors.verticalCenter: parent.verticalCenter
                            width: 180
                            text: "25.0 \u00B0C"
                        }
                    }
                }
            }
            GalleryRow {
                name: "Label"
                cell: Component {
                    Cell {
                        hoverLook: false; pressLook: false
                        Label { anchors.verticalCenter: parent.verticalCenter; text: "Frame 120 of 4000" }
                    }
                }
            }
            GalleryRow {
                name: "Menu"
                rowHeight: 124
                cell: Component {
                    Cell {
                        id: cell
                        function probeItem() { return menu.itemAt(0) }
                        Menu {
                            id: menu
                            x: 0; y: 4
                            visible: true
                            modal: false
                            closePolicy: Popup.NoAutoClose
                            enabled: cell.controlEnabled
                            MenuItem { text: "Open Recording" }
                            MenuItem { text: "Show Legend"; checkable: true; checked: true }
                            MenuSeparator { }
                            MenuItem { text: "Close" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "MenuBar"
                rowHeight: 44
                cell: Component {
                    Cell {
                        function probeItem() { return bar.itemAt(0) }
                        MenuBar {
                            id: bar
                            anchors.verticalCenter: parent.verticalCenter
                            width: 200
                            Menu { title: "File" }
                            Menu { title: "Edit" }
                            Menu { title: "View" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "MenuBarItem"
                cell: Component {
                    Cell {
                        probe: item
                        hoverLook: false
                        // On the menu bar's colour, which the item's own looks are made for.
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 120; height: 32
                            color: "#22222B"
                            MenuBarItem { id: item; anchors.verticalCenter: parent.verticalCenter; text: "Tools" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "MenuButton"
                cell: Component {
                    Cell {
                        probe: dark
                        hoverLook: false; pressLook: false
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Style.MenuButton { id: dark; text: "Dark" }
                            Style.MenuButton { text: "Light"; theme: "light" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "MenuItem"
                cell: Component {
                    Cell {
                        probe: item
                        hoverLook: false; pressLook: false
                        MenuItem { id: item; anchors.verticalCenter: parent.verticalCenter; width: 200; text: "Snap to Grid"; checkable: true; checked: true }
                    }
                }
            }
            GalleryRow {
                name: "MenuSeparator"
                rowHeight: 24
                cell: Component {
                    Cell {
                        disabledLook: false
                        hoverLook: false; pressLook: false
                        MenuSeparator { anchors.verticalCenter: parent.verticalCenter; width: 200 }
                    }
                }
            }
            GalleryRow {
                name: "Popup"
                rowHeight: 56
                cell: Component {
                    Cell {
                        id: cell
                        hoverLook: false; pressLook: false
                        Popup {
                            x: 0; y: 6
                            visible: true
                            modal: false
                            closePolicy: Popup.NoAutoClose
                            enabled: cell.controlEnabled
                            Label { text: "Popup content" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "ProgressBar"
                rowHeight: 32
                cell: Component {
                    Cell {
                        disabledLook: false
                        hoverLook: false; pressLook: false
                        ProgressBar { anchors.verticalCenter: parent.verticalCenter; width: 200; value: 0.6 }
                    }
                }
            }
            GalleryRow {
                name: "RadioButton"
                cell: Component {
                    Cell {
                        probe: radio.indicator
                        RadioButton { id: radio; anchors.verticalCenter: parent.verticalCenter; text: "Celsius"; checked: true }
                    }
                }
            }
            GalleryRow {
                name: "RangeSlider"
                cell: Component {
                    Cell {
                        probe: slider.gutter
                        RangeSlider {
                            id: slider
                            anchors.verticalCenter: parent.verticalCenter
                            width: 200
                            Component.onCompleted: setValues(0.25, 0.75)
                        }
                    }
                }
            }
        }

        Column {
            spacing: 6
            Header { }
            GalleryRow {
                name: "ScrollBar"
                rowHeight: 24
                cell: Component {
                    Cell {
                        disabledLook: false
                        probe: bar
                        hoverLook: false
                        ScrollBar {
                            id: bar
                            anchors.verticalCenter: parent.verticalCenter
                            width: 200
                            orientation: Qt.Horizontal
                            policy: ScrollBar.AlwaysOn
                            size: 0.3
                            position: 0.2
                        }
                    }
                }
            }
            GalleryRow {
                name: "Slider"
                cell: Component {
                    Cell {
                        probe: slider.handle
                        Slider { id: slider; anchors.verticalCenter: parent.verticalCenter; value: 0.4 }
                    }
                }
            }
            GalleryRow {
                name: "SpinBox"
                cell: Component {
                    Cell {
                        probe: spin.up.indicator
                        SpinBox { id: spin; anchors.verticalCenter: parent.verticalCenter; value: 5 }
                    }
                }
            }
            GalleryRow {
                name: "Switch"
                cell: Component {
                    Cell {
                        probe: toggle.indicator
                        hoverLook: false
                        Switch { id: toggle; anchors.verticalCenter: parent.verticalCenter; text: "Autoscale"; checked: true }
                    }
                }
            }
            GalleryRow {
                name: "TabBar"
                rowHeight: 44
                cell: Component {
                    Cell {
                        function probeItem() { return tabs.itemAt(1) }
                        TabBar {
                            id: tabs
                            anchors.verticalCenter: parent.verticalCenter
                            width: 210
                            TabButton { text: "Image" }
                            TabButton { text: "Plot" }
                            TabButton { text: "Table" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "TabButton"
                rowHeight: 44
                cell: Component {
                    Cell {
                        probe: tab
                        TabButton { id: tab; anchors.verticalCenter: parent.verticalCenter; text: "Statistics"; checked: true; rounded: true }
                    }
                }
            }
            GalleryRow {
                name: "Text"
                cell: Component {
                    Cell {
                        hoverLook: false; pressLook: false
                        // Dark text, for light surfaces.
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 200; height: 30
                            color: "#f2f2f2"
                            Style.Text { anchors.centerIn: parent; text: "Text on a light surface" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "TextArea"
                rowHeight: 64
                cell: Component {
                    Cell {
                        probe: area
                        hoverLook: false
                        pressLook: false
                        TextArea {
                            id: area
                            anchors.verticalCenter: parent.verticalCenter
                            width: 200
                            text: "Measured at 21.5 °C ambient\nwith the 25 mm lens"
                        }
                    }
                }
            }
            GalleryRow {
                name: "TextField"
                cell: Component {
                    Cell {
                        probe: field
                        // Text fields take the focus, and its look, when the press ends.
                        hoverLook: false; pressLook: false
                        TextField { id: field; anchors.verticalCenter: parent.verticalCenter; width: 200; text: "0.98" }
                    }
                }
            }
            GalleryRow {
                name: "TextField (error)"
                cell: Component {
                    Cell {
                        probe: field
                        hoverLook: false
                        pressLook: false
                        TextField {
                            id: field
                            anchors.verticalCenter: parent.verticalCenter
                            width: 200
                            text: "1.7"
                            errorString: "The emissivity lies between 0.01 and 1."
                        }
                    }
                }
            }
            GalleryRow {
                name: "ToolBar"
                cell: Component {
                    Cell {
                        probe: first
                        ToolBar {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 210
                            Row {
                                ToolButton { id: first; text: "Play" }
                                ToolButton { text: "Stop" }
                            }
                        }
                    }
                }
            }
            GalleryRow {
                name: "ToolButton"
                cell: Component {
                    Cell {
                        probe: tool
                        ToolButton { id: tool; anchors.verticalCenter: parent.verticalCenter; text: "Zoom"; checkable: true; checked: true }
                    }
                }
            }
            GalleryRow {
                name: "ToolTip"
                rowHeight: 72
                cell: Component {
                    Cell {
                        disabledLook: false
                        hoverLook: false; pressLook: false
                        Item {
                            id: anchorItem
                            anchors.bottom: parent.bottom
                            width: 200; height: 20
                            ToolTip { visible: true; text: "Open tab in a new window" }
                        }
                    }
                }
            }
            GalleryRow {
                name: "WrappingDropdown"
                rowHeight: 52
                cell: Component {
                    Cell {
                        probe: dropdown
                        hoverLook: false; pressLook: false
                        WrappingDropdown {
                            id: dropdown
                            anchors.verticalCenter: parent.verticalCenter
                            width: 200
                            model: ["Temperature (Factory) in degrees Celsius", "Counts"]
                        }
                    }
                }
            }
            GalleryRow {
                name: "TooltipIconLabel"
                cell: Component {
                    Cell {
                        probe: label
                        TooltipIconLabel {
                            id: label
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40; height: 40
                            iconText: "\uf059"
                            iconColor: ZyloColors.zyloAccentBlue
                            tooltipText: "Help"
                        }
                    }
                }
            }
            GalleryRow {
                name: "TutorialSection"
                rowHeight: 52
                cell: Component {
                    Cell {
                        probe: section
                        TutorialSectionSwitchButton {
                            id: section
                            anchors.verticalCenter: parent.verticalCenter
                            width: 210
                            sectionTitle: "Choosing a palette"
                        }
                    }
                }
            }
            GalleryRow {
                name: "Footers"
                rowHeight: 52
                cell: Component {
                    Cell {
                        disabledLook: false
                        hoverLook: false; pressLook: false
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            DialogFooterRectangle { width: 100 }
                            WindowFooterRectangle { width: 100 }
                        }
                    }
                }
            }
            GalleryRow {
                name: "Icon fonts"
                rowHeight: 40
                cell: Component {
                    Cell {
                        disabledLook: false
                        hoverLook: false; pressLook: false
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Repeater {
                                model: ["\uff00", "\uff01", "\uff15", "\uff1a", "\uff1e", "\uff4a", "\uff4b", "\uff93", "\uff94", "\uff96", "\uff9d", "\uffa0", "\uffa2"]
                                Text {
                                    required property string modelData
                                    text: modelData
                                    font.family: ZyloFonts.zyloCustom.name
                                    font.pixelSize: 14
                                    color: "#FAFAFA"
                                }
                            }
                        }
                    }
                }
            }
        }

        Column {
            spacing: 12
            Label { text: "Sensor window editor"; font.bold: true; height: 28; verticalAlignment: Text.AlignVCenter }
            WindowEditor {
                width: 320
                height: 256
                maxSize: Qt.size(640, 512)
                minSize: Qt.size(16, 8)
                increment: Qt.point(4, 2)
                window: Qt.rect(160, 128, 320, 256)
            }
            Label { text: "Window header and footer glyphs"; font.bold: true }
            Item {
                width: 120; height: 60
                Repeater {
                    model: [{ glyph: "\uff44", colour: "#cccccc" }, { glyph: "\uff43", colour: ZyloColors.zyloAccentBlue },
                            { glyph: "\uff42", colour: ZyloColors.zyloAccentBlue }]
                    Text {
                        required property var modelData
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: modelData.glyph
                        color: modelData.colour
                        font.family: ZyloFonts.zyloCustom.name
                        font.pixelSize: 48
                    }
                }
            }
            Label { text: "The application's icon font"; font.bold: true }
            Grid {
                columns: 6
                spacing: 8
                Repeater {
                    model: ["\uff00", "\uff01", "\uff15", "\uff1a", "\uff1e", "\uff42", "\uff43", "\uff44", "\uff4a",
                            "\uff4b", "\uff93", "\uff94", "\uff96", "\uff9d", "\uffa0", "\uffa2"]
                    Rectangle {
                        required property string modelData
                        width: 44; height: 44
                        color: "#22222B"
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData
                            font.family: ZyloFonts.zyloCustom.name
                            font.pixelSize: 32
                            color: "#FAFAFA"
                        }
                    }
                }
            }
        }
    }

    // The frame times are taken in a window of the main window's smallest
    // size, which the program shows after the picture.
    ApplicationWindow {
        id: measureWindow

        property alias rangeSlider: measuredSlider
        property alias windowEditor: measuredEditor

        title: "Zylo Style Frame Times"
        width: 1200
        height: 800
        visible: false

        Column {
            x: 40
            y: 40
            spacing: 24
            RangeSlider {
                id: measuredSlider
                width: 600
                from: 0
                to: 100
                Component.onCompleted: setValues(20, 80)
            }
            WindowEditor {
                id: measuredEditor
                width: 640
                height: 512
                maxSize: Qt.size(640, 512)
                minSize: Qt.size(16, 8)
                increment: Qt.point(4, 2)
                window: Qt.rect(160, 128, 320, 256)
            }
        }
    }
}
