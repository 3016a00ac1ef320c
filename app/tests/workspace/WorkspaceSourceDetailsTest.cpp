// The details of the document, camera-source and measurement-functions
// module kinds in the workspace file: each kind's element as written, and
// each kind written, read into its record, made again from the record as a
// reopen makes it and written again to the same bytes. Documents are files
// under /data that do not exist, and a stand-in camera: a document whose
// worker reports a live source.

#include "app/backend/Backend.h"
#include "app/modules/CameraModuleModels.h"
#include "app/modules/MeasurementFunctionsModuleModel.h"
#include "app/modules/SourceModuleModels.h"
#include "app/tests/containers/ContainerTestSupport.h"
#include "app/tests/workspace/ModuleElementText.h"
#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/FrameInfoModelFilter.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <memory>

namespace {

using qor::ir::DocumentModel;

const QDir kFolder(QStringLiteral("/data"));

// Public, so that the table of kinds below can reach the documents.
class WorkspaceSourceDetailsTest : public BackendFixture
{
public:
  Backend* backend() const { return m_backend.get(); }

  void SetUp() override
  {
    BackendFixture::SetUp();
    m_a = File("a.seq");
    m_b = File("sub/b.seq");
    m_camera = m_backend->corvixModel()->createDocument(QStringLiteral("file:///nowhere/camera"));
    m_camera->worker()->SetLiveSource(true);
  }

  DocumentModel* File(const char* name)
  {
    DocumentModel* document =
        m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/") + QLatin1String(name));
    // Three fields of frame information; the filter keeps two of them.
    document->frameInfo()->update({{QStringLiteral("Frame"), QStringLiteral("1"), QString(), QString()},
                                   {QStringLiteral("Time"), QStringLiteral("0"), QString(), QString()},
                                   {QStringLiteral("Preset"), QStringLiteral("0"), QString(), QString()}},
                                  1, 0, 0);
    document->frameInfoFilter()->unselectAll();
    document->frameInfoFilter()->addToFilter(QStringLiteral("Preset"));
    document->frameInfoFilter()->addToFilter(QStringLiteral("Frame"));
    return document;
  }

  static QString Write(Module* module) { return ModuleElementText(module, kFolder); }

  static WorkspaceRecords Read(const QString& text) { return ModuleElementRecords(text, kFolder); }

  // The open document of a stored identity, as a reopen looks it up.
  DocumentModel* Find(const QString& identity) const
  {
    for (DocumentModel* document : {m_a, m_b, m_camera})
      if (documentFileIdentity(document) == identity)
        return document;
    return nullptr;
  }

  // A tracking module made again: attached last to first, so the newest
  // stays on top, and the chosen fields given back to each document.
  template <class T>
  Module* Tracker(const QList<WorkspaceModuleEntry>& list, bool fields)
  {
    EXPECT_EQ(list.size(), 1);
    if (list.isEmpty())
      return nullptr;
    const WorkspaceModuleEntry& entry = list.first();
    auto* module = new T(entry.name, nullptr, m_backend.get());
    module->setTextSize(static_cast<TextSize::TextSizeEnum>(entry.textSize));
    for (auto source = entry.documents.crbegin(); source != entry.documents.crend(); ++source) {
      DocumentModel* document = Find(source->identity);
      if (!document)
        continue;
      module->attachDocument(document);
      if (fields) {
        document->frameInfoFilter()->unselectAll();
        for (const QString& field : source->fields)
          document->frameInfoFilter()->addToFilter(field);
      }
    }
    return module;
  }

  DocumentModel* m_a = nullptr;
  DocumentModel* m_b = nullptr;
  DocumentModel* m_camera = nullptr;
};

QString Element(int kind, const char* name, const char* flags, const char* details)
{
  return QStringLiteral("<module index=\"0\"><name>%1</name><defaultName>%1</defaultName><kind>%2</kind>%3"
                        "<kinddetails>%4</kinddetails></module>")
      .arg(QLatin1String(name))
      .arg(kind)
      .arg(QLatin1String(flags), QLatin1String(details));
}

const char* const kDocFlags = "<analysisOnlyAcceptsDocsAndNoRois>1</analysisOnlyAcceptsDocsAndNoRois>"
                              "<roiAnalysisCanBeAdded>1</roiAnalysisCanBeAdded>";
const char* const kRecordFlags = "<analysisOnlyAcceptsDocsAndNoRois>1</analysisOnlyAcceptsDocsAndNoRois>"
                                 "<roiAnalysisCanBeAdded>0</roiAnalysisCanBeAdded>";
const char* const kNoFlags = "<analysisOnlyAcceptsDocsAndNoRois>0</analysisOnlyAcceptsDocsAndNoRois>"
                             "<roiAnalysisCanBeAdded>0</roiAnalysisCanBeAdded>";

struct SKindCase
{
  const char* label;
  // The module as the user left it.
  std::function<Module*(WorkspaceSourceDetailsTest&)> make;
  QString written;
  // The module made again from the records of what was written.
  std::function<Module*(WorkspaceSourceDetailsTest&, const WorkspaceRecords&)> remake;
};

std::vector<SKindCase> Cases()
{
  std::vector<SKindCase> cases;
  cases.push_back(
      {"metadata",
       [](WorkspaceSourceDetailsTest& t) -> Module* {
         auto* module = new MetadataModuleModel(QStringLiteral("Metadata 1"), t.m_a, t.backend());
         module->attachDocument(t.m_b);
         module->setTextSize(TextSize::LARGE);
         return module;
       },
       Element(2, "Metadata 1", kDocFlags,
               "<data><document><sourcetype>file</sourcetype><identity>sub/b.seq</identity>"
               "<filtertothesefields><field>Frame</field><field>Preset</field></filtertothesefields></document>"
               "<document><sourcetype>file</sourcetype><identity>a.seq</identity>"
               "<filtertothesefields><field>Frame</field><field>Preset</field></filtertothesefields></document>"
               "</data><config><textsize>2</textsize></config>"),
       [](WorkspaceSourceDetailsTest& t, const WorkspaceRecords& r) {
         return t.Tracker<MetadataModuleModel>(r.metadata, true);
       }});
  cases.push_back({"source info",
                   [](WorkspaceSourceDetailsTest& t) -> Module* {
                     auto* module = new SourceInfoModuleModel(QStringLiteral("Source Info 2"), t.m_b, t.backend());
                     module->attachDocument(t.m_a);
                     module->setTextSize(TextSize::MEDIUM);
                     return module;
                   },
                   Element(6, "Source Info 2", kDocFlags,
                           "<data><document><sourcetype>file</sourcetype><identity>a.seq</identity></document>"
                           "<document><sourcetype>file</sourcetype><identity>sub/b.seq</identity></document>"
                           "</data><config><textsize>1</textsize></config>"),
                   [](WorkspaceSourceDetailsTest& t, const WorkspaceRecords& r) {
                     return t.Tracker<SourceInfoModuleModel>(r.sourceInfos, false);
                   }});
  cases.push_back({"record info",
                   [](WorkspaceSourceDetailsTest& t) -> Module* {
                     auto* module =
                         new RecordInfoModuleModel(nullptr, QStringLiteral("Cam - Record Info 1"), t.backend());
                     module->setCameraIdentityToReunite(QStringLiteral("cam&1 <ir>"));
                     return module;
                   },
                   Element(7, "Cam - Record Info 1", kRecordFlags,
                           "<data><cameraidentitytoreunite>cam&amp;1 &lt;ir&gt;</cameraidentitytoreunite></data>"),
                   [](WorkspaceSourceDetailsTest& t, const WorkspaceRecords& r) -> Module* {
                     EXPECT_EQ(r.recordInfos.size(), 1);
                     const WorkspaceModuleEntry& entry = r.recordInfos.value(0);
                     auto* module = new RecordInfoModuleModel(nullptr, entry.name, t.backend());
                     module->setCameraIdentityToReunite(entry.cameraIdentityToReunite);
                     return module;
                   }});
  cases.push_back({"measurement functions",
                   [](WorkspaceSourceDetailsTest& t) -> Module* {
                     auto* module = new MeasurementFunctionsModuleModel(QStringLiteral("Functions 1"), t.backend());
                     module->setBaseNameColumnWidth(305);
                     module->setTextSize(TextSize::MEDIUM);
                     return module;
                   },
                   Element(8, "Functions 1", kNoFlags,
                           "<config><basenamecolumnwidth>305</basenamecolumnwidth><textsize>1</textsize></config>"),
                   [](WorkspaceSourceDetailsTest& t, const WorkspaceRecords& r) -> Module* {
                     EXPECT_EQ(r.measurementFunctions.size(), 1);
                     const WorkspaceMeasurementFunctionsEntry entry = r.measurementFunctions.value(0);
                     auto* module = new MeasurementFunctionsModuleModel(entry.name, t.backend());
                     module->setBaseNameColumnWidth(entry.baseNameColumnWidth);
                     module->setTextSize(static_cast<TextSize::TextSizeEnum>(entry.textSize));
                     return module;
                   }});
  cases.push_back({"camera controller",
                   [](WorkspaceSourceDetailsTest& t) -> Module* {
                     // As a reopen leaves it: no camera, the identity kept.
                     auto* module =
                         new CameraControllerModuleModel(QStringLiteral("Camera Controller"), nullptr, t.backend(), 1);
                     module->setCameraIdentityToReunite(QStringLiteral("Unknown"));
                     return module;
                   },
                   Element(9, "Camera Controller", kNoFlags,
                           "<data><cameraidentitytoreunite>Unknown</cameraidentitytoreunite></data>"
                           "<config><stream>1</stream></config>"),
                   [](WorkspaceSourceDetailsTest& t, const WorkspaceRecords& r) -> Module* {
                     EXPECT_EQ(r.cameraControllers.size(), 1);
                     const WorkspaceCameraControllerEntry entry = r.cameraControllers.value(0);
                     auto* module = new CameraControllerModuleModel(entry.name, nullptr, t.backend(), entry.stream);
                     module->setCameraIdentityToReunite(entry.cameraIdentityToReunite);
                     return module;
                   }});
  const auto monitorAgain = [](WorkspaceSourceDetailsTest& t, const WorkspaceRecords& r) -> Module* {
    EXPECT_EQ(r.monitors.size(), 1);
    const WorkspaceMonitorEntry entry = r.monitors.value(0);
    auto* module = new MonitorModuleModel(entry.name, nullptr, t.backend(), entry.stream);
    module->setDocumentModel(t.Find(entry.identity));
    return module;
  };
  cases.push_back({"monitor of a camera",
                   [](WorkspaceSourceDetailsTest& t) -> Module* {
                     return new MonitorModuleModel(QStringLiteral("Monitor"), t.m_camera, t.backend(), 0);
                   },
                   Element(10, "Monitor", kNoFlags,
                           "<data><document><sourcetype>livecamera</sourcetype><identity>Unknown</identity>"
                           "</document></data><config><stream>0</stream></config>"),
                   monitorAgain});
  cases.push_back({"monitor of a file",
                   [](WorkspaceSourceDetailsTest& t) -> Module* {
                     return new MonitorModuleModel(QStringLiteral("b.seq - Monitor"), t.m_b, t.backend(), 1);
                   },
                   Element(10, "b.seq - Monitor", kNoFlags,
                           "<data><document><sourcetype>file</sourcetype><identity>sub/b.seq</identity>"
                           "</document></data><config><stream>1</stream></config>"),
                   monitorAgain});
  cases.push_back({"monitor without a document",
                   [](WorkspaceSourceDetailsTest& t) -> Module* {
                     return new MonitorModuleModel(QStringLiteral("Monitor"), nullptr, t.backend(), 7);
                   },
                   Element(10, "Monitor", kNoFlags, "<data/><config><stream>7</stream></config>"), monitorAgain});
  return cases;
}

TEST_F(WorkspaceSourceDetailsTest, EachKindIsWrittenAsStoredAndReadBackToTheSameBytes)
{
  for (const SKindCase& c : Cases()) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<Module> module(c.make(*this));
    const QString written = Write(module.get());
    EXPECT_EQ(written.toStdString(), c.written.toStdString());
    // The fields chosen for the documents are changed in between, so that
    // the second writing shows what the records gave back.
    for (DocumentModel* document : {m_a, m_b})
      document->frameInfoFilter()->selectAll();
    const WorkspaceRecords records = Read(written);
    std::unique_ptr<Module> again(c.remake(*this, records));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Write(again.get()).toStdString(), written.toStdString());
  }
}

TEST_F(WorkspaceSourceDetailsTest, ModulesHoldingACameraSayOnlyThatTheyDo)
{
  // The camera itself is not stored: an empty "document" says there is one,
  // and a document that is no file has no source reference.
  RecordInfoModuleModel record(m_camera, QStringLiteral("Cam - Record Info 1"), m_backend.get());
  CameraControllerModuleModel controller(QStringLiteral("Camera Controller"), m_camera, m_backend.get(), 0);
  MetadataModuleModel metadata(QStringLiteral("Metadata 2"), m_camera, m_backend.get());
  const struct
  {
    Module* module;
    QString written;
  } cases[] = {
      {&record, Element(7, "Cam - Record Info 1", kRecordFlags,
                        "<data><cameraidentitytoreunite></cameraidentitytoreunite><document/></data>")},
      {&controller, Element(9, "Camera Controller", kNoFlags,
                            "<data><cameraidentitytoreunite>Unknown</cameraidentitytoreunite><document/></data>"
                            "<config><stream>0</stream></config>")},
      {&metadata, Element(2, "Metadata 2", kDocFlags,
                          "<data><document><filtertothesefields/></document></data>"
                          "<config><textsize>0</textsize></config>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module->name().toStdString());
    EXPECT_EQ(Write(c.module).toStdString(), c.written.toStdString());
  }
}

} // namespace
