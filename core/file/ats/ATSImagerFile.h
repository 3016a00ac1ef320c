#pragma once

#include "core/file/IImagerFile.h"
#include "core/file/ats/ATSImagerFileStream.h"
#include "core/file/ats/AtsChunks.h"
#include "core/file/ats/AtsImageData.h"
#include "core/reduce/ReduceObjectSet.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qor {
class CAtomicFileWriter;
} // namespace qor

namespace qor::file {

class CImagerFileFactory;

// An ATS recording (registration name "ATS", writer extension ".ats"): the
// program's own chunked format (AtsChunks.h, AtsImageData.h) holding the
// recording's reduce objects, one or more image streams and a frame index
// per stream.
//
// Opening lists the chunks, reads every reduce object it knows, finds the
// streams ("Pixels" chunks in file order, or the one "VarPixels" chunk) and
// their indexes; a recording whose writer never finished (its image data
// open-ended, no "Index" chunk) opens with every frame that is there whole.
// Every size the file states is checked against the file before it is used.
//
// Writing: Create writes the file header, the reduce objects and the start
// of the image data; frames follow through the streams; Finish (or Close)
// completes it: the image data gets its length, the SourceInfo chunks the
// frame counts of all eight presets, every stream its "Index" chunk, and a
// target name set with SetTargetPath is applied. A disk file that would
// replace an existing one is written beside it and takes its place only when
// finished.
//
// One plain mutex per recording, shared by its streams: frame reads and index
// look-ups hold it, frame writes hold it when the recording has several
// streams; opening, creating and closing do not take it.
class CATSImagerFile : public IImagerFile
{
public:
  static constexpr const char* FormatName = "ATS";
  // Recordings with more streams are refused.
  static constexpr uint32_t MaxStreams = 256;

  CATSImagerFile();
  ~CATSImagerFile() override;
  CATSImagerFile(const CATSImagerFile&) = delete;
  CATSImagerFile& operator=(const CATSImagerFile&) = delete;

  static bool RegisterFormat(CImagerFileFactory& factory);
  static IImagerFile* CreateInstance();
  static void DestroyInstance(IImagerFile* file);
  // The first chunk's name and type id are those of an ATS file header.
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  static bool ProbeFile(IFile* file, uint32_t flags);
  // 0 without a source description of stream 0; 10 where another format
  // keeps more of the set; else 100.
  static int32_t GetWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags);
  static std::wstring GetWriterExtension(const reduce::CReduceObjectSet& set, uint32_t flags);
  static bool CollectFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem, const std::wstring& path,
                             uint32_t flags);

  // ---- IImagerFile ----
  const char* GetTypeName() override { return FormatName; }
  std::wstring GetFileName() override { return m_path; }
  // Raw frames, and its own copy of a selection (SaveAs).
  uint32_t GetCapabilities() override { return CapabilityRawFrames | CapabilityOwnSaveAs; }
  // Takes the file only when it opens.
  bool Open(std::unique_ptr<IFile>& file, uint32_t flags) override;
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  uint16_t GetStreamNumber() override { return m_firstStream; }
  void SetStreamNumber(uint16_t number) override;
  IFile* GetFile() override { return m_file; }
  void Close() override;
  // Finishes a recording being written and hands its file over (nothing for
  // a file written beside its target on the disk); never renames.
  std::unique_ptr<IFile> DetachFile() override;
  uint16_t GetStreamCount() override { return static_cast<uint16_t>(m_streams.size()); }
  IImagerFileStream* GetStream(uint16_t index) override;
  // Shares the recording's objects (replacing those of the same type,
  // stream and preset) and declares the extra frame fields of every stream.
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;
  bool Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set, uint32_t flags) override;
  // ".ats" is appended to a path without it.
  bool Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
              uint32_t flags) override;
  // The finished file is to be named base + ".ats"; true.
  bool SetTargetPath(const std::wstring& basePath, bool singleImage) override;
  bool Finish() override;

  // ---- Metadata updates in place (ATSMetadataUpdate.cpp) ----
  // Workspace, field of view, correction, user calibration, image and time
  // alignment, in a file that is (or, opened by path from a file that is not
  // marked read-only, can be made) writable; never while it is being written.
  bool CanSaveReduceObject(const SGuid& typeId) override;
  // Replaces the stored object of the same type, stream and preset: in place
  // when it has the same length, in place followed by a free chunk when the
  // old chunk has room for the new form and another chunk header, else by
  // freeing the old chunk and appending. A file opened read-only is reopened
  // for writing for the time of the update. Every failed read or write is
  // reported. The recording's own objects are not changed.
  bool SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object) override;
  // Frees every stored chunk of that type, stream and preset.
  bool RemoveReduceObject(uint16_t stream, const SGuid& typeId, int32_t preset) override;

  // ---- Copies and merges without decoding (ATSCopy.cpp) ----
  // Both copy at the level of chunks: every chunk of the source that is not
  // image data or an index (every reduce object, also those of stream
  // 0xFFFF and those of types no reader knows) is copied byte for byte, its
  // stream renumbered; every copied frame keeps its pixel format, all its
  // header parts (frame information, user frame headers, preset maps, raw
  // camera headers, parts of the decoding filters) and its index entry; the
  // part definitions go with the stream. A stored frame of sub-frames becomes
  // one frame per sub-frame, and the source descriptions get the frame
  // counts of the copy. A copy therefore reads like its source. What cannot
  // be carried makes the copy fail with a log line naming it.
  //
  // A copy of a selection into a new ATS file: the streams of options
  // `reserved` (-1 every stream, renumbered from 0 in order, their objects
  // with them), the frames firstFrame to lastFrame of the first stream
  // (0xFFFFFFFF: its last) and the frames of the other streams that match
  // them by time (every frame when the range reaches the first stream's end),
  // of options `preset` only, every `step`-th of each preset. After every
  // frame visited (copied or not) the progress callback gets the number of
  // frames visited before it and the frames in the range; answering true
  // ends the current stream's frames and the copy goes on with the next (a
  // complete copy: true). A set `cancel` ends the copy before its next frame
  // with a readable file and false; a disk file it would replace is then
  // kept, as after any failure (a new file written by a failed copy is
  // deleted). With another writer named in the options, the generic
  // conversion runs instead. The source is never written; a path naming the
  // source is refused.
  bool SaveAs(IFile* target, SSaveAsOptions& options) override;
  bool SaveAs(IFileSystem* fileSystem, std::wstring path, SSaveAsOptions& options) override;
  // Both recordings are ATS recordings of one stream each (and neither is
  // being written).
  bool CanMergeWith(IImagerFile* other);
  // One file of two streams: this recording's frames firstFrame to lastFrame
  // as stream 0, the other's frames matching them by time (all of them when
  // the range reaches this recording's end) as stream 1, with the chunks of
  // both (the other's moved to stream 1; those of stream 0xFFFF stay). The
  // progress callback gets the frames copied so far (this one included); its
  // answer, `cancel`, preset, step and stream are not used. Each source is
  // read under its own lock, one frame at a time.
  bool MergeTo(IFile* target, IImagerFile* other, SSaveAsOptions& options);
  bool MergeTo(IFileSystem* fileSystem, const std::wstring& path, IImagerFile* other, SSaveAsOptions& options);
  bool CanCombine(IImagerFile* other) override { return CanMergeWith(other); }
  bool SaveCombined(IFile* target, IImagerFile* other, SSaveAsOptions& options) override
  {
    return MergeTo(target, other, options);
  }
  bool SaveCombined(IFileSystem* fileSystem, std::wstring path, IImagerFile* other, SSaveAsOptions& options) override
  {
    return MergeTo(fileSystem, path, other, options);
  }

  // ---- For the streams ----
  std::mutex& GetLock() { return m_lock; }
  bool IsWriting() const { return m_writing; }
  bool IsDecoded() const { return m_decoded; }
  bool IsVariable() const { return m_variable; }
  reduce::CReduceObjectSet& GetObjects() { return m_objects; }
  SAtsStreamTable& GetStreamTable() { return m_streamTable; }
  // The end of what the writer has completed; a failed frame returns here.
  uint64_t GetWriteEnd() const { return m_writeEnd; }
  void SetWriteEnd(uint64_t position) { m_writeEnd = position; }
  // Where the image data's payload ends (the file's end while writing).
  uint64_t GetDataEnd() const;
  // The index header of a stream that holds no frame: the current time.
  static SAtsIndexHeader EmptyIndexHeader();
  const std::vector<SAtsChunkRecord>& GetChunks() const { return m_chunks; }

private:
  class CWriteAccess;
  struct SCopyPlan;

  // This recording's objects as stored now, read under the lock.
  bool LoadStoredObjects(reduce::CReduceObjectSet& set);
  bool BuildCopy(SCopyPlan& plan, SSaveAsOptions& options);
  bool BuildMerge(SCopyPlan& plan, CATSImagerFile& other, SSaveAsOptions& options);
  // Writes a plan into a caller's file, or into a path (a disk file that
  // exists is replaced only by a complete copy).
  bool WritePlan(IFile& target, SCopyPlan& plan, SSaveAsOptions& options);
  bool WritePlan(IFileSystem& fileSystem, const std::wstring& path, SCopyPlan& plan, SSaveAsOptions& options);

  // Lists the chunks from the file's start; an open-ended last chunk gets
  // its length written into its header.
  bool FindChunksForUpdate(std::vector<SAtsChunkRecord>& records);
  bool OpenFile(uint32_t flags);
  bool ReadVariableForm(const SAtsChunkRecord& chunk);
  bool ReadFixedForm(const std::vector<const SAtsChunkRecord*>& chunks);
  bool AttachIndex(CATSImagerFileStream& stream, uint16_t number, uint32_t limit);
  bool RebuildVariableIndex(const SAtsChunkRecord& chunk, bool anyOwn);
  bool CompleteStreams(uint32_t flags);
  bool PrepareStreams(const reduce::CReduceObjectSet& set, uint32_t flags);
  bool WriteStart(IFile& file);
  // Completes the file; with `release` also closes it (committing a
  // replacement) and applies the target name when `rename`.
  bool FinishWriting(bool release, bool rename);
  void ReleaseFile();
  void Reset();

  reduce::CReduceObjectSet m_objects;
  std::wstring m_path;
  IFileSystem* m_fileSystem = nullptr;
  std::mutex m_lock;
  IFile* m_file = nullptr;
  std::unique_ptr<IFile> m_ownedFile;
  std::unique_ptr<CAtomicFileWriter> m_replacement;
  std::vector<SAtsChunkRecord> m_chunks;
  SAtsStreamTable m_streamTable;
  bool m_writing = false;
  bool m_finished = false;
  bool m_renamePending = false;
  std::wstring m_targetPath;
  bool m_decoded = false;
  bool m_variable = false;
  uint64_t m_dataStart = 0;
  uint64_t m_dataEnd = 0;
  uint64_t m_writeEnd = 0;
  std::vector<CATSImagerFileStream> m_streams;
  uint16_t m_firstStream = 0;
};

} // namespace qor::file
