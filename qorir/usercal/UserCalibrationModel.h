#pragma once

// The root model of the user calibration editor. It holds one user
// calibration (a qor::CVemkFile of up to eight pages, page i serving camera
// preset i) while the user builds or changes it, mirrors it for the views as
// page models, rows of measurements, additional responses, tags and graphs,
// keeps one correction slot per preset, and reads and writes it from and to
// a calibration file, a calibration pack, a correction pack or a recording.
// It can be bound to an open document, whose measurement ROIs it offers and
// from whose selected ROI a point's counts can follow a live source.
//
// Every edit marks the calibration dirty and announces curve changes with
// updateGraph (flags: 0x1 spectral response, 0x2 total transmission, 0x4
// path thermal, 0x8 additional responses, each with page -1; 0x10 to 0x400
// the point and fit curves of one page).
//
// Safety: whatever a file holds is checked before it is adopted (at most
// eight pages, finite numbers, bounded tables; UserCalibrationFiles.h), a
// load that fails leaves the model as it was, the setters refuse values that
// are not finite numbers, and file names stored inside a calibration are
// read again only as regular files of a bounded size beside the
// calibration's own file (or where the user chose them).
//
// prepareToEdit keeps a snapshot of the whole state, apply commits the
// current state as the new snapshot and clears dirty, revert returns to the
// snapshot (and clears when there is none).

#include "qorir/usercal/UserCalibrationFiles.h"
#include "qorir/usercal/UserCalibrationRadianceModels.h"
#include "qorui/lists/ObjectListModel.h"

#include <QEvent>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class ColorBlindSafePaletteModel;
class UserCalibrationBridgeModel;

Q_MOC_INCLUDE("qorir/player/DocumentModel.h")
Q_MOC_INCLUDE("qorir/calhelpers/FovCalculatorModel.h")
Q_MOC_INCLUDE("qorir/calhelpers/ZezTagsLookupListModel.h")
Q_MOC_INCLUDE("qorir/usercal/UserCalibrationBatchApplyModel.h")
Q_MOC_INCLUDE("qorir/usercal/UserCalibrationBridgeModel.h")
Q_MOC_INCLUDE("qorir/usercal/UserCalibrationGraph.h")
Q_MOC_INCLUDE("qorir/usercal/UserCalibrationNucModel.h")
Q_MOC_INCLUDE("qorir/usercal/UserCalibrationRowModel.h")
Q_MOC_INCLUDE("qorir/usercal/UserCalibrationTagListModel.h")
Q_MOC_INCLUDE("qorui/palette/ColorBlindSafePaletteModel.h")

namespace qor::ir {

class DocumentModel;
class FovCalculatorModel;
class ZezTagsLookupListModel;
class UserCalibrationBatchApplyModel;
class UserCalibrationGraph;
class UserCalibrationGraphListModel;
class UserCalibrationMeasurementModel;
class UserCalibrationNucModel;
class UserCalibrationPageModel;
class UserCalibrationRowModel;
class UserCalibrationTagListModel;

class UserCalibrationModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::ir::UserCalibrationTagListModel* tags READ tags NOTIFY tagsChanged)
  Q_PROPERTY(ObjectListModel* rois READ rois CONSTANT)
  Q_PROPERTY(QStringList roiNames READ roiNames NOTIFY roiNamesChanged)
  Q_PROPERTY(int roiIndex READ roiIndex WRITE setRoiIndex NOTIFY roiIndexChanged)
  Q_PROPERTY(ObjectListModel* pages READ pages CONSTANT)
  Q_PROPERTY(ObjectListModel* rows READ rows CONSTANT)
  Q_PROPERTY(ObjectListModel* additionalResponses READ additionalResponses CONSTANT)
  Q_PROPERTY(ObjectListModel* nucs READ nucs CONSTANT)
  Q_PROPERTY(qor::ir::UserCalibrationGraphListModel* graphs READ graphs CONSTANT)
  Q_PROPERTY(qor::ir::UserCalibrationBatchApplyModel* batchApply READ batchApply CONSTANT)
  Q_PROPERTY(bool commonTPFactValid READ commonTPFactValid WRITE setCommonTPFactValid NOTIFY commonTPFactValidChanged)
  Q_PROPERTY(double commonTPFact READ commonTPFact WRITE setCommonTPFact NOTIFY commonTPFactChanged)
  Q_PROPERTY(bool slantRangeValid READ slantRangeValid WRITE setSlantRangeValid NOTIFY slantRangeValidChanged)
  Q_PROPERTY(double slantRange READ slantRange WRITE setSlantRange NOTIFY slantRangeChanged)
  Q_PROPERTY(bool fovValid READ fovValid WRITE setFovValid NOTIFY fovValidChanged)
  Q_PROPERTY(double fovHorz READ fovHorz WRITE setFovHorz NOTIFY fovHorzChanged)
  Q_PROPERTY(double fovVert READ fovVert WRITE setFovVert NOTIFY fovVertChanged)
  Q_PROPERTY(bool bandpassOverride READ bandpassOverride WRITE setBandpassOverride NOTIFY bandpassOverrideChanged)
  Q_PROPERTY(double bandpassOverrideLow READ bandpassOverrideLow WRITE setBandpassOverrideLow NOTIFY
                 bandpassOverrideLowChanged)
  Q_PROPERTY(double bandpassOverrideHigh READ bandpassOverrideHigh WRITE setBandpassOverrideHigh NOTIFY
                 bandpassOverrideHighChanged)
  Q_PROPERTY(double bandpassLow READ bandpassLow NOTIFY bandpassChanged)
  Q_PROPERTY(double bandpassHigh READ bandpassHigh NOTIFY bandpassChanged)
  Q_PROPERTY(double defaultEmissivity READ defaultEmissivity WRITE setDefaultEmissivity NOTIFY defaultEmissivityChanged)
  Q_PROPERTY(qor::ir::UserCalibrationReflectedRadianceModel* defaultReflectedRadiance READ defaultReflectedRadiance
                 CONSTANT)
  Q_PROPERTY(bool useDefaultEmissivity READ useDefaultEmissivity WRITE setUseDefaultEmissivity NOTIFY
                 useDefaultEmissivityChanged)
  Q_PROPERTY(bool useDefaultReflectedRadiance READ useDefaultReflectedRadiance WRITE setUseDefaultReflectedRadiance
                 NOTIFY useDefaultReflectedRadianceChanged)
  Q_PROPERTY(QString spectralResponseUrl READ spectralResponseUrl NOTIFY spectralResponseUrlChanged)
  Q_PROPERTY(ERESPONSE_STATUS spectralResponseStatus READ spectralResponseStatus NOTIFY spectralResponseStatusChanged)
  Q_PROPERTY(QString spectralResponseStatusString READ spectralResponseStatusString NOTIFY
                 spectralResponseStatusChanged)
  Q_PROPERTY(QString modtranUrl READ modtranUrl WRITE setModtranUrl NOTIFY modtranUrlChanged)
  Q_PROPERTY(bool modtranUseTotalTrans READ modtranUseTotalTrans WRITE setModtranUseTotalTrans NOTIFY
                 modtranUseTotalTransChanged)
  Q_PROPERTY(bool modtranUsePathThermal READ modtranUsePathThermal WRITE setModtranUsePathThermal NOTIFY
                 modtranUsePathThermalChanged)
  Q_PROPERTY(ERESPONSE_STATUS modtranStatus READ modtranStatus NOTIFY modtranStatusChanged)
  Q_PROPERTY(QString modtranStatusString READ modtranStatusString NOTIFY modtranStatusChanged)
  Q_PROPERTY(ESPECTRAL_RESPONSE_TYPE spectralResponseType READ spectralResponseType NOTIFY spectralResponseTypeChanged)
  Q_PROPERTY(double tophatStart READ tophatStart WRITE setTophatStart NOTIFY tophatStartChanged)
  Q_PROPERTY(double tophatEnd READ tophatEnd WRITE setTophatEnd NOTIFY tophatEndChanged)
  Q_PROPERTY(double tophatIncrement READ tophatIncrement WRITE setTophatIncrement NOTIFY tophatIncrementChanged)
  Q_PROPERTY(qor::ir::DocumentModel* document READ document WRITE setDocument NOTIFY documentChanged)
  Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)
  Q_PROPERTY(QString url READ url NOTIFY urlChanged)
  Q_PROPERTY(FILE_TYPE fileType READ fileType NOTIFY fileTypeChanged)
  Q_PROPERTY(QString fileTypeString READ fileTypeString NOTIFY fileTypeChanged)
  Q_PROPERTY(bool canContainNucs READ canContainNucs NOTIFY fileTypeChanged)
  Q_PROPERTY(bool canConvertToPack READ canConvertToPack NOTIFY fileTypeChanged)
  Q_PROPERTY(int numPages READ numPages WRITE setNumPages NOTIFY numPagesChanged)
  Q_PROPERTY(bool hasCal READ hasCal NOTIFY hasCalChanged)
  Q_PROPERTY(QString filename READ filename NOTIFY urlChanged)
  Q_PROPERTY(QStringList specRespMethodNames READ specRespMethodNames CONSTANT)
  Q_PROPERTY(int specRespMethodIndex READ specRespMethodIndex WRITE setSpecRespMethodIndex NOTIFY
                 specRespMethodIndexChanged)
  Q_PROPERTY(ColorBlindSafePaletteModel* modtranSafePaletteModel READ modtranSafePaletteModel CONSTANT)
  Q_PROPERTY(ColorBlindSafePaletteModel* responsesSafePaletteModel READ responsesSafePaletteModel CONSTANT)
  Q_PROPERTY(qor::ir::FovCalculatorModel* fovCalculatorModel READ fovCalculatorModel CONSTANT)
  Q_PROPERTY(qor::ir::ZezTagsLookupListModel* zezTagsLookupListModel READ zezTagsLookupListModel CONSTANT)
  Q_PROPERTY(bool dataIsBeingGrabbedForARow READ dataIsBeingGrabbedForARow NOTIFY dataIsBeingGrabbedForARowChanged)
  Q_PROPERTY(UserCalibrationBridgeModel* bridge READ bridge WRITE setBridge NOTIFY bridgeChanged)

public:
  enum ESPECTRAL_RESPONSE_TYPE
  {
    Tophat = 0,
    File = 1,
  };
  Q_ENUM(ESPECTRAL_RESPONSE_TYPE)
  enum ERESPONSE_STATUS
  {
    Okay = 0,
    NotLoaded = 1,
    NotFound = 2,
    ReadFailed = 3,
    HasNegativeValues = 4,
    HasValuesGreaterThanOne = 5,
    HasDuplicateWavelengths = 6,
    NotEnoughValues = 7,
  };
  Q_ENUM(ERESPONSE_STATUS)
  enum FILE_TYPE
  {
    Cal = 0,
    CalPack = 1,
    NucPack = 2,
    ImagerFile = 3,
  };
  Q_ENUM(FILE_TYPE)

  // The graph refresh flags this model and its page models send.
  static constexpr uint kGraphSpectralResponse = 0x1;
  static constexpr uint kGraphTotalTransmission = 0x2;
  static constexpr uint kGraphPathThermal = 0x4;
  static constexpr uint kGraphModtran = 0x6;
  static constexpr uint kGraphAdditionalResponses = 0x8;
  static constexpr uint kGraphPagePoints = 0x7F0;
  static constexpr uint kGraphOrder = 0x1A0;
  static constexpr uint kGraphLookup = 0x780;
  static constexpr uint kGraphTempOrder = 0x480;
  // Files named inside a calibration are read again only up to this size.
  static constexpr qint64 kMaxStoredFileBytes = qint64{64} << 20;

  explicit UserCalibrationModel(QObject* parent = nullptr);
  ~UserCalibrationModel() override;

  // ---- Properties ----------------------------------------------------------

  UserCalibrationTagListModel* tags() const { return m_tags; }
  ObjectListModel* rois() const { return m_rois; }
  QStringList roiNames() const { return m_roiNames; }
  int roiIndex() const { return m_roiIndex; }
  // Accepted from -1 to the last index of rois.
  void setRoiIndex(int index);
  ObjectListModel* pages() const { return m_pages; }
  ObjectListModel* rows() const { return m_rows; }
  ObjectListModel* additionalResponses() const { return m_additionalResponses; }
  ObjectListModel* nucs() const { return m_nucs; }
  UserCalibrationGraphListModel* graphs() const { return m_graphs; }
  UserCalibrationBatchApplyModel* batchApply() const { return m_batchApply; }

  bool commonTPFactValid() const;
  void setCommonTPFactValid(bool valid);
  double commonTPFact() const;
  void setCommonTPFact(double value);
  bool slantRangeValid() const { return m_calibration.range.valid; }
  void setSlantRangeValid(bool valid);
  double slantRange() const { return m_calibration.range.value; }
  void setSlantRange(double value);
  bool fovValid() const { return m_calibration.fov.valid; }
  void setFovValid(bool valid);
  double fovHorz() const { return m_calibration.fov.horz; }
  void setFovHorz(double fov);
  double fovVert() const { return m_calibration.fov.vert; }
  void setFovVert(double fov);
  bool bandpassOverride() const { return m_calibration.bandpassOverride.valid; }
  void setBandpassOverride(bool on);
  double bandpassOverrideLow() const { return m_calibration.bandpassOverride.low; }
  void setBandpassOverrideLow(double low);
  double bandpassOverrideHigh() const { return m_calibration.bandpassOverride.high; }
  void setBandpassOverrideHigh(double high);
  double bandpassLow() const;
  double bandpassHigh() const;
  double defaultEmissivity() const { return m_defaultEmissivity; }
  void setDefaultEmissivity(double emissivity);
  UserCalibrationReflectedRadianceModel* defaultReflectedRadiance() const { return m_defaultReflected; }
  bool useDefaultEmissivity() const { return m_useDefaultEmissivity; }
  void setUseDefaultEmissivity(bool use);
  bool useDefaultReflectedRadiance() const { return m_useDefaultReflected; }
  void setUseDefaultReflectedRadiance(bool use);
  QString spectralResponseUrl() const;
  ERESPONSE_STATUS spectralResponseStatus() const;
  QString spectralResponseStatusString() const;
  QString modtranUrl() const;
  // An empty text unloads the atmosphere (status NotLoaded, no failure).
  void setModtranUrl(const QString& url);
  bool modtranUseTotalTrans() const;
  void setModtranUseTotalTrans(bool use);
  bool modtranUsePathThermal() const;
  void setModtranUsePathThermal(bool use);
  ERESPONSE_STATUS modtranStatus() const;
  QString modtranStatusString() const;
  ESPECTRAL_RESPONSE_TYPE spectralResponseType() const;
  double tophatStart() const { return m_calibration.start; }
  void setTophatStart(double start);
  double tophatEnd() const { return m_calibration.end; }
  void setTophatEnd(double end);
  double tophatIncrement() const { return m_calibration.delta; }
  void setTophatIncrement(double increment);
  DocumentModel* document() const;
  void setDocument(DocumentModel* document);
  bool dirty() const { return m_dirty; }
  QString url() const { return m_url; }
  FILE_TYPE fileType() const { return m_fileType; }
  QString fileTypeString() const;
  bool canContainNucs() const { return m_fileType != Cal; }
  bool canConvertToPack() const { return m_fileType == Cal; }
  int numPages() const;
  // At most eight pages; other counts are refused.
  void setNumPages(int count);
  bool hasCal() const { return m_hasCal; }
  QString filename() const;
  QStringList specRespMethodNames() const;
  int specRespMethodIndex() const { return m_specRespMethodIndex; }
  void setSpecRespMethodIndex(int index);
  ColorBlindSafePaletteModel* modtranSafePaletteModel() const { return m_modtranPalette.get(); }
  ColorBlindSafePaletteModel* responsesSafePaletteModel() const { return m_responsesPalette.get(); }
  FovCalculatorModel* fovCalculatorModel() const { return m_fovCalculator; }
  ZezTagsLookupListModel* zezTagsLookupListModel() const { return m_zezTags; }
  bool dataIsBeingGrabbedForARow() const;
  UserCalibrationBridgeModel* bridge() const;
  void setBridge(UserCalibrationBridgeModel* bridge);

  // ---- Life cycle ----------------------------------------------------------

  // A new calibration of that many pages (4 for a negative count; at most 8).
  Q_INVOKABLE void create(int numPages);
  Q_INVOKABLE void create() { create(-1); }
  Q_INVOKABLE void clear();
  // Probes the file's kind and adopts what it holds; on failure nothing
  // changes.
  Q_INVOKABLE bool load(const QString& url);
  Q_INVOKABLE bool save();
  Q_INVOKABLE bool saveAs(const QString& url);
  // The calibration without its points as a calibration file.
  Q_INVOKABLE bool exportTemplate(const QString& url);
  Q_INVOKABLE void prepareToEdit();
  Q_INVOKABLE void apply();
  Q_INVOKABLE void revert();
  Q_INVOKABLE void startGrabbingDataForRow(qor::ir::UserCalibrationRowModel* row, bool edit);
  Q_INVOKABLE void stopGrabbingData();

  // ---- Radiometric settings ------------------------------------------------

  Q_INVOKABLE double calcRadiance(double temp, double emissivity,
                                  qor::ir::UserCalibrationReflectedRadianceModel::ETYPE reflType, double reflTemp,
                                  double reflEmiss, double reflConstant) const;
  Q_INVOKABLE double calcReflectedRadiance(double temp, double reflEmissivity, double targetEmissivity) const;
  Q_INVOKABLE ERESPONSE_STATUS setSpectralResponseFile(const QString& url);
  // A step that is not a finite number above 0, or bounds that are not
  // finite, are refused.
  Q_INVOKABLE void setSpectralResponseTophat(double start, double end, double inc);
  Q_INVOKABLE void setSpectralResponseTophat(double start, double end) { setSpectralResponseTophat(start, end, 0.001); }
  Q_INVOKABLE ERESPONSE_STATUS setModtranFile(const QString& url, bool useTotalTrans, bool usePathThermal);
  Q_INVOKABLE qor::ir::UserCalibrationResponseModel* addAdditionalResponse(const QString& url, bool enable);
  Q_INVOKABLE qor::ir::UserCalibrationResponseModel* addAdditionalResponse(const QString& url)
  {
    return addAdditionalResponse(url, true);
  }
  Q_INVOKABLE void removeAdditionalResponse(qor::ir::UserCalibrationResponseModel* resp);
  Q_INVOKABLE void removeAllAdditionalResponses();

  // ---- Pages, rows and graphs ----------------------------------------------

  // Refused (nothing changes) once the calibration has eight pages.
  Q_INVOKABLE void addPage();
  Q_INVOKABLE void removePage(int index);
  Q_INVOKABLE qor::ir::UserCalibrationRowModel* createRow();
  Q_INVOKABLE void addRow(qor::ir::UserCalibrationRowModel* row);
  Q_INVOKABLE void sortRow(qor::ir::UserCalibrationRowModel* row);
  Q_INVOKABLE void removeRow(qor::ir::UserCalibrationRowModel* row);
  Q_INVOKABLE void removeAllRows();
  Q_INVOKABLE bool atLeastOneRowExistsAndAllHavePoints() const;
  Q_INVOKABLE qor::ir::UserCalibrationGraph* createGraph();

  // ---- Recordings, pages across files, corrections, ZEZ tags ----------------

  Q_INVOKABLE bool applyToImagerFile(const QString& url);
  // Pages to and from calibration files. A file is read whole into an
  // object of its own first, so a failed read changes nothing; extracted
  // files are named base "_PS" index ".cal" inside the folder, and a base
  // name with a separator, "..", NUL or '#' is refused.
  Q_INVOKABLE bool extractPage(int page, const QString& url);
  Q_INVOKABLE bool extractAllPages(const QString& urlDir, const QString& baseFilename);
  Q_INVOKABLE bool importPage(int destPage, const QString& sourceUrl, int sourcePage);
  Q_INVOKABLE bool replaceCal(const QString& url);
  Q_INVOKABLE QStringList readRangesFromCalFile(const QString& url);
  Q_INVOKABLE QStringList readRangesFromCurrentCal();
  Q_INVOKABLE qor::ir::UserCalibrationNucModel* nucAt(int preset) const;
  Q_INVOKABLE bool loadNuc(int preset, const QString& url);
  Q_INVOKABLE void unloadNuc(int preset);
  Q_INVOKABLE bool saveNucAs(int preset, const QString& url);
  Q_INVOKABLE bool convertToPack();
  Q_INVOKABLE bool convertToPackNoDirty();
  // ZEZ tags through an include file at a local path: the switched-on
  // settings and every tag out; in, the settings a file names and its tags
  // (a keyword ending "_" and a digit goes to that page). A setting whose
  // value is not a number in its range is skipped, keeping what was there.
  Q_INVOKABLE bool importZezFile(const QString& filename, bool clearTagsFirst);
  // What an import that clears first does before it reads the lines: every
  // setting switched off, every tag removed.
  void clearZezSettingsAndTags();
  Q_INVOKABLE bool exportZezFile(const QString& filename);
  Q_INVOKABLE void removeAllAdditionalZezTags();

  // ---- For the other models of the calibration -----------------------------

  CVemkFile& calibration() { return m_calibration; }
  const CVemkFile& calibration() const { return m_calibration; }
  // A copy of the calibration with its flags and the loaded corrections.
  SUserCalibrationContent currentContent() const;
  // dirty (hasCal) true, with its signal when it changes.
  void markDirty();
  void markHasCal();
  int pageCount() const;
  UserCalibrationPageModel* pageAt(int index) const;
  // The page's points list: the existing measurements of the rows at its
  // index, in row order.
  void refreshPagePoints(UserCalibrationPageModel* page);
  // After a change of the band radiance: the default reflected radiance,
  // every row and every page announce their new values.
  void refreshRadiances();
  // What a change of a point of page p announces: coeffsChanged, the
  // automatic lookup range (updateAutoLookup), the range signals,
  // updateGraph 0x7F0 and the page's points list (refreshPoints).
  void notifyPage(int index, bool updateAutoLookup, bool refreshPoints);
  // A default graph (points and fit) for each page that has the points for
  // one and has not had its graph yet.
  void createDefaultGraphs();
  void applyDefaultEmissivityToAllRows();
  void applyDefaultReflectedRadianceToAllRows();
  // A correction slot's set (preset 0 to 7).
  CNucCorrectionSet& nucSet(int preset) { return m_nucSets[static_cast<std::size_t>(preset)]; }
  // An additional response's enabled flag, with the stored file read again
  // where the entry did not load (Okay status otherwise); the entry's index
  // or -1 when the calibration does not hold it.
  int setAdditionalResponseEnabled(const std::shared_ptr<CVemkFile::SResponseFile>& entry, bool enabled);

  // Where the document's ROI list comes from: by default the list model of
  // the document's "rois" property (the list itself, or the list model of
  // its own "rois" property); tests install another.
  using RoiListSource = std::function<ObjectListModel*(DocumentModel*)>;
  void setRoiListSource(RoiListSource source) { m_roiListSource = std::move(source); }
  // Whether a document is a live source (by default isLive); tests install
  // another.
  using LiveSource = std::function<bool(DocumentModel*)>;
  void setLiveSource(LiveSource source) { m_liveSource = std::move(source); }

public Q_SLOTS:
  void sizeChangedRois();
  void nameChangedRoi();
  void timeoutGrabTimer();

Q_SIGNALS:
  void tagsChanged();
  void roiNamesChanged();
  void roiIndexChanged();
  void commonTPFactValidChanged();
  void commonTPFactChanged();
  void slantRangeValidChanged();
  void slantRangeChanged();
  void fovValidChanged();
  void fovHorzChanged();
  void fovVertChanged();
  void bandpassOverrideChanged();
  void bandpassOverrideLowChanged();
  void bandpassOverrideHighChanged();
  void bandpassChanged();
  void defaultEmissivityChanged();
  void useDefaultEmissivityChanged();
  void useDefaultReflectedRadianceChanged();
  void spectralResponseUrlChanged();
  void spectralResponseStatusChanged();
  void modtranUrlChanged();
  void modtranUseTotalTransChanged();
  void modtranUsePathThermalChanged();
  void modtranStatusChanged();
  void spectralResponseTypeChanged();
  void tophatStartChanged();
  void tophatEndChanged();
  void tophatIncrementChanged();
  void documentChanged();
  void dirtyChanged();
  void urlChanged();
  void fileTypeChanged();
  void numPagesChanged();
  void hasCalChanged();
  void specRespMethodIndexChanged();
  void dataIsBeingGrabbedForARowChanged();
  void bridgeChanged();
  void loadModtranFailed();
  void updateGraph(uint flags, int page);

protected:
  // Runs the posted requests (types 1000 to 2000) on this thread.
  bool event(QEvent* event) override;

private:
  // What revert returns to.
  struct SSnapshot
  {
    SUserCalibrationContent content;
    QString url;
    bool dirty = false;
  };

  // The mirrors emptied (rows, pages, responses, graphs).
  void clearMirrors();
  // The calibration's tags removed through its tag list.
  void removeCalibrationTags();
  // Takes over a calibration with its corrections: flags, page models,
  // rows, responses, graphs, the settings refresh; dirty and url as given.
  void adopt(SUserCalibrationContent& content, const QString& url, bool dirty);
  void rebuildPages();
  // After a page was copied in: page models again when their number
  // changed (with the correction slots that exist), rows, default graphs
  // and points lists.
  void rebuildAfterPageChange();
  void rebuildRows();
  void rebuildResponses();
  void refreshSettings();
  void setDirtyFlag(bool dirty);
  void setHasCalFlag(bool hasCal);
  void setUrl(const QString& url);
  void setFileType(FILE_TYPE type);
  void setNucLoaded(int preset, bool loaded);
  void setNucAvailable(int preset, bool available);
  bool nucLoaded(int preset) const;
  std::array<bool, kUserCalibrationPresets> nucLoadedFlags() const;
  // The top-hat rebuilt with one value changed (when sound), with its
  // signal and the refreshes.
  void changeTophat(double start, double end, double step, void (UserCalibrationModel::*changed)());
  // Response file load as setSpectralResponseFile, from a local path.
  ERESPONSE_STATUS loadSpectralResponse(const std::wstring& path);
  // The path a file name stored in the calibration is read from again:
  // a file the user chose here as it stands, otherwise its bare name beside
  // the calibration's file; empty unless that is a regular file of at most
  // kMaxStoredFileBytes.
  std::wstring storedFilePath(const std::string& stored) const;
  void rememberChosenFile(const std::wstring& path);
  void removeResponseModel(UserCalibrationResponseModel* resp);
  // ROI list of the bound document.
  void unbindRois();
  void rebuildRoiNames();
  bool clampRoiIndex();
  void roiListChanged();

  CVemkFile m_calibration;
  ObjectListModel* m_rows;
  ObjectListModel* m_pages;
  ObjectListModel* m_additionalResponses;
  ObjectListModel* m_nucs;
  UserCalibrationGraphListModel* m_graphs;
  UserCalibrationTagListModel* m_tags;
  double m_defaultEmissivity = 0.99;
  UserCalibrationReflectedRadianceModel* m_defaultReflected;
  bool m_useDefaultEmissivity = false;
  bool m_useDefaultReflected = false;
  QPointer<DocumentModel> m_document;
  ObjectListModel* m_rois;
  QStringList m_roiNames;
  int m_roiIndex = -1;
  QTimer m_grabTimer;
  QPointer<UserCalibrationRowModel> m_grabRow;
  bool m_dirty = false;
  bool m_hasCal = false;
  std::array<CNucCorrectionSet, kUserCalibrationPresets> m_nucSets;
  QString m_url;
  FILE_TYPE m_fileType = Cal;
  UserCalibrationBatchApplyModel* m_batchApply;
  int m_specRespMethodIndex = 0;
  std::unique_ptr<ColorBlindSafePaletteModel> m_modtranPalette;
  std::unique_ptr<ColorBlindSafePaletteModel> m_responsesPalette;
  FovCalculatorModel* m_fovCalculator = nullptr;
  ZezTagsLookupListModel* m_zezTags = nullptr;
  QPointer<UserCalibrationBridgeModel> m_bridge;

  std::optional<SSnapshot> m_snapshot;
  QSet<QString> m_chosenFiles;
  QPointer<ObjectListModel> m_documentRois;
  QMetaObject::Connection m_documentRoisConnection;
  struct SRoiWatch
  {
    QMetaObject::Connection renamed;
    QMetaObject::Connection destroyed;
  };
  QHash<QObject*, SRoiWatch> m_roiWatches;
  bool m_fillingRois = false;
  RoiListSource m_roiListSource;
  LiveSource m_liveSource;
};

} // namespace qor::ir
