// The formula's document watch: a change reaching a chip or a link (or
// leaving two side by side) asks for the repair, a change in plain text away
// from them does not, and whenever it does not the repair would indeed
// change nothing; every paragraph keeps its glyphs, new ones too.

#include "app/modules/FormulaDocumentWatch.h"
#include "app/modules/FunctionChipImageProvider.h"
#include "app/modules/FunctionChips.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>
#include <memory>

namespace {

// The predicate accepts every name, so each meas["..."] in the expression becomes a chip without
// real measurements behind it.
QString Chips(const QString& expression)
{
  return FunctionChips::ChipifyFunction(expression, [](const QString&) { return true; });
}

// Members are destroyed in reverse order: the watch goes first, then the text area, then the
// engine that made the area. Reordering them would break that.
struct SFormula
{
  QQmlEngine engine;
  std::unique_ptr<QQuickItem> area;
  FormulaDocumentWatch watch;

  SFormula()
  {
    // Registered before the area exists, so that chip images can be resolved as soon as text with
    // chips is set. The engine takes ownership of the provider.
    engine.addImageProvider(QStringLiteral("function_chip"), new FunctionChipImageProvider);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextEdit { width: 300; height: 120; textFormat: TextEdit.RichText }", QUrl());
    // A component that fails to load gives a null area, which is why the tests assert the area
    // before using it.
    area.reset(qobject_cast<QQuickItem*>(component.create()));
  }
  // The area is in rich text format, so this is its HTML and not the plain characters; positions
  // passed to insert and remove count characters, with a chip as one.
  QString text() const { return area->property("text").toString(); }
  int length() const { return area->property("length").toInt(); }
  void insert(int position, const QString& richText)
  {
    // Called by name, as the text area is held here as a plain QQuickItem. A call that fails
    // changes nothing, which the step loop notices because the text stays the same.
    QMetaObject::invokeMethod(area.get(), "insert", Q_ARG(int, position), Q_ARG(QString, richText));
  }
  void remove(int start, int end)
  {
    QMetaObject::invokeMethod(area.get(), "remove", Q_ARG(int, start), Q_ARG(int, end));
  }
  void key(int position, Qt::Key key, const QString& text)
  {
    area->setProperty("cursorPosition", position);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // Sent straight to the item and handled before the call returns, so no window or focus is
    // needed.
    QCoreApplication::sendEvent(area.get(), &press);
  }
  QTextDocument* document() const
  {
    return qvariant_cast<QQuickTextDocument*>(area->property("textDocument"))->textDocument();
  }
};

TEST(FormulaDocumentWatchTest, AsksForTheRepairExactlyWhereAChangeReachesAChipOrALink)
{
  SFormula formula;
  ASSERT_TRUE(formula.area);
  EXPECT_TRUE(formula.watch.takeLinksTouched()) << "without a document";
  formula.watch.setTarget(formula.area.get());
  // Until a change has been seen the watch can't vouch for the text, so it asks for the repair.
  EXPECT_TRUE(formula.watch.takeLinksTouched()) << "before it has seen a change";
  EXPECT_FALSE(formula.watch.takeLinksTouched()) << "the answer is taken";

  // Each step on what the one before left ([X] a chip):
  // [A]+1+2+3+[B], [A]+1+42+3+[B], [A]5+1+42+3+[B], [A]5+1+42+3+6[B],
  // [A]5+142+3+6[B], [A]5+7142+3+6[B], [A]5+71[C]42+3+6[B], [A][C]42+3+6[B],
  // then "4" and "2+3+6[B]" in two paragraphs.
  const struct
  {
    const char* name;
    std::function<void(SFormula&)> change;
    // The expected answer depends on the surroundings and not on what is edited: removing 5+71
    // touches nothing but plain text, yet leaves [A] and [C] side by side and must give true.
    bool touched;
  } steps[] = {
      {"chips set", [](SFormula& f) { f.area->setProperty("text", Chips(QStringLiteral("meas[\"A\"]+1+2+3+meas[\"B\"]"))); },
       true},
      {"plain text between plain text", [](SFormula& f) { f.insert(4, QStringLiteral("4")); }, false},
      {"text right after a chip", [](SFormula& f) { f.insert(1, QStringLiteral("5")); }, true},
      {"text right before a chip", [](SFormula& f) { f.insert(f.length() - 1, QStringLiteral("6")); }, true},
      {"plain text removed between plain text", [](SFormula& f) { f.remove(4, 5); }, false},
      {"a typed key away from the chips", [](SFormula& f) { f.key(3, Qt::Key_7, QStringLiteral("7")); }, false},
      {"a chip put between plain text", [](SFormula& f) { f.insert(5, Chips(QStringLiteral("meas[\"C\"]"))); }, true},
      {"the text between two chips removed", [](SFormula& f) { f.remove(1, 5); }, true},
      {"a new paragraph in plain text", [](SFormula& f) { f.key(3, Qt::Key_Return, QStringLiteral("\r")); }, false},
      {"plain text set", [](SFormula& f) { f.area->setProperty("text", QStringLiteral("1 + 2")); }, false},
      {"a link around plain text set", [](SFormula& f) { f.area->setProperty("text", QStringLiteral("<a href=\"x\">1</a> + 2")); },
       true},
  };
  for (const auto& step : steps) {
    const QString before = formula.text();
    step.change(formula);
    const QString after = formula.text();
    // Guards against a step that had no effect, which could otherwise pass as "not touched".
    EXPECT_NE(after, before) << step.name;
    const QString repaired = FunctionChips::FixLinks(after);
    const bool touched = formula.watch.takeLinksTouched();
    EXPECT_EQ(touched, step.touched) << step.name << ": " << after.toStdString();
    if (!touched) {
      // The watch may ask for a repair that turns out unnecessary, but it must not miss one.
      EXPECT_EQ(repaired, after) << step.name << ": a repair was needed";
    } else if (repaired != after) {
      // As the editor does: the repair written back is in order.
      formula.area->setProperty("text", repaired);
      // Writing the repair back is a change of its own, so its answer is taken and dropped here;
      // otherwise it would count towards the next step.
      formula.watch.takeLinksTouched();
    }
  }
  EXPECT_EQ(formula.document()->blockCount(), 1) << "the last text set";
}

TEST(FormulaDocumentWatchTest, EveryParagraphKeepsItsGlyphs)
{
  SFormula formula;
  ASSERT_TRUE(formula.area);
  // Set before there is text, so the paragraphs made below by setting text, by the Return key and
  // by insert all arrive while the watch is listening.
  formula.watch.setTarget(formula.area.get());
  formula.area->setProperty("text", QStringLiteral("1 + 2<br/>3<p>4</p>"));
  formula.key(formula.length(), Qt::Key_Return, QStringLiteral("\r"));
  formula.insert(0, QStringLiteral("<p>5</p><p>6</p>"));
  QTextDocument* document = formula.document();
  // Makes sure the loop below has several paragraphs to check. The br breaks a line within its
  // paragraph, so the count comes from the p elements and the Return key.
  EXPECT_GE(document->blockCount(), 4);
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    EXPECT_TRUE(block.layout()->cacheEnabled()) << block.blockNumber() << ": " << block.text().toStdString();
}

} // namespace
