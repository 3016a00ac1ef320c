/*
 * Loads a small QML document that uses the library's types as a view would, then reads the results
 * back through the root object's properties. The document calls the singletons from bindings and
 * creates the validators and the dialog as property values, so an unregistered type or a misspelt
 * property already makes creation fail.
 */
#include "qorui/QoruiLibrary.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace {

// The views reach the number and path texts as singletons and create the
// validators and the file dialog themselves.
TEST(TextTypesQmlTest, ViewsReachSingletonsAndCreateValidatorsAndTheDialog)
{
  initQoruiLibrary(nullptr);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  // The path literal is escaped twice, once for C++ and once for QML: four backslashes here reach
  // fileNameFromFullPath as one.
  component.setData(
      "import QtQuick\n"
      "import com.zylo.qorui\n"
      "Item {\n"
      "  property string fixed: LocaleUtil.doubleToFixed(-2.5, 0)\n"
      "  property string single: LocaleUtil.singleToFixedWithPrecisionRange(0.5, 0)\n"
      "  property string name: PathUtil.fileNameFromFullPath(\"file:///a/x.seq|C:\\\\b\\\\y.avi\")\n"
      "  property IntValidatorEx steps: IntValidatorEx { increment: 4 }\n"
      "  property CappedIntValidator capped: CappedIntValidator { bottom: 2; top: 8192 }\n"
      "  property DoubleValidatorEx optional: DoubleValidatorEx { canBeEmpty: true }\n"
      "  property WidgetFileDialog dialog: WidgetFileDialog {\n"
      "    selectExisting: true; nameFilters: [\"Recordings (*.seq)\"]; selectedNameFilter: \"Recordings (*.seq)\"\n"
      "  }\n"
      "}\n",
      QUrl());
  // Declared after the engine, so the root object is destroyed before the engine it depends on.
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  // The half rounds away from zero: -2.5 at 0 decimals gives -3.
  EXPECT_EQ(root->property("fixed").toString(), QLocale::system().negativeSign() + "3");
  // With 0 decimals 0.5 does not read back, so the search stops at one decimal.
  EXPECT_EQ(root->property("single").toString(), QLocale::system().toString(0.5));
  EXPECT_EQ(root->property("name").toString(), "x.seq + y.avi");
  QObject* steps = root->property("steps").value<QObject*>();
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->property("increment").toInt(), 4);
  QObject* capped = root->property("capped").value<QObject*>();
  ASSERT_NE(capped, nullptr);
  EXPECT_EQ(capped->property("top").toInt(), 8192);
  QObject* optional = root->property("optional").value<QObject*>();
  ASSERT_NE(optional, nullptr);
  EXPECT_TRUE(optional->property("canBeEmpty").toBool());
  QObject* dialog = root->property("dialog").value<QObject*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->property("selectedNameFilterIndex").toInt(), 0);
}

} // namespace
