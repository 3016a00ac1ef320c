#pragma once

// The high-speed data recorder as this build knows it: a stand-in of our
// own, one per process, in the place of the camera stack's recorder
// connection. In the player it holds no folders: every listing is empty, no
// file can be added to a batch and nothing is extracted. Tests seed it with
// an in-memory tree (Seed), read the calls the models made of it (Calls) and
// pace the extractions (SetStepInterval, Step); nothing else writes it.
//
// A path on the recorder is its names joined by "/" under the root "/"
// ("/run1/a.seq"); a file's URL is its path in the scheme "norx"
// ("norx:///run1/a.seq"). A path that leaves the recorder's root, or could,
// is refused and names nothing: a part "." or "..", an empty part, a "\"
// anywhere, or a part that is not a name of the tree. Names come from the
// device and are kept as they are: a name holding "/" or "\" is listed, but
// no path reaches it.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>

#include <vector>

struct SNorxRecorderNode
{
  QString name;
  bool folder = false;
  // A file's facts: its size, its last change, its frames with their rate
  // and the time of day of the first one.
  qint64 bytes = 0;
  QDateTime modified;
  int frames = 0;
  double frameRate = 100.0;
  QTime firstFrameTime;
  // The device reports an error halfway through extracting the file.
  bool failsExtraction = false;
  std::vector<SNorxRecorderNode> children;
};

class NorxRecorder : public QObject
{
  Q_OBJECT

public:
  static NorxRecorder& Instance();

  // The tree replaced by the folders and files under the root, whose
  // breadcrumb reads rootName; the calls kept.
  void Seed(const QString& rootName, std::vector<SNorxRecorderNode> children);
  // No folders, as in the player; the calls and the pacing back to their
  // start.
  void Clear();
  bool HasFolders() const { return m_present; }
  const QString& RootName() const { return m_rootName; }

  // The folder or file the path names; null when the path is refused or
  // names nothing. The root "/" is a folder while the recorder has folders.
  const SNorxRecorderNode* Find(const QString& path) const;
  // Removes the file the path names; false when there is none.
  bool DeleteFile(const QString& path);

  // The parts of a path ("/" has none); false when the path is refused by
  // its form (the tree not asked).
  static bool SplitPath(const QString& path, QStringList* parts);
  // The path of a name inside a folder.
  static QString JoinPath(const QString& folder, const QString& name);
  static QUrl UrlOfPath(const QString& path);
  // The recorder path of a "norx" URL; empty for any other URL.
  static QString PathOfUrl(const QUrl& url);

  // What the models asked of the recorder, in order ("refresh /run1",
  // "add /run1/a.seq", "add refused norx:///x", ...).
  void Record(const QString& call);
  const QStringList& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }

  // An extraction advances by one step every interval (ms); at 0 only Step
  // advances it. A file takes StepsPerFile steps.
  int StepInterval() const { return m_stepInterval; }
  void SetStepInterval(int ms);
  int StepsPerFile() const { return m_stepsPerFile; }
  void SetStepsPerFile(int steps);
  void Step() { Q_EMIT stepped(); }

Q_SIGNALS:
  // Seed or Clear: the recorder attached anew; the browsers list again.
  void attached();
  void stepIntervalChanged();
  void stepped();

private:
  NorxRecorder() = default;
  const SNorxRecorderNode* FindParts(const QStringList& parts) const;

  bool m_present = false;
  QString m_rootName;
  SNorxRecorderNode m_root;
  QStringList m_calls;
  int m_stepInterval = 50;
  int m_stepsPerFile = 10;
};

// The size and date texts of the recorder's listings: "0 B", "512 B",
// "1.5 KB", "20.0 MB" (units of 1,024); "yyyy-MM-dd hh:mm:ss", empty for no
// date.
QString NorxSizeText(qint64 bytes);
QString NorxDateText(const QDateTime& date);
