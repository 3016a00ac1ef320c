// The function list over stand-in documents: creating, naming, renaming and
// removing functions, re-resolution as documents and ROIs come and go, the
// boolean names, and the editor's checks of an expression and of a name.

#include "qorir/functions/MeasurementFunctionsModel.h"
#include "FakeMeasFuncContext.h"
#include "FakeMeasFuncDocuments.h"
#include "qorir/functions/FunctionConditionModelToo.h"
#include "qorir/functions/MeasFuncVariablesTreeModel.h"
#include "qorir/functions/MeasurementFunctionNameValidator.h"
#include "qorir/root/QorirLibrary.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>
#include <vector>

namespace qor::ir {
namespace {

using test::FakeDocument;
using test::FakeMeasFuncDocuments;
using test::SignalRecorder;

// QStringList equality compares length and order as well as content, so each comparison with this
// list also fixes the sequence of the signals or names it checks.
QStringList Names(std::initializer_list<const char*> names)
{
  QStringList list;
  for (const char* name : names)
    list.append(QString::fromUtf8(name));
  return list;
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty list and can
// reuse names such as "Function 1" without clashing with another test.
class MeasurementFunctionsModelTest : public ::testing::Test
{
protected:
  // Passes a default QColor and StandardUnit::Error, so a test that cares about colour or unit
  // calls createFunction itself. The result is null when the name is already taken, and callers
  // use it unchecked where they know the name is free.
  MeasurementFunctionModel* create(const char* name, const char* expression)
  {
    return list.createFunction(QString::fromUtf8(name), QColor(), QString::fromUtf8(expression), StandardUnit::Error);
  }
  // The document is added before the list is told to watch it. The whole call produces one
  // announcement of the variable names, made at once and not on the next turn of the event loop;
  // FunctionsFollowDocumentsAndRois counts it.
  FakeDocument* open(const char* name)
  {
    FakeDocument* document = documents.add(QString::fromUtf8(name));
    list.watchDocument(document);
    return document;
  }
  // Delivers the queued re-resolution requests, so a test sees the state before this call and
  // after it. Qt does not deliver deferred deletions through processEvents when no event loop is
  // running, so objects waiting for deleteLater survive a flush.
  static void flush() { QCoreApplication::processEvents(); }

  FakeMeasFuncDocuments documents;
  // Declared after the documents on purpose: members are built in declaration order and destroyed
  // in reverse, so the list never outlives the documents it points to.
  MeasurementFunctionsModel list{&documents};
};

TEST_F(MeasurementFunctionsModelTest, NewNamesFillTheFirstGap)
{
  EXPECT_EQ(list.newName(), QStringLiteral("Function 1"));
  create("Function 1", "");
  create("Function 3", "");
  // With 1 and 3 taken, the lowest free number is 2, not the count plus one and not the highest
  // plus one. Once 2 is filled as well, the next is 4.
  EXPECT_EQ(list.newName(), QStringLiteral("Function 2"));
  create("Function 2", "");
  EXPECT_EQ(list.newName(), QStringLiteral("Function 4"));
  // Another letter case is another name.
  create("function 4", "");
  EXPECT_EQ(list.newName(), QStringLiteral("Function 4"));
}

// A language whose texts are known by (context, source, disambiguation).
class CTableTranslator : public QTranslator
{
public:
  // Holds bare pointers, which is enough here because the entries are made from string literals
  // that live as long as the program.
  struct SEntry
  {
    const char* context;
    const char* source;
    const char* disambiguation;
    const char* translation;
  };
  // The entries are copied into a vector because the array behind an initializer_list ends with
  // the expression that made it, while the translator is asked later.
  explicit CTableTranslator(std::initializer_list<SEntry> entries) : m_entries(entries) {}

  // A QTranslator that has loaded no file reports itself empty, and installTranslator returns
  // false for an empty translator. Without this override the ASSERT_TRUE on the installation would
  // stop the test.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation, int) const override
  {
    // Null and "" count as the same text, since a missing disambiguation can arrive in either form
    // and the table writes it as nullptr.
    const auto same = [](const char* a, const char* b) { return qstrcmp(a ? a : "", b ? b : "") == 0; };
    for (const SEntry& entry : m_entries) {
      if (same(entry.context, context) && same(entry.source, source) && same(entry.disambiguation, disambiguation))
        return QString::fromUtf8(entry.translation);
    }
    // A null QString means "not found": Qt goes on to the next translator and in the end returns
    // the source text.
    return {};
  }

private:
  std::vector<SEntry> m_entries;
};

// The texts of the list, the tree and the condition items are looked up in
// the plain class names as contexts, so that a language made for them
// applies.
TEST_F(MeasurementFunctionsModelTest, TextsAreTranslatedInTheirOwnContexts)
{
  // Each entry matches only with its exact context and disambiguation. If the code under test
  // looked up "Unknown" without "Camera identity", it would get the English text and the test
  // would fail.
  CTableTranslator german({
      {"MeasurementFunctionsModel", "Function %1", nullptr, "Funktion %1"},
      {"MeasFuncVariablesTreeModel", "Measurement Functions", nullptr, "Messfunktionen"},
      {"FunctionConditionModelToo", "Unknown", "Camera identity", "Unbekannt"},
  });
  ASSERT_TRUE(QCoreApplication::installTranslator(&german));
  EXPECT_EQ(list.newName(), QStringLiteral("Funktion 1"));
  create("Funktion 1", "1");
  // The search for a free number compares names made from the translated pattern, so the existing
  // "Funktion 1" blocks number 1.
  EXPECT_EQ(list.newName(), QStringLiteral("Funktion 2"));

  MeasFuncVariablesTreeModel tree;
  tree.setMeasurementFunctions(&list);
  // An assertion and not an expectation, because first() on an empty list in the next statement
  // would be undefined behaviour.
  ASSERT_EQ(tree.nodes()->size(), 2);
  EXPECT_EQ(static_cast<MeasFuncVariablesNodeModel*>(tree.nodes()->items().first())->name(),
            QStringLiteral("Messfunktionen"));

  // Read anew each time: the language in force now.
  FunctionConditionModelToo condition(nullptr, true, false, false);
  EXPECT_EQ(condition.cameraIdentity(), QStringLiteral("Unbekannt"));
  QCoreApplication::removeTranslator(&german);
  // The same condition object now answers in English, so the text was not stored when the object
  // was made.
  EXPECT_EQ(condition.cameraIdentity(), QStringLiteral("Unknown"));
  // Number 1 is free again under the English pattern: the only function in the list is called
  // "Funktion 1".
  EXPECT_EQ(list.newName(), QStringLiteral("Function 1"));
}

// The editor makes its own name validator and symbol tree; every other type
// of the family comes from a model, and the views say so when asked to make
// one.
TEST(MeasurementFunctionTypesTest, OnlyTheValidatorAndTheTreeAreCreatable)
{
  QQmlEngine engine;
  initQorirLibrary(&engine);
  // Compiles a one-line QML document for the type and tries to instantiate it. create() returns
  // null on failure, and the error text is fetched afterwards so that it covers both compilation
  // and creation. The object is destroyed on return, well before the engine.
  const auto make = [&engine](const char* type, QString& error) {
    QQmlComponent component(&engine);
    component.setData("import com.zylo.qorir 1.0\n" + QByteArray(type) + " {}\n",
                      QUrl(QStringLiteral("qrc:/test/FunctionTypes.qml")));
    std::unique_ptr<QObject> object(component.create());
    error = component.errorString();
    return object != nullptr;
  };
  QString error;
  for (const char* type : {"MeasurementFunctionNameValidator", "MeasFuncVariablesTreeModel"})
    EXPECT_TRUE(make(type, error)) << type << ": " << error.toStdString();
  for (const char* type : {"MeasurementFunctionModel", "MeasurementFunctionsModel", "MeasFuncVariablesNodeModel",
                           "FunctionViewModel", "FunctionConditionModelToo"}) {
    EXPECT_FALSE(make(type, error)) << type;
    // A type name unknown to QML would also yield no object. The reason text tells the two cases
    // apart: the type is registered, but refuses to be created from QML.
    EXPECT_TRUE(error.contains(QStringLiteral("Get from model"))) << type << ": " << error.toStdString();
  }
}

TEST_F(MeasurementFunctionsModelTest, NamesAreExactAndUnique)
{
  MeasurementFunctionModel* first = create("Function 1", "1");
  ASSERT_NE(first, nullptr);
  // A duplicate name yields null and adds nothing; the first function keeps its place.
  EXPECT_EQ(create("Function 1", "2"), nullptr);
  EXPECT_EQ(list.funcs()->size(), 1);
  MeasurementFunctionModel* other = create("function 1", "2");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(list.getByName(QStringLiteral("Function 1")), first);
  EXPECT_EQ(list.getByName(QStringLiteral("function 1")), other);
  EXPECT_EQ(list.getByName(QStringLiteral("FUNCTION 1")), nullptr);

  // A function may be given the name it already has, since only names of other functions count as
  // taken. An empty name is also allowed here, although the name validator holds it at
  // Intermediate.
  EXPECT_TRUE(list.canRenameFunc(first, QStringLiteral("Function 1")));
  EXPECT_FALSE(list.canRenameFunc(first, QStringLiteral("function 1")));
  EXPECT_TRUE(list.canRenameFunc(first, QString()));
  // The setter refuses a taken name and keeps the list unique.
  first->setName(QStringLiteral("function 1"));
  EXPECT_EQ(first->name(), QStringLiteral("Function 1"));

  // createFunction sets name, colour and override unit; an empty expression
  // leaves the function without one.
  MeasurementFunctionModel* plain =
      list.createFunction(QStringLiteral("Plain"), QColor(Qt::red), QString(), StandardUnit::Kelvin);
  EXPECT_EQ(plain->color(), QColor(Qt::red));
  EXPECT_EQ(plain->unit(), StandardUnit::Kelvin);
  EXPECT_TRUE(plain->expression().isEmpty());
  EXPECT_FALSE(plain->valid());
  // The list is the QObject parent, so a function still listed when the list is destroyed goes
  // with it.
  EXPECT_EQ(plain->parent(), &list);
}

TEST_F(MeasurementFunctionsModelTest, ValueTexts)
{
  // Numbers are shown with six significant digits: 1234567 becomes 1.23457e+06 and pi becomes
  // 3.14159. Negative zero loses its sign, booleans read as words, and a reference that cannot be
  // resolved reads "Undefined".
  const struct
  {
    const char* expression;
    const char* text;
  } cases[] = {
      {"0.1", "0.1"},
      {"1 > 0", "True"},
      {"1 < 0", "False"},
      {"pi", "3.14159"},
      {"1234567", "1.23457e+06"},
      {"1e21", "1e+21"},
      {"-0.0", "0"},
      {"doc[None].objPar.emiss", "Undefined"},
  };
  int n = 0;
  for (const auto& row : cases) {
    // The counter gives each function its own name, "1", "2" and so on. A repeated name would make
    // create() return null, and the next line dereferences the result.
    MeasurementFunctionModel* function = create(QByteArray::number(++n).constData(), row.expression);
    EXPECT_EQ(function->value(), QString::fromUtf8(row.text)) << row.expression;
  }
}

TEST_F(MeasurementFunctionsModelTest, CreateRebuildsBooleanNamesAfterReResolving)
{
  SignalRecorder recorder;
  recorder.watch(&list);
  MeasurementFunctionModel* flag = create("Flag", "2 > 1");
  // The closing pair is the re-resolution followed by the rebuild of the boolean names, in that
  // order, so the rebuild sees types that are already settled. A boolean function causes one more
  // boolFuncNamesChanged before them; the numeric function created next does not.
  EXPECT_EQ(recorder.take(), Names({"boolFuncNamesChanged", "availableVariableNamesChanged", "boolFuncNamesChanged"}));
  EXPECT_EQ(list.boolFuncNames(), Names({"Flag"}));

  create("Number", "2");
  EXPECT_EQ(recorder.take(), Names({"availableVariableNamesChanged", "boolFuncNamesChanged"}));
  create("Other", "meas[Flag] and true");
  EXPECT_EQ(list.boolFuncNames(), Names({"Flag", "Other"}));

  // Renaming a boolean function and changing a function's type rebuild.
  flag->setName(QStringLiteral("Renamed"));
  EXPECT_EQ(list.boolFuncNames(), Names({"Renamed", "Other"}));
  list.getByName(QStringLiteral("Number"))->setExpression(QStringLiteral("1 == 1"));
  // Boolean names keep the order of the list, not the order in which functions became boolean:
  // "Number" was created second and so lands between the other two.
  EXPECT_EQ(list.boolFuncNames(), Names({"Renamed", "Number", "Other"}));
}

TEST_F(MeasurementFunctionsModelTest, ACreationBatchBindsAndAnnouncesOnceTheLastOneEnds)
{
  QSignalSpy announced(&list, &MeasurementFunctionsModel::availableVariableNamesChanged);
  MeasurementFunctionModel* user = nullptr;
  {
    const MeasurementFunctionsModel::CCreationBatch outer(list);
    {
      const MeasurementFunctionsModel::CCreationBatch inner(list);
      // The user is created before the function it names, so it can become valid only through a
      // later pass. That makes it a probe for the moment the pass runs.
      user = create("User", "meas[Flag] and true");
      create("Flag", "2 > 1");
    }
    // Not the last batch: nothing is bound or announced yet.
    EXPECT_FALSE(user->valid());
    EXPECT_EQ(announced.count(), 0);
  }
  // Ending the outer batch runs one pass for both creations, and the pass binds "User" to "Flag"
  // although "Flag" was created after it.
  EXPECT_TRUE(user->valid());
  EXPECT_EQ(announced.count(), 1);
  EXPECT_EQ(list.boolFuncNames(), Names({"User", "Flag"}));

  // A batch in which nothing is made ends without a pass.
  {
    const MeasurementFunctionsModel::CCreationBatch idle(list);
  }
  EXPECT_EQ(announced.count(), 1);
  // Outside a batch each creation re-resolves at once.
  create("Other", "meas[User]");
  EXPECT_EQ(announced.count(), 2);
}

TEST_F(MeasurementFunctionsModelTest, SelfReferenceBindsOnceListed)
{
  MeasurementFunctionModel* self = create("Self", "meas[Self] + 1");
  // The name "Self" can be found only after the function is in the list, so the binding comes from
  // the re-resolution that follows. A valid function can therefore still be circular, and code
  // that evaluates functions has to ask isCircular() as well.
  EXPECT_TRUE(self->valid());
  EXPECT_TRUE(self->isCircular());
}

TEST_F(MeasurementFunctionsModelTest, RemoveFunction)
{
  MeasurementFunctionModel* flag = create("Flag", "2 > 1");
  MeasurementFunctionModel* user = create("User", "meas[Flag] and true");
  ASSERT_TRUE(user->valid());
  // A QPointer becomes null when its object is destroyed, so the test can watch the deletion
  // without touching a dangling pointer.
  QPointer<MeasurementFunctionModel> guard(flag);

  SignalRecorder recorder;
  // Both senders write into one log, with a prefix to tell them apart, because the order between
  // the list's signals and the function's own signal is what is checked.
  recorder.watch(&list, QStringLiteral("list"));
  recorder.watch(flag, QStringLiteral("flag"));
  list.removeFunction(flag);
  const QStringList log = recorder.take();
  // Only the first two entries and the last are fixed; re-resolution may add others between them.
  // The size check keeps the indexing below in range.
  ASSERT_GE(log.size(), 3);
  EXPECT_EQ(log.first(), QStringLiteral("list.boolFuncNamesChanged"));
  EXPECT_EQ(log.at(1), QStringLiteral("flag.removed"));
  EXPECT_EQ(log.last(), QStringLiteral("list.availableVariableNamesChanged"));
  EXPECT_EQ(list.boolFuncNames(), Names({"User"}));
  // The removal's re-resolution takes the binding away, so a function that used the removed one
  // turns invalid without being edited.
  EXPECT_FALSE(user->valid());
  EXPECT_EQ(list.funcs()->size(), 1);
  EXPECT_EQ(list.getByName(QStringLiteral("Flag")), nullptr);

  // Deleted later, not at once.
  EXPECT_FALSE(guard.isNull());
  // Deferred deletions have to be asked for by event type here. After this call the flag pointer
  // must not be used again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());

  // A function the list does not hold changes nothing, even when a listed
  // function carries its name.
  MeasurementFunctionsModel otherList(&documents);
  // Shares its name with a function of the first list, so a removal that searched by name instead
  // of by object would take out the wrong one.
  MeasurementFunctionModel* foreign =
      otherList.createFunction(QStringLiteral("User"), QColor(), QStringLiteral("1 > 0"), StandardUnit::Error);
  QSignalSpy removed(foreign, &MeasurementFunctionModel::removed);
  list.removeFunction(foreign);
  list.removeFunction(nullptr);
  EXPECT_TRUE(recorder.take().isEmpty());
  EXPECT_EQ(removed.count(), 0);
  EXPECT_EQ(list.boolFuncNames(), Names({"User"}));
}

TEST_F(MeasurementFunctionsModelTest, RemoveAllFunctions)
{
  SignalRecorder recorder;
  recorder.watch(&list);
  list.removeAllFunctions();
  // The two signals are sent even when the list was already empty, so listeners cannot take them
  // as proof that something was removed.
  EXPECT_EQ(recorder.take(), Names({"boolFuncNamesChanged", "availableVariableNamesChanged"}));

  MeasurementFunctionModel* a = create("A", "1 > 0");
  MeasurementFunctionModel* b = create("B", "2");
  QStringList removed;
  for (MeasurementFunctionModel* function : {a, b})
    QObject::connect(function, &MeasurementFunctionModel::removed, &list,
                     [&removed](MeasurementFunctionModel* f) { removed.append(f->name()); });
  // Discards the signals of the two creations, leaving only those of the removal in the next
  // check.
  recorder.take();
  list.removeAllFunctions();
  EXPECT_EQ(removed, Names({"A", "B"}));
  // One pair of signals for the whole removal, not one pair per function, while removed is sent
  // for each function in list order.
  EXPECT_EQ(recorder.take(), Names({"boolFuncNamesChanged", "availableVariableNamesChanged"}));
  EXPECT_TRUE(list.boolFuncNames().isEmpty());
  EXPECT_EQ(list.funcs()->size(), 0);
}

// A script of document and ROI changes: which functions are valid after each
// step, and that bursts of re-resolution requests run once.
TEST_F(MeasurementFunctionsModelTest, FunctionsFollowDocumentsAndRois)
{
  // Each function waits for two things, a document "IR 1" and an ROI in it, so the steps below can
  // supply them one at a time.
  MeasurementFunctionModel* hot = create("Hot", "doc[IR 1].roi[Spot 2].max > 10");
  MeasurementFunctionModel* mean = create("Mean", "doc[IR 1].roi[Spot 1].mean");
  EXPECT_FALSE(hot->valid());
  EXPECT_FALSE(mean->valid());

  QSignalSpy names(&list, &MeasurementFunctionsModel::availableVariableNamesChanged);
  FakeDocument* ir1 = open("IR 1");
  EXPECT_EQ(names.count(), 1);
  EXPECT_FALSE(hot->valid());

  // Three ROIs drawn in one turn: one re-resolution.
  names.clear();
  ir1->addRoi(QStringLiteral("Spot 1"), 20.0);
  ir1->addRoi(QStringLiteral("New"), 30.0);
  ir1->addRoi(QStringLiteral("Other"), 40.0);
  // Still invalid although the ROI exists: a new ROI only queues a re-resolution, which runs on
  // the next turn of the event loop.
  EXPECT_FALSE(mean->valid());
  flush();
  EXPECT_EQ(names.count(), 1);
  EXPECT_TRUE(mean->valid());
  EXPECT_FALSE(hot->valid());

  // Naming a new ROI as the function wants makes it valid without more.
  names.clear();
  test::FakeRoi* roi = ir1->roi(QStringLiteral("New"));
  roi->name = QStringLiteral("Spot 2");
  // The fake's name is a plain field, so the signal has to be sent by hand. Sending it twice
  // checks that requests within one turn are merged into one pass.
  Q_EMIT roi->nameChanged();
  Q_EMIT roi->nameChanged();
  flush();
  EXPECT_EQ(names.count(), 1);
  EXPECT_TRUE(hot->valid());
  EXPECT_EQ(list.boolFuncNames(), Names({"Hot"}));

  // A removed ROI row announces the names.
  names.clear();
  ir1->removeRoi(QStringLiteral("Other"));
  // Counted without a flush: a removal announces at once, unlike an added or renamed ROI.
  EXPECT_EQ(names.count(), 1);

  // Closing the document invalidates both; opening one of the same name
  // brings them back.
  names.clear();
  documents.close(QStringLiteral("IR 1"));
  EXPECT_EQ(names.count(), 1);
  EXPECT_FALSE(hot->valid());
  EXPECT_FALSE(mean->valid());
  FakeDocument* again = open("IR 1");
  // The name of the document alone is not enough, because the reopened document starts without
  // ROIs.
  EXPECT_FALSE(mean->valid());
  again->addRoi(QStringLiteral("Spot 1"), 5.0);
  flush();
  EXPECT_TRUE(mean->valid());
  // The value is 5.0 from the new document, not the 20.0 of the closed one, so the function was
  // bound afresh and not merely marked valid again.
  EXPECT_EQ(mean->doubleValue(), 5.0);

  // A document renamed to the name a function waits for.
  MeasurementFunctionModel* emiss = create("Emiss", "doc[IR 2].objPar.emiss");
  EXPECT_FALSE(emiss->valid());
  FakeDocument* second = open("Second");
  second->moduleName = QStringLiteral("IR 2");
  Q_EMIT second->moduleNameChanged();
  // The new module name is already in place, but the function stays invalid until the queued pass
  // has run.
  EXPECT_FALSE(emiss->valid());
  flush();
  EXPECT_TRUE(emiss->valid());

  // New frame-information names.
  MeasurementFunctionModel* frame = create("Frame", "doc[IR 2].frameInfo[Counter]");
  EXPECT_FALSE(frame->valid());
  // Appending the row says nothing to the list; namesChanged does. The row's text "12" with type
  // "int" then reads as the number 12.0.
  second->frameInfo.rows.append({QStringLiteral("Counter"), QStringLiteral("12"), QStringLiteral("int"), QString()});
  Q_EMIT second->frameInfo.namesChanged();
  flush();
  EXPECT_TRUE(frame->valid());
  EXPECT_EQ(frame->doubleValue(), 12.0);

  // Watching a document twice installs nothing twice.
  list.watchDocument(second);
  names.clear();
  Q_EMIT second->moduleNameChanged();
  flush();
  EXPECT_EQ(names.count(), 1);
}

TEST_F(MeasurementFunctionsModelTest, ReResolutionLeavesValidFunctionsAlone)
{
  MeasurementFunctionModel* constant = create("Constant", "1");
  MeasurementFunctionModel* waiting = create("Waiting", "meas[Later] + 1");
  MeasurementFunctionModel* later = create("Later", "2");
  // Created after its user: the final re-resolution of createFunction fixes
  // the user.
  EXPECT_TRUE(later->valid());
  EXPECT_TRUE(waiting->valid());
  SignalRecorder recorder;
  recorder.watch(constant);
  // Called directly, this runs without waiting for the event loop. The recorder was attached after
  // all creations, so a single signal from the constant would mean that a function already bound
  // had been bound again.
  list.reResolveMissingSymbols();
  EXPECT_TRUE(recorder.take().isEmpty());
}

TEST_F(MeasurementFunctionsModelTest, ValidateExpression)
{
  FakeDocument* ir1 = open("IR 1");
  ir1->addRoi(QStringLiteral("Spot 1"), 25.0);
  // An ROI that exists but has no usable statistics: its name resolves, yet no value can be read
  // from it. This separates "compiled" from "valid" in the table.
  ir1->addRoi(QStringLiteral("Cold"), 1.0)->data.statsValid = false;
  flush();
  // A listed function that is itself invalid, because no document "Gone" is open. An expression
  // that uses it finds the name but gets no value.
  create("Bad", "doc[Gone].objPar.emiss");
  create("Number", "3");

  // Type and unit come from compiling, validity also needs a value. The Cold row therefore reports
  // boolean but not valid, while the row with the missing "Spot 9" reports neither. Multiplying
  // the Celsius mean by a plain number keeps Celsius, and a comparison has no unit.
  const struct
  {
    const char* expression;
    bool valid;
    bool isBoolean;
    StandardUnit unit;
  } cases[] = {
      {"", false, false, StandardUnit::None},
      {"1 + 2)", false, false, StandardUnit::None},
      {"(1 + 2", false, false, StandardUnit::None},
      {"1 + 2  ", true, false, StandardUnit::None},
      {"2 > 1", true, true, StandardUnit::None},
      {"doc[IR 1].roi[Spot 1].mean", true, false, StandardUnit::Celsius},
      {"doc[\"IR 1\"].roi[\"Spot 1\"].mean * 2", true, false, StandardUnit::Celsius},
      {"doc[IR 1].objPar.emiss", true, false, StandardUnit::None},
      // Parses, but a name is missing: nothing compiled.
      {"doc[IR 1].roi[Spot 9].mean", false, false, StandardUnit::None},
      {"DOC[IR 1].ROI[Spot 1].MEAN", false, false, StandardUnit::None},
      // Compiles, but a value cannot be supplied now.
      {"doc[IR 1].roi[Cold].mean > 1", false, true, StandardUnit::None},
      {"meas[Bad] * 2", false, false, StandardUnit::None},
      {"meas[Number] * 2", true, false, StandardUnit::None},
  };
  for (const auto& row : cases) {
    const QVariantMap map = list.validateExpression(QString::fromUtf8(row.expression));
    // QVariantMap sorts its keys, hence the alphabetical order. All three keys are present even
    // when the expression is empty or does not parse.
    EXPECT_EQ(map.keys(), Names({"isBoolean", "unit", "valid"})) << row.expression;
    EXPECT_EQ(map.value(QStringLiteral("valid")).toBool(), row.valid) << row.expression;
    EXPECT_EQ(map.value(QStringLiteral("isBoolean")).toBool(), row.isBoolean) << row.expression;
    EXPECT_EQ(map.value(QStringLiteral("unit")).value<StandardUnit>(), row.unit) << row.expression;
    EXPECT_EQ(list.expressionValid(QString::fromUtf8(row.expression)), row.valid) << row.expression;
  }
}

TEST_F(MeasurementFunctionsModelTest, ValidationChangesNoFunction)
{
  FakeDocument* ir1 = open("IR 1");
  ir1->addRoi(QStringLiteral("Spot 1"), 25.0);
  flush();
  MeasurementFunctionModel* source = create("Source", "doc[IR 1].roi[Spot 1].mean");
  ASSERT_EQ(source->doubleValue(), 25.0);
  source->update();
  // Asserted because the test depends on it: if the function were not stale beforehand, the check
  // after validation would prove nothing.
  ASSERT_TRUE(source->isStale());

  SignalRecorder recorder;
  recorder.watch(&list, QStringLiteral("list"));
  recorder.watch(source, QStringLiteral("source"));
  EXPECT_TRUE(list.validateExpression(QStringLiteral("meas[Source] + 1")).value(QStringLiteral("valid")).toBool());
  EXPECT_TRUE(list.expressionValid(QStringLiteral("meas[Source] > 1")));
  EXPECT_TRUE(recorder.take().isEmpty());
  // Validation needed the state of Source, yet left it stale and silent. The editor can thus check
  // an unfinished expression without triggering updates in functions already in use.
  EXPECT_TRUE(source->isStale());
  EXPECT_EQ(list.funcs()->size(), 1);
}

TEST_F(MeasurementFunctionsModelTest, IsValidSymbolName)
{
  FakeDocument* ir1 = open("IR 1");
  // No flush follows, so the look-up has to find ROIs and frame information in the documents
  // directly and not wait for a queued re-resolution.
  ir1->addRoi(QStringLiteral("Spot 1"), 25.0);
  ir1->frameInfo.rows.append({QStringLiteral("Counter"), QStringLiteral("1"), QStringLiteral("int"), QString()});
  create("X", "1");
  // Names inside brackets must match exactly, including case and blanks, so "[ X ]" and "[x]" both
  // miss "X". The field after the last dot ignores case, as MEAN shows, but must exist, and an ROI
  // without its document is no symbol.
  const struct
  {
    const char* text;
    bool valid;
  } cases[] = {
      {"meas[X]", true},
      {"meas[ X ]", false},
      {"meas[x]", false},
      {"meas[Y]", false},
      {"doc[IR 1].roi[Spot 1].mean", true},
      {"doc[IR 1].roi[Spot 1].MEAN", true},
      {"doc[IR 1].roi[Spot 2].mean", false},
      {"doc[IR 1].roi[Spot 1].nothing", false},
      {"roi[Spot 1].mean", false},
      {"doc[IR 1].objPar.dist", true},
      {"doc[IR 1].frameInfo[Counter]", true},
      {"doc[IR 1].frameInfo[counter]", false},
      {"doc[IR 2].objPar.dist", false},
  };
  for (const auto& row : cases)
    EXPECT_EQ(list.isValidSymbolName(QString::fromUtf8(row.text)), row.valid) << row.text;
  EXPECT_EQ(list.funcs()->size(), 1);
}

TEST_F(MeasurementFunctionsModelTest, NameValidator)
{
  MeasurementFunctionNameValidator validator;
  QSignalSpy changed(&validator, &QValidator::changed);
  QSignalSpy functionsChanged(&validator, &MeasurementFunctionNameValidator::functionsChanged);
  MeasurementFunctionModel* edited = create("Function 1", "1");
  create("Other", "2");

  // QValidator::validate takes text and cursor by reference and may change both. This helper
  // checks on every call that neither is touched, even for the empty text, where position 2 lies
  // past the end.
  const auto state = [&validator](const char* text) {
    QString input = QString::fromUtf8(text);
    int position = 2;
    const QValidator::State result = validator.validate(input, position);
    EXPECT_EQ(input, QString::fromUtf8(text));
    EXPECT_EQ(position, 2);
    return result;
  };
  // Without a list, everything is Intermediate.
  EXPECT_EQ(state("Anything"), QValidator::Intermediate);

  validator.setFunctions(&list);
  // Setting the same list again is ignored, so each signal below is counted once.
  validator.setFunctions(&list);
  EXPECT_EQ(functionsChanged.count(), 1);
  EXPECT_EQ(changed.count(), 1);

  // A taken name is Intermediate and not Invalid, because a line edit refuses Invalid input
  // outright: nobody could type "Function 10" if passing through "Function 1" were refused. Markup
  // and "%1" are ordinary characters in a name.
  const struct
  {
    const char* name;
    QValidator::State forNew;
    QValidator::State forEdited;
  } cases[] = {
      {"", QValidator::Intermediate, QValidator::Intermediate},
      {"Function 1", QValidator::Intermediate, QValidator::Acceptable},
      {"function 1", QValidator::Acceptable, QValidator::Acceptable},
      {"Other", QValidator::Intermediate, QValidator::Intermediate},
      {"Brand new", QValidator::Acceptable, QValidator::Acceptable},
      {"<b>%1</b>", QValidator::Acceptable, QValidator::Acceptable},
  };
  for (const auto& row : cases)
    EXPECT_EQ(state(row.name), row.forNew) << row.name;
  validator.setEditFunction(edited);
  // Changing the edited function sends changed again, so that a view re-checks the text it already
  // shows. Only the "Function 1" row gets a different answer, as a function does not block its own
  // name.
  EXPECT_EQ(changed.count(), 2);
  for (const auto& row : cases)
    EXPECT_EQ(state(row.name), row.forEdited) << row.name;

  // A list that goes away reads as none.
  {
    // Destroyed while the validator still refers to it. The next validation must behave as if no
    // list had been set and not reach through the old pointer.
    MeasurementFunctionsModel shortLived;
    validator.setFunctions(&shortLived);
  }
  EXPECT_EQ(state("Brand new"), QValidator::Intermediate);
}

} // namespace
} // namespace qor::ir
