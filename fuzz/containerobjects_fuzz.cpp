// The reduce objects a document stores into its container, from the bytes
// of the container's trailer through their load at open: a fixed container
// holding a small recording (written once by the project's own writers)
// gets the input as its trailer and is opened by the document worker's open
// body, without a thread; the objects the trailer names replace or remove
// the recording's own. Then one object is saved into the container and one
// removed, which rewrites the hostile trailer.
//
// Checks: the open succeeds whatever the trailer holds (a bad trailer only
// loses its stored changes); a save or removal that reports success leaves
// a trailer whose lists read back, with the saved object in them.

#include "fuzz/FuzzFileSystem.h"
#include "fuzz/FuzzQtCheck.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/TimeAlignmentReduceObject.h"
#include "qorir/document/ContainerReduceObjects.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

using namespace qor;

QCoreApplication& Application()
{
  static int argc = 1;
  static char name[] = "fuzz_containerobjects";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = [] {
    // The document's settings, the container written below and the rest of
    // the user's folders lie in a folder of this run only.
    fuzz::SealIntoRunFolder("containerobjects");
    return new QCoreApplication(argc, argv);
  }();
  return *app;
}

// A container of a 3-frame recording, without a trailer.
const std::vector<uint8_t>& Container()
{
  static const std::vector<uint8_t> bytes = [] {
    fuzz::CMemoryFileSystem fs;
    test::SRecordingSpec spec;
    spec.width = 4;
    spec.height = 3;
    spec.presets = {0, 0, 0};
    std::vector<uint8_t> out;
    if (!test::WriteTestRecording(fs, L"/rec.ats", spec))
      return out;
    // In the run's temporary folder.
    QByteArray name = QFile::encodeName(QDir::tempPath()) + "/containerobjects-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
      return out;
    ::close(fd);
    const std::wstring path = ToWide(name.constData());
    if (WriteObxContainer(path, &fs, {L"/rec.ats"}, "rec.ats", nullptr, 0, {})) {
      std::ifstream file(name.constData(), std::ios::binary);
      out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    ::unlink(name.constData());
    return out;
  }();
  return bytes;
}

std::string TrailerOf(const fuzz::CMemoryFileSystem& fs)
{
  COBXFileSystem container;
  fuzz::CMemoryFileSystem copy;
  copy.SetFile(L"/doc.obx", fs.GetFile(L"/doc.obx"));
  if (!container.Open(&copy, L"/doc.obx"))
    return {};
  auto trailer = container.OpenTrailer();
  std::string text(trailer ? std::size_t(trailer->GetSize()) : 0, '\0');
  if (!text.empty() && trailer->Read(text.data(), uint32_t(text.size())) != uint32_t(text.size()))
    text.clear();
  return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  Application();
  const std::vector<uint8_t>& container = Container();
  fuzz::Check(!container.empty());
  std::vector<uint8_t> bytes = container;
  bytes.insert(bytes.end(), data, data + size);
  fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"/doc.obx", std::move(bytes));

  DocumentModelWorker worker;
  fuzz::Check(worker.OpenDocument(&fs, L"/doc.obx", true));

  auto fov = std::dynamic_pointer_cast<reduce::CFOVReduceObject>(
      reduce::CReduceObjectFactory::GetInstance().Create(reduce::CFOVReduceObject::ClassTypeId));
  fov->valid = true;
  fov->ihfov = 0.5;
  fov->ivfov = 0.25;
  if (worker.SaveReduceObject(fov)) {
    ir::CContainerReduceObjects back;
    fuzz::Check(back.Load(TrailerOf(fs)) == ir::CContainerReduceObjects::ELoad::Loaded);
    fuzz::Check(back.GetUpdated().FindTyped<reduce::CFOVReduceObject>(0, -1) != nullptr);
  }
  if (worker.RemoveReduceObject(0, reduce::CTimeAlignmentReduceObject::ClassTypeId, 2)) {
    ir::CContainerReduceObjects back;
    const auto result = back.Load(TrailerOf(fs));
    fuzz::Check(result == ir::CContainerReduceObjects::ELoad::Loaded);
  }
  worker.CloseDocument();
  return 0;
}
