import QtQuick

// What the transport layer's time stamps are worth against the computer's.
TimeSourceInfoDialog {
    title: qsTr("Transport Layer Time")
    paragraphs: [
        qsTr("Transport Layer Time has less jitter than PC Time (on the order of microseconds versus milliseconds), but it may also come from different clocks which may drift over time."),
        qsTr("If both cameras are GigE Vision cameras and you can synchronize them with Precision Time Protocol, then you should use Transport Layer Time."),
        qsTr("If both cameras are CoaXPress cameras and they are connected to the same frame grabber, then you should use Transport Layer Time.")
    ]
}
