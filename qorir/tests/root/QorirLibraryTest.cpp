// The library's start-up with and without a view engine (the types of
// com.zylo.qorir, the singleton, the uncreatable types' reasons, the two
// image providers) and a document's properties as the views read them. The
// providers' answers are in ImageProvidersTest.cpp.

#include "qorir/root/CorvixModel.h"
#include "qorir/display/ImageProviders.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/root/QorirLibrary.h"
#include "qorir/functions/Utils.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QtQml/qqml.h>

#include <memory>

namespace {

using qor::ir::DocumentModel;

// An error text of a component made from the source, empty when it loads.
QString CreationError(QQmlEngine& engine, const QByteArray& source)
{
  QQmlComponent component(&engine);
  component.setData(source, QUrl(QStringLiteral("qrc:/test/Creation.qml")));
  std::unique_ptr<QObject> object(component.create());
  return object ? QString() : component.errorString();
}

TEST(QorirLibrary, WithoutAnEngineTheTypesAreRegistered)
{
  initQorirLibrary(nullptr);
  initQorirLibrary(nullptr);
  for (const char* name : {"CorvixModel", "DocumentModel", "FilePlayerModel", "PaletteListModel", "QuickCollectionModel",
                           "AlignmentModel", "TimeAlignmentModel", "Utils", "Enums"})
    EXPECT_GE(qmlTypeId("com.zylo.qorir", 1, 0, name), 0) << name;
}

TEST(QorirLibrary, WithAnEngine)
{
  QQmlEngine engine;
  initQorirLibrary(&engine);
  QQmlImageProviderBase* palettes = engine.imageProvider(QStringLiteral("palettes"));
  QQmlImageProviderBase* preview = engine.imageProvider(QStringLiteral("preview"));
  ASSERT_NE(palettes, nullptr);
  ASSERT_NE(preview, nullptr);
  // A second start-up keeps them.
  initQorirLibrary(&engine);
  EXPECT_EQ(engine.imageProvider(QStringLiteral("palettes")), palettes);
  EXPECT_EQ(engine.imageProvider(QStringLiteral("preview")), preview);
  // Previews answer on a pool of their own, never on the engine's threads.
  EXPECT_EQ(preview->imageType(), QQmlImageProviderBase::ImageResponse);
  EXPECT_EQ(palettes->imageType(), QQmlImageProviderBase::Image);

  // Uncreatable types say why.
  EXPECT_TRUE(CreationError(engine, "import com.zylo.qorir 1.0\nDocumentModel {}\n").contains("Create from model"));
  EXPECT_TRUE(CreationError(engine, "import com.zylo.qorir 1.0\nFilePlayerModel {}\n").contains("Get from model"));
  EXPECT_TRUE(CreationError(engine, "import com.zylo.qorir 1.0\nAlignmentModel {}\n").contains("Get from model"));

  // The singleton is the process-wide instance; enumerations by key.
  QQmlComponent component(&engine);
  component.setData("import QtQml 2.15\nimport com.zylo.qorir 1.0\n"
                    "QtObject { property QtObject utils: Utils; property bool player: Utils.isPlayer;\n"
                    "  property int kelvin: Enums.Kelvin; property int counts: DocumentModel.COUNTS;\n"
                    "  property int superframe: DocumentModel.PRESET_SUPERFRAME; property int utc: DocumentModel.Utc }\n",
                    QUrl(QStringLiteral("qrc:/test/Singleton.qml")));
  std::unique_ptr<QObject> object(component.create());
  ASSERT_NE(object, nullptr) << component.errorString().toStdString();
  EXPECT_EQ(object->property("utils").value<QObject*>(), qor::ir::Utils::instance());
  EXPECT_TRUE(object->property("player").toBool());
  EXPECT_EQ(object->property("kelvin").toInt(), int(qor::ir::Enums::StandardUnit::Kelvin));
  EXPECT_EQ(object->property("counts").toInt(), 0);
  EXPECT_EQ(object->property("superframe").toInt(), -2);
  EXPECT_EQ(object->property("utc").toInt(), 0);
  // The engine deleting its objects leaves the instance alone.
  object.reset();
  EXPECT_EQ(QJSEngine::objectOwnership(qor::ir::Utils::instance()), QJSEngine::CppOwnership);
}

// The document's typed properties as a view reads and writes them.
TEST(QorirLibrary, ADocumentAsTheViewsSeeIt)
{
  QQmlEngine engine;
  initQorirLibrary(&engine);
  qor::test::CDocumentHarness h;
  h.Posted();
  QJSEngine::setObjectOwnership(h.document.get(), QJSEngine::CppOwnership);
  engine.rootContext()->setContextProperty(QStringLiteral("doc"), h.document.get());
  Q_EMIT h.worker()->availableUnitsChanged({qor::EUnit(4), qor::EUnit(5), qor::EUnit(0)});
  h.Posted();
  const auto evaluate = [&](const char* text) {
    QQmlExpression expression(engine.rootContext(), nullptr, QString::fromLatin1(text));
    const QVariant value = expression.evaluate();
    EXPECT_FALSE(expression.hasError()) << text << ": " << expression.error().toString().toStdString();
    return value;
  };
  EXPECT_EQ(evaluate("doc.unit").toInt(), 5);
  EXPECT_EQ(evaluate("doc.availableUnits.length").toInt(), 3);
  EXPECT_EQ(evaluate("doc.availableUnits[2]").toInt(), 0);
  EXPECT_TRUE(evaluate("doc.hasUnit(4)").toBool());
  evaluate("doc.unit = 0");
  EXPECT_EQ(h.document->unit(), DocumentModel::COUNTS);
  evaluate("doc.tempType = 2");
  EXPECT_EQ(h.document->tempType(), DocumentModel::KELVIN);
  EXPECT_EQ(evaluate("doc.tempUnits").toString(), QStringLiteral("K"));
  evaluate("doc.displayTimezone = 1");
  EXPECT_EQ(h.document->displayTimezone(), DocumentModel::Local);
  EXPECT_EQ(evaluate("doc.palettes").value<QObject*>(), h.document->palettes());
  EXPECT_EQ(evaluate("doc.alignment").value<QObject*>(), h.document->alignment());
}

} // namespace
