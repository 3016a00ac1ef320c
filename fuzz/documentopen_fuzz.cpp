// The document worker's open over container bytes from the input, run on
// the calling thread without an event loop of its own: the container's
// header, directory, entries and trailer are all hostile. When the document
// opens, it is moved through and shown (first, last, a step back, a tick)
// and closed again.
//
// Checks: an open that succeeds has at least one frame and publishes its
// count; every frame the worker shows lies inside the recording.

#include "fuzz/FuzzFileSystem.h"
#include "fuzz/FuzzQtCheck.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QCoreApplication>

namespace {

using namespace qor;

QCoreApplication& Application()
{
  static int argc = 1;
  static char name[] = "fuzz_documentopen";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = [] {
    // The document's settings and the rest of the user's folders lie in a
    // folder of this run only.
    fuzz::SealIntoRunFolder("documentopen");
    return new QCoreApplication(argc, argv);
  }();
  return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  Application();
  fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"/doc.obx", data, size);
  DocumentModelWorker worker;
  uint32_t shownMax = 0;
  bool shown = false;
  QObject::connect(&worker, &DocumentModelWorker::frameNumberChanged, [&](uint32_t frame) {
    shown = true;
    shownMax = std::max(shownMax, frame);
  });
  const bool opened = worker.OpenDocument(&fs, L"/doc.obx", true);
  const uint32_t count = worker.GetFrameCount();
  fuzz::Check(!opened || count > 0);
  if (opened) {
    worker.JumpToFirst();
    QCoreApplication::sendPostedEvents(&worker);
    worker.JumpToLast();
    QCoreApplication::sendPostedEvents(&worker);
    worker.Step(-1);
    worker.Play(1);
    worker.QueueTick();
    worker.GrabImage();
    worker.setTimezoneHandling(CDateTime::Utc, CDateTime::Local);
    QCoreApplication::sendPostedEvents(&worker);
    fuzz::Check(!shown || shownMax < count);
  }
  return 0;
}
