#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qor {

class IFile;
class IFileSystem;

// The non-uniformity correction of one camera preset: gain, offset and
// bad-pixel planes of width x height entries each, any of them absent. The
// bad-pixel flags and their replacement plane come and go together.
//
// On disk a set is three correction map files of one base name (".scg",
// ".sco", ".sbp") or a zip archive holding them as "gain.scg", "offset.sco"
// and "badPixel.sbp".
class CNucCorrectionSet
{
public:
  static constexpr const char* GainMember = "gain.scg";
  static constexpr const char* OffsetMember = "offset.sco";
  static constexpr const char* BadPixelMember = "badPixel.sbp";

  CNucCorrectionSet() = default;

  // Empties the planes; width, height and preset become 0.
  void Clear();

  // Stores size and preset, resizes the chosen planes to width x height
  // entries (new entries 0, existing ones kept) and empties the others. With
  // initialise, the chosen planes get their identity values: gain 1.0,
  // offset 0, flags 0 and every replacement entry its own index.
  void Allocate(uint16_t width, uint16_t height, uint8_t preset, bool initialise, bool withGain, bool withOffset,
                bool withBadPixels);

  // The planes; null when absent.
  float* GetGain() { return m_gain.empty() ? nullptr : m_gain.data(); }
  const float* GetGain() const { return m_gain.empty() ? nullptr : m_gain.data(); }
  int16_t* GetOffset() { return m_offset.empty() ? nullptr : m_offset.data(); }
  const int16_t* GetOffset() const { return m_offset.empty() ? nullptr : m_offset.data(); }
  uint8_t* GetBadPixels() { return m_badPixels.empty() ? nullptr : m_badPixels.data(); }
  const uint8_t* GetBadPixels() const { return m_badPixels.empty() ? nullptr : m_badPixels.data(); }
  uint32_t* GetReplacement() { return m_replacement.empty() ? nullptr : m_replacement.data(); }
  const uint32_t* GetReplacement() const { return m_replacement.empty() ? nullptr : m_replacement.data(); }

  uint16_t GetWidth() const { return m_width; }
  uint16_t GetHeight() const { return m_height; }
  uint8_t GetPreset() const { return m_preset; }
  void SetPreset(uint8_t preset) { m_preset = preset; }
  uint32_t GetPixelCount() const { return uint32_t{m_width} * m_height; }

  // Empties the planes, then reads a map of its kind from each stream given
  // (at its position): gain (kind 0), offset (kind 1) and bad pixels (kind 2
  // with its replacement plane, so version 1 maps fail). A stream whose
  // header is short, refused or of another kind is passed by. Size and the
  // low byte of the preset come from the maps, which must agree in size.
  // False when no map was taken, a plane is short or the sizes differ (the
  // planes read so far stay). A replacement plane naming a pixel outside the
  // image is recomputed.
  bool LoadFromFiles(IFile* gainFile, IFile* offsetFile, IFile* badPixelFile);
  // A path ending in ".scg", ".sco" or ".sbp" (any case) names the three map
  // files of its base; a regular file otherwise is a set archive; anything
  // else is itself the base name.
  bool Load(IFileSystem& fileSystem, const std::wstring& path);
  // The three members of a set archive at the stream's position.
  bool LoadFromArchive(IFile& file);
  // Writes the planes held into the streams given (version-2 maps); false at
  // the first failed write.
  bool SaveToFiles(IFile* gainFile, IFile* offsetFile, IFile* badPixelFile) const;
  // A set archive into the stream, members for the planes held.
  bool SaveArchive(IFile& file) const;
  // A set archive created (or replaced as a whole on the disks) at the path.
  bool Save(IFileSystem& fileSystem, const std::wstring& path) const;

private:
  std::vector<float> m_gain;
  std::vector<int16_t> m_offset;
  std::vector<uint8_t> m_badPixels;
  std::vector<uint32_t> m_replacement;
  uint16_t m_width = 0;
  uint16_t m_height = 0;
  uint8_t m_preset = 0;
};

} // namespace qor
