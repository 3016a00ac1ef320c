#include "qorui/dialogs/DialogButtonBoxHelper.h"
#include "qorui/QoruiLibrary.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>

#include <memory>

namespace {

// A window with an open dialog whose button box has OK and Cancel (the
// Basic controls, so that the helpers are tested apart from the style).
class DialogButtonBoxHelperTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    initQoruiLibrary(nullptr);
    QQmlComponent component(&m_engine);
    component.setData("import QtQuick\n"
                      "import QtQuick.Controls.Basic\n"
                      "Window {\n"
                      "  property alias dialog: dialog\n"
                      "  function click(which) { dialog.standardButton(which).clicked() }\n"
                      "  width: 400; height: 300\n"
                      "  Dialog { id: dialog; standardButtons: Dialog.Ok | Dialog.Cancel }\n"
                      "}\n",
                      QUrl());
    m_window.reset(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_TRUE(m_window) << component.errorString().toStdString();
    dialog = m_window->property("dialog").value<QObject*>();
    box = dialog->property("footer").value<QObject*>();
    ASSERT_TRUE(box);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(dialog->property("visible").toBool());
  }

  // Presses a standard button as a click would (1024 is Ok, 4194304 Cancel).
  void Click(int standardButton)
  {
    QMetaObject::invokeMethod(m_window.get(), "click", Q_ARG(QVariant, standardButton));
  }

  bool DialogOpen() const { return dialog->property("visible").toBool(); }

  QObject* dialog = nullptr;
  QObject* box = nullptr;

private:
  QQmlEngine m_engine;
  std::unique_ptr<QQuickWindow> m_window;
};

TEST_F(DialogButtonBoxHelperTest, WithoutTheHelperTheBoxClosesTheDialog)
{
  Click(1024);
  EXPECT_FALSE(DialogOpen());
}

TEST_F(DialogButtonBoxHelperTest, TheBoxNoLongerClosesTheDialogItself)
{
  QSignalSpy accepted(box, SIGNAL(accepted()));
  QSignalSpy rejected(box, SIGNAL(rejected()));
  DialogButtonBoxHelper helper;
  QSignalSpy changed(&helper, &DialogButtonBoxHelper::buttonBoxChanged);
  helper.setButtonBox(box);
  EXPECT_EQ(changed.count(), 1);

  Click(1024);
  Click(4194304);
  EXPECT_TRUE(DialogOpen());
  // The box still reports the buttons; only its connections are gone
  // (the spies connected before the helper was set).
  EXPECT_EQ(accepted.count(), 0);
  EXPECT_EQ(rejected.count(), 0);
}

TEST_F(DialogButtonBoxHelperTest, SettingTheSameBoxAgainKeepsLaterConnectionsUntilAskedToCut)
{
  DialogButtonBoxHelper helper;
  helper.setButtonBox(box);
  QSignalSpy accepted(box, SIGNAL(accepted()));
  helper.setButtonBox(box); // the same box: nothing happens
  Click(1024);
  EXPECT_EQ(accepted.count(), 1);

  helper.disconnectDefaultSignals();
  Click(1024);
  EXPECT_EQ(accepted.count(), 1);

  QSignalSpy changed(&helper, &DialogButtonBoxHelper::buttonBoxChanged);
  helper.setButtonBox(nullptr);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(helper.buttonBox(), nullptr);
}

TEST_F(DialogButtonBoxHelperTest, TheFooterFunctionAlsoCutsTheClickedSignalWhateverItsArguments)
{
  QSignalSpy clicked(box, SIGNAL(clicked(QQuickAbstractButton*)));
  ASSERT_TRUE(clicked.isValid());
  disconnectDialogFooterSignals(dialog);
  Click(1024);
  EXPECT_TRUE(DialogOpen());
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_FALSE(disconnectSignalReceivers(box, "noSuchSignal"));

  disconnectDialogFooterSignals(nullptr); // no dialog: nothing happens
  QObject plain;
  disconnectDialogFooterSignals(&plain); // no footer: nothing happens
}

} // namespace
