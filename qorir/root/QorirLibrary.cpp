#include "qorir/root/QorirLibrary.h"

#include "qorir/display/ImageProviders.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/StandardUnits.h"
#include "qorir/functions/Utils.h"
#include "qorui/QoruiLibrary.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqml.h>

// Made by the build from the module's type list.
extern void qml_register_types_com_zylo_qorir();

namespace {

constexpr const char* kUri = "com.zylo.qorir";

void AddProvider(QQmlEngine& engine, const QString& name, QQmlImageProviderBase* provider)
{
  // A second start-up with the same engine keeps the providers it has.
  if (engine.imageProvider(name) != nullptr) {
    delete provider;
    return;
  }
  engine.addImageProvider(name, provider);
}

} // namespace

void initQorirLibrary(QQmlEngine* engine)
{
  initQoruiLibrary(engine);
  static const bool registered = [] {
    qml_register_types_com_zylo_qorir();
    // One units table for the whole process: the views get the instance the
    // rest of the program uses, and the engine never deletes it.
    qmlRegisterSingletonType<qor::ir::Utils>(kUri, 1, 0, "Utils", [](QQmlEngine*, QJSEngine*) -> QObject* {
      qor::ir::Utils* utils = qor::ir::Utils::instance();
      QJSEngine::setObjectOwnership(utils, QJSEngine::CppOwnership);
      return utils;
    });
    // Functions come from the function list; the views name the type for
    // properties that hold one.
    qmlRegisterUncreatableType<qor::ir::MeasurementFunctionModel>(kUri, 1, 0, "MeasurementFunctionModel",
                                                                  QStringLiteral("Get from model"));
    qmlRegisterUncreatableMetaObject(qor::ir::Enums::staticMetaObject, kUri, 1, 0, "Enums",
                                     QStringLiteral("Enums holds enumerations only"));
    return true;
  }();
  Q_UNUSED(registered);
  if (engine == nullptr)
    return;
  AddProvider(*engine, QStringLiteral("palettes"), new qor::ir::PaletteImageProvider());
  AddProvider(*engine, QStringLiteral("preview"), new qor::ir::PreviewImageProvider());
}
