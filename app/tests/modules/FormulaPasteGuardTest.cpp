// Rich text that reaches the formula from the clipboard or a drop goes in
// through the guard reduced to text and chips: a file its images, style
// sheets or backgrounds name is never opened (a pipe stands for the file, so
// that an opening is seen and nothing blocks), while a text area without
// the guard opens it; plain text is left to the text area.

#include "app/modules/FormulaPasteGuard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <atomic>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A named pipe whose opening for reading is seen: a writer waits on it in a
// thread of its own, and is let go at the end if no reader came.
class CPipeProbe
{
public:
  CPipeProbe()
  {
    m_path = m_folder.filePath(QStringLiteral("picture.png"));
    m_made = ::mkfifo(m_path.toLocal8Bit().constData(), 0600) == 0;
    if (m_made)
      m_writer = std::thread([this] {
        const int fd = ::open(m_path.toLocal8Bit().constData(), O_WRONLY);
        m_opened = true;
        if (fd >= 0)
          ::close(fd);
      });
  }
  ~CPipeProbe()
  {
    if (!m_made)
      return;
    if (!m_opened) {
      const int fd = ::open(m_path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
      m_writer.join();
      if (fd >= 0)
        ::close(fd);
    } else {
      m_writer.join();
    }
  }
  bool made() const { return m_made; }
  QString url() const { return QStringLiteral("file://") + m_path; }
  bool opened() const
  {
    // The writer's open returns a moment after the reader's.
    for (int turn = 0; turn < 20 && !m_opened; ++turn)
      ::usleep(5000);
    return m_opened;
  }

private:
  QTemporaryDir m_folder;
  QString m_path;
  bool m_made = false;
  std::atomic<bool> m_opened{false};
  std::thread m_writer;
};

QString HostileHtml(const QString& url)
{
  return QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body background=\"%1\">a<img src=\"%1\" "
                        "alt=\"1 + 2\"><span style=\"background-image: url(%1)\">b</span></body></html>")
      .arg(url);
}

struct SFormula
{
  QQmlEngine engine;
  std::unique_ptr<QQuickItem> area;
  FormulaPasteGuard guard;

  explicit SFormula(bool guarded)
  {
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextEdit { width: 300; height: 120; textFormat: TextEdit.RichText }", QUrl());
    area.reset(qobject_cast<QQuickItem*>(component.create()));
    if (area && guarded) {
      guard.setTarget(area.get());
      QObject::connect(&guard, &FormulaPasteGuard::pasted, area.get(), [this](const QString& richText, int position) {
        const int at = position >= 0 ? position : area->property("cursorPosition").toInt();
        QMetaObject::invokeMethod(area.get(), "insert", Q_ARG(int, at), Q_ARG(QString, richText));
      });
    }
  }
  // The text laid out, as the screen would.
  QString laidOut()
  {
    QRectF rect;
    QMetaObject::invokeMethod(area.get(), "positionToRectangle", Q_RETURN_ARG(QRectF, rect), Q_ARG(int, 1));
    QCoreApplication::processEvents();
    return area->property("text").toString();
  }
  void pasteKeys()
  {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
    QCoreApplication::sendEvent(area.get(), &press);
  }
};

void SetClipboard(const QString& html, const QString& text)
{
  auto* mime = new QMimeData;
  if (!html.isEmpty())
    mime->setHtml(html);
  mime->setText(text);
  QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

TEST(FormulaPasteGuardTest, WithoutTheGuardTheDocumentOpensWhatPastedHtmlNames)
{
  CPipeProbe probe;
  ASSERT_TRUE(probe.made());
  SFormula formula(false);
  ASSERT_TRUE(formula.area);
  SetClipboard(HostileHtml(probe.url()), QStringLiteral("ab"));
  formula.pasteKeys();
  formula.laidOut();
  EXPECT_TRUE(probe.opened()) << "the probe must see what the guard keeps away";
}

TEST(FormulaPasteGuardTest, PastedAndDroppedHtmlGoesInAsTextAndChipsOpeningNothing)
{
  const struct
  {
    const char* name;
    bool drop;
  } cases[] = {{"the paste keys", false}, {"a drop", true}};
  for (const auto& c : cases) {
    CPipeProbe probe;
    ASSERT_TRUE(probe.made());
    SFormula formula(true);
    ASSERT_TRUE(formula.area);
    if (c.drop) {
      QMimeData mime;
      mime.setHtml(HostileHtml(probe.url()));
      QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(formula.area.get(), &drop);
      EXPECT_TRUE(drop.isAccepted()) << c.name;
    } else {
      SetClipboard(HostileHtml(probe.url()), QStringLiteral("ab"));
      formula.pasteKeys();
    }
    const QString text = formula.laidOut();
    EXPECT_FALSE(probe.opened()) << c.name;
    EXPECT_EQ(text.indexOf(probe.url()), -1) << c.name;
    EXPECT_NE(text.indexOf(QStringLiteral("image://function_chip/")), -1) << c.name << ": " << text.toStdString();
    EXPECT_NE(text.indexOf(QStringLiteral("alt=\"1 + 2\"")), -1) << c.name;
  }
}

TEST(FormulaPasteGuardTest, PlainTextIsLeftToTheTextArea)
{
  SFormula formula(true);
  ASSERT_TRUE(formula.area);
  int taken = 0;
  QObject::connect(&formula.guard, &FormulaPasteGuard::pasted, [&taken] { ++taken; });
  SetClipboard(QString(), QStringLiteral("1 < 2"));
  formula.pasteKeys();
  formula.laidOut();
  EXPECT_EQ(taken, 0);
  QString plain;
  QMetaObject::invokeMethod(formula.area.get(), "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0), Q_ARG(int, 100));
  EXPECT_EQ(plain, QStringLiteral("1 < 2"));
}

} // namespace
