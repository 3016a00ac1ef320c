pragma Singleton
import QtQuick

// The named colours every view reads.
QtObject {
    readonly property color greetingScreenColor: "#171717"
    readonly property color cameraBarBackgroundColor: "#272727"
    readonly property color cameraBarForegroundColor: "#cccccc"
    readonly property color cameraButtonHoveredColor: "#222222"
    readonly property color fileBarBaseForegroundColor: cameraBarForegroundColor
    readonly property color fileBarSelectedForegroundColor: Qt.lighter(fileBarBaseForegroundColor, 1.3)
    readonly property color fileBarHoveredForegroundColor: Qt.lighter(fileBarBaseForegroundColor, 1.5)
    readonly property color fileBarBaseBackgroundColor: cameraBarBackgroundColor
    readonly property color fileBarSelectedBackgroundColor: Qt.lighter(fileBarBaseBackgroundColor, 1.3)
    readonly property color fileBarHoveredBackgroundColor: Qt.lighter(fileBarBaseBackgroundColor, 1.5)
    readonly property color tabAndFrameHeaderBackgroundColor: zyloSecondaryCoolGray
    readonly property color tabAndFrameHeaderForegroundColor: cameraBarForegroundColor
    readonly property color tabAndFrameHeaderBorderColor: "#666666"
    readonly property color softGuideBlueColor: "#88aadd"
    readonly property color activeFrameHeaderBackgroundColor: "#0d607d"
    readonly property color zyloBlue: "#002f86"
    readonly property color zyloSecondaryCoolGray: "#555859"
    readonly property color zyloSecondaryGold: "#ffa300"
    readonly property color zyloAccentBlue: "#18aae2"
    readonly property color zyloAccentOrange: "#ff6a00"
    readonly property color zyloAccentGreen: "#8dc63f"
    readonly property color zyloAccentCoolGray: "#d2cfcd"
    readonly property color zyloAccentRed: "#ff6666"
    readonly property color corvixAccentGreen: "#00ff00"
    readonly property color corvixAccentRed: "#ff0000"
    readonly property color corvixAccentDestructiveButtonBackground: "#ff6666"
    readonly property color zyloBrandingBlue: "#0000A0"
    readonly property color zyloBrandingLightgrey: "#d1d0ce"
    readonly property color zyloBrandingDarkGrey: "#54565b"
    readonly property color zyloBrandingOrange: "#f47920"
    readonly property color zyloBrandingGreen: "#6cb33f"
    readonly property color zyloBrandingYellow: "#fdbb1d"
    readonly property color zyloBrandingLightBlue: "#37aeb3"
    readonly property Gradient zyloBrandingThermal: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0.0; color: "#081933" }
        GradientStop { position: 0.14; color: "#602c8f" }
        GradientStop { position: 0.28; color: "#e80a89" }
        GradientStop { position: 0.42; color: "#e91978" }
        GradientStop { position: 0.56; color: "#ee4840" }
        GradientStop { position: 0.70; color: "#f05a2a" }
        GradientStop { position: 0.84; color: "#f79d1b" }
        GradientStop { position: 1.0; color: "#fddc0d" }
    }
    readonly property color sarnovikBrandingBlue: "#0076c0"
}
