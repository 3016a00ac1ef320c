import QtQuick

// What the network time protocol of the cameras does.
TimeSourceInfoDialog {
    title: qsTr("Precison Time Protocol (PTP)")
    paragraphs: [
        qsTr("Precision Time Protocol is a network time syncronization protocol supported by many GigE Vision cameras that can be used to synchronize the Transport Layer Time of multiple cameras."),
        qsTr("It is a network time syncronization protocol supported by many GigE Vision cameras that can be used to synchronize the Transport Layer Time of multiple cameras."),
        qsTr("For example: Two 1 Gbps cameras can be connected to a 2.5 Gbps switch with the computer also connected to the 2.5 Gbps switch with a 2.5 Gbps work adapter.")
    ]
}
