#pragma once

// The user calibration: up to eight calibration pages (page i serves preset
// i), each turning counts into in-band radiance by a polynomial fitted
// through its calibration points and radiance into temperature by a
// polynomial (or a Planck form) fitted through a lookup table of band
// radiance; the spectral weighting behind band radiance (the camera's
// response or a top-hat, additional responses, MODTRAN transmission and path
// radiance); tags; background images. Stored in a binary form, an XML form
// and as keyword include files.
//
// Units: wavelengths in micrometres, temperatures in degrees Celsius (kelvin
// inside the Planck forms), radiance the in-band radiance of
// CalcBandRadiance, counts the raw detector signal.
//
// The fields are public so that the editor and the converter can read them
// freely; they are changed only through the operations below, which keep the
// derived fields (point radiances, fits, tables, ranges) consistent. Pages,
// points and responses are held by shared pointers; a page knows its
// calibration by a plain pointer, a point its page by a weak one. Copies are
// deep (background images are shared read-only).
//
// Everything read from a file is treated as hostile: counts are checked
// against the bytes that remain, orders clamped, images checked against their
// stated size, and names of further files honoured only as bare file names
// of regular files beside the file that names them.

#include "core/base/StringUtils.h"
#include "core/calibration/Curves.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qor {

class IFile;
class IFileSystem;
class ITypedBuffer;

// Background subtraction of a page.
enum EBackgroundType : int32_t
{
  BackgroundNotSet = 0,
  BackgroundNone = 1,
  BackgroundValue = 2,
  BackgroundFile = 3,
};

// Units of a point's area and distance.
enum EAreaUnits : int32_t
{
  AreaCmSquared = 0,
  AreaCmDiameter = 1,
  AreaCmSide = 2,
  AreaInSquared = 3,
  AreaInDiameter = 4,
  AreaInSide = 5,
};

enum EDistanceUnits : int32_t
{
  DistanceCm = 0,
  DistanceIn = 1,
  DistanceFt = 2,
};

// How a point's reflected radiance is added.
enum EReflectedRadianceType : int32_t
{
  ReflectedNone = 0,
  ReflectedConstant = 1,  // plus reflectedRadiance
  ReflectedCalculate = 2, // plus the band radiance of the surroundings
};

// Load status of a response or MODTRAN file.
enum ELoadStatus : int32_t
{
  LoadOk = 0,         // loaded, at least two samples
  LoadNotLoaded = 1,  // not loaded yet
  LoadMissing = 2,    // not an existing regular file
  LoadUnreadable = 3, // cannot be read or parsed
  LoadTooShort = 7,   // fewer than two samples
};

// The texts of the enumerations in the file forms; "error" outside a table.
const char* BackgroundTypeText(int32_t type);
const char* AreaUnitsText(int32_t units);
const char* DistanceUnitsText(int32_t units);
const char* ReflectedRadianceTypeText(int32_t type);

// The number of coefficients of a polynomial order code: order + 1 for 1 and
// above, 2 for the offset forms -1 and -2, 0 for 0 and other negative codes.
int32_t GetCoeffCount(int32_t order);

// Limits of what a calibration holds; files beyond them are refused or, for
// computed sizes, the computation is left out (see the operations).
inline constexpr int32_t kMaxFittedOrder = 31;
inline constexpr int32_t kMaxTempOrder = 6;
inline constexpr int32_t kMinOverrideOrder = -2;
inline constexpr std::size_t kMaxCalibrationPages = 64;
inline constexpr std::size_t kMaxAdditionalResponses = 64;
inline constexpr std::size_t kMaxCalibrationPoints = 16384;
inline constexpr uint64_t kMaxBackgroundPixels = uint64_t{1} << 26;
// Largest working wavelength grid; a larger one is left empty (band radiance 0).
inline constexpr std::size_t kMaxWorkingGridPoints = 32768;
// Largest number of Planck evaluations of one lookup table (grid points times
// table entries); a larger table is not built.
inline constexpr uint64_t kMaxLookupWork = uint64_t{1} << 24;

class CVemkFile
{
public:
  using TagList = std::vector<STextPair>;

  // One spectral response curve: the calibration's own and each additional one.
  struct SResponseFile
  {
    std::string file;         // path it was loaded from (UTF-8)
    bool enabled = false;     // additional: enters the band integral; own: loaded from a file
    CurveList wavelength;     // as loaded or generated, ascending
    CurveList response;       // at `wavelength`
    CurveList gridWavelength; // the working grid
    CurveList gridResponse;   // `response` resampled on it
    int32_t status = LoadOk;  // ELoadStatus
  };

  struct SCoeffsOverride
  {
    bool valid = false;
    int32_t order = 0; // order code
    CurveList coeffs;
  };

  struct SBackgroundFile
  {
    int32_t width = 0;
    int32_t height = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    std::shared_ptr<ITypedBuffer> image; // width x height elements
    uint32_t crc = 0;
    bool crcValid = false;
  };

  struct SCalPage;

  // One calibration point.
  struct SCalPoint
  {
    std::weak_ptr<SCalPage> page;
    double temperature = 0.0; // source temperature, C
    double emissivity = 1.0;
    double area = 0.0;        // in the page's areaUnits; stored and carried
    double distance = 0.0;    // in the page's distanceUnits; stored and carried
    double measurement = 0.0; // counts
    int32_t reflectedRadianceType = ReflectedNone;
    double reflectedEmissivity = 1.0;
    double reflectedTemperature = 0.0;
    double reflectedRadiance = 0.0;
    bool enabled = false;
    double radiance = 0.0; // computed band radiance

    // Every field but `page`.
    void CopyFrom(const SCalPoint& other);

    // Setters. The first four do nothing once the page is gone; a value that
    // differs (NaN counting as different) is stored and, with recalc, the
    // point's radiance and its page's fit and range recomputed (a new
    // temperature also re-sorts the points).
    void SetTemperature(double value, bool recalc);
    void SetEmissivity(double value, bool recalc);
    void SetMeasurement(double value, bool recalc);
    void SetEnabled(bool value, bool recalc);
    void SetReflectedCalculate(double temperature, double emissivity, bool recalc);
    void SetReflectedConstant(double radiance, bool recalc);
    void SetReflectedNone(bool recalc);
    // radiance = the calibration's point radiance; with refit the page's
    // radiance fit and automatic range.
    void Recompute(bool refit);

    static bool SameTemperature(const SCalPoint& a, const SCalPoint& b);
    static bool SameEmissivity(const SCalPoint& a, const SCalPoint& b);
    static bool SameReflection(const SCalPoint& a, const SCalPoint& b);
  };

  // One calibration range.
  struct SCalPage : std::enable_shared_from_this<SCalPage>
  {
    struct SLookup
    {
      double start = 0.0;
      double end = 100.0;
      double delta = 1.0;
      double emissivity = 1.0;
    };
    struct SValidValue
    {
      double value = 1.0;
      bool valid = false;
    };
    struct SBackground
    {
      int32_t type = BackgroundNotSet;
      double value = 0.0;
    };
    struct SCheck
    {
      double counts = 0.0;
      double radiance = 0.0;
      double temperature = 0.0;
      double lookup = 0.0;
    };

    CVemkFile* owner; // never null
    bool radiance = true;
    int32_t areaUnits = AreaCmSquared;
    int32_t distanceUnits = DistanceCm;
    bool autoRange = true;
    double minTemperature = 0.0;
    double maxTemperature = 0.0;
    double minRadiance = 0.0;
    double maxRadiance = 0.0;
    double minCounts = 0.0;
    double maxCounts = 0.0;
    std::vector<std::shared_ptr<SCalPoint>> points; // ascending temperature
    int32_t order = 1;
    CurveList coeffs;
    double r2 = 0.0;
    SCoeffsOverride coeffsOverride;
    int32_t tempOrder = 6;
    CurveList tempCoeffs;
    double tempR2 = 0.0;
    SCoeffsOverride tempCoeffsOverride;
    SLookup lookup;
    CurveList lookupRadiance;
    CurveList lookupTemperature;
    bool planckFit = false;
    double planckR = 0.0;
    double planckB = 0.0;
    double planckF = 0.0;
    double planckR2 = 0.0;
    SValidValue tpfact;
    SBackground background;
    std::vector<SBackgroundFile> backgroundFiles;
    SCheck check;
    TagList tags;

    explicit SCalPage(CVemkFile& calibration) : owner(&calibration) {}
    SCalPage(const SCalPage&) = delete;
    SCalPage& operator=(const SCalPage&) = delete;

    // A new point linked to this page, appended; then its radiance, the
    // sort, the radiance fit and the automatic range.
    std::shared_ptr<SCalPoint> AddCalPoint(double temperature, double emissivity, double measurement,
                                           int32_t reflectedRadianceType, double reflectedEmissivity,
                                           double reflectedTemperature, double reflectedRadiance, bool enabled);
    std::shared_ptr<SCalPoint> AddCalPoint(double temperature, double emissivity, double measurement, bool enabled);
    // Removes the point (when present), then refits and updates the range.
    void RemoveCalPoint(const std::shared_ptr<SCalPoint>& point);
    void RemoveCalPoint(std::size_t index);
    std::shared_ptr<SCalPoint> GetCalPoint(std::size_t index) const;
    std::size_t GetCalPointCount() const { return points.size(); }
    std::size_t GetEnabledPointCount() const;
    // The page's index in its calibration; -1 when not listed there.
    int32_t GetIndex() const;
    std::shared_ptr<SCalPage> GetSharedThis();

    // The effective radiance polynomial (the override when valid).
    void GetCoeffs(CurveList& out) const;
    void GetCoeffsOrder(int32_t& out) const;
    void GetTempCoeffs(CurveList& out) const;
    void GetTempCoeffsOrder(int32_t& out) const;
    // Values of the enabled points (all of them with `all`), in list order.
    void GetPointMeasurements(CurveList& values, bool all) const;
    void GetPointRadiances(CurveList& values, bool all) const;
    void GetPointTemperatures(CurveList& values, bool all) const;

    // Every field but `owner`; the points are copies linked to this page.
    void CopyFrom(const SCalPage& other);

    // Order 1 without points, else min(order, points - 1) with a negative
    // order counting as larger than any, then 1 for 0, at most
    // kMaxFittedOrder; a changed order is stored and refitted.
    void SetOrder(int32_t value);
    // 1 to 6 (0 gives 1, above 6 and negative 6); a changed order refits.
    void SetTempOrder(int32_t value);
    void SetLookup(double start, double end, double delta, double emissivity);
    void SetRange(double minTemp, double maxTemp, double minRad, double maxRad, double minCount, double maxCount);
    void SetAutoRange();
    void SetPlanckFit(bool enabled);
    // Every point's radiance, the radiance fit, the automatic range and,
    // with rebuildLookup, the lookup table with its fits.
    void Recompute(bool rebuildLookup);
    void SortPoints();
    void FitRadiance();
    void AutoRange();
    // The lookup table (left empty when it would take more than
    // kMaxLookupWork Planck evaluations), then FitTemperature.
    void BuildLookup();
    // The temperature polynomial, then FitPlanck.
    void FitTemperature();
    // The Planck form T = B / ln(R / L + F) through the table, F held at 1;
    // nothing unless planckFit.
    void FitPlanck();
    // Counts as a polynomial of radiance (or the override itself for order
    // codes 1 and below).
    bool CalcInverseCoeffs(CurveList& out) const;
    // Radiance as a polynomial of temperature of degree tempOrder, through
    // the lookup table.
    bool CalcInverseTempCoeffs(CurveList& out) const;
  };

  CVemkFile();
  CVemkFile(const CVemkFile& other);
  CVemkFile& operator=(const CVemkFile& other);
  ~CVemkFile();

  // ---- Fields --------------------------------------------------------------

  SResponseFile spectralResponse;
  bool topHat = false;
  double start = 3.0;
  double end = 5.0;
  double delta = 0.001;
  struct SBand
  {
    double low = 3.0;
    double high = 5.0;
  } bandpass;
  struct SBandOverride
  {
    double low = 3.0;
    double high = 5.0;
    bool valid = false;
  } bandpassOverride;
  struct SRange
  {
    double value = 1.0;
    bool valid = false;
  } range;
  struct SFov
  {
    double horz = 0.0;
    double vert = 0.0;
    bool valid = false;
  } fov;
  std::string modtranFile;
  int32_t modtranStatus = LoadNotLoaded;
  bool totTransEnabled = false;
  bool pathThrmlEnabled = false;
  CurveList totTransWavelength;
  CurveList totTrans;
  CurveList totTransGridWavelength;
  CurveList totTransGrid;
  CurveList pathThrmlWavelength;
  CurveList pathThrml;
  CurveList pathThrmlGridWavelength;
  CurveList pathThrmlGrid;
  std::vector<std::shared_ptr<SResponseFile>> additionalResponses;
  std::vector<std::shared_ptr<SCalPage>> pages;
  TagList tags;
  int32_t revision = 7;

  // ---- Lifecycle -----------------------------------------------------------

  // The defaults: no pages, responses or tags, top-hat range 3 to 5 step
  // 0.001, bands 3 to 5, revision 7. The response's and MODTRAN's lists stay.
  void Reset();
  // Drops pages and additional responses; revision 0.
  void Clear();

  // ---- Pages ---------------------------------------------------------------

  std::shared_ptr<SCalPage> AddPage();
  std::shared_ptr<SCalPage> GetPage(std::size_t index) const;
  std::size_t GetPageCount() const { return pages.size(); }
  int32_t GetPageIndex(const SCalPage* page) const;
  void RemovePage(const std::shared_ptr<SCalPage>& page);
  void RemovePage(std::size_t index);
  // target = a copy of this calibration with only the page at the index.
  bool ExtractPage(CVemkFile& target, std::size_t index) const;
  bool KeepOnlyPage(std::size_t index);
  // Copies a page of another calibration into page targetIndex (0 to 7),
  // adding pages as needed, and recomputes it with its lookup table.
  bool CopyPageFrom(const CVemkFile& source, std::size_t sourceIndex, std::size_t targetIndex);
  // target = a copy of sources[settingsFrom] (source 0 for another number)
  // with exactly eight (four) pages, page k a copy of the first page of
  // source k where it has one. Null sources have no page.
  static void CombinePages(CVemkFile& target, const std::array<const CVemkFile*, 8>& sources, int32_t settingsFrom);
  static void CombinePages(CVemkFile& target, const std::array<const CVemkFile*, 4>& sources, int32_t settingsFrom);

  // ---- Additional responses ------------------------------------------------

  // Loads the response file; on status 0 appends it (resampled) and
  // recomputes every page. Returns the load status. Refused (status 3) once
  // kMaxAdditionalResponses are held.
  int32_t AddAdditionalResponse(IFileSystem& fileSystem, const std::string& path, bool enabled);
  bool RemoveAdditionalResponse(std::size_t index);
  bool SetAdditionalResponseEnabled(IFileSystem& fileSystem, std::size_t index, bool enabled);
  std::shared_ptr<SResponseFile> GetAdditionalResponse(std::size_t index) const;
  std::size_t GetAdditionalResponseCount() const { return additionalResponses.size(); }
  int32_t GetAdditionalResponseIndex(const SResponseFile* response) const;
  void GetAdditionalResponseCurve(int32_t index, CurveList& wavelength, CurveList& response) const;

  // ---- Settings ------------------------------------------------------------

  // The override band when valid, else the band.
  void GetBandpass(double& low, double& high) const;
  void GetBandpassRaw(double& low, double& high) const;
  void GetBandpassOverride(double& low, double& high) const;
  void IsBandpassOverrideValid(bool& valid) const { valid = bandpassOverride.valid; }
  void SetBandpassOverride(double low, double high, bool valid);
  bool BandpassEquals(double low, double high) const;
  void GetRange(double& value, bool& valid) const;
  void SetRange(double value, bool valid);
  void GetFov(double& horz, double& vert, bool& valid) const;
  void SetFov(double horz, double vert, bool valid);
  bool HasResponseFile() const { return spectralResponse.enabled; }

  // ---- Spectral weighting and band radiance --------------------------------

  // The own response from a file; on failure a top-hat on the stored range.
  // Returns the load status.
  int32_t SetResponseFile(IFileSystem& fileSystem, const std::string& path);
  // A top-hat response on [start, end] with the step; false (nothing
  // changed) for a step that is not a positive number or bounds that are
  // not finite.
  bool SetTopHatResponse(double startValue, double endValue, double step);
  void RegenerateTopHat(bool recompute);
  void LoadResponseFile(IFileSystem& fileSystem, bool derive);
  void DeriveResponse(bool recompute);
  void ReloadAdditionalResponse(IFileSystem& fileSystem, int32_t index, bool derive);
  void ResampleAdditionalResponse(int32_t index, bool recompute);
  // terms: bit 0 total transmission, bit 1 path thermal radiance.
  int32_t SetModtranFile(IFileSystem& fileSystem, const std::string& path, uint32_t terms);
  void SetModtranTerms(uint32_t terms);
  void LoadModtran(IFileSystem& fileSystem, bool resample);
  void ResampleModtran(bool recompute);

  // In-band radiance of a surface at a temperature (C) with an emissivity:
  // Planck's radiance times the responses (and the MODTRAN terms), summed
  // by right endpoints over the working grid; 0 for an empty grid.
  double CalcBandRadiance(double temperature, double emissivity) const;
  double CalcBandRadianceNoAtmosphere(double temperature, double emissivity) const;
  // A point's radiance: band radiance plus its reflected part. A type-2
  // point counts the MODTRAN path term twice, once in each band radiance.
  double CalcPointRadiance(double temperature, double emissivity, int32_t reflectedRadianceType,
                           double reflectedTemperature, double reflectedEmissivity, double reflectedRadiance) const;
  void GetResponseCurve(CurveList& wavelength, CurveList& values) const;
  void GetEffectiveResponse(CurveList& wavelength, CurveList& values) const;
  void GetSpectralRadianceCurve(CurveList& wavelength, CurveList& values, double temperature, double emissivity) const;
  void GetTotalTransmissionCurve(CurveList& wavelength, CurveList& values) const;
  void GetPathThermalCurve(CurveList& wavelength, CurveList& values) const;
  double CalcBandTransmission() const;
  double CalcBandPathRadiance() const;

  // ---- Coefficients by page index -------------------------------------------
  // False (order 0, lists emptied) for an index outside the pages.

  bool GetCoeffsOrder(std::size_t index, int32_t& order) const;
  bool GetCoeffs(std::size_t index, CurveList& coeffs) const;
  // Copies the effective coefficients into dst, which holds `capacity`
  // values; false when they do not fit.
  bool GetCoeffs(std::size_t index, double* dst, std::size_t capacity) const;
  bool GetTempCoeffsOrder(std::size_t index, int32_t& order) const;
  bool GetTempCoeffs(std::size_t index, CurveList& coeffs) const;
  bool GetTempCoeffs(std::size_t index, double* dst, std::size_t capacity) const;
  // The fitted values, whatever the overrides.
  bool GetFitOrder(std::size_t index, int32_t& order) const;
  bool GetFitCoeffs(std::size_t index, double* dst, std::size_t capacity) const;
  bool GetFitTempOrder(std::size_t index, int32_t& order) const;
  bool GetFitTempCoeffs(std::size_t index, double* dst, std::size_t capacity) const;
  // The overrides as stored, the list sized by the order code.
  bool GetCoeffsOverride(std::size_t index, int32_t& order, CurveList& coeffs) const;
  bool GetCoeffsOverrideOrder(std::size_t index, int32_t& order) const;
  bool IsCoeffsOverrideValid(std::size_t index, bool& valid) const;
  bool GetTempCoeffsOverride(std::size_t index, int32_t& order, CurveList& coeffs) const;
  bool GetTempCoeffsOverrideOrder(std::size_t index, int32_t& order) const;
  bool IsTempCoeffsOverrideValid(std::size_t index, bool& valid) const;
  // Stores valid, the order code (-2 to 31) and exactly GetCoeffCount(order)
  // values (missing ones 0); nothing is refitted.
  bool SetCoeffsOverride(std::size_t index, int32_t order, std::span<const double> coeffs, bool valid);
  bool SetTempCoeffsOverride(std::size_t index, int32_t order, std::span<const double> coeffs, bool valid);
  // Whether the page's effective polynomial has the order and each of its
  // coefficients lies within 1e-8 of the given one (the converter's test
  // whether a page changed since it last read it).
  bool PageCoeffsEqual(std::size_t index, int32_t order, std::span<const double> coeffs) const;
  bool PageTempCoeffsEqual(std::size_t index, int32_t order, std::span<const double> coeffs) const;
  bool CalcInverseCoeffs(std::size_t index, CurveList& coeffs) const;
  bool CalcInverseCoeffs(std::size_t index, double* dst, std::size_t capacity) const;
  bool GetLookupTable(std::size_t index, CurveList& radiance, CurveList& temperature) const;
  bool GetLookupTable(std::size_t index, double* radiance, double* temperature, std::size_t capacity) const;
  // The table length; -1 for a bad index.
  int64_t GetLookupCount(std::size_t index) const;
  bool GetTpFactor(std::size_t index, double& value, bool& valid) const;
  bool SetTpFactor(std::size_t index, double value, bool valid);

  // ---- Background by page index --------------------------------------------

  bool GetBackgroundType(std::size_t index, int32_t& type) const;
  bool SetBackgroundType(std::size_t index, int32_t type);
  // The value when the type is 2, else 0.
  bool GetBackgroundValue(std::size_t index, double& value) const;
  bool GetBackgroundValueRaw(std::size_t index, double& value) const;
  bool SetBackgroundValue(std::size_t index, double value);
  // Replaces the image of the entry of that size or appends an entry; false
  // for an image that is not width x height elements of a known type.
  bool AddBackgroundFile(std::size_t index, int32_t width, int32_t height, const std::shared_ptr<ITypedBuffer>& image);
  bool LoadBackgroundFile(std::size_t index, IFileSystem& fileSystem, const std::wstring& path);
  bool ExportBackgroundFile(std::size_t index, int32_t width, int32_t height, IFileSystem& fileSystem,
                            const std::wstring& path) const;
  bool RemoveBackgroundFile(std::size_t index, int32_t width, int32_t height);
  bool ClearBackgroundFiles(std::size_t index);
  bool HasBackgroundFiles(std::size_t index) const;
  bool HasBackgroundFile(std::size_t index, int32_t width, int32_t height) const;
  bool GetBackgroundImage(std::size_t index, int32_t width, int32_t height, std::shared_ptr<ITypedBuffer>& image) const;
  // The image converted to doubles (saturating element conversion).
  bool GetBackgroundImageValues(std::size_t index, int32_t width, int32_t height, std::vector<double>& values) const;
  bool GetBackgroundImageValues(std::size_t index, int32_t width, int32_t height, double* values,
                                std::size_t capacity) const;
  // CRC-32 of the image's bytes, computed on the first request and kept.
  bool GetBackgroundFileCrc(std::size_t index, int32_t width, int32_t height, uint32_t& crc);

  // ---- Tags (names compare ignoring ASCII case) -----------------------------
  // index -1: the calibration's tags, else the page's.

  bool SetTag(int32_t index, const std::string& name, const std::string& value);
  bool GetTag(int32_t index, const std::string& name, std::string& value) const;
  bool GetTags(int32_t index, TagList& list) const;
  bool RemoveTag(int32_t index, const std::string& name);
  bool ClearTags(int32_t index);
  bool SetTag(const std::string& name, const std::string& value) { return SetTag(-1, name, value); }
  bool GetTag(const std::string& name, std::string& value) const { return GetTag(-1, name, value); }
  bool GetTags(TagList& list) const { return GetTags(-1, list); }
  bool RemoveTag(const std::string& name) { return RemoveTag(-1, name); }
  bool ClearTags() { return ClearTags(-1); }

  // ---- Whole calibration ----------------------------------------------------

  // Some page has a valid radiance or temperature override, or as many
  // enabled points as its fitted order needs.
  bool IsUsable() const;
  void RecomputeAll();

  // ---- File forms -----------------------------------------------------------

  // Read flags: 1 leaves the background images of the binary form out.
  static constexpr uint32_t SkipBackgroundImages = 1;
  // Write flags: 2 the XML form (else the binary form), 1 without images.
  static constexpr uint32_t WriteXml = 2;

  // Reads a calibration of either form from the stream's position; on
  // success it replaces this calibration, on failure this one is left as
  // it was. Spectral files named by a file of an old revision are not
  // loaded from a stream (there is no folder to look in).
  bool Read(IFile& file, uint32_t flags);
  // False on a short write.
  bool Write(IFile& file, uint32_t flags) const;
  // Read of a file; spectral files of an old revision are looked up by bare
  // name in the file's own folder.
  bool Load(IFileSystem& fileSystem, const std::wstring& path, uint32_t flags);
  // Write into a file created (or replaced as a whole on the disks).
  bool Save(IFileSystem& fileSystem, const std::wstring& path, uint32_t flags) const;
  // Whether the stream at its position holds a calibration file ("<vemk re",
  // or "VEMK" at bytes 4 to 7 and form version 0); the position is restored.
  static bool IsVemkFile(IFile& file);
  static bool IsVemkFile(IFileSystem& fileSystem, const std::wstring& path);

  // Keyword include files (".inc").
  bool WriteIncludeFile(IFileSystem& fileSystem, const std::wstring& includePath, const std::wstring& calPath) const;
  bool ExportIncludeFile(IFileSystem& fileSystem, const std::wstring& basePath, bool mergeExisting) const;
  bool ImportIncludeFile(IFileSystem& fileSystem, const std::wstring& path);

  // Finishes a calibration just read, by its revision: the top-hat default,
  // (old revisions) the spectral files reloaded from `folder` by bare name
  // when a file system is given, the working grid, the recomputations the
  // revision lacks, the Planck fits and the point order.
  void Complete(IFileSystem* fileSystem, const std::wstring& folder);

private:
  // Exchanges every field, revision included, and re-links the pages.
  void Swap(CVemkFile& other) noexcept;
  bool ReadFrom(IFile& file, uint32_t flags, IFileSystem* fileSystem, const std::wstring& folder);
  SCalPage* PageAt(std::size_t index) const;
  TagList* TagsAt(int32_t index);
  const TagList* TagsAt(int32_t index) const;
  const SBackgroundFile* FindBackground(std::size_t index, int32_t width, int32_t height) const;
  // The MODTRAN terms apply.
  bool ModtranApplies() const;
  // Planck radiance times the weighting (and the MODTRAN terms) on the grid.
  void SpectralRadiance(double temperature, double emissivity, bool atmosphere, CurveList& values) const;
  int32_t LoadResponse(IFileSystem& fileSystem, const std::wstring& path, SResponseFile& response, bool own);
  void LoadModtranFrom(IFileSystem& fileSystem, const std::wstring& path, bool resample);
};

// The fits the editor offers for overrides: through the enabled points
// (x measurement, y radiance) of degree order (1 for the codes -1 and -2),
// and through a page's lookup table (x radiance, y temperature).
bool FitOverrideCoeffs(const std::vector<std::shared_ptr<CVemkFile::SCalPoint>>& points, int32_t order,
                       CurveList& coeffs, double& r2);
bool FitOverrideTempCoeffs(const CVemkFile::SCalPage& page, int32_t order, CurveList& coeffs, double& r2);
// Starting values of the Planck form from a band: m = low + (high - low) / 2,
// R = (high - low) * 11910.66 / m^5, B = 14388.3 / m, F = 1.
void CalcPlanckStartValues(double low, double high, double& r, double& b, double& f);
// B / ln(R / L + F), kelvin.
double PlanckTemperature(double radiance, double r, double b, double f);

} // namespace qor
