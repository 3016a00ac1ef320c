// The metadata and source information modules: documents tracked newest
// first, a document refused the second time with its message, closing and
// removing, and the translation contexts of the metadata texts.

#include "app/modules/SourceModuleModels.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/containers/ContainerTestSupport.h"
#include "qorir/root/CorvixModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

using qor::ir::DocumentModel;

// Each kind made the way the root object makes it.
struct SKindCase
{
  // Goes into SCOPED_TRACE, so a failure inside the shared loops says which kind of module it came
  // from.
  const char* label;
  // The document is the first one to track and may be null for a module that starts empty. The
  // returned module belongs to the caller: the tests hold it in a unique_ptr or delete it
  // themselves.
  std::function<DocumentTrackerModuleModel*(DocumentModel*, Backend*)> make;
};

// The tests that loop over this table run their whole body once per entry, so a further tracker
// module gets the same checks by adding one line here.
const SKindCase kKinds[] = {
    {"metadata", [](DocumentModel* d, Backend* b) { return new MetadataModuleModel(QStringLiteral("m"), d, b); }},
    {"source info", [](DocumentModel* d, Backend* b) { return new SourceInfoModuleModel(QStringLiteral("s"), d, b); }},
};

class SourceModuleModelsTest : public BackendFixture
{
protected:
  // The pointer is borrowed, not owned by the test. The loops ask for the same names again in each
  // round, so the documents of a round are closed through deleteDocument() before the next one
  // begins.
  DocumentModel* Document(const char* name)
  {
    return m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/") + QLatin1String(name));
  }

  // Row 0 comes first, so the result shows the order as well as the content. A row that is no
  // DocumentModel becomes a null entry and makes the comparison fail.
  static QList<DocumentModel*> Rows(DocumentTrackerModuleModel& module)
  {
    QList<DocumentModel*> rows;
    ObjectListModel* list = module.documentTrackerListModel();
    for (int row = 0; row < list->size(); ++row)
      rows.append(qobject_cast<DocumentModel*>(list->at(row)));
    return rows;
  }
};

// The document given at construction counts as the first one tracked: a is passed to make, b is
// attached later and lands above it, giving b, a.
TEST_F(SourceModuleModelsTest, DocumentsAreTrackedNewestFirstAndOnlyOnce)
{
  for (const SKindCase& kind : kKinds) {
    SCOPED_TRACE(kind.label);
    DocumentModel* a = Document("a.seq");
    DocumentModel* b = Document("b.seq");
    std::unique_ptr<DocumentTrackerModuleModel> module(kind.make(a, m_backend.get()));
    EXPECT_EQ(module->documentModelToBeAdded(), a);
    EXPECT_TRUE(module->roiAnalysisCanBeAdded());
    EXPECT_TRUE(module->analysisOnlyAcceptsDocsAndNoRois());
    // The list only refers to documents that live elsewhere, so it must not delete them with its
    // rows. C++ ownership in turn keeps the QML engine from collecting the list while the module
    // still uses it.
    EXPECT_FALSE(module->documentTrackerListModel()->owning());
    EXPECT_EQ(QQmlEngine::objectOwnership(module->documentTrackerListModel()), QQmlEngine::CppOwnership);

    QSignalSpy message(module.get(), &Module::displayMessageChanged);
    module->attachDocument(b);
    // A null document is ignored quietly: no row is added and, as the count of 0 below shows, no
    // message either.
    module->attachDocument(nullptr);
    EXPECT_EQ(Rows(*module), (QList<DocumentModel*>{b, a}));
    EXPECT_EQ(message.count(), 0);
    // The repeated document is refused, not moved to the top: the order stays b, a. Only this call
    // sets the message, so the spy goes from 0 to 1.
    module->attachDocument(a);
    EXPECT_EQ(Rows(*module), (QList<DocumentModel*>{b, a}));
    EXPECT_EQ(module->displayMessage(), QStringLiteral("This source is already being tracked"));
    EXPECT_EQ(message.count(), 1);
    m_backend->corvixModel()->deleteDocument(a);
    m_backend->corvixModel()->deleteDocument(b);
    // Pending deletions run while the module is still alive, so the check below covers both the
    // closing of the documents and their destruction.
    RunDeferredDeletes();
    EXPECT_EQ(module->documentTrackerListModel()->size(), 0);
  }
}

TEST_F(SourceModuleModelsTest, ClosingOrRemovingTakesOnlyThatDocument)
{
  for (const SKindCase& kind : kKinds) {
    SCOPED_TRACE(kind.label);
    DocumentModel* a = Document("a.seq");
    DocumentModel* b = Document("b.seq");
    DocumentModel* stray = Document("c.seq");
    // With no document at construction the list starts empty instead of holding a null row.
    std::unique_ptr<DocumentTrackerModuleModel> module(kind.make(nullptr, m_backend.get()));
    EXPECT_EQ(module->documentTrackerListModel()->size(), 0);
    module->attachDocument(a);
    module->attachDocument(b);

    // Not listed: nothing changes, and a's closing still reaches the module.
    module->removeDocument(stray);
    module->removeDocument(nullptr);
    EXPECT_EQ(Rows(*module), (QList<DocumentModel*>{b, a}));
    // The row must be gone as soon as this call returns. No deferred deletion has run yet, so it
    // is the closing that takes it out, not the destruction.
    m_backend->corvixModel()->deleteDocument(a);
    EXPECT_EQ(Rows(*module), (QList<DocumentModel*>{b}));

    // Removed on request: its closing later changes nothing; the document
    // itself lives on.
    QPointer<DocumentModel> kept = b;
    module->removeDocument(b);
    EXPECT_EQ(module->documentTrackerListModel()->size(), 0);
    // If removing had scheduled the document for deletion, it would be carried out here and clear
    // the QPointer checked next.
    RunDeferredDeletes();
    EXPECT_FALSE(kept.isNull());
    // A removed document is no longer known as tracked, so it can be attached again and its
    // closing is followed again.
    module->attachDocument(b);
    m_backend->corvixModel()->deleteDocument(b);
    m_backend->corvixModel()->deleteDocument(stray);
    EXPECT_EQ(module->documentTrackerListModel()->size(), 0);
    RunDeferredDeletes();
  }
}

// A document deleted without closing first leaves the list with it, so no
// row points at a freed document; a removed one is no longer watched.
TEST_F(SourceModuleModelsTest, ADocumentDeletedWithoutClosingLeavesTheList)
{
  for (const SKindCase& kind : kKinds) {
    SCOPED_TRACE(kind.label);
    // Made outside the root model, so no closing is announced and the plain delete below is the
    // only thing the module can react to.
    auto* a = new DocumentModel();
    auto* b = new DocumentModel();
    std::unique_ptr<DocumentTrackerModuleModel> module(kind.make(a, m_backend.get()));
    module->attachDocument(b);
    EXPECT_EQ(Rows(*module), (QList<DocumentModel*>{b, a}));
    // Expected removals: one when a is deleted, one when b is removed by request, and none when b
    // is deleted afterwards, which makes 2 in the end.
    QSignalSpy removed(module->documentTrackerListModel(), &QAbstractItemModel::rowsRemoved);
    delete a;
    EXPECT_EQ(Rows(*module), (QList<DocumentModel*>{b}));
    EXPECT_EQ(removed.count(), 1);
    module->removeDocument(b);
    delete b;
    EXPECT_EQ(module->documentTrackerListModel()->size(), 0);
    EXPECT_EQ(removed.count(), 2);
  }
}

TEST_F(SourceModuleModelsTest, DeletingTheModuleLeavesItsDocuments)
{
  for (const SKindCase& kind : kKinds) {
    SCOPED_TRACE(kind.label);
    // A QPointer turns null when its object is destroyed, so the assertions after the module's
    // deletion can tell a surviving document from a freed one without touching it.
    QPointer<DocumentModel> a = Document("a.seq");
    QPointer<DocumentModel> b = Document("b.seq");
    DocumentTrackerModuleModel* module = kind.make(a, m_backend.get());
    module->attachDocument(b);
    delete module;
    RunDeferredDeletes();
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    // The closing of a document no longer reaches the deleted module.
    m_backend->corvixModel()->deleteDocument(a);
    // A connection that outlived the module would run on freed memory during these two closings,
    // so getting through them is the check itself.
    m_backend->corvixModel()->deleteDocument(b);
    RunDeferredDeletes();
  }
}

// Answers every text of one context with a marked text.
class ContextTranslator : public QTranslator
{
public:
  // Only the pointer is kept, so the context string must outlive the translator. The callers pass
  // string literals.
  explicit ContextTranslator(const char* context) : m_context(context) {}
  // A translator that has loaded no file counts as empty, and installTranslator() would then
  // return false and announce no language change.
  bool isEmpty() const override { return false; }
  // A null string means "no translation here", so Qt goes on to other translators and at last to
  // the source text. With the context "QObject", a text "A" asked for in "QObject" becomes "[A]",
  // while in any other context it stays "A".
  QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
  {
    if (qstrcmp(context, m_context) != 0)
      return QString();
    return QStringLiteral("[%1]").arg(QString::fromUtf8(source));
  }

private:
  const char* m_context;
};

TEST_F(SourceModuleModelsTest, MetadataTextsAndFilterNamesTranslateInTheirOwnContexts)
{
  DocumentModel* document = Document("a.seq");
  ImageryViewModuleModel view(document, QStringLiteral("a.seq"), m_backend.get());
  MetadataModuleModel module(QStringLiteral("m"), document, m_backend.get());
  const QString text = QStringLiteral("Frame Time \u00b5s");
  // What the three texts must read while a translator for this one context is installed.
  struct SCase
  {
    const char* context;
    QString table;
    QString filter;
    QString message;
  };
  // In each row only the text looked up in that context gets brackets. For "MetadataModule" the
  // filter name becomes "[Frame Time µs]" while the table text and the message stay plain; the
  // "QObject" row shows that none of the three falls back to that general context.
  const SCase cases[] = {
      {"MetadataModuleModel", QStringLiteral("[%1]").arg(text), text,
       QStringLiteral("This source is already being tracked")},
      {"MetadataModule", text, QStringLiteral("[%1]").arg(text),
       QStringLiteral("This source is already being tracked")},
      {"DocumentTrackerModuleModel", text, text, QStringLiteral("[This source is already being tracked]")},
      {"QObject", text, text, QStringLiteral("This source is already being tracked")},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.context);
    ContextTranslator translator(c.context);
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(MetadataModuleModel::translateText(text), c.table);
    EXPECT_EQ(view.translateFilterName(text), c.filter);
    // The document is tracked since construction, so this is refused each time, and the message is
    // made again under the translator of this round.
    module.attachDocument(document);
    EXPECT_EQ(module.displayMessage(), c.message);
    QCoreApplication::removeTranslator(&translator);
  }
  // The image view's copy holds every filter name of the document, in
  // order, translated as it was made.
  const QStringList names = document->filterChain()->filterNames();
  ASSERT_FALSE(names.isEmpty());
  // This view was made before any translator was installed, and the loop above left its copy
  // untouched.
  EXPECT_EQ(view.filterNamesTxCopy(), names);
  ContextTranslator translator("MetadataModule");
  QCoreApplication::installTranslator(&translator);
  ImageryViewModuleModel translated(document, QStringLiteral("a.seq"), m_backend.get());
  // Removed before the copy is read: the brackets found below can only come from the time the view
  // was made.
  QCoreApplication::removeTranslator(&translator);
  ASSERT_EQ(translated.filterNamesTxCopy().size(), names.size());
  EXPECT_EQ(translated.filterNamesTxCopy().first(), QStringLiteral("[%1]").arg(names.first()));
  m_backend->corvixModel()->deleteDocument(document);
}

} // namespace
