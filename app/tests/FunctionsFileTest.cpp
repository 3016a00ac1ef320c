// The measurement functions file through the module: its exact bytes, one
// file loaded again and again (suffixes, then ignored), and the files that
// give no functions, each with its message and error-flag sequence.

#include "TestSandbox.h"
#include "app/backend/Backend.h"
#include "app/modules/MeasurementFunctionsModuleModel.h"
#include "app/workspace/FunctionsFile.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/root/CorvixModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QUrl>

#include <iterator>
#include <memory>

namespace {

using qor::ir::Enums;

// Runs each test against a fresh Backend and a fresh module built on it. The functions live in the
// backend's model, so a test adds and reads them there, while saving, loading and the messages go
// through the module.
class FunctionsFileTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // QSettings() is storage shared by the whole process, so values left by an earlier test are
    // dropped. Both settings lines come before the Backend is made, so that it can't start from
    // stale values.
    QSettings().clear();
    QSettings().setValue(QStringLiteral("loadWhichWorkspaceWhenOpeningApp"), 2);
    m_backend = std::make_unique<Backend>();
    m_module = std::make_unique<MeasurementFunctionsModuleModel>(QStringLiteral("Functions 1"), m_backend.get());
  }
  void TearDown() override
  {
    // The module holds a plain pointer to the backend, so it goes first. No event loop runs
    // between tests, so objects waiting on deleteLater() are destroyed here by sending their
    // events by hand.
    m_module.reset();
    m_backend.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Makes the function and then its view model, straight in the model and not through the module.
  // Enums::StandardUnit::Error stands for "no unit override".
  void Add(const QString& name, const QString& color, const QString& expression, Enums::StandardUnit unit)
  {
    qor::ir::MeasurementFunctionModel* function =
        Functions()->createFunction(name, QColor::fromString(color), expression, unit);
    // A fatal assertion leaves only this helper: the failure is recorded, but the calling test
    // goes on.
    ASSERT_NE(function, nullptr) << name.toStdString();
    m_backend->corvixModel()->createFunctionViewModelForFunction(function);
  }
  qor::ir::MeasurementFunctionsModel* Functions() { return m_backend->corvixModel()->measurementFunctions(); }
  // The names in list order, which the tests compare as well. The cast is unchecked and relies on
  // funcs() holding nothing but function models.
  QStringList Names()
  {
    QStringList names;
    for (QObject* item : Functions()->funcs()->items())
      names << static_cast<qor::ir::MeasurementFunctionModel*>(item)->name();
    return names;
  }
  QUrl Url(const char* name) const { return QUrl::fromLocalFile(m_sandbox.path(QLatin1String(name))); }
  // Replaces the whole content of a file that exists. The QFile closes when it goes out of scope,
  // so the bytes are on disk before a following Load() reads them.
  void Write(const char* name, const QByteArray& bytes) const
  {
    QFile file(m_sandbox.path(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The error flag and the message after each report, in order.
  struct SReport
  {
    QList<bool> flags;
    QString message;
  };
  // Loads a file and returns what the module reported. The message is emptied first, so that text
  // from an earlier load can't pass for this one's, and the spy starts after that, so that only
  // changes made by the load itself are counted.
  SReport Load(const char* name, bool obliterate)
  {
    m_module->setDisplayMessage(QString());
    QSignalSpy flag(m_module.get(), &MeasurementFunctionsModuleModel::displayMessageIsFromAnErrorChanged);
    const bool before = m_module->displayMessageIsFromAnError();
    m_module->loadFunctions(Url(name), obliterate);
    SReport report{{before}, m_module->displayMessage()};
    bool value = before;
    // The signal tells only that the flag changed, so its values are rebuilt by flipping the
    // starting one. From false, one signal gives {false, true} and two give {false, true, false}.
    for (int i = 0; i < flag.count(); ++i)
      report.flags << (value = !value);
    return report;
  }

  // Declared first and so destroyed last: the folder outlasts the backend and the module, which
  // may still use files in it.
  TestSandbox m_sandbox;
  std::unique_ptr<Backend> m_backend;
  std::unique_ptr<MeasurementFunctionsModuleModel> m_module;
};

TEST_F(FunctionsFileTest, SavedFunctionsHaveTheFormatsBytesAndLoadWithSuffixesThenNotAtAll)
{
  // The name has the characters that XML must escape, and the Error unit must leave both unit
  // elements out of the file. The second function has an overriding unit and an upper-case colour,
  // which is written in lower case.
  Add(QStringLiteral("Ratio & <x>"), QStringLiteral("#12ab34"), QStringLiteral("1 + 2"), Enums::StandardUnit::Error);
  Add(QStringLiteral("Hot"), QStringLiteral("#FF0000"), QStringLiteral("3"), Enums::StandardUnit::Counts);
  m_module->saveFunctions(Url("f.obxfuncs"));
  QFile file(m_sandbox.path(QStringLiteral("f.obxfuncs")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Compared as one text, so indentation, element order and the missing line break after the last
  // tag all count. Counts is stored as the number 4, so renumbering the enum would change the
  // meaning of saved files.
  EXPECT_EQ(QString::fromUtf8(file.readAll()),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!--Please do not modify this functions file. The behavior of the application may be "
                           "adversely affected.-->\n"
                           "<functions>\n"
                           "    <function>\n"
                           "        <name>Ratio &amp; &lt;x&gt;</name>\n"
                           "        <color>#12ab34</color>\n"
                           "        <expression>1 + 2</expression>\n"
                           "    </function>\n"
                           "    <function>\n"
                           "        <name>Hot</name>\n"
                           "        <color>#ff0000</color>\n"
                           "        <expression>3</expression>\n"
                           "        <unitoverridden>1</unitoverridden>\n"
                           "        <overridewiththisunit>4</overridewiththisunit>\n"
                           "    </function>\n"
                           "</functions>"));

  // Loaded with everything removed first: the same two.
  SReport report = Load("f.obxfuncs", true);
  // The escaped name comes back decoded, and no suffix appears because the old functions were gone
  // before the new names were checked.
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("Ratio & <x>"), QStringLiteral("Hot")}));
  EXPECT_EQ(report.message, QStringLiteral("Added 2 functions"));
  // One entry means that the flag was false before and never changed.
  EXPECT_EQ(report.flags, QList<bool>{false});
  auto* hot = Functions()->getByName(QStringLiteral("Hot"));
  ASSERT_NE(hot, nullptr);
  EXPECT_EQ(hot->overrideUnit(), Enums::StandardUnit::Counts);
  EXPECT_EQ(hot->color().name(), QStringLiteral("#ff0000"));

  // Merged: one suffix, then two, then nothing.
  Load("f.obxfuncs", false);
  // The first merge makes "Hot Duplicate" beside "Hot" and the second "Hot Duplicate Duplicate".
  // With two functions a load, the list grows from 2 to 4 to 6.
  report = Load("f.obxfuncs", false);
  EXPECT_EQ(report.message, QStringLiteral("Added 2 functions"));
  EXPECT_TRUE(Names().contains(QStringLiteral("Hot Duplicate Duplicate")));
  EXPECT_EQ(Names().size(), 6);
  report = Load("f.obxfuncs", false);
  EXPECT_EQ(report.message, QStringLiteral("No functions added.\nIgnored 2 functions due to the same name(s) "
                                           "duplicated too many times."));
  // Ignored functions count as an error, so the flag rises once, although the file itself was read
  // without trouble.
  EXPECT_EQ(report.flags, (QList<bool>{false, true}));
  EXPECT_EQ(Names().size(), 6);
  // "Hot" and its two suffixed copies share one colour, and each counts. The keys are lower-case
  // colour names.
  EXPECT_EQ(m_module->usedColors().count(QStringLiteral("#ff0000")), 3);
}

TEST_F(FunctionsFileTest, FilesWithoutFunctionsSayWhyAndAnUnreadableOneRemovesNothing)
{
  // Loads in the first loop merge, so this function must outlive all of them.
  Add(QStringLiteral("Keep"), QStringLiteral("#010203"), QStringLiteral("1"), Enums::StandardUnit::Error);
  // The rows build on each other: names lists everything present after that row, including what
  // earlier rows added, so their order matters.
  const struct
  {
    const char* name;
    QByteArray bytes;
    QString message;
    QStringList names;
  } cases[] = {
      {"empty.obxfuncs", QByteArray(), QStringLiteral("No functions in file"), {QStringLiteral("Keep")}},
      {"other.obxfuncs", QByteArray("<other><thing/></other>"), QStringLiteral("No functions in file"),
       {QStringLiteral("Keep")}},
      // Children missing: the defaults; broken after the first function: the
      // first only.
      {"defaults.obxfuncs", QByteArray("<x><function/><function><name>Cut"), QStringLiteral("Added 1 function"),
       {QStringLiteral("Keep"), QStringLiteral("No Name")}},
      // "unitoverridden" 0 or not a number: the unit is found automatically.
      {"units.obxfuncs",
       QByteArray("<functions><function><name>A</name><unitoverridden>0</unitoverridden><overridewiththisunit>4"
                  "</overridewiththisunit></function><function><name>B</name><unitoverridden>x</unitoverridden>"
                  "</function></functions>"),
       QStringLiteral("Added 2 functions"),
       {QStringLiteral("Keep"), QStringLiteral("No Name"), QStringLiteral("A"), QStringLiteral("B")}},
  };
  for (const auto& c : cases) {
    Write(c.name, c.bytes);
    const SReport report = Load(c.name, false);
    EXPECT_EQ(report.message, c.message) << c.name;
    EXPECT_EQ(Names(), c.names) << c.name;
    // The first two rows raise the flag, so the third also proves that a successful load lowers it
    // again.
    EXPECT_EQ(m_module->displayMessageIsFromAnError(), c.message == QStringLiteral("No functions in file")) << c.name;
  }
  // "A" has a stored unit of 4 that must be ignored because its switch is 0.
  for (const char* name : {"A", "B"})
    EXPECT_TRUE(Functions()->getByName(QLatin1String(name))->overrideUnit() == Enums::StandardUnit::Error) << name;
  const QStringList kept = Names();

  // Missing, a folder, or too large: nothing removed, even when asked to.
  Write("big.obxfuncs", QByteArray(5 * 1024 * 1024, ' '));
  for (const char* name : {"missing.obxfuncs", ".", "big.obxfuncs"}) {
    // Passing true asks for removal first, so an unchanged list proves that the file is checked
    // before anything is removed. The name "." resolves to the sandbox folder itself.
    const SReport report = Load(name, true);
    EXPECT_EQ(report.message, QStringLiteral("Unable to open file")) << name;
    EXPECT_TRUE(m_module->displayMessageIsFromAnError());
    EXPECT_EQ(Names(), kept) << name;
  }
  // A save into a missing folder says so too.
  m_module->setDisplayMessage(QString());
  // The message was emptied just before, because the failed loads left the very text expected
  // here.
  m_module->saveFunctions(QUrl::fromLocalFile(m_sandbox.path(QStringLiteral("none/f.obxfuncs"))));
  EXPECT_EQ(m_module->displayMessage(), QStringLiteral("Unable to open file"));
}

TEST_F(FunctionsFileTest, AColourTextThatNamesNoColourGivesTheDefaultOne)
{
  // Pairs of stored text and resulting colour. Colour names are accepted, while an unknown word,
  // an empty text and five hex digits fall back to #00ff00.
  const struct
  {
    const char* stored;
    const char* read;
  } cases[] = {
      {"#12ab34", "#12ab34"}, {"red", "#ff0000"}, {"bogus", "#00ff00"}, {"", "#00ff00"}, {"#12345", "#00ff00"}};
  // The functions have no expression and get distinct names, c0 to c4, so that none is renamed or
  // ignored as a duplicate.
  QByteArray file("<functions>");
  for (size_t i = 0; i < std::size(cases); ++i)
    file += QStringLiteral("<function><name>c%1</name><color>%2</color></function>")
                .arg(i)
                .arg(QLatin1String(cases[i].stored))
                .toUtf8();
  Write("colours.obxfuncs", file + "</functions>");
  EXPECT_EQ(Load("colours.obxfuncs", true).message, QStringLiteral("Added 5 functions"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto* function = Functions()->getByName(QStringLiteral("c%1").arg(i));
    ASSERT_NE(function, nullptr) << cases[i].stored;
    EXPECT_EQ(function->color().name(), QLatin1String(cases[i].read)) << cases[i].stored;
  }
}

// Functions of a file that name functions listed after them are bound once
// all are made: the load announces the usable names once, not once per
// function made (each announcement followed a pass over every invalid
// function).
TEST_F(FunctionsFileTest, AFilesFunctionsAreBoundOnceAllAreMade)
{
  // A chain in which f0 names f1, f1 names f2 and so on to f39, which is the constant 2. Listed in
  // this order, every function but the last refers to one that doesn't exist yet when it is made.
  constexpr int kCount = 40;
  QList<WorkspaceFunctionEntry> entries;
  for (int i = 0; i < kCount; ++i) {
    WorkspaceFunctionEntry entry;
    entry.name = QStringLiteral("f%1").arg(i);
    entry.expression = i + 1 < kCount ? QStringLiteral("meas[f%1] + 1").arg(i + 1) : QStringLiteral("2");
    entries << entry;
  }
  // And one that names what no document has: invalid, whatever is made.
  WorkspaceFunctionEntry absent;
  absent.name = QStringLiteral("absent");
  absent.expression = QStringLiteral("doc[\"none\"].roi[\"Image\"].mean");
  entries << absent;
  ASSERT_TRUE(FunctionsFile::Write(m_sandbox.path(QStringLiteral("chain.obxfuncs")), entries));

  // Set up before the load, so that an announcement made for a single function would be counted
  // too.
  QSignalSpy announced(Functions(), &qor::ir::MeasurementFunctionsModel::availableVariableNamesChanged);
  EXPECT_EQ(Load("chain.obxfuncs", false).message, QStringLiteral("Added 41 functions"));
  // One for 41 functions. Binding after each creation would push this up with the size of the
  // file.
  EXPECT_EQ(announced.count(), 1);
  for (int i = 0; i < kCount; ++i)
    EXPECT_TRUE(Functions()->getByName(QStringLiteral("f%1").arg(i))->valid()) << i;
  EXPECT_FALSE(Functions()->getByName(QStringLiteral("absent"))->valid());
  // Each of the 39 links adds 1 to the final 2, so f0 is 41. A valid flag alone wouldn't show that
  // the whole chain was evaluated.
  EXPECT_DOUBLE_EQ(Functions()->getByName(QStringLiteral("f0"))->doubleValue(), 2.0 + kCount - 1);
}

TEST_F(FunctionsFileTest, EditorHelpers)
{
  EXPECT_TRUE(m_module->usedColors().isEmpty());
  // A point on the far corner counts as inside, but a rectangle without width contains nothing,
  // not even its own corner.
  EXPECT_TRUE(m_module->rectContains(QRectF(0, 0, 10, 10), QPointF(10, 10)));
  EXPECT_FALSE(m_module->rectContains(QRectF(0, 0, 0, 10), QPointF(0, 0)));
  EXPECT_FALSE(m_module->rectContains(QRectF(), QPointF(0, 0)));
  // A text that no context translates comes back unchanged.
  EXPECT_EQ(m_module->translateFromMultipleContexts(QStringLiteral("no such text")), QStringLiteral("no such text"));
  EXPECT_EQ(m_module->baseNameColumnWidth(), 220);
  EXPECT_TRUE(m_module->functionInDialogIsNew());
}

} // namespace
