// The workspace file's module and function elements read into records:
// small module elements made here, each read alone, checked against a
// one-line summary of every list; the path rule both ways.

#include "app/workspace/WorkspaceModuleReader.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

namespace {

using namespace WorkspaceModuleReader;

const QDir kFolder(QStringLiteral("/data/ws"));

// A "module" element of the kind with the given kinddetails content.
QString Module(int kind, const QString& details, const QString& name = QStringLiteral("M"))
{
  return QStringLiteral("<module index=\"0\"><name>%1</name><defaultName>%1d</defaultName><kind>%2</kind>"
                        "<analysisOnlyAcceptsDocsAndNoRois>x</analysisOnlyAcceptsDocsAndNoRois>"
                        "<kinddetails>%3</kinddetails></module>")
      .arg(name)
      .arg(kind)
      .arg(details);
}

// Reads the module elements (and a "functions" element) of the text.
WorkspaceRecords Read(const QString& xml, SPosition position = {1, 2, 3, 0, -1}, QString* selected = nullptr)
{
  WorkspaceRecords records;
  QXmlStreamReader reader(QStringLiteral("<frame>") + xml + QStringLiteral("</frame>"));
  while (!reader.atEnd()) {
    if (!reader.readNextStartElement())
      continue;
    if (reader.name() == u"module") {
      ReadModuleElement(reader, position, kFolder, records, selected);
      ++position.moduleIndex;
    } else if (reader.name() == u"functions") {
      ReadFunctionsElement(reader, records);
    }
  }
  return records;
}

struct SCase
{
  const char* what;
  QString xml;
  QString dump;
};

TEST(WorkspaceRecordsTest, ModuleElementsReadIntoTheirRecords)
{
  const QString fileUrl = QStringLiteral("file:///data/ws/r.ats");
  const SCase cases[] = {
      {"relative file beside the workspace, defaults",
       Module(1, QStringLiteral("<fileurl>r.ats</fileurl>")),
       QStringLiteral("file 1/2/3 'M' 'Md' %1 | %1 view1111 slider0 precision6 nocal").arg(fileUrl)},
      {"pair with view flags, precision, calibration",
       Module(1, QStringLiteral("<fileurl>sub/a.ats</fileurl><visibleFileurl>/abs/v.jpg</visibleFileurl>"
                                "<sliderdisplayunit>2</sliderdisplayunit><fractionalsecondsprecision>3"
                                "</fractionalsecondsprecision><viewconfig><minimapVisible>0</minimapVisible>"
                                "<levelAndSpanColorBarVisible>2</levelAndSpanColorBarVisible></viewconfig>"
                                "<spatialcal><method>4</method><roidistanceunit>1</roidistanceunit>"
                                "<measuredroidistance>2.5</measuredroidistance><lineroiname>Ln1</lineroiname>"
                                "</spatialcal>")),
       QStringLiteral("file 1/2/3 'M' 'Md' file:///data/ws/sub/a.ats | file:///data/ws/sub/a.ats|/abs/v.jpg view0111 "
                      "slider2 precision3 cal(4 0 0 0 0 0 0 0 0 1 0 Ln1 2.5 0)")},
      {"empty visible file keeps the identity",
       Module(1, QStringLiteral("<fileurl>%1</fileurl><visibleFileurl></visibleFileurl>").arg(fileUrl)),
       QStringLiteral("file 1/2/3 'M' 'Md' %1 | %1 view1111 slider0 precision6 nocal").arg(fileUrl)},
      {"neither file nor camera: a camera view",
       Module(1, QStringLiteral("<videodestinationindex>3</videodestinationindex><spatialcal/>")),
       QStringLiteral("camera view1111 video3 snapshot0 cal(-1 0 0 0 0 0 0 0 0 0 0  0 0)")},
      {"file then camera info: a camera view; the camera subtree is dropped",
       Module(1, QStringLiteral("<fileurl>r.ats</fileurl><camerainfo><store><fileurl>x</fileurl></store></camerainfo>"
                                "<snapshotdestinationindex>1</snapshotdestinationindex>")),
       QStringLiteral("camera view1111 video0 snapshot1 nocal")},
      {"camera info without a store ends at its own end",
       Module(1, QStringLiteral("<camerainfo><a>1</a></camerainfo><fileurl>r.ats</fileurl>")),
       QStringLiteral("file 1/2/3 'M' 'Md' %1 | %1 view1111 slider0 precision6 nocal").arg(fileUrl)},
      {"statistics: trackers, deltas, columns",
       Module(3, QStringLiteral("<data><document><sourcetype>file</sourcetype><identity>r.ats</identity>"
                                "<useallrois>0</useallrois><roistracked><roi>2</roi><roi>0</roi></roistracked>"
                                "</document><document><useallrois>1</useallrois></document>"
                                "<deltastracked><delta><firstdocidentity>r.ats</firstdocidentity>"
                                "<firstdocsourcetype>file</firstdocsourcetype><firstroi>Bx1</firstroi>"
                                "<seconddocsourcetype>file</seconddocsourcetype><seconddocidentity>q.ats"
                                "</seconddocidentity><secondroi>Bx2</secondroi><prefixsourcename>1"
                                "</prefixsourcename></delta></deltastracked></data><config><showncolumns>"
                                "<column>mean</column><column>area</column></showncolumns><namecolumnwidth>90"
                                "</namecolumnwidth><textsize>2</textsize></config>")),
       QStringLiteral("stats 1/2/3 'M' 'Md' doc(1 %1 all0 [2,0] fields[]) doc(2  all1 [] fields[]) "
                      "delta(1 r.ats Bx1 1 file:///data/ws/q.ats Bx2 1) camera'' width90 columns[mean,area] length0 "
                      "auto1 axis0 follow1 x0..0 classes1024 text2")
           .arg(fileUrl)},
      {"statistics without config",
       Module(3, QString()),
       QStringLiteral("stats 1/2/3 'M' 'Md'  camera'' width120 columns[] length0 auto1 axis0 follow1 x0..0 "
                      "classes1024 text0")},
      {"temporal plot: rois, functions, unknown element walked through, not-finite view",
       Module(4, QStringLiteral("<data><junk><x/></junk><document><sourcetype>file</sourcetype><identity>r.ats"
                                "</identity><roistracked><roi><index>1</index><statindex>2</statindex><visible>2"
                                "</visible><axis>1</axis></roi><roi/></roistracked></document>"
                                "<temporalplottedfunction><name>f</name><temporalalignment>2</temporalalignment>"
                                "</temporalplottedfunction></data><config><axisunitindex>1</axisunitindex>"
                                "<follow>0</follow><xviewmin>nan</xviewmin><xviewmax>12.5</xviewmax></config>")),
       QStringLiteral("temporal 1/2/3 'M' 'Md' doc(1 %1 all0 [t1/1/2/0,t0/0/0/1] fields[]) func(f 2 0 1) camera'' "
                      "width120 columns[] length0 auto1 axis1 follow0 x0..12.5 classes1024 text0")
           .arg(fileUrl)},
      {"line profile: thin and thick, source type 'File' kept at 2",
       Module(5, QStringLiteral("<data><document><sourcetype>File</sourcetype><identity>r.ats</identity>"
                                "<roistracked><roi><index>4</index><isthick>1</isthick><thicktype>1</thicktype>"
                                "<thickstat>2</thickstat><visible>0</visible></roi><roi><index>5</index></roi>"
                                "</roistracked></document></data><config><lengthunitindex>2</lengthunitindex>"
                                "<autoscale>0</autoscale></config>")),
       QStringLiteral("lineprofile 1/2/3 'M' 'Md' doc(2 r.ats all0 [l4/0/1/1/2/0,l5/0/0/-1/-1/1] fields[]) camera'' "
                      "width120 columns[] length2 auto0 axis0 follow1 x0..0 classes1024 text0")},
      {"histogram: identity before source type still resolved",
       Module(11, QStringLiteral("<data><roisWithDocTrackedInOrder><roiWithDoc><identity>r.ats</identity>"
                                 "<sourcetype>file</sourcetype><index>3</index><axis>1</axis></roiWithDoc>"
                                 "</roisWithDocTrackedInOrder></data>")),
       QStringLiteral("histogram 1/2/3 'M' 'Md' roiwithdoc(1 %1 3 1) camera'' width120 columns[] length0 auto1 axis0 "
                      "follow1 x0..0 classes1024 text0")
           .arg(fileUrl)},
      {"record info keeps its identity verbatim",
       Module(7, QStringLiteral("<data><cameraidentitytoreunite>Cam A</cameraidentitytoreunite><document>"
                                "<sourcetype>file</sourcetype><identity>r.ats</identity></document></data>")),
       QStringLiteral("recordinfo 1/2/3 'M' 'Md' doc(1 r.ats all0 [] fields[]) camera'Cam A' width120 columns[] "
                      "length0 auto1 axis0 follow1 x0..0 classes1024 text0")},
      {"metadata fields",
       Module(2, QStringLiteral("<data><document><filtertothesefields><field>Time</field><field>Frame</field>"
                                "</filtertothesefields></document></data><config><textsize>1</textsize></config>")),
       QStringLiteral("metadata 1/2/3 'M' 'Md' doc(2  all0 [] fields[Time,Frame]) camera'' width120 columns[] length0 "
                      "auto1 axis0 follow1 x0..0 classes1024 text1")},
      {"measurement functions, monitor, controller",
       Module(8, QStringLiteral("<config><basenamecolumnwidth>150</basenamecolumnwidth><textsize>1</textsize>"
                                "</config>")) +
           Module(10, QStringLiteral("<data><document><sourcetype>livecamera</sourcetype><identity>Unknown"
                                     "</identity></document></data><config><stream>1</stream></config>")) +
           Module(9, QStringLiteral("<data><cameraidentitytoreunite>c1</cameraidentitytoreunite><document/></data>"
                                    "<config><stream>2</stream></config>")),
       QStringLiteral("measfuncs 1/2/3 'M' 'Md' base150 text1\nmonitor 1/2/3 'M' 'Md' 2 Unknown stream1\n"
                      "controller 1/2/3 'M' 'Md' 'c1' stream2")},
      {"no kind, kind after the details, kinds 0 and 12: no record",
       QStringLiteral("<module><name>a</name><kinddetails><fileurl>r.ats</fileurl></kinddetails></module>"
                      "<module><kinddetails><fileurl>r.ats</fileurl></kinddetails><kind>1</kind></module>") +
           Module(0, QStringLiteral("<fileurl>r.ats</fileurl>")) + Module(12, QStringLiteral("<fileurl>r.ats</fileurl>")),
       QString()},
      {"functions: defaults, then every field",
       QStringLiteral("<functions><function/><function><name>f1</name><color>#112233</color><expression>2*x"
                      "</expression><unitoverridden>1</unitoverridden><overridewiththisunit>4"
                      "</overridewiththisunit></function></functions>"),
       QStringLiteral("function 'No Name' #00ff00 '1' 0 0\nfunction 'f1' #112233 '2*x' 1 4")},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(Dump(Read(c.xml)), c.dump) << c.what;
}

TEST(WorkspaceRecordsTest, TheSelectedModuleHandsOverItsName)
{
  QString selected;
  Read(Module(3, QString(), QStringLiteral("S1")) + Module(3, QString(), QStringLiteral("S2")), {0, 0, 0, 0, 1},
       &selected);
  EXPECT_EQ(selected, QStringLiteral("S2"));
  selected.clear();
  Read(Module(3, QString(), QStringLiteral("S1")), {0, 0, 0, 0, -1}, &selected);
  EXPECT_TRUE(selected.isEmpty());
}

TEST(WorkspaceRecordsTest, CountsAreCappedAndBrokenInputKeepsWhatWasRead)
{
  QString many;
  for (int i = 0; i < kMaxRecords + 5; ++i)
    many += Module(2, QString());
  WorkspaceRecords records = Read(many);
  EXPECT_EQ(records.moduleCount(), kMaxRecords);
  EXPECT_EQ(records.analysisModuleCount(), kMaxRecords);

  QString functions = QStringLiteral("<functions>");
  for (int i = 0; i < kMaxFunctions + 5; ++i)
    functions += QStringLiteral("<function/>");
  EXPECT_EQ(Read(functions + QStringLiteral("</functions>")).functions.size(), kMaxFunctions);

  // Truncated in the middle of the second module: the first stays.
  const QString two = Module(3, QString()) + Module(2, QStringLiteral("<data><document>"));
  records = Read(two.left(two.size() - 30));
  EXPECT_EQ(records.statistics.size(), 1);
  EXPECT_EQ(records.metadata.size(), 0);
  // Nested modules and details do not confuse the walk.
  records = Read(Module(2, Module(3, Module(2, QString()))));
  EXPECT_LE(records.moduleCount(), 3);
}

TEST(WorkspaceRecordsTest, PathsAreRelativeOnlyInsideTheWorkspaceFolder)
{
  const struct
  {
    QString path;
    QString stored;
    QString read;
  } cases[] = {
      {QStringLiteral("file:///data/ws/r.ats"), QStringLiteral("r.ats"), QStringLiteral("file:///data/ws/r.ats")},
      {QStringLiteral("/data/ws/sub/r.ats"), QStringLiteral("sub/r.ats"), QStringLiteral("file:///data/ws/sub/r.ats")},
      {QStringLiteral("/data/other/r.ats"), QStringLiteral("file:///data/other/r.ats"),
       QStringLiteral("file:///data/other/r.ats")},
      {QStringLiteral("/data/ws/a b#1%.ats|/data/ws/v.jpg"), QStringLiteral("a b#1%.ats|v.jpg"),
       QStringLiteral("file:///data/ws/a b%231%25.ats|file:///data/ws/v.jpg")},
      {QStringLiteral("norx://cam/1"), QStringLiteral("norx://cam/1"), QStringLiteral("norx://cam/1")},
      {QString(), QString(), QString()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeWorkspaceRelativePaths(kFolder, c.path), c.stored) << c.path.toStdString();
    EXPECT_EQ(ResolveWorkspaceRelativePaths(kFolder, c.stored), c.read) << c.stored.toStdString();
  }
  // A stored text climbing out of the folder is resolved, and cleaned.
  EXPECT_EQ(ResolveWorkspaceRelativePaths(kFolder, QStringLiteral("../x/./r.ats")),
            QStringLiteral("file:///data/x/r.ats"));
}

} // namespace
