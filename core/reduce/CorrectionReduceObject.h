#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {
class CNucCorrectionSet;
class IFileSystem;
} // namespace qor

namespace qor::reduce {

class CReduceObjectSet;

// One non-uniformity correction of one preset of a stream: a per-pixel gain
// map, offset map and bad-pixel map with its replacement map, embedded in the
// recording. The frame pipeline applies up to eight of them, one per preset,
// as the stream's correction configuration allows.
//
// A map is present when its vector holds width x height entries and absent
// when it is empty; the bad-pixel and replacement maps come and go together.
// Width and height fit 16 bits (the sizes of correction sets, map files and
// frames), so the pixel count fits 32 bits.
//
// Stored form (0x10001 and above): a 32-byte header (uint32 size 32, uint32
// layout version below 0x20000, uint32 width, uint32 height, uint8 map flags,
// zeros) followed by the maps the flags name, raw and little-endian: gain
// float32, offset int16, bad-pixel bytes, replacement uint32. The older form
// (0x10000 and below) has width and height in the file's byte order and the
// flag byte instead of the header. No XML form.
class CCorrectionReduceObject : public TReduceObjectClass<CCorrectionReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x4AD3EFCE, 0xD157, 0x4203, 0xBF, 0xC2, 0x39, 0x79, 0xEE, 0x04, 0x7F, 0xE4);
  static constexpr const char* ClassName = "Correction";
  static constexpr uint32_t CurrentVersion = 0x10001;
  static constexpr uint32_t HeaderSize = 32;

  // Bits of `mapFlags` and of the flags the map operations take.
  static constexpr uint8_t GainFlag = 0x01;
  static constexpr uint8_t OffsetFlag = 0x02;
  static constexpr uint8_t BadPixelFlag = 0x04; // the bad-pixel and replacement maps
  static constexpr uint8_t AllMapFlags = GainFlag | OffsetFlag | BadPixelFlag;
  // Largest width or height a map can have.
  static constexpr uint32_t MaxSide = 0xFFFF;

  std::vector<float> gainMap;       // identity 1.0
  std::vector<int16_t> offsetMap;   // identity 0
  std::vector<uint8_t> badPixelMap; // 0 good, non-zero bad
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t mapFlags = 0;

  CCorrectionReduceObject();

  // The replacement map: per pixel the index (row x width + column) of the
  // pixel taken, its own index for a pixel that keeps its value. The frame
  // pipeline indexes frames by it without a check per pixel, so a map is
  // checked once per generation: every change renews the generation, and
  // the map changes only through EditReplacementMap and the operations
  // below.
  const std::vector<uint32_t>& GetReplacementMap() const { return m_replacementMap; }
  // The map to change, its generation renewed. Take it anew for each change
  // and keep no reference beyond it.
  std::vector<uint32_t>& EditReplacementMap();
  // Unique in the process to the map's content since its last change (a
  // copy of the object shares it with the original, whose map it copies).
  uint64_t GetReplacementGeneration() const { return m_replacementGeneration; }

  // Width x height; 0 when no maps are allocated.
  uint32_t GetPixelCount() const { return width * height; }

  // `valid` false; all maps freed; width, height and flags 0.
  void Reset() override;
  // Resets first. False on a short read, a refused header or maps larger
  // than the bytes that remain (checked before anything is allocated);
  // maps read by then stay. A replacement map naming a pixel outside the
  // image is rebuilt from the bad-pixel map. `valid` is left to the caller.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  // The current form; false at the first short write.
  bool Write(IFile& file, uint32_t flags) const override;

  // Allocates the maps the flags name that do not exist yet and gives only
  // those their identity values. A size or preset other than the stored one
  // discards every map first. Nothing happens for an empty size or a side
  // above MaxSide.
  void AllocateMaps(uint32_t width, uint32_t height, int preset, uint8_t flags);
  // Sets the existing maps the flags name to their identity values.
  void ResetMaps(uint8_t flags);
  // Takes the planes of the set (size and preset too; a change of either
  // discards the maps first); maps the set lacks are freed. Nothing changes
  // for an empty set. `valid` is not touched.
  void CopyFromCorrectionSet(const CNucCorrectionSet& set);
  // Fills the set with the maps `mapFlags` names; false without maps.
  bool CopyToCorrectionSet(CNucCorrectionSet& set) const;
  // Loads the gain, offset and bad-pixel map files that belong to the path
  // (MapFileNames); files that are missing or unreadable count as absent.
  // False, with nothing changed, when none loads, a file holds another kind
  // than its name says or the sizes disagree; otherwise the maps loaded
  // replace the object's and `valid` is set. Maps of kinds not loaded are
  // kept when size and preset stay.
  bool LoadFromFiles(IFileSystem& fileSystem, const std::wstring& path);
  // Writes a map file for every kind `mapFlags` names, trying all of them;
  // true when every write succeeded (also when no kind is named).
  bool SaveToFiles(IFileSystem& fileSystem, const std::wstring& path) const;

  // The gain, offset and bad-pixel file names of a path: its extension
  // replaced when it is ".scg", ".sco" or ".sbp" (ASCII case ignored),
  // otherwise the three extensions appended.
  static std::vector<std::wstring> MapFileNames(const std::wstring& path);

private:
  std::vector<uint32_t> m_replacementMap;
  uint64_t m_replacementGeneration;
};

// The correction of a stream and preset from a set, created when missing and
// `create` is set; empty otherwise or when the object found is of another
// class.
std::shared_ptr<CCorrectionReduceObject> GetCorrection(CReduceObjectSet& set, uint8_t preset, bool create);
std::shared_ptr<CCorrectionReduceObject> GetCorrectionForStream(CReduceObjectSet& set, uint16_t stream, uint8_t preset,
                                                                bool create);

} // namespace qor::reduce
