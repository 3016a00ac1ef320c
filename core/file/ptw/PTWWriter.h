#pragma once

// The writing half of a PTW recording: one single file of 16-bit counts with
// up to eight presets, made from a recording's reduce objects.
//
// Presets are numbered in the file by their rank among the presets the
// source description marks present: the k-th present preset is preset k of
// the file (its record is record k, its frames carry k + 1), so that every
// frame reads back with its own calibration. A source without any present
// preset is written as one of preset 0.
//
// Every write is checked. A failed one makes the frame fail and is kept, so
// that finishing reports it: on the disk the recording is then not put in
// place (the file it would replace stays as it was), elsewhere the file is
// completed as far as it can be.

#include "core/file/ptw/PTWFormat.h"
#include "core/pixels/ElementType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qor {
class CAtomicFileWriter;
class IFile;
class IFileSystem;
} // namespace qor

namespace qor::reduce {
class CReduceObjectSet;
}

namespace qor::file {

class CPTWWriter
{
public:
  CPTWWriter();
  ~CPTWWriter();
  CPTWWriter(const CPTWWriter&) = delete;
  CPTWWriter& operator=(const CPTWWriter&) = delete;

  // 100 for a one-stream set of uint16 counts that carries a valid camera
  // information of the family (10 when it also carries a valid correction or
  // user calibration, which a PTW file cannot hold); 0 without a source
  // description, for other pixel types or units, several streams, or with
  // the alternative-form flag.
  static int32_t GetScore(const reduce::CReduceObjectSet& set, uint32_t flags);
  // The source description and camera information the writer needs are there.
  static bool CanCreateFrom(const reduce::CReduceObjectSet& set);

  // Starts a recording in the file, which the writer takes over (no side
  // file is written: there is no file system). False, the file left in the
  // holder, when the set cannot be written or the header cannot be.
  bool Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set);
  // Starts a recording in a new file at the path (a name ending in "-PS"
  // and one character loses those four characters) and writes the ".inc"
  // file when the set has a valid field of view. On the disk the file is
  // written beside the path and takes its place when finished.
  bool Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set);

  // Appends a frame of the source's preset with its per-frame objects from
  // the set. Refused, nothing written, for a preset the recording does not
  // hold, missing frame objects or a view that is not packed uint16 rows of
  // the recording's size.
  bool WriteFrame(const TypedImageView& view, uint8_t preset, reduce::CReduceObjectSet& set);

  // The finished files are to be named base + ".ptw" and base + ".inc".
  void SetTargetPath(const std::wstring& basePath);

  // Stores the frame count, closes the file and applies the renames; false
  // when any write, rename or the replacement failed. Does nothing (true)
  // when nothing is being written.
  bool Finish();

  bool IsWriting() const { return m_writing; }
  IFile* GetFile() const;
  const std::wstring& GetPath() const { return m_path; }
  const std::wstring& GetIncPath() const { return m_incPath; }
  uint16_t GetWidth() const { return m_width; }
  uint16_t GetHeight() const { return m_height; }
  uint32_t GetFrameCount() const { return m_frameCount; }
  uint8_t GetPresetCount() const { return m_presetCount; }
  bool IsMultiPreset() const { return m_multiPreset; }

private:
  bool Start(const reduce::CReduceObjectSet& set);
  bool WriteAt(uint64_t offset, const void* data, uint64_t size);
  void Reset();

  std::unique_ptr<IFile> m_file;
  std::unique_ptr<CAtomicFileWriter> m_replacement;
  IFileSystem* m_fileSystem = nullptr;
  std::wstring m_path;
  std::wstring m_incPath;
  bool m_incWritten = false;
  bool m_incFailed = false;
  std::wstring m_targetPath;
  std::wstring m_incTargetPath;

  SPtwMainHeader m_header;
  SPtwFrameHeader m_frameTemplate;
  uint64_t m_headerSize = 0;
  uint64_t m_stride = 0; // 16-bit words
  uint16_t m_width = 0;
  uint16_t m_height = 0;
  bool m_multiPreset = false;
  uint8_t m_presetCount = 0;
  // The file's preset of each source preset; -1 for a preset not held.
  std::array<int8_t, 8> m_filePreset{};
  std::array<uint32_t, 8> m_presetFrames{};
  uint32_t m_frameCount = 0;
  bool m_writing = false;
  bool m_failed = false;
};

} // namespace qor::file
