#pragma once

// The plain records a workspace file's "module" and "function" elements are
// read into before anything is made from them: the phases of the open
// create documents, modules and functions from these lists, and the
// progress counts over them. Values only; no behaviour.

#include <QList>
#include <QString>

struct WorkspaceSpatialCalEntry
{
  int method = -1;
  int horizontalFovUnit = 0;
  int fpaWidthInPixels = 0;
  double horizontalFov = 0;
  double pixelPitchInMicrons = 0;
  double focalLengthInMillimeters = 0;
  int manualFovUnit = 0;
  double manualIhfov = 0;
  double manualIvfov = 0;
  int roiDistanceUnit = 0;
  int roiLengthUnit = 0;
  QString lineRoiName;
  double measuredRoiDistance = 0;
  double measuredRoiLineLength = 0;
};

// Where a module stands in the file and the names it was saved with,
// common to every module's record.
struct WorkspaceModulePlacement
{
  int windowIndex = 0;
  int tabIndex = 0;
  int frameIndex = 0;
  // The module's position among its frame's modules in the file.
  int moduleIndex = 0;
  QString name;
  QString defaultName;
};

struct WorkspaceFileImageryViewEntry : WorkspaceModulePlacement
{
  bool fileExists = false;
  bool fileReadable = false;
  QString fileUrl;
  QString visibleFileUrl;
  QString identity;
  bool opened = false;
  bool openFailed = false;
  bool viewLoaded = false;
  bool hasSpatialCal = false;
  WorkspaceSpatialCalEntry spatialCal;
  bool minimapVisible = true;
  bool sidebarHistogramVisible = true;
  bool levelAndSpanHistogramVisible = true;
  bool levelAndSpanColorBarVisible = true;
  unsigned int sliderDisplayUnit = 0;
  unsigned int fractionalSecondsPrecision = 6;
};

struct WorkspaceCameraImageryViewEntry
{
  bool hasSpatialCal = false;
  WorkspaceSpatialCalEntry spatialCal;
  bool minimapVisible = true;
  bool sidebarHistogramVisible = true;
  bool levelAndSpanHistogramVisible = true;
  bool levelAndSpanColorBarVisible = true;
  unsigned int videoDestinationIndex = 0;
  unsigned int snapshotDestinationIndex = 0;
};

struct WorkspaceTemporalRoiEntry
{
  int index = 0;
  int axis = 0;
  int statIndex = 0;
  bool visible = true;
};

struct WorkspaceLineProfileRoiEntry
{
  int index = 0;
  int axis = 0;
  bool isThick = false;
  int thickType = -1;
  int thickStat = -1;
  bool visible = true;
};

struct WorkspacePlottedFunctionEntry
{
  QString name;
  unsigned int temporalAlignment = 1;
  unsigned int axis = 0;
  bool visible = true;
};

// Source types of a document reference.
constexpr int kWorkspaceSourceFile = 1;
constexpr int kWorkspaceSourceLiveCamera = 2;

struct WorkspaceDocumentEntry
{
  int sourceType = kWorkspaceSourceLiveCamera;
  QString identity;
  bool useAllRois = false;
  QList<int> roiIndices;
  QList<WorkspaceLineProfileRoiEntry> lineProfileRois;
  QList<WorkspaceTemporalRoiEntry> temporalRois;
  QList<QString> fields;
};

struct WorkspaceStatsDeltaEntry
{
  int firstDocSourceType = kWorkspaceSourceLiveCamera;
  int secondDocSourceType = kWorkspaceSourceLiveCamera;
  QString firstDocIdentity;
  QString secondDocIdentity;
  QString firstRoi;
  QString secondRoi;
  bool prefixSourceName = false;
};

struct WorkspaceRoiWithDocEntry
{
  int sourceType = kWorkspaceSourceLiveCamera;
  QString identity;
  unsigned int index = 0;
  unsigned int axis = 0;
};

// Metadata, statistics, temporal plot, line profile, source and record
// information, histogram: each kind fills its own fields. The configuration
// fields the file may leave out start at fixed values of their own.
struct WorkspaceModuleEntry : WorkspaceModulePlacement
{
  QList<WorkspaceDocumentEntry> documents;
  QList<WorkspaceStatsDeltaEntry> deltas;
  QList<WorkspacePlottedFunctionEntry> plottedFunctions;
  QList<WorkspaceRoiWithDocEntry> roisWithDoc;
  QString cameraIdentityToReunite;
  int nameColumnWidth = 120;
  QList<QString> shownColumns;
  int lengthUnitIndex = 0;
  bool autoScale = true;
  int axisUnitIndex = 0;
  bool follow = true;
  double xViewMin = 0;
  double xViewMax = 0;
  unsigned int numClasses = 1024;
  unsigned int textSize = 0;
};

struct WorkspaceMeasurementFunctionsEntry : WorkspaceModulePlacement
{
  unsigned int textSize = 0;
  int baseNameColumnWidth = 200;
};

struct WorkspaceCameraControllerEntry : WorkspaceModulePlacement
{
  QString cameraIdentityToReunite;
  int stream = 0;
};

struct WorkspaceMonitorEntry : WorkspaceModulePlacement
{
  int sourceType = kWorkspaceSourceLiveCamera;
  QString identity;
  int stream = 0;
};

struct WorkspaceFunctionEntry
{
  QString name = QStringLiteral("No Name");
  QString color = QStringLiteral("#00ff00");
  QString expression = QStringLiteral("1");
  bool unitOverridden = false;
  unsigned int overrideWithThisUnit = 0;
};

// The lists a workspace keeps from the file it opened, in file order.
struct WorkspaceRecords
{
  QList<WorkspaceFileImageryViewEntry> fileImageryViews;
  QList<WorkspaceCameraImageryViewEntry> cameraImageryViews;
  QList<WorkspaceModuleEntry> temporalPlots;
  QList<WorkspaceModuleEntry> lineProfiles;
  QList<WorkspaceModuleEntry> statistics;
  QList<WorkspaceModuleEntry> metadata;
  QList<WorkspaceModuleEntry> sourceInfos;
  QList<WorkspaceModuleEntry> recordInfos;
  QList<WorkspaceMeasurementFunctionsEntry> measurementFunctions;
  QList<WorkspaceMonitorEntry> monitors;
  QList<WorkspaceCameraControllerEntry> cameraControllers;
  QList<WorkspaceModuleEntry> histograms;
  QList<WorkspaceFunctionEntry> functions;

  // Module records of every kind.
  int moduleCount() const;
  // The analysis modules to create: all but the imagery views.
  int analysisModuleCount() const;
  void clear() { *this = WorkspaceRecords(); }
};
