// The root object's start workspace.

#include "app/backend/Backend.h"

#include "app/shell/CorvixApplication.h"
#include "qorui/paths/LocalPath.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace {

const QByteArray kNamePlaceholder = QByteArrayLiteral("@NAME@");
const QByteArray kUrlPlaceholder = QByteArrayLiteral("@URL@");

// Characters XML 1.0 cannot carry at all: the control characters but tab,
// line feed and carriage return, and the two non-characters U+FFFE, U+FFFF.
bool IsForbiddenInXml(char16_t c)
{
  return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

// The text as XML character data that a reader gives back as it was: the
// markup characters as entity references, a carriage return as a character
// reference (a reader would turn a plain one into a line feed), and what XML
// cannot carry percent-encoded, as in a URL, so that the file still opens
// with a workspace that reads.
QByteArray XmlText(const QString& text)
{
  QString xml;
  xml.reserve(text.size() + 16);
  for (const QChar c : text) {
    switch (c.unicode()) {
    case u'&':
      xml += QLatin1String("&amp;");
      break;
    case u'<':
      xml += QLatin1String("&lt;");
      break;
    case u'>':
      xml += QLatin1String("&gt;");
      break;
    case u'"':
      xml += QLatin1String("&quot;");
      break;
    case u'\r':
      xml += QLatin1String("&#13;");
      break;
    default:
      if (IsForbiddenInXml(c.unicode()))
        xml += QString::fromLatin1(QString(c).toUtf8().toPercentEncoding());
      else
        xml += c;
      break;
    }
  }
  return xml.toUtf8();
}

} // namespace

QString Backend::defaultWorkspaceUrl() const
{
  return m_corvixModel.configDir() + QStringLiteral("/default.obxwsp");
}

QByteArray Backend::oneFileWorkspace(const QByteArray& templateBytes, const QString& startFile)
{
  const QString name = QUrl(startFile, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
  const QByteArray nameText = XmlText(name);
  const QByteArray urlText = XmlText(startFile);
  // One pass: a placeholder inside an inserted text stays as it is.
  QByteArray result;
  result.reserve(templateBytes.size() + 4 * (nameText.size() + urlText.size()));
  for (qsizetype i = 0; i < templateBytes.size();) {
    const QByteArrayView rest = QByteArrayView(templateBytes).sliced(i);
    if (rest.startsWith(kNamePlaceholder)) {
      result += nameText;
      i += kNamePlaceholder.size();
    } else if (rest.startsWith(kUrlPlaceholder)) {
      result += urlText;
      i += kUrlPlaceholder.size();
    } else {
      result += templateBytes.at(i++);
    }
  }
  return result;
}

void Backend::openOneFileWorkspace(const QString& startFile)
{
  QFile source(QStringLiteral(":/single_template.obxwsp"));
  if (!source.open(QIODevice::ReadOnly))
    return;
  QTemporaryFile workspaceFile;
  if (!workspaceFile.open())
    return;
  const QByteArray bytes = oneFileWorkspace(source.readAll(), startFile);
  const bool written = workspaceFile.write(bytes) == bytes.size();
  workspaceFile.close();
  if (!written)
    return;
  m_corvixModel.quickCollection()->addRecentItem(startFile);
  // Read whole before it returns; the file goes with workspaceFile.
  m_workspace.open(QUrl::fromLocalFile(workspaceFile.fileName()).toString(), true);
}

void Backend::setupWorkspaceAccordingToAppSettings()
{
  const int which = m_appSettingsModel.loadWhichWorkspaceWhenOpeningApp();
  const QString lastWorkspace = m_appSettingsModel.workspaceFilename();
  const bool wantDefault = which == AppSettingsModel::LOAD_DEFAULT_WORKSPACE ||
                           (which == AppSettingsModel::LOAD_PREVIOUS_WORKSPACE && lastWorkspace.isEmpty());
  const CorvixApplication* application = CorvixApplication::instance();
  const QString startFile = application ? application->startFile() : QString();

  if (!startFile.isEmpty() && startFile.endsWith(QLatin1String(".obxwsp"))) {
    m_workspace.open(startFile, false);
  } else if (!startFile.isEmpty()) {
    openOneFileWorkspace(startFile);
  } else {
    QString candidate;
    if (wantDefault)
      candidate = defaultWorkspaceUrl();
    else if (which == AppSettingsModel::LOAD_PREVIOUS_WORKSPACE)
      candidate = lastWorkspace;
    if (!candidate.isEmpty() && QFileInfo(qor::ui::LocalFileOfUrl(candidate)).isFile()) {
      m_workspace.open(candidate, false);
    } else {
      m_workspace.newUntitled();
      if (wantDefault)
        m_workspace.save(defaultWorkspaceUrl(), true);
    }
  }
  // A start file that could not be opened leaves no window, and a process
  // without a window would run unseen: it starts with a new workspace.
  if (m_windows.size() == 0)
    m_workspace.newUntitled();
}
