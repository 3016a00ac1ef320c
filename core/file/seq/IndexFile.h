#pragma once

// Index files: a small container in one byte stream made of a 64-byte header,
// a table of 32-byte index slots and the data blocks the slots point to.
//
// Two variants share the layout:
// - ZFF ("ZFF\0"): every frame block of a SEQ-ZFF recording, reached through
//   a window of the recording. Little-endian when the two bytes at offset 36
//   are 01 00, big-endian otherwise.
// - AFF ("AFF\0"): files of their own, always big-endian; an entry's block
//   holds max(1, object count) objects of the entry's size word.
//
// Header (offsets): 0 signature, 4 creator (16 bytes, kept), 20 version,
// 24 index offset, 28 index capacity (slots), 32 next id, 36 reserved (the
// ZFF byte-order mark), 52 word 52 (AFF: kept; ZFF: the data-end hint when
// the version is 101 or more and the word is not 0), 56 reserved.
// Slot: 0 type (0 = empty slot), 2 subtype, 4 version, 8 id, 12 data offset,
// 16 size word, 20 word 20, 24 object count, 28 reserved.
//
// Header and index are read into memory at opening and written back, always
// big-endian and compacted (entries first, then empty slots), when a writable
// object is closed. Entries are found by type, subtype and version range;
// each entry is also a stream of its own (its CIndexDataFile view), and its
// block can grow and shrink in place, moving everything behind it.
//
// Reading treats the bytes as hostile: a truncated header or index, a
// capacity above 100, an index or a block that does not lie inside the
// stream, and a ZFF data-end hint outside [end of index, end of stream] fail
// the read.

#include "core/io/IFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {

class IFileSystem;
class CIndexFile;
struct SIndexEntry;

class CIndexFile
{
public:
  static constexpr uint32_t HeaderSize = 64;
  static constexpr uint32_t SlotSize = 32;
  static constexpr uint32_t MaxCapacity = 100;
  static constexpr uint32_t CreatorSize = 16;
  // The header of a new file.
  static constexpr uint32_t NewVersion = 100;
  static constexpr uint32_t NewCapacity = 4;
  // Slots added when the index is full.
  static constexpr uint32_t CapacityStep = 4;
  // The first version whose ZFF word 52 is a data-end hint.
  static constexpr uint32_t DataEndHintVersion = 101;
  // FindEntryIndex without a match.
  static constexpr uint32_t NotFound = 0xFFFFFFFF;
  // AddEntry: the entry takes the next id.
  static constexpr uint32_t NextId = 0xFFFFFFFF;
  // FindEntry (ZFF only): any subtype.
  static constexpr uint16_t AnySubtype = 0xFFFF;

  // One entry's block seen as a stream. Reads stop at the block's end;
  // writes past it grow the block (ResizeEntry). Every operation positions
  // the index file's held stream first, so views may be used alternately.
  class CIndexDataFile : public IFile
  {
  public:
    explicit CIndexDataFile(SIndexEntry& entry) : m_entry(&entry) {}

    uint32_t Write(const void* data, uint32_t count) override;
    uint32_t Read(void* data, uint32_t count) override;
    // The entry's data size.
    uint64_t GetSize() const override;
    int64_t Tell() const override { return m_position; }
    // Negative results become 0; positions past the end are allowed.
    int64_t Seek(int64_t offset, int origin) override;
    // True when the block could be resized to exactly that size.
    bool SetSize(uint64_t size) override;
    void Flush() override {}
    void Close() override {}
    // Answered by the index file's held stream.
    bool CanRead() const override;
    bool CanWrite() const override;

  private:
    SIndexEntry* m_entry;
    int64_t m_position = 0;
  };

  ~CIndexFile();
  CIndexFile(const CIndexFile&) = delete;
  CIndexFile& operator=(const CIndexFile&) = delete;

  // Writes header and index back when due, closes a file this object opened
  // by path, releases the file and every entry (their views become invalid).
  void Close();
  // Reads header and index from `file` (the held stream or any other, as a
  // probe does), from its start. Entries refer to the held stream. On
  // failure the object is closed and the stream's byte-swap flag cleared.
  bool ReadIndex(IFile& file);
  // Writes header and index at offset 0 of the held stream, big-endian, when
  // loaded and writable; true also when there is nothing to do, false on a
  // short write.
  bool WriteIndex();

  // The first entry at or after `start` (list order) with this type and
  // subtype whose version lies in [minVersion, maxVersion]; null when none.
  // ZFF files also match any subtype for AnySubtype.
  SIndexEntry* FindEntry(uint16_t type, uint16_t subtype, uint32_t minVersion, uint32_t maxVersion,
                         uint32_t start = 0) const;
  uint32_t FindEntryIndex(uint16_t type, uint16_t subtype, uint32_t minVersion, uint32_t maxVersion,
                          uint32_t start = 0) const;
  // A new empty entry at the end of the list; returns its index. An id of
  // NextId takes the header's next id. A full index grows by four slots,
  // inserting 128 bytes at its end and moving the blocks behind it (ZFF also
  // writes header and index at once). NotFound when the gap cannot be made.
  uint32_t AddEntry(uint16_t type, uint16_t subtype, uint32_t version, uint32_t id = NextId);
  // Grows or shrinks the entry's block in place and shifts everything behind
  // it; the index itself is not rewritten. Returns the resulting size: the
  // new one, or the old one when refused (negative size, growth above
  // 0xFFFFFFFF bytes, a failed gap operation).
  int64_t ResizeEntry(SIndexEntry& entry, int64_t size);
  // As the view's Read and Write, at an explicit position.
  uint32_t ReadEntryData(SIndexEntry& entry, int64_t position, void* data, uint32_t count);
  uint32_t WriteEntryData(SIndexEntry& entry, int64_t position, const void* data, uint32_t count);

  bool ReopenReadOnly();
  bool ReopenReadWrite();
  bool IsReadOnly() const { return m_readOnly; }
  bool IsLoaded() const { return m_loaded; }

  std::size_t GetEntryCount() const { return m_entries.size(); }
  SIndexEntry* GetEntry(std::size_t index) const;
  // The held stream; null when closed.
  IFile* GetFile() const { return m_file.get(); }

  uint32_t GetVersion() const { return m_version; }
  uint32_t GetIndexOffset() const { return m_indexOffset; }
  uint32_t GetCapacity() const { return m_capacity; }
  uint32_t GetNextId() const { return m_nextId; }
  uint32_t GetWord52() const { return m_word52; }
  const std::array<uint8_t, CreatorSize>& GetCreator() const { return m_creator; }
  void SetCreator(const std::array<uint8_t, CreatorSize>& creator) { m_creator = creator; }

protected:
  enum class EVariant
  {
    Zff,
    Aff,
  };

  explicit CIndexFile(EVariant variant);

  bool IsZff() const { return m_variant == EVariant::Zff; }
  // Takes the stream and reads it; on failure the stream is released.
  bool OpenHandle(std::unique_ptr<IFile>& file, bool readOnly);
  // A new empty index (version 100, index at 64, four slots, next id 1)
  // written into the held stream.
  bool InitializeNew();
  bool ReopenPath(uint32_t openFlags);

  EVariant m_variant;
  std::array<uint8_t, 4> m_signature{};
  std::array<uint8_t, CreatorSize> m_creator{};
  uint32_t m_version = NewVersion;
  uint32_t m_indexOffset = HeaderSize;
  uint32_t m_capacity = 0;
  uint32_t m_nextId = 1;
  uint32_t m_word52 = 0;
  std::vector<std::unique_ptr<SIndexEntry>> m_entries;
  std::unique_ptr<IFile> m_file;
  bool m_loaded = false;
  bool m_readOnly = true;
  bool m_openedByPath = false;
  IFileSystem* m_fileSystem = nullptr;
  std::wstring m_path;
  // ZFF: end of the used bytes (header, index, every block), or the hint.
  int64_t m_dataEnd = 0;

private:
  bool ReadHeader(IFile& file, uint32_t& word52);
  bool ReadSlots(IFile& file);
  bool EntriesInside(uint64_t size) const;
  void ComputeDataEnd(uint32_t hint);
  bool WriteHeader();
  bool WriteSlots();
  void ShiftFrom(uint64_t position, int64_t delta, const SIndexEntry* keep);
};

// One entry of an index file, owned by it; valid until the file is closed.
struct SIndexEntry
{
  uint16_t type = 0;
  uint16_t subtype = 0;
  uint32_t version = 0;
  uint32_t id = 0;
  uint32_t word20 = 0;
  uint32_t objectCount = 0;
  // The file's field at offset 16.
  uint32_t sizeWord = 0;
  uint32_t dataOffset = 0;
  // The current length of the block in bytes.
  int64_t dataSize = 0;
  CIndexFile::CIndexDataFile view;
  CIndexFile* owner;

  explicit SIndexEntry(CIndexFile& file) : view(*this), owner(&file) {}
  SIndexEntry(const SIndexEntry&) = delete;
  SIndexEntry& operator=(const SIndexEntry&) = delete;
};

// A ZFF index file.
class CZFFFile : public CIndexFile
{
public:
  CZFFFile() : CIndexFile(EVariant::Zff) {}

  // Takes the stream (a window of a recording, for example); on failure it
  // is released and the holder left empty.
  bool Open(std::unique_ptr<IFile>& file, bool readOnly);
  // Opens the path (read-only 0x12, else 0x32); a failed open leaves the
  // object untouched.
  bool Open(IFileSystem* fileSystem, const std::wstring& path, bool readOnly);
  bool Open(const std::wstring& path, bool readOnly);
  // A new empty index file at the path (created with 0x38), or in the given
  // stream.
  bool Create(IFileSystem* fileSystem, const std::wstring& path);
  bool Create(const std::wstring& path);
  bool Create(std::unique_ptr<IFile>& file);

  // The end of the used bytes: the start of the next frame block when this
  // index file is one block of a recording.
  int64_t GetDataEnd() const { return m_dataEnd; }
};

// An AFF index file; always read-only when opened by stream.
class CAFFFile : public CIndexFile
{
public:
  CAFFFile() : CIndexFile(EVariant::Aff) {}

  bool Open(std::unique_ptr<IFile>& file);
  bool Open(IFileSystem* fileSystem, const std::wstring& path, bool readOnly);
  bool Open(const std::wstring& path, bool readOnly);
  bool Create(IFileSystem* fileSystem, const std::wstring& path);
  bool Create(const std::wstring& path);
  // Hands the held stream to the caller; the entries stay, the object has
  // no stream afterwards.
  std::unique_ptr<IFile> DetachFile();
};

} // namespace qor
