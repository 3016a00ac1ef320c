#pragma once

// What the tests of windows, tabs, frames and modules share: a recorder of
// every signal an object emits, in order; a module of the test's own view
// file; a view engine with a container item for frames; the deferred
// deletions run at once.

#include "app/modules/Module.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QSemaphore>
#include <QStringList>

#include <memory>
#include <vector>

// Records the names of the signals an object emits, in the order emitted.
// Further objects may be recorded into the same list, their names behind a
// prefix ("frame0.mayReceiveModuleChanged").
class SignalRecorder
{
public:
  explicit SignalRecorder(QObject* object);
  SignalRecorder() = default;
  ~SignalRecorder();

  void record(QObject* object, const QString& prefix = QString());

  const QStringList& names() const { return m_names; }
  void clear() { m_names.clear(); }
  // How often the named signal came.
  int count(const char* name) const { return static_cast<int>(m_names.count(QLatin1String(name))); }

private:
  QStringList m_names;
  std::vector<std::unique_ptr<QObject>> m_probes;
};

// A module of any kind whose view file the test chooses.
class TestModule : public Module
{
public:
  TestModule(const QString& name, Backend* backend = nullptr, const QString& url = QString(),
             ModuleKind::ModuleKindEnum kind = ModuleKind::STATS)
      : Module(kind, name, backend), m_url(url)
  {
  }

  QString qmlUrl() const override { return m_url; }
  void setDocument(qor::ir::DocumentModel* document) { m_document = document; }
  qor::ir::DocumentModel* documentModel() const override { return m_document ? m_document : Module::documentModel(); }

private:
  QString m_url;
  qor::ir::DocumentModel* m_document = nullptr;
};

// The URL of a test view file ("SyntaxErrorModule.qml" and the others).
QString TestViewUrl(const char* file);

// A view engine that finds the application's view modules, and an item of
// it for a frame's container. Without an incubation controller the engine
// finishes a view within the read of `view`; with the stepped controller only
// when the test steps it.
class TestViewEngine
{
public:
  explicit TestViewEngine(bool stepped = false);
  ~TestViewEngine();

  QQmlEngine& engine() { return *m_engine; }
  // A new item of the engine, owned by the test engine.
  QQuickItem* newContainer();
  // Runs the incubations for a slice of time; false without the stepped
  // controller. A slice of 0 ms runs the least step the engine takes.
  bool step(int milliseconds = 50);
  int incubatingCount() const;

private:
  class SteppedController : public QQmlIncubationController
  {
  public:
    void run(int milliseconds) { incubateFor(milliseconds); }
  };

  std::unique_ptr<QQmlEngine> m_engine;
  std::unique_ptr<SteppedController> m_controller;
  std::vector<std::unique_ptr<QQuickItem>> m_containers;
};

// Runs the deletions that deleteLater asked for.
void RunDeferredDeletes();

// Keeps a document exporting while it lives: its worker is held inside a
// request, and an export asked for behind it waits. The end releases the
// worker and waits until the export has ended (it fails: its folder does
// not exist).
class HeldExport
{
public:
  explicit HeldExport(qor::ir::DocumentModel* document);
  ~HeldExport();

private:
  qor::ir::DocumentModel* m_document;
  std::shared_ptr<QSemaphore> m_gate;
};

// The messages written while it lives, as "critical: text" lines; they
// are not passed on.
class MessageCatcher
{
public:
  MessageCatcher();
  ~MessageCatcher();

  const QStringList& messages() const { return m_messages; }
  // The messages one to a line, for comparisons.
  std::string text() const { return m_messages.join(QLatin1Char('\n')).toStdString(); }

private:
  static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message);

  QStringList m_messages;
  QtMessageHandler m_previous = nullptr;
};

class QAbstractItemModel;
class QAbstractItemModelTester;

// QAbstractItemModelTester on a model for as long as it lives, collecting
// what it finds. The item lists answer every role with the item, on
// purpose, so the tester's expectations of what display, font and other
// roles convert to are left out; every structural finding is kept.
class ModelChecker
{
public:
  explicit ModelChecker(QAbstractItemModel* model);
  ~ModelChecker();

  const QStringList& failures() const { return m_failures; }

private:
  static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message);

  QStringList m_failures;
  QtMessageHandler m_previous = nullptr;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

#include <gtest/gtest.h>

class Backend;

// A root object on a first start (no settings, no default workspace): one
// window with its view and no tab.
class BackendFixture : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<Backend> m_backend;
};
