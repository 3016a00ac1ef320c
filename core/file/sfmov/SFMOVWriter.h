#pragma once

// The writing half of an SFMOV recording: a single data file, or one data
// file per preset ("<base>-PS<p><ext>") with a per-frame value table each,
// an include header shared by the presets, correction maps, a calibration
// file, a subframe mask and the display settings, made from a recording's
// reduce objects.
//
// Create checks the source before anything is written and plans the names;
// it writes only the display settings (".obxset") and the background images.
// Each data file is made with its preset's first frame: a keyword header
// with a padding reserve, then the frames. Finish completes the set: the
// correction maps of the presets that received frames, the calibration file,
// every data header with its frame count and final side-file names, the
// include header and the mask header; then the files take their names.
//
// On the disk every data, table and mask file is written beside its name and
// replaces it only when finished, and side files replace theirs only once
// written whole. Every write is checked: a frame whose pixels do not reach
// the file fails and is kept, so that Finish reports it and, on the disk,
// leaves the files the recording would replace as they were. A side file that
// cannot be written is reported by Finish without costing the recording.

#include "core/base/DateTime.h"
#include "core/calibration/VemkFile.h"
#include "core/convert/Unit.h"
#include "core/markup/KeywordHeader.h"
#include "core/markup/NamedValue.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {
class CAtomicFileWriter;
class IFile;
class IFileSystem;
} // namespace qor

namespace qor::reduce {
class CCorrectionReduceObject;
class CFrameInfoReduceObject;
class CReduceObjectSet;
class CSourceInfoReduceObject;
} // namespace qor::reduce

namespace qor::file {

// A file being written: on the disk a temporary file beside its name, which
// replaces the name when committed; on other file systems the file itself.
class CSFMOVOutputFile
{
public:
  CSFMOVOutputFile();
  ~CSFMOVOutputFile();
  CSFMOVOutputFile(const CSFMOVOutputFile&) = delete;
  CSFMOVOutputFile& operator=(const CSFMOVOutputFile&) = delete;

  bool Begin(IFileSystem* fileSystem, const std::wstring& path);
  bool IsOpen() const { return GetFile() != nullptr; }
  IFile* GetFile() const;
  const std::wstring& GetPath() const { return m_path; }
  // All the bytes at the offset; false (and nothing else changed) otherwise.
  bool WriteAt(uint64_t offset, const void* data, uint64_t size);
  // Puts the file in place under its name, then moves it to `finalPath` when
  // that differs (an existing file there is not replaced); false when either
  // step fails. The file is closed in every case.
  bool Commit(const std::wstring& finalPath);
  // Drops the file: on the disk nothing of it remains and the file it would
  // have replaced stays; elsewhere it is closed as it is.
  void Discard();

private:
  IFileSystem* m_fileSystem = nullptr;
  std::wstring m_path;
  std::unique_ptr<CAtomicFileWriter> m_replacement;
  std::unique_ptr<IFile> m_file;
};

class CSFMOVWriter
{
public:
  // Writer flags the format looks at.
  static constexpr uint32_t FlagAlternativeForm = 0x8; // ".abmov"/".abimg": one file, "SubframeCount", no maps
  static constexpr uint32_t FlagSingleImage = 0x10;    // ".sfimg"/".abimg"
  static constexpr uint32_t FlagUnitKeywords = 0x20;   // unit keywords instead of calibration keywords
  static constexpr uint32_t FlagIntoFile = 0x200;      // an open file as target: never SFMOV

  CSFMOVWriter();
  ~CSFMOVWriter();
  CSFMOVWriter(const CSFMOVWriter&) = delete;
  CSFMOVWriter& operator=(const CSFMOVWriter&) = delete;

  // 0 without a source description, with flag 0x200 or for element types the
  // format cannot name; 100 with flag 0x8; 0 for several streams; 10 for
  // factory calibrations of families whose data the format does not carry
  // whole and for Bayer colour data; else 100.
  static int32_t GetScore(const reduce::CReduceObjectSet& set, uint32_t flags);
  static std::wstring GetExtension(uint32_t flags);
  // Whether Create would take the source (see Create).
  static bool CanCreate(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set);

  // Starts a recording at the path with the metadata of the set (the one of
  // stream 0). False, with nothing on the file system touched, without a
  // file system, path or source description, for a signed 8-bit source or an
  // element type without a "DaType" name, and for a frame size that is empty
  // or too large.
  bool Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set, uint32_t flags);

  // Appends a frame of the preset with its per-frame values (the frame
  // information of the preset in the set). Refused, nothing written, for a
  // preset above 7, a view that is not packed rows of the recording's size
  // and element type, a missing frame information, and, in a recording that
  // is not a preset set, a preset other than the first one written.
  bool WriteFrame(const TypedImageView& view, uint8_t preset, reduce::CReduceObjectSet& set);
  // A frame of preset 0 and its subframe mask (packed uint8 of the
  // recording's size; checked before the frame is written).
  bool WriteFrameWithMask(const TypedImageView& view, const TypedImageView& mask, reduce::CReduceObjectSet& set);

  // The finished files are to be named base + extension (".sfimg" for an
  // image, else ".sfmov"), with "-PS<p>" before the extension in a preset
  // set, and the include, calibration and display-settings files base +
  // ".inc", ".cal", ".obxset".
  void SetTargetPath(const std::wstring& basePath, bool image);

  // Completes the recording (see the class comment); true when every file
  // reached its place whole. Does nothing (true) when nothing is being
  // written.
  bool Finish();

  // Creates the preset's data file (with its per-frame table) when it does
  // not exist yet; -1 stands for preset 0.
  bool OpenPresetForWrite(int preset);
  void SetPerFrameHeaderText(std::string text);
  // Appends text to the preset's per-frame table (creating the data file
  // first); false for a preset outside 0 to 7 or without a table.
  bool WritePerFrameText(int preset, const std::string& text);

  bool IsWriting() const { return m_writing; }
  const std::wstring& GetPath() const { return m_path; }
  uint32_t GetWidth() const { return m_width; }
  uint32_t GetHeight() const { return m_height; }
  EElementType GetElementType() const { return m_elementType; }
  EUnit GetUnit() const { return m_unit; }
  ETempType GetTempType() const { return m_tempType; }
  bool IsPresetSet() const { return m_isSet; }
  // A masked frame was written: the recording has a subframe mask.
  bool HasMask() const { return m_mask.IsOpen(); }
  uint32_t GetFrameCount() const;
  uint32_t GetPresetFrameCount(int preset) const { return m_presets[static_cast<std::size_t>(preset)].frames; }
  const NamedValueList& GetKeywords() const { return m_keywords; }
  // The data file a preset is written to (the recording's path without a
  // preset set).
  std::wstring GetPresetPath(int preset) const;

private:
  struct SPreset
  {
    CSFMOVOutputFile data;
    uint32_t headerSize = 0;
    uint32_t frames = 0;
    CSFMOVOutputFile table;
    // The per-frame columns of this table, beyond the four fixed ones.
    std::vector<std::string> columns;
    // The source's correction of the preset, written with its maps.
    std::shared_ptr<reduce::CCorrectionReduceObject> correction;
  };

  void Reset();
  void AddSourceKeywords(const reduce::CSourceInfoReduceObject& source, uint32_t flags);
  void AddFactoryCalibrationKeywords(const reduce::CReduceObjectSet& set);
  // The user calibration's keywords and background images; a page with
  // points of a preset the source holds makes the calibration file go with
  // the recording.
  void AddUserCalibrationKeywords(const CVemkFile& calibration, const reduce::CSourceInfoReduceObject& source);
  // Sets a keyword of the list; keywords a header line cannot hold are left
  // out, values are made to fit a line.
  void PutKeyword(const std::string& keyword, const std::string& value);
  void AddUnitKeywords();
  // Keyword-list pairs that go into every data header.
  void AddHeaderKeywords(CKeywordHeader& header) const;
  void BuildPerFrameHeader(const reduce::CFrameInfoReduceObject& frame);
  std::string MakeTableRow(const reduce::CFrameInfoReduceObject& frame, const std::vector<std::string>& columns);
  bool WriteMaskFrame(const TypedImageView& mask);
  bool CreateMask();
  // Writes the preset's correction maps beside its final data file name;
  // false when one of them is not written.
  bool WriteCorrectionMaps(int preset, const std::wstring& dataPath);
  bool CompleteDataHeader(int preset, const std::wstring& dataPath, const std::wstring& includePath);
  bool SaveIncludeHeader(const std::wstring& path);
  void DiscardAll();

  IFileSystem* m_fileSystem = nullptr;
  std::wstring m_path;
  std::wstring m_createdPath;
  bool m_writing = false;
  bool m_isSet = false;
  bool m_targetSet = false;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  EElementType m_elementType = EElementType::none;
  uint64_t m_frameBytes = 0;
  EUnit m_unit = UnitCounts;
  ETempType m_tempType = ETempType::Celsius;
  NamedValueList m_keywords;
  std::array<SPreset, 8> m_presets;
  // The preset of a recording that is not a preset set: the first written.
  int m_singlePreset = -1;

  // Per-frame tables.
  std::string m_perFrameHeader;
  std::vector<std::string> m_perFrameColumns;
  CDateTime m_firstTime;
  CDateTime m_previousTime;

  // Subframe mask.
  std::wstring m_maskPath;
  CSFMOVOutputFile m_mask;
  CKeywordHeader m_maskHeader;
  uint32_t m_maskHeaderSize = 0;

  // User calibration written beside the recording.
  CVemkFile m_calibration;
  bool m_calibrationUsed = false;

  std::wstring m_settingsPath;
  bool m_settingsWritten = false;

  // A frame was lost: the recording is not put in place.
  bool m_failed = false;
  // A side file was not written.
  bool m_sideFailed = false;
};

} // namespace qor::file
