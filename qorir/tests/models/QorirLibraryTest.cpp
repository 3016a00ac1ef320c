// The library's start-up with and without a view engine (the types of
// com.zylo.qorir, the singleton, the uncreatable types' reasons, the two
// image providers) and the providers' answers: sizes, orientation, colours
// and the preview of a container.

#include "qorir/models/CorvixModel.h"
#include "qorir/models/ImageProviders.h"
#include "qorir/models/PaletteListModel.h"
#include "qorir/models/QorirLibrary.h"
#include "qorir/functions/Utils.h"
#include "qorir/tests/models/DocumentModelFixture.h"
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
  // The source is compiled from memory, so nothing has to exist under the qrc address. create()
  // returns null when the source does not compile, and errorString() then holds the reason the
  // tests search. An object that was made is deleted on return.
  QQmlComponent component(&engine);
  component.setData(source, QUrl(QStringLiteral("qrc:/test/Creation.qml")));
  std::unique_ptr<QObject> object(component.create());
  return object ? QString() : component.errorString();
}

TEST(QorirLibrary, WithoutAnEngineTheTypesAreRegistered)
{
  initQorirLibrary(nullptr);
  // The repeated call shows that registering again does no harm, even with no engine to hand image
  // providers to.
  initQorirLibrary(nullptr);
  // qmlTypeId gives -1 for a name not registered under that module and version, so any id from 0
  // up passes. The list includes types QML cannot create, because those need registering too for
  // their enumerations and property types.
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
  // With this flag the engine calls the provider off the view's thread even when the QML image
  // does not ask for asynchronous loading.
  EXPECT_TRUE(preview->flags() & QQmlImageProviderBase::ForceAsynchronousImageLoading);

  // Uncreatable types say why.
  EXPECT_TRUE(CreationError(engine, "import com.zylo.qorir 1.0\nDocumentModel {}\n").contains("Create from model"));
  EXPECT_TRUE(CreationError(engine, "import com.zylo.qorir 1.0\nFilePlayerModel {}\n").contains("Get from model"));
  EXPECT_TRUE(CreationError(engine, "import com.zylo.qorir 1.0\nAlignmentModel {}\n").contains("Get from model"));

  // The singleton is the process-wide instance; enumerations by key.
  QQmlComponent component(&engine);
  // A single component reads the singleton, one of its properties and enumeration keys from both
  // Enums and DocumentModel, so one load covers the different kinds of registration.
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
  // An engine deletes a singleton object it owns when it is destroyed itself. The Utils instance
  // serves the whole process, so it has to stay under C++ ownership or later users would hold a
  // dangling pointer.
  EXPECT_EQ(QJSEngine::objectOwnership(qor::ir::Utils::instance()), QJSEngine::CppOwnership);
}

// The document's typed properties as a view reads and writes them.
TEST(QorirLibrary, ADocumentAsTheViewsSeeIt)
{
  QQmlEngine engine;
  initQorirLibrary(&engine);
  qor::test::CDocumentHarness h;
  h.Posted();
  // The harness holds the document, so the JavaScript garbage collector must never delete it as
  // well.
  QJSEngine::setObjectOwnership(h.document.get(), QJSEngine::CppOwnership);
  engine.rootContext()->setContextProperty(QStringLiteral("doc"), h.document.get());
  // The test emits the worker's signal itself, so no recording has to be opened. The document
  // keeps the order given here, which is why index 2 reads as 0 below.
  Q_EMIT h.worker()->availableUnitsChanged({qor::EUnit(4), qor::EUnit(5), qor::EUnit(0)});
  h.Posted();
  // Evaluates one text in the root context, where doc is known. A script error is reported with
  // EXPECT, since ASSERT returns without a value and cannot be used in a lambda that returns one.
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
  // The assignment goes through the property system as a view's would, and the result is read back
  // in C++ to show that the plain number 0 arrived as COUNTS.
  evaluate("doc.unit = 0");
  EXPECT_EQ(h.document->unit(), DocumentModel::COUNTS);
  // Writing the type also changes the derived text: 2 is KELVIN, and tempUnits then reads K.
  evaluate("doc.tempType = 2");
  EXPECT_EQ(h.document->tempType(), DocumentModel::KELVIN);
  EXPECT_EQ(evaluate("doc.tempUnits").toString(), QStringLiteral("K"));
  evaluate("doc.displayTimezone = 1");
  EXPECT_EQ(h.document->displayTimezone(), DocumentModel::Local);
  // Compared by pointer: a view must get the document's own child objects, not others with equal
  // contents.
  EXPECT_EQ(evaluate("doc.palettes").value<QObject*>(), h.document->palettes());
  EXPECT_EQ(evaluate("doc.alignment").value<QObject*>(), h.document->alignment());
}

TEST(PaletteImageProvider, SizesOrientationAndUnknownTitles)
{
  const qor::ir::PaletteListModel list;
  const auto grey = list.paletteAt(list.indexOf(QStringLiteral("Grayscale")));
  ASSERT_NE(grey, nullptr);
  // qRgb sets full alpha, so these values can be compared directly with the pixels of an RGB32
  // image.
  const QRgb first = qRgb(grey->table[0].r, grey->table[0].g, grey->table[0].b);
  const QRgb last = qRgb(grey->table[255].r, grey->table[255].g, grey->table[255].b);
  // If both ends of the palette had the same colour, the orientation checks below would pass for a
  // reversed strip too.
  ASSERT_NE(first, last);

  qor::ir::PaletteImageProvider provider;
  struct SCase
  {
    QSize requested;
    QSize answered;
  };
  // Each dimension that is not positive is replaced on its own, the width by 1 and the height by
  // 256: -5 x 7 becomes 1 x 7, while 0 x 0 becomes 1 x 256.
  for (const SCase& c : std::vector<SCase>{{QSize(), QSize(1, 256)},
                                           {QSize(0, 0), QSize(1, 256)},
                                           {QSize(256, 1), QSize(256, 1)},
                                           {QSize(512, 20), QSize(512, 20)},
                                           {QSize(10, 300), QSize(10, 300)},
                                           {QSize(-5, 7), QSize(1, 7)}}) {
    QSize size;
    const QImage image = provider.requestImage(QStringLiteral("Grayscale"), &size, c.requested);
    EXPECT_EQ(size, c.answered) << c.requested.width() << "x" << c.requested.height();
    ASSERT_EQ(image.size(), c.answered);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // Colour 0 at the left or the bottom; a strip shorter than 256 samples
    // the colours between.
    const bool across = image.width() >= image.height();
    const QRgb low = across ? image.pixel(0, 0) : image.pixel(0, image.height() - 1);
    const QRgb high = across ? image.pixel(image.width() - 1, image.height() - 1) : image.pixel(image.width() - 1, 0);
    // From 256 pixels on, both ends must show the exact first and last colours. The 1 x 7 strip
    // has too few pixels for all colours, so only dark below bright is required of it.
    if (std::max(image.width(), image.height()) >= 256) {
      EXPECT_EQ(low, first);
      EXPECT_EQ(high, last);
    } else {
      EXPECT_LT(qGray(low), qGray(high));
    }
  }

  // The document's palette source carries the title percent-encoded.
  QSize size;
  const QString title = list.paletteNames().at(list.indexOf(QStringLiteral("Blue Lila Flame")));
  const QImage encoded = provider.requestImage(QString::fromLatin1(QUrl::toPercentEncoding(title)), &size, QSize());
  // Row 255 is the bottom of the default 1 x 256 strip, so this is colour 0. An unknown title
  // would give black here, so another colour proves that the encoded title was decoded and found.
  EXPECT_NE(encoded.pixel(0, 255), qRgb(0, 0, 0));

  // A title the list lacks: opaque black of the size.
  const QImage unknown = provider.requestImage(QStringLiteral("grayscale"), &size, QSize(4, 3));
  EXPECT_EQ(size, QSize(4, 3));
  ASSERT_EQ(unknown.size(), QSize(4, 3));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(unknown.pixel(x, y), qRgb(0, 0, 0));
}

TEST(PreviewImageProvider, ScalesOnlyToASizeGivenInBothDimensions)
{
  qor::test::CContainerFolder folder;
  const QString container = folder.Single(QStringLiteral("one"), qor::test::Frames(1, 8, 6));
  ASSERT_FALSE(container.isEmpty());
  qor::ir::PreviewImageProvider provider;
  struct SCase
  {
    QSize requested;
    QSize answered;
  };
  // With one dimension missing, as in 16 x 0, the frame keeps its own 8 x 6. With both given the
  // size is met exactly and the proportions are not kept: 16 x 3 is answered as such, not as 16 x
  // 12.
  for (const SCase& c : std::vector<SCase>{{QSize(), QSize(8, 6)},
                                           {QSize(16, 0), QSize(8, 6)},
                                           {QSize(8, 6), QSize(8, 6)},
                                           {QSize(16, 3), QSize(16, 3)}}) {
    QSize size;
    const QImage image = provider.requestImage(QUrl::fromLocalFile(container).toString(), &size, c.requested);
    EXPECT_EQ(size, c.answered) << c.requested.width() << "x" << c.requested.height();
    EXPECT_EQ(image.size(), c.answered);
  }
  // Starts as a non-empty size, so that the check at the end passes only if the provider
  // overwrites it on failure. The missing file gives a null image, not a black one as an unknown
  // palette does.
  QSize size(1, 1);
  EXPECT_TRUE(provider.requestImage(folder.Path(QStringLiteral("missing.obx")), &size, QSize(16, 3)).isNull());
  EXPECT_TRUE(size.isEmpty());
}

} // namespace
