#pragma once

// The tests' hold on the stand-in recorder (app/camera/NorxRecorder.h): a
// tree seeded as a user's recorder would hold it, the calls the models made,
// the pace of an extraction. Each test file starts from a recorder without
// folders; clear() brings it back there.
//
// A tree is a list of nodes, each {name, children} for a folder or {name,
// bytes, modified (an ISO date text), frames, rate, firstFrame ("hh:mm:ss"),
// fails} for a file; the file's fields may be left out.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

class RecorderTestSupport : public QObject
{
  Q_OBJECT

public:
  RecorderTestSupport();
  ~RecorderTestSupport() override;

  Q_INVOKABLE void seed(const QString& rootName, const QVariantList& tree);
  // The sample tree of the tests: "/runs" with "day1" (the folder "sub",
  // a.seq 100 frames, b.seq 50, c.seq 20, d.seq 10, notes.txt 0), "day2" (a.seq, e.seq that
  // fails halfway) and "empty"; "/calib" with x.seq; "/top.seq".
  Q_INVOKABLE void seedSample();
  Q_INVOKABLE void clear();
  Q_INVOKABLE QStringList calls() const;
  Q_INVOKABLE void clearCalls();
  // 0 ms: an extraction advances only by step().
  Q_INVOKABLE void setStepInterval(int ms);
  Q_INVOKABLE void setStepsPerFile(int steps);
  Q_INVOKABLE void step(int times = 1);
  // Whether the recorder still holds the file at the path.
  Q_INVOKABLE bool holds(const QString& path) const;

  // The window view's batch extract dialog, opened by the window's own
  // showBatchExtractDialog() (the entry the collections bar calls), run from
  // here in the view's engine: a test's script never calls a function of the
  // application's views (the two engines would hold each other's values).
  // Null when the window made none.
  Q_INVOKABLE QObject* openBatchExtractDialog(QObject* windowView) const;
  // Deletes now what was deleted later so far, before any view has been laid
  // out again: a view still showing a deleted object reads it as null.
  Q_INVOKABLE void runDeferredDeletes() const;
};
