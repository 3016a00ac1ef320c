/*
 * Turns the plain maps and lists a QML test writes into recorder nodes and hands them, with the
 * test's other controls, to the one NorxRecorder instance. The tree, the call list and the pace
 * live in that instance, so two support objects would steer the same recorder. A test seeds a
 * tree, sets the pace, steps, then reads back the calls and the files still held. The last two
 * helpers work on the window's view and the event queue instead.
 */
#include "RecorderTestSupport.h"

#include "app/camera/NorxRecorder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QVariantMap>

namespace {

// Calls itself for a folder's children, so the depth of the tree is free, and keeps the order of
// each list.
std::vector<SNorxRecorderNode> NodesOf(const QVariantList& list)
{
  std::vector<SNorxRecorderNode> nodes;
  for (const QVariant& value : list) {
    const QVariantMap map = value.toMap();
    SNorxRecorderNode node;
    node.name = map.value(QStringLiteral("name")).toString();
    // The key decides, not what it holds: an empty children list makes an empty folder, and a map
    // without the key is a file.
    if (map.contains(QStringLiteral("children"))) {
      node.folder = true;
      node.children = NodesOf(map.value(QStringLiteral("children")).toList());
    } else {
      // The defaults stand in for absent keys only; a value that is present but is no number reads
      // as 0.
      node.bytes = map.value(QStringLiteral("bytes"), 1024).toLongLong();
      node.modified = QDateTime::fromString(map.value(QStringLiteral("modified"), QStringLiteral("2024-03-01T10:00:00"))
                                                .toString(),
                                            Qt::ISODate);
      node.frames = map.value(QStringLiteral("frames"), 100).toInt();
      node.frameRate = map.value(QStringLiteral("rate"), 100.0).toDouble();
      node.firstFrameTime =
          QTime::fromString(map.value(QStringLiteral("firstFrame"), QStringLiteral("10:00:00")).toString(),
                            QStringLiteral("hh:mm:ss"));
      node.failsExtraction = map.value(QStringLiteral("fails"), false).toBool();
    }
    nodes.push_back(std::move(node));
  }
  return nodes;
}

// Leaves out rate, firstFrame and fails, so NodesOf fills in 100.0, 10:00:00 and false.
QVariantMap File(const char* name, qint64 bytes, const char* modified, int frames)
{
  return {{QStringLiteral("name"), QLatin1String(name)},
          {QStringLiteral("bytes"), bytes},
          {QStringLiteral("modified"), QLatin1String(modified)},
          {QStringLiteral("frames"), frames}};
}

QVariantMap Folder(const char* name, const QVariantList& children)
{
  return {{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("children"), children}};
}

} // namespace

RecorderTestSupport::RecorderTestSupport()
{
  NorxRecorder::Instance().Clear();
}

RecorderTestSupport::~RecorderTestSupport()
{
  // The recorder outlives this object, so a tree left in it would show up in whatever uses it
  // next.
  NorxRecorder::Instance().Clear();
}

void RecorderTestSupport::seed(const QString& rootName, const QVariantList& tree)
{
  NorxRecorder::Instance().Seed(rootName, NodesOf(tree));
}

void RecorderTestSupport::seedSample()
{
  QVariantMap failing = File("e.seq", 4096, "2024-03-02T09:00:00", 40);
  failing.insert(QStringLiteral("fails"), true);
  // Each sort key orders the .seq files differently: by name a b c d, by size d a b c, by date b c
  // d a, by frames d c b a. None of these is the order seeded here.
  const QVariantList day1{Folder("sub", {}), File("c.seq", 3000, "2024-03-01T12:00:00", 20), File("a.seq", 1000, "2024-03-01T14:00:00", 100),
                          File("b.seq", 2000, "2024-03-01T11:00:00", 50), File("d.seq", 500, "2024-03-01T13:00:00", 10),
                          File("notes.txt", 10, "2024-03-01T10:00:00", 0)};
  // Another a.seq, of 8000 bytes where day1 has one of 1000, so the name alone does not tell the
  // two apart.
  const QVariantList day2{File("a.seq", 8000, "2024-03-02T08:00:00", 30), failing};
  const QVariantList runs{Folder("day1", day1), Folder("day2", day2), Folder("empty", {})};
  const QVariantList root{Folder("runs", runs), Folder("calib", {File("x.seq", 700, "2024-02-01T10:00:00", 5)}),
                          File("top.seq", 100, "2024-01-01T10:00:00", 12)};
  seed(QStringLiteral("NORX"), root);
}

void RecorderTestSupport::clear()
{
  NorxRecorder::Instance().Clear();
}

QStringList RecorderTestSupport::calls() const
{
  return NorxRecorder::Instance().Calls();
}

void RecorderTestSupport::clearCalls()
{
  NorxRecorder::Instance().ClearCalls();
}

void RecorderTestSupport::setStepInterval(int ms)
{
  NorxRecorder::Instance().SetStepInterval(ms);
}

void RecorderTestSupport::setStepsPerFile(int steps)
{
  NorxRecorder::Instance().SetStepsPerFile(steps);
}

void RecorderTestSupport::step(int times)
{
  for (int i = 0; i < times; ++i)
    NorxRecorder::Instance().Step();
}

bool RecorderTestSupport::holds(const QString& path) const
{
  const SNorxRecorderNode* node = NorxRecorder::Instance().Find(path);
  // A folder gives false, just like a path that finds nothing.
  return node && !node->folder;
}

QObject* RecorderTestSupport::openBatchExtractDialog(QObject* windowView) const
{
  if (!windowView || !QMetaObject::invokeMethod(windowView, "showBatchExtractDialog"))
    return nullptr;
  return windowView->property("batchExtractDialog").value<QObject*>();
}

void RecorderTestSupport::runDeferredDeletes() const
{
  // The null receiver means every object of this thread; naming the event type leaves other posted
  // events in the queue.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
