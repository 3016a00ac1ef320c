/*
 * Makes the library's models known to QML, after the helper library, whose setup is called every
 * time with the given engine.
 */
#include "app/backend/QorirLibrary.h"

#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/models/CorvixModel.h"
#include "qorir/models/DocumentModel.h"
#include "qorir/models/FilePlayerModel.h"
#include "qorui/QoruiLibrary.h"

#include <QtQml/qqml.h>

void initQorirLibrary(QQmlEngine* engine)
{
  initQoruiLibrary(engine);
  // The initialiser of a local static runs once per process, which suits type registration because
  // it is process-wide and not tied to an engine.
  static const bool registered = [] {
    const char* const uri = "com.zylo.Corvix";
    const QString reason = QStringLiteral("Get from the root object");
    qmlRegisterUncreatableType<qor::ir::CorvixModel>(uri, 1, 0, "CorvixModel", reason);
    qmlRegisterUncreatableType<qor::ir::DocumentModel>(uri, 1, 0, "DocumentModel", reason);
    qmlRegisterUncreatableType<qor::ir::FilePlayerModel>(uri, 1, 0, "FilePlayerModel", reason);
    qmlRegisterUncreatableType<qor::ir::MeasurementFunctionModel>(uri, 1, 0, "MeasurementFunctionModel", reason);
    return true;
  }();
  Q_UNUSED(registered);
}
