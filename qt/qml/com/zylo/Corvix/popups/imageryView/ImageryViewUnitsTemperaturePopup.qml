pragma ComponentBehavior: Bound
import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The unit in which the document's values are expressed, the temperature
// scale while that unit is a temperature, and whether the picture marks
// readings too low or too high to be useful. Every control shows the
// document model and each choice is one write to it; a write the model
// ignores leaves the control showing the model again.
Popup {
    id: unitsPopup

    property DocumentModel documentModel: null

    padding: 8
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    // The entry of one of the document's parallel unit lists, "" outside it.
    function unitListEntry(list, index) {
        return list && index >= 0 && index < list.length ? list[index] : ""
    }

    ColumnLayout {
        spacing: 10

        Label {
            objectName: "unitsPopupTitle"
            //: The popup's title: the units in which the module's measurements are expressed.
            text: qsTr("Units")
            color: "white"
            font.pixelSize: 16
            verticalAlignment: Label.AlignVCenter
            Layout.preferredHeight: 26
            Layout.fillWidth: true
            background: Rectangle {
                width: parent.width
                height: 1
                anchors.bottom: parent.bottom
                color: ZyloColors.cameraBarBackgroundColor
                border.width: 0
            }
        }

        RowLayout {
            ComboBox {
                id: unitComboBox
                objectName: "unitComboBox"

                function bindToModel() {
                    currentIndex = Qt.binding(() => unitsPopup.documentModel ? unitsPopup.documentModel.unitIndex : 0)
                }

                Layout.minimumWidth: 260
                Layout.fillWidth: true
                implicitHeight: 40
                font.pixelSize: 13
                model: unitsPopup.documentModel ? unitsPopup.documentModel.availableUnitShortStrings : null
                currentIndex: unitsPopup.documentModel ? unitsPopup.documentModel.unitIndex : 0

                onActivated: (index) => {
                    if (unitsPopup.documentModel)
                        unitsPopup.documentModel.unitIndex = index
                    bindToModel()
                }

                contentItem: Item {
                    RowLayout {
                        anchors.centerIn: parent
                        width: 150
                        height: 30
                        spacing: 3

                        Text {
                            objectName: "unitComboBoxText"
                            Layout.preferredWidth: 114
                            Layout.preferredHeight: 30
                            font.pixelSize: App.primaryButtonTextPixelSize
                            text: unitComboBox.currentText
                            color: ZyloColors.cameraBarForegroundColor
                            horizontalAlignment: Text.AlignLeft
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.Fit
                            wrapMode: Text.WordWrap
                        }
                        Text {
                            objectName: "unitComboBoxCalIcon"
                            Layout.preferredWidth: 30
                            Layout.preferredHeight: 30
                            Layout.rightMargin: 3
                            font.pixelSize: 24
                            font.family: ZyloFonts.fontAwesome.name
                            color: ZyloColors.cameraBarForegroundColor
                            text: unitsPopup.documentModel
                                  ? unitsPopup.unitListEntry(unitsPopup.documentModel.availableUnitCalIconStrings,
                                                             unitComboBox.currentIndex)
                                  : ""
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }

                delegate: Basic.ItemDelegate {
                    id: unitDelegate
                    objectName: "unitDelegate"

                    required property int index

                    width: unitComboBox.Layout.minimumWidth
                    highlighted: unitComboBox.highlightedIndex === index

                    // The row fills the delegate within its padding, so that
                    // the glyph stays inside the list.
                    contentItem: RowLayout {
                        width: unitDelegate.availableWidth
                        height: 46
                        spacing: 5

                        ColumnLayout {
                            id: unitTexts
                            spacing: 3
                            Layout.preferredWidth: unitDelegate.availableWidth
                                                   - calIconDelegateText.Layout.preferredWidth - unitTexts.spacing

                            Text {
                                objectName: "unitDelegateShortText"
                                Layout.preferredWidth: unitTexts.Layout.preferredWidth
                                font.pixelSize: 17
                                color: "white"
                                wrapMode: Text.WordWrap
                                elide: Text.ElideNone
                                text: unitsPopup.documentModel
                                      ? unitsPopup.unitListEntry(unitsPopup.documentModel.availableUnitShortStrings,
                                                                 unitDelegate.index)
                                      : ""
                            }
                            Text {
                                objectName: "unitDelegateDescription"
                                Layout.preferredWidth: unitTexts.Layout.preferredWidth
                                font.pixelSize: 14
                                color: "white"
                                wrapMode: Text.WordWrap
                                elide: Text.ElideNone
                                text: unitsPopup.documentModel
                                      ? unitsPopup.unitListEntry(
                                            unitsPopup.documentModel.availableUnitCalDescriptionStrings,
                                            unitDelegate.index)
                                      : ""
                            }
                        }
                        Text {
                            id: calIconDelegateText
                            objectName: "calIconDelegateText"
                            Layout.preferredWidth: 46
                            Layout.preferredHeight: 46
                            font.pixelSize: 26
                            font.family: ZyloFonts.fontAwesome.name
                            color: "white"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: unitsPopup.documentModel
                                  ? unitsPopup.unitListEntry(unitsPopup.documentModel.availableUnitCalIconStrings,
                                                             unitDelegate.index)
                                  : ""
                        }
                    }
                    background: Rectangle {
                        color: unitDelegate.highlighted ? "#48484F" : "transparent"
                        Rectangle {
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: 4
                            color: "#18AAE2"
                            visible: unitDelegate.highlighted
                        }
                    }
                }
            }

            ComboBox {
                id: tempSelectorComboBox
                objectName: "tempSelectorComboBox"

                // The scale's letter with the degree sign, but for Kelvin (the
                // document's text "K", which its translations keep).
                function getText(tempUnit) {
                    return tempUnit !== "K" ? "\u00b0" + tempUnit : tempUnit
                }
                function getEnabled() {
                    if (!unitsPopup.documentModel)
                        return false
                    return unitsPopup.documentModel.unit === DocumentModel.TEMPERATURE_FACTORY
                           || unitsPopup.documentModel.unit === DocumentModel.TEMPERATURE_USER
                }
                function bindToModel() {
                    currentIndex = Qt.binding(() => unitsPopup.documentModel ? unitsPopup.documentModel.tempTypeIndex
                                                                            : 0)
                }

                Layout.preferredWidth: 70
                implicitHeight: 40
                font.pixelSize: App.primaryButtonTextPixelSize
                enabled: getEnabled()
                model: unitsPopup.documentModel ? unitsPopup.documentModel.tempTypeStrings : null
                currentIndex: unitsPopup.documentModel ? unitsPopup.documentModel.tempTypeIndex : 0
                displayText: enabled ? getText(currentText) : ""

                onActivated: {
                    if (unitsPopup.documentModel)
                        unitsPopup.documentModel.tempTypeIndex = currentIndex
                    bindToModel()
                }

                delegate: Basic.ItemDelegate {
                    id: unitStringDelegate
                    objectName: "unitStringDelegate"

                    required property int index
                    required property string modelData

                    width: tempSelectorComboBox.width
                    highlighted: tempSelectorComboBox.highlightedIndex === index

                    contentItem: Text {
                        text: tempSelectorComboBox.getText(unitStringDelegate.modelData)
                        font.pixelSize: App.primaryButtonTextPixelSize
                        color: "#FAFAFA"
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        color: unitStringDelegate.highlighted ? "#48484F" : "transparent"
                        Rectangle {
                            x: 0
                            width: 4
                            height: parent.height
                            color: "#1780EC"
                            visible: unitStringDelegate.highlighted
                        }
                    }
                }
            }
        }

        RowLayout {
            spacing: 10

            Switch {
                id: saturationSwitch
                objectName: "saturationColorsSwitch"

                checked: unitsPopup.documentModel ? unitsPopup.documentModel.showSaturationColors : false
                onToggled: {
                    if (unitsPopup.documentModel)
                        unitsPopup.documentModel.showSaturationColors = checked
                    checked = Qt.binding(() => unitsPopup.documentModel ? unitsPopup.documentModel.showSaturationColors
                                                                       : false)
                }
            }
            Label {
                objectName: "saturationColorsLabel"
                //: Labels the switch that shows the colours marking the parts of the image whose readings are too low or too high to be useful.
                text: qsTr("Show Clipping/Saturation Colors")
            }
        }
    }
}
