/*
 * Keeps one tree of folders and files in memory for the whole process and answers path lookups on
 * it. SplitPath checks a path by its form and cuts it into names, FindParts walks those names down
 * from m_root, and Find and DeleteFile build on both. Seed and Clear replace the whole tree and
 * then announce it with attached(). Nodes are held by value, so a pointer from Find is good only
 * until the next Seed, Clear or DeleteFile.
 */
#include "NorxRecorder.h"

#include <algorithm>

NorxRecorder& NorxRecorder::Instance()
{
  static NorxRecorder recorder;
  return recorder;
}

void NorxRecorder::Seed(const QString& rootName, std::vector<SNorxRecorderNode> children)
{
  m_present = true;
  m_rootName = rootName;
  m_root = SNorxRecorderNode{};
  m_root.folder = true;
  m_root.children = std::move(children);
  // Sent last, so that a directly connected slot that lists again already sees the new tree.
  Q_EMIT attached();
}

void NorxRecorder::Clear()
{
  m_present = false;
  m_rootName.clear();
  m_root = SNorxRecorderNode{};
  m_calls.clear();
  // Goes through the setter so that stepIntervalChanged() is sent when the interval was not 50
  // already.
  SetStepInterval(50);
  m_stepsPerFile = 10;
  Q_EMIT attached();
}

bool NorxRecorder::SplitPath(const QString& path, QStringList* parts)
{
  parts->clear();
  if (!path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) || path.contains(QChar(0)))
    return false;
  if (path == QLatin1String("/"))
    return true;
  // The leading "/" is cut first, or it would yield an empty first part. "/run1/a.seq" gives
  // "run1" and "a.seq"; "/run1/" gives an empty last part and is refused, with parts left empty.
  const QStringList split = path.mid(1).split(QLatin1Char('/'));
  for (const QString& part : split) {
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
      return false;
  }
  *parts = split;
  return true;
}

QString NorxRecorder::JoinPath(const QString& folder, const QString& name)
{
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QUrl NorxRecorder::UrlOfPath(const QString& path)
{
  // An empty authority, present: "norx:///a", as the views spell the URL.
  QUrl url(QStringLiteral("norx://"));
  url.setPath(path, QUrl::DecodedMode);
  return url;
}

QString NorxRecorder::PathOfUrl(const QUrl& url)
{
  if (url.scheme() != QLatin1String("norx") || !url.host().isEmpty() || url.hasQuery() || url.hasFragment())
    return QString();
  return url.path(QUrl::FullyDecoded);
}

const SNorxRecorderNode* NorxRecorder::Find(const QString& path) const
{
  QStringList parts;
  if (!m_present || !SplitPath(path, &parts))
    return nullptr;
  return FindParts(parts);
}

const SNorxRecorderNode* NorxRecorder::FindParts(const QStringList& parts) const
{
  const SNorxRecorderNode* node = &m_root;
  for (const QString& part : parts) {
    if (!node->folder)
      return nullptr;
    const auto found = std::find_if(node->children.begin(), node->children.end(),
                                    [&part](const SNorxRecorderNode& child) { return child.name == part; });
    if (found == node->children.end())
      return nullptr;
    node = &*found;
  }
  return node;
}

bool NorxRecorder::DeleteFile(const QString& path)
{
  QStringList parts;
  if (!m_present || !SplitPath(path, &parts) || parts.isEmpty())
    return false;
  const QString name = parts.takeLast();
  // The node belongs to m_root, which is not const in this method, so it may be changed through
  // the cast.
  auto* folder = const_cast<SNorxRecorderNode*>(FindParts(parts));
  if (!folder || !folder->folder)
    return false;
  // Folders are passed over, so a path that names only a folder removes nothing and gives false.
  const auto found = std::find_if(folder->children.begin(), folder->children.end(),
                                  [&name](const SNorxRecorderNode& child) { return !child.folder && child.name == name; });
  if (found == folder->children.end())
    return false;
  folder->children.erase(found);
  return true;
}

void NorxRecorder::Record(const QString& call)
{
  m_calls.append(call);
}

void NorxRecorder::SetStepInterval(int ms)
{
  ms = std::max(0, ms);
  if (ms == m_stepInterval)
    return;
  m_stepInterval = ms;
  Q_EMIT stepIntervalChanged();
}

void NorxRecorder::SetStepsPerFile(int steps)
{
  m_stepsPerFile = std::max(1, steps);
}

QString NorxSizeText(qint64 bytes)
{
  if (bytes < 1024)
    return QStringLiteral("%1 B").arg(std::max<qint64>(0, bytes));
  static const char* const units[] = {"KB", "MB", "GB", "TB", "PB"};
  double value = static_cast<double>(bytes) / 1024.0;
  int unit = 0;
  // Ends at "PB", the last unit, however large the value. 20,971,520 bytes are 20,480 KB, then 20,
  // shown as "20.0 MB".
  while (value >= 1024.0 && unit < 4) {
    value /= 1024.0;
    ++unit;
  }
  return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(QLatin1String(units[unit]));
}

QString NorxDateText(const QDateTime& date)
{
  return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}
