import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// The view of a record information module, made by its module model in the module's
// frame. It holds only what every module view is given so far.
Item {
    required property Module model
    required property Module moduleModel
    required property Backend backend
    required property CorvixModel corvixModel
}
