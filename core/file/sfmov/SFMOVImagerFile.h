#pragma once

#include "core/calibration/VemkFile.h"
#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/sfmov/SFMOVFormat.h"
#include "core/file/sfmov/SFMOVPixels.h"
#include "core/file/sfmov/SFMOVWriter.h"
#include "core/io/PersistedArray.h"
#include "core/markup/PODFile.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qor::reduce {
class CCorrectionReduceObject;
class CFOVReduceObject;
class CSourceInfoReduceObject;
class CVemkReduceObject;
class CWorkspaceReduceObject;
} // namespace qor::reduce

namespace qor::file {

class CImagerFileFactory;

// An SFMOV recording (registration name "SFMOV"; written as ".sfmov",
// ".sfimg", ".abmov" or ".abimg"): one object that is both the recording and
// its only stream.
//
// Reading: a single data file, or a preset set of up to eight data files
// opened with OpenWithSiblings from any member's name, presented as one
// stream. Keywords of every data file and its include header are merged into
// one list; side files named by the headers (include header, calibration,
// correction maps, per-frame value tables, subframe mask, background images)
// are taken only as bare names in the recording's folder, anything else is
// refused and logged. The frames of the presets are ordered lazily, by
// "DptNum" or "Time" of the per-frame tables, or round robin, into a frame
// order kept on a temporary file. Every header size, frame size and count is
// checked against the files; a short read fails the read.
//
// Writing: see CSFMOVWriter. The data files are written with their first
// frames and completed, with the side files, by Finish (or Close).
//
// One thread at a time.
class CSFMOVImagerFile : public IImagerFile, public IImagerFileStream
{
public:
  static constexpr const char* FormatName = "SFMOV";
  // GetPresetOfFrame beyond the frames the recording has.
  static constexpr uint32_t NoFrame = 0xFFFFFFFF;

  // One frame of the stream: its preset and its index in that preset's data
  // file, which is also its row of the preset's per-frame table.
  struct SFrameSlot
  {
    uint8_t preset = 0;
    uint8_t reserved[3] = {};
    uint32_t row = 0;
  };

  CSFMOVImagerFile();
  ~CSFMOVImagerFile() override;
  CSFMOVImagerFile(const CSFMOVImagerFile&) = delete;
  CSFMOVImagerFile& operator=(const CSFMOVImagerFile&) = delete;

  static bool RegisterFormat(CImagerFileFactory& factory);

  // Registration callbacks.
  static IImagerFile* CreateInstance();
  // Deletes an object of this class; does nothing for any other.
  static void DestroyInstance(IImagerFile* file);
  // The path is a data file: its header holds "KeyWrd" "IMG" (any case),
  // "xPixls", "yPixls" and "DaType", and something follows the header.
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  static int32_t GetWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags);
  // ".abimg" (flags 0x8 and 0x10), ".abmov" (0x8), ".sfimg" (0x10), else ".sfmov".
  static std::wstring GetWriterExtension(const reduce::CReduceObjectSet& set, uint32_t flags);
  // The data files (every existing member of a set with OpenWithSiblings and
  // a "-PS?"/"-SF?" movie name, else the path), each followed by its include
  // header and the existing side files its headers name. False when a data
  // file's header or a named include header does not load.
  static bool CollectFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem, const std::wstring& path,
                             uint32_t flags);

  // ---- IImagerFile ----
  const char* GetTypeName() override;
  // GetFileName(-1).
  std::wstring GetFileName() override;
  // -1 and -2: the opened path, for a set with its preset character replaced
  // by 'X'; 0 to 7: that preset's data file ("No File" when it has none); an
  // empty text for other indexes.
  std::wstring GetFileName(int index);
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  uint16_t GetStreamNumber() override;
  void SetStreamNumber(uint16_t number) override;
  // Finishes a recording being written (see Finish), then releases everything.
  void Close() override;
  IImagerFileStream* GetStream(uint16_t index) override;
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;
  bool Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
              uint32_t flags) override;
  bool SetTargetPath(const std::wstring& basePath, bool singleImage) override;
  // True for the correction, field-of-view, user-calibration and
  // display-settings objects.
  bool CanSaveReduceObject(const SGuid& typeId) override;
  // Stores one of those objects back into the open recording's files
  // (SFMOVWriteBack.cpp): correction maps of a preset into its map files
  // (named in its data-file header, new ones beside its data file; maps are
  // written only inside the recording's folder), the field of view as
  // keywords of the include or data-file headers, the user calibration into
  // its calibration file and the include headers, the display settings into
  // the ".obxset" file. A data-file header is rewritten with the data file
  // closed and opened again; a preset whose file does not open again reads
  // no frames (and the save fails). False also when a header, map or file
  // write fails.
  bool SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object) override;
  // Removes the stored correction-map names of a preset, the calibration
  // file names, or the display settings file; false for other types.
  bool RemoveReduceObject(uint16_t stream, const SGuid& typeId, int32_t preset) override;
  bool Finish() override;

  // ---- Keywords and per-frame columns ----

  // The keyword resolved for a preset: -2 the opened preset, -1 the plain
  // keyword alone, 0 to 7 its per-preset form first.
  std::string GetKeywordValue(std::string_view name, int preset) const;
  // Entry `index` of the keyword list (the merged list of a recording being
  // read, the writer's list of one being written); empty beyond its end.
  std::string GetKeywordName(std::size_t index) const;
  std::string GetKeywordValueAt(std::size_t index) const;
  // The column of that name (ASCII case-insensitive) in the column list; -1.
  int32_t FindColumn(std::string_view name) const;
  // Name, class, unit and type of a column from the table of the lowest
  // preset that has one; false when none has a table or the column is not
  // in it.
  bool GetColumnInfo(int32_t column, std::string* name, std::string* classification, std::string* unit,
                     std::string* type);
  // Appends a column to the list and to every open table; its index, or -1
  // when a table refused it.
  int32_t AddColumn(std::string_view name, std::string_view classification, std::string_view unit,
                    std::string_view type);
  // Writing: the text that starts every per-frame table created from now on.
  void SetPerFrameHeaderText(std::string text);
  // Writing: creates the preset's data file when needed and appends the text
  // to its per-frame table; false for a preset outside 0 to 7 or without a
  // table.
  bool WritePerFrameText(int preset, const std::string& text);

  // ---- IImagerFileStream ----
  // The preset of the opened path.
  uint32_t GetStreamPreset() override;
  // NoFrame when the frame order cannot reach the frame.
  uint32_t GetPresetOfFrame(uint32_t frame) override;
  EElementType GetPixelType() override;
  EUnit GetUnit() override;
  ETempType GetTempType() override;
  uint16_t GetWidth() override;
  uint16_t GetHeight() override;
  uint32_t GetFrameCount() override;
  // Both: the recording is a preset set.
  bool IsSuperframeStream() override;
  bool IsSplitSource() override;
  // The subframe mask is open: ReadFrameDual gives every frame's mask.
  bool IsDualReadStream() override;
  // Presets that have a data file.
  bool GetPresetMask(bool* mask, std::size_t count) override;
  // The subframes the mask uses; the answer is whether a mask is open.
  bool GetReadPresetMask(bool* mask, std::size_t count) override;
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  // The frame and its mask frame (uint8, the recording's size), translated.
  bool ReadFrameDual(TypedImageView image, uint32_t frame, TypedImageView mask, reduce::CReduceObjectSet& set) override;
  bool WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set) override;
  // A frame of preset 0 and its mask frame.
  bool WriteFrameDual(TypedImageView image, TypedImageView mask, reduce::CReduceObjectSet& set) override;

private:
  struct SPreset
  {
    std::wstring dataPath; // the data file's name; for a set also of an absent member
    bool hasData = false;
    std::unique_ptr<IFile> file;
    uint32_t headerSize = 0;
    uint32_t frameCount = 0;
    bool swap = false;
    std::wstring includePath;
    std::wstring gainPath;
    std::wstring offsetPath;
    std::wstring badPixelPath;
    std::unique_ptr<CPODFile> table; // open, or null
    // Radiance and temperature polynomials: order code and coefficients, and
    // whether the keywords state them whole.
    int32_t radianceOrder = 0;
    std::array<double, kSFMOVMaxCoefficients> radiance{};
    bool radianceStated = false;
    int32_t temperatureOrder = 0;
    std::array<double, kSFMOVMaxCoefficients> temperature{};
    bool temperatureStated = false;
    reduce::CQueltaFactoryCalReduceObject quelta;
    reduce::CTamberlowFactoryCalReduceObject tamberlow;
    reduce::COstrelFactoryCalReduceObject ostrel;
    int32_t orderColumn = -1;
    uint32_t nextRow = 0;
  };

  struct SColumn
  {
    std::string name;
    std::array<int32_t, kSFMOVPresetCount> index{};
  };

  // ---- Write-back (SFMOVWriteBack.cpp) ----
  bool SaveCorrection(const reduce::CCorrectionReduceObject& correction);
  bool SaveFieldOfView(const reduce::CFOVReduceObject& fov);
  bool SaveUserCalibration(const reduce::CVemkReduceObject& object);
  bool SaveDisplaySettings(const reduce::CWorkspaceReduceObject& workspace);
  std::wstring GetDisplaySettingsPath();
  // Saves the preset's data-file header in place around a closed data file,
  // then opens the file again with the new header size.
  bool RewriteDataHeader(int preset, CKeywordHeader& header);
  // A lower preset with data has the same include header.
  bool SharesIncludeWithLowerPreset(int preset) const;
  bool IsInRecordingFolder(const std::wstring& path) const;

  bool OpenPreset(int preset, const std::string& where);
  void ResolveSideFiles(int preset, const CKeywordHeader& own, const CKeywordHeader* include, const std::string& where);
  void OpenMask(const std::string& where);
  void ReadCalibrationKeywords(const std::string& where);
  // The recording's calibration from the file; false (and the calibration
  // reset) when it does not load.
  bool LoadCalibration(const std::wstring& path);
  // The preset's polynomials and background keywords into its calibration page.
  void ApplyUserCalibrationKeywords(int preset, const std::string& where);
  // The polynomial's order code and coefficients; true when the keywords
  // state it whole (the order code 0 for one they do not).
  bool ReadPolynomial(int preset, const char* orderKeyword, const char* coeffKeyword, int32_t& order,
                      std::array<double, kSFMOVMaxCoefficients>& coefficients, const std::string& where);
  void BuildColumns();
  void DecideUnit();
  // A side-file keyword of the preset: from its include header when that
  // holds it, else from its own header; joined to the recording's folder.
  // False for an empty or refused name.
  bool SideFilePath(const CKeywordHeader& own, const CKeywordHeader* include, const char* keyword, std::wstring& path,
                    const std::string& where) const;
  void ResetReading();

  // The frame order reaches `frame`; false when it cannot.
  bool ExtendFrameOrder(uint32_t frame);
  bool LocateFrame(uint32_t frame, uint8_t& preset, uint32_t& row);
  // The cell of the column list's column at a preset's row; null when none.
  const char* CellText(int preset, std::size_t column, uint32_t row);
  // The frame information of a frame (ReadFrameHeader and ReadFrame).
  bool FillFrameObjects(uint32_t frame, uint8_t& preset, uint32_t& row, reduce::CReduceObjectSet& set,
                        bool withDescriptions);
  bool IsFrameView(const TypedImageView& view) const;
  bool ReadPixels(const TypedImageView& image, int preset, uint32_t row);

  // Per-frame value of a named column of a preset's table, or null.
  const char* NamedCell(int preset, const char* name, uint32_t row);

  void FillSourceInfo(reduce::CReduceObjectSet& set, reduce::CSourceInfoReduceObject& source);
  void FillCorrection(reduce::CReduceObjectSet& set, int preset);
  void FillMergeConfiguration(reduce::CReduceObjectSet& set, bool tamberlow, bool quelta, bool ostrel);

  // ---- Reading ----
  IFileSystem* m_fileSystem = nullptr;
  std::wstring m_openedPath;
  std::wstring m_directory;
  int m_openedPreset = 0;
  bool m_isSet = false;
  bool m_open = false;
  CSFMOVKeywordList m_keywords;
  std::array<SPreset, kSFMOVPresetCount> m_presets;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  EElementType m_elementType = EElementType::none;
  EUnit m_unit = UnitCounts;
  ETempType m_tempType = ETempType::Celsius;
  CVemkFile m_calibration;
  std::wstring m_calibrationPath;

  // Subframe mask.
  std::wstring m_maskPath;
  std::unique_ptr<IFile> m_maskFile;
  uint32_t m_maskHeaderSize = 0;
  int32_t m_maskVersion = 0;
  SSubframeMaskCodes m_maskCodes;
  std::array<bool, kSFMOVPresetCount> m_usedSubframes{};

  // Frame order and columns.
  std::unique_ptr<TPersistedArray<SFrameSlot>> m_frameOrder;
  // The only preset with frames, or -1: its frames are in row order and
  // need no frame order.
  int m_solePreset = -1;
  uint32_t m_roundRobin = 0;
  bool m_timeOrdering = false;
  std::vector<SColumn> m_columns;
  std::unordered_map<std::string, std::size_t> m_columnIndex;
  uint16_t m_streamNumber = 0;

  // ---- Writing ----
  CSFMOVWriter m_writer;
};

} // namespace qor::file
