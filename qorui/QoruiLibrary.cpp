#include "qorui/QoruiLibrary.h"

#include <QtGlobal>

// Made by the build from the two modules' type lists.
extern void qml_register_types_com_zylo_qorui();
extern void qml_register_types_com_zylo_ZyloStyle();

void initQoruiLibrary(QQmlEngine* /*engine*/)
{
  static const bool registered = [] {
    qml_register_types_com_zylo_qorui();
    qml_register_types_com_zylo_ZyloStyle();
    return true;
  }();
  Q_UNUSED(registered);
}
