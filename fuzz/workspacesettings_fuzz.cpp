// A document's per-file settings text from the input: stored as the trailer
// of a small container (written once with the project's own writers), opened
// by the worker's open body on the calling thread, which restores it; then a
// frame is shown, the settings are saved back into the container, and the
// container is opened again.
//
// Checks: after the save the container's trailer is the document's text,
// XML with the settings element, and the document is clean; the container
// opened again gives the same text byte for byte and is clean.

#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "core/markup/Xml.h"
#include "fuzz/FuzzFileSystem.h"
#include "fuzz/FuzzQtCheck.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using namespace qor;
using qor::fuzz::CheckThat;

QCoreApplication& Application()
{
  static int argc = 1;
  static char name[] = "fuzz_workspacesettings";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = [] {
    // The document's settings, the container written below and the rest of
    // the user's folders lie in a folder of this run only.
    fuzz::SealIntoRunFolder("workspacesettings");
    return new QCoreApplication(argc, argv);
  }();
  return *app;
}

// A 4 x 3 recording of three frames packed alone into a container without
// a trailer.
const std::vector<uint8_t>& Container()
{
  static const std::vector<uint8_t> bytes = [] {
    QTemporaryDir dir;
    const std::wstring recording = ToWide(dir.filePath(QStringLiteral("rec.ats")).toStdString());
    const std::string container = dir.filePath(QStringLiteral("doc.obx")).toStdString();
    test::SRecordingSpec spec;
    spec.width = 4;
    spec.height = 3;
    spec.presets = {0, 0, 0};
    if (!test::WriteTestRecording(*CFileSystem::GetInstance(), recording, spec) ||
        !WriteObxContainer(ToWide(container), {recording}, "rec.ats", nullptr, 0, {}))
      std::abort();
    std::ifstream in(container, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

std::string Rebuild(DocumentModelWorker& worker)
{
  worker.UpdateWorkspaceSettings(worker.GetDocumentFolder(), true);
  return worker.GetWorkspaceSettingsText();
}

// Two texts that must be equal; a difference is printed before the stop.
void CheckSame(const std::string& expected, const std::string& got)
{
  if (expected != got)
    std::fprintf(stderr, "expected:\n%s\ngot:\n%s\n", expected.c_str(), got.c_str());
  fuzz::Check(expected == got);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  Application();
  std::vector<uint8_t> bytes = Container();
  const std::size_t contentsEnd = bytes.size();
  bytes.insert(bytes.end(), data, data + size);
  fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"/docs/doc.obx", std::move(bytes));
  DocumentModelWorker worker;
  if (!worker.OpenDocument(&fs, L"/docs/doc.obx", true))
    return 0;
  worker.JumpTo(1);
  QCoreApplication::sendPostedEvents(&worker);

  // Saved as the container's trailer (a document that is clean keeps the
  // trailer it has, which is then its text; one opened without settings
  // and untouched is clean and writes none).
  worker.SaveWorkspace();
  QCoreApplication::sendPostedEvents(&worker);
  const std::string saved = worker.GetWorkspaceSettingsText();
  const std::vector<uint8_t> file = fs.GetFile(L"/docs/doc.obx");
  const std::string trailer(file.begin() + std::ptrdiff_t(std::min(contentsEnd, file.size())), file.end());
  CheckThat(!worker.IsWorkspaceDirty(), "the saved document is clean");
  if (size == 0) {
    CheckThat(trailer.empty(), "an untouched document without settings writes none");
    DocumentModelWorker reopened;
    CheckThat(reopened.OpenDocument(&fs, L"/docs/doc.obx", true), "the container opens again");
    CheckThat(!reopened.IsWorkspaceDirty(), "the document opened again is clean");
    return 0;
  }
  CheckSame(saved, trailer);
  CXmlDocument document;
  CheckThat(document.LoadFromString(saved) && document.FindElem("workspaceFileSettings"),
            "the text is XML with the settings element");

  // Opened again, the document gives the same text and is clean.
  DocumentModelWorker reopened;
  CheckThat(reopened.OpenDocument(&fs, L"/docs/doc.obx", true), "the saved container opens");
  CheckSame(saved, Rebuild(reopened));
  CheckThat(!reopened.IsWorkspaceDirty(), "the document opened again is clean");
  return 0;
}
