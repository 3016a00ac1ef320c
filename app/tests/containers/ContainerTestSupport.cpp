/*
 * Lets container tests watch signals, Qt messages and view building from the outside and hold a
 * document in the middle of an export. Signals are found through the meta-object and land in one
 * shared list by way of small probe objects. The message collectors are reached through file-wide
 * pointers, because a Qt message handler is a plain function, so one object of each kind can be
 * active at a time. They restore the earlier handler when they end, so nested ones must end in
 * reverse order.
 */
#include "ContainerTestSupport.h"

#include "app/backend/Backend.h"
#include "qorir/player/DocumentModel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFile>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace {

// Receives one signal of the recorded object and notes its name.
class SignalProbe : public QObject
{
  Q_OBJECT

public:
  SignalProbe(QStringList& names, QString name) : m_names(names), m_name(std::move(name)) {}

public Q_SLOTS:
  // Takes no arguments, so a signal of whatever signature can be connected to it.
  void hit() { m_names.append(m_name); }

private:
  QStringList& m_names;
  const QString m_name;
};

} // namespace

SignalRecorder::SignalRecorder(QObject* object)
{
  record(object);
}

void SignalRecorder::record(QObject* object, const QString& prefix)
{
  // The method count includes inherited methods, so signals of the base classes are recorded too.
  const QMetaObject* meta = object->metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() != QMetaMethod::Signal || method.name() == "destroyed" ||
        method.name() == "objectNameChanged")
      continue;
    const QString name = QString::fromLatin1(method.name());
    auto probe = std::make_unique<SignalProbe>(m_names, prefix.isEmpty() ? name : prefix + QLatin1Char('.') + name);
    // The signals are known only at run time, so both ends are connected as QMetaMethod, not as
    // member pointers.
    const QMetaMethod hit = probe->metaObject()->method(probe->metaObject()->indexOfSlot("hit()"));
    QObject::connect(object, method, probe.get(), hit);
    m_probes.push_back(std::move(probe));
  }
}

SignalRecorder::~SignalRecorder() = default;

QString TestViewUrl(const char* file)
{
  return QStringLiteral("qrc:/containers-test/") + QLatin1String(file);
}

TestViewEngine::TestViewEngine(bool stepped) : m_engine(std::make_unique<QQmlEngine>())
{
  m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
  if (stepped) {
    m_controller = std::make_unique<SteppedController>();
    m_engine->setIncubationController(m_controller.get());
  }
}

TestViewEngine::~TestViewEngine()
{
  // The items go before the engine that made them, and the engine lets go of the controller before
  // it is destroyed itself.
  m_containers.clear();
  if (m_controller)
    m_engine->setIncubationController(nullptr);
  m_engine.reset();
}

QQuickItem* TestViewEngine::newContainer()
{
  QQmlComponent component(m_engine.get());
  component.setData("import QtQuick\nItem {}\n", QUrl());
  // The caller of create() owns the object, so the item outlives the local component; m_containers
  // takes it over.
  auto* item = qobject_cast<QQuickItem*>(component.create());
  m_containers.emplace_back(item);
  return item;
}

bool TestViewEngine::step(int milliseconds)
{
  if (!m_controller)
    return false;
  m_controller->run(milliseconds);
  return true;
}

int TestViewEngine::incubatingCount() const
{
  return m_controller ? m_controller->incubatingObjectCount() : 0;
}

void RunDeferredDeletes()
{
  // Sent explicitly, the deletions run here without a return to an event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

ModelChecker* g_checker = nullptr;
MessageCatcher* g_catcher = nullptr;

} // namespace

MessageCatcher::MessageCatcher()
{
  g_catcher = this;
  m_previous = qInstallMessageHandler(&MessageCatcher::collect);
}

MessageCatcher::~MessageCatcher()
{
  qInstallMessageHandler(m_previous);
  g_catcher = nullptr;
}

void MessageCatcher::collect(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message)
{
  // In the order of QtMsgType: QtCriticalMsg is 2 and gives "critical".
  static const char* const kTypes[] = {"debug", "warning", "critical", "fatal", "info"};
  if (g_catcher)
    g_catcher->m_messages.append(QLatin1String(kTypes[type]) + QStringLiteral(": ") + message);
}

ModelChecker::ModelChecker(QAbstractItemModel* model)
{
  g_checker = this;
  m_previous = qInstallMessageHandler(&ModelChecker::collect);
  // The tester checks the model already while it is constructed, so the handler has to be in place
  // before it.
  m_tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelChecker::~ModelChecker()
{
  m_tester.reset();
  qInstallMessageHandler(m_previous);
  g_checker = nullptr;
}

void ModelChecker::collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  if (g_checker && message.startsWith(QLatin1String("FAIL!"))) {
    // Conversion findings are dropped, neither kept nor passed on.
    if (!message.contains(QLatin1String("canConvert<")))
      g_checker->m_failures.append(message);
    return;
  }
  if (g_checker && g_checker->m_previous)
    g_checker->m_previous(type, context, message);
}

void BackendFixture::SetUp()
{
  // Must come before Backend is constructed, or it could start from what an earlier test left.
  QSettings().clear();
  QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                QStringLiteral("/default.obxwsp"));
  m_backend = std::make_unique<Backend>();
}

void BackendFixture::TearDown()
{
  m_backend.reset();
  RunDeferredDeletes();
}

#include "ContainerTestSupport.moc"

HeldExport::HeldExport(qor::ir::DocumentModel* document) : m_document(document), m_gate(std::make_shared<QSemaphore>(0))
{
  DocumentModelWorker* worker = document->worker();
  auto entered = std::make_shared<QSemaphore>(0);
  worker->run([gate = m_gate, entered] {
    entered->release();
    gate->acquire();
  });
  // Waits until the worker is inside the request; from then on the export can only queue behind
  // it.
  entered->acquire();
  ExportSettings settings;
  settings.outputDir = QStringLiteral("/nonexistent/held-export");
  settings.outputName = QStringLiteral("held");
  worker->Export(settings);
}

HeldExport::~HeldExport()
{
  // One permit lets the worker go on; qWaitFor keeps handling events meanwhile, so the document
  // must still exist here.
  m_gate->release();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !m_document->isExporting(); }, 10000));
}
