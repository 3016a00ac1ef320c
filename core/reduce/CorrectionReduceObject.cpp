/*
 * Keeps the gain, offset and bad-pixel maps of one preset and moves them between a stored record,
 * a correction set and three map files. Width, height and preset identify the maps: when one of
 * them changes, the old maps are dropped before new ones arrive. An empty vector means that a map
 * is absent, and mapFlags names the maps in use. The replacement map accompanies the bad-pixel map
 * and is edited through EditReplacementMap, which gives it a new generation number.
 */
#include "core/reduce/CorrectionReduceObject.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/calibration/CorrectionMap.h"
#include "core/calibration/NucCorrectionSet.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/ReduceRecord.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <numeric>

namespace qor::reduce {

namespace {

constexpr std::size_t kWidthOffset = 8;
constexpr std::size_t kHeightOffset = 12;
constexpr std::size_t kFlagsOffset = 16;
// Layout versions from this one on are refused.
constexpr uint32_t kFirstRefusedLayout = 0x20000;

// The order gain, offset, bad pixels is relied on by index: names, kinds and loaded results in
// LoadFromFiles and SaveToFiles use the same positions.
const std::array<const wchar_t*, 3> kExtensions = {L".scg", L".sco", L".sbp"};

// Bytes of the maps the flags name for n pixels.
uint64_t MapBytes(uint8_t flags, uint64_t n)
{
  // A pixel costs 4 bytes of gain, 2 of offset, and 1 + 4 for its bad-pixel flag and replacement
  // index. With all three flags, 640 x 480 pixels need 307200 x 11 = 3379200 bytes.
  uint64_t bytes = 0;
  if (flags & CCorrectionReduceObject::GainFlag)
    bytes += n * sizeof(float);
  if (flags & CCorrectionReduceObject::OffsetFlag)
    bytes += n * sizeof(int16_t);
  if (flags & CCorrectionReduceObject::BadPixelFlag)
    bytes += n * (sizeof(uint8_t) + sizeof(uint32_t));
  return bytes;
}

template <typename T>
void CopyPlane(std::vector<T>& target, const T* source, std::size_t count)
{
  // A null source means the map is absent. Swapping with an empty vector also releases the memory,
  // which clear() would not do.
  if (source == nullptr)
    std::vector<T>().swap(target);
  else
    target.assign(source, source + count);
}

// A generation no map has had before in this process.
uint64_t NewGeneration()
{
  // Only uniqueness matters, and the atomic increment provides it across threads and objects. No
  // other data is published through this counter, so relaxed ordering is enough.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

CCorrectionReduceObject::CCorrectionReduceObject() : m_replacementGeneration(NewGeneration())
{
  version = CurrentVersion;
}

// The number changes before the caller writes, so anyone who remembered the earlier one can tell
// that the map may differ. Fetch the reference anew for each round of edits; writing later through
// a kept reference would change the map under an unchanged number.
std::vector<uint32_t>& CCorrectionReduceObject::EditReplacementMap()
{
  m_replacementGeneration = NewGeneration();
  return m_replacementMap;
}

// Releases the maps' memory and zeroes the size and flags. The preset is left alone, and Read
// depends on that when it passes the preset on to AllocateMaps.
void CCorrectionReduceObject::Reset()
{
  valid = false;
  std::vector<float>().swap(gainMap);
  std::vector<int16_t>().swap(offsetMap);
  std::vector<uint8_t>().swap(badPixelMap);
  std::vector<uint32_t>().swap(EditReplacementMap());
  width = 0;
  height = 0;
  mapFlags = 0;
}

// With the same size and preset, existing maps keep their contents and only missing ones are
// added. Any difference discards all maps first, so maps of different sizes never mix here. An
// empty or oversized request leaves the object untouched.
void CCorrectionReduceObject::AllocateMaps(uint32_t newWidth, uint32_t newHeight, int newPreset, uint8_t flags)
{
  if (uint64_t{newWidth} * newHeight == 0 || newWidth > MaxSide || newHeight > MaxSide)
    return;
  // Narrowed before the comparison so that equal presets match in stored form: 255 becomes -1 and
  // equals a stored -1, instead of causing a needless reset.
  const int8_t storedPreset = static_cast<int8_t>(newPreset);
  if (newWidth != width || newHeight != height || storedPreset != preset) {
    Reset();
    preset = storedPreset;
    width = newWidth;
    height = newHeight;
  }
  flags &= AllMapFlags;
  mapFlags |= flags;

  const std::size_t n = GetPixelCount();
  // New maps are neutral: gain 1 and offset 0 leave a value as it was.
  if ((flags & GainFlag) && gainMap.empty())
    gainMap.assign(n, 1.0f);
  if ((flags & OffsetFlag) && offsetMap.empty())
    offsetMap.assign(n, int16_t{0});
  if ((flags & BadPixelFlag) && badPixelMap.empty()) {
    badPixelMap.assign(n, uint8_t{0});
    std::vector<uint32_t>& replacementMap = EditReplacementMap();
    replacementMap.resize(n);
    // Identity mapping: entry 5 holds 5, so each pixel stands for itself until real replacements
    // are filled in.
    std::iota(replacementMap.begin(), replacementMap.end(), uint32_t{0});
  }
}

// Puts the chosen maps back to neutral values without freeing them. Absent maps stay absent, since
// filling an empty vector does nothing, and size, flags and validity are not changed.
void CCorrectionReduceObject::ResetMaps(uint8_t flags)
{
  if (GetPixelCount() == 0)
    return;
  if (flags & GainFlag)
    std::fill(gainMap.begin(), gainMap.end(), 1.0f);
  if (flags & OffsetFlag)
    std::fill(offsetMap.begin(), offsetMap.end(), int16_t{0});
  if (flags & BadPixelFlag) {
    std::fill(badPixelMap.begin(), badPixelMap.end(), uint8_t{0});
    std::vector<uint32_t>& replacementMap = EditReplacementMap();
    std::iota(replacementMap.begin(), replacementMap.end(), uint32_t{0});
  }
}

// The older layout is just width, height and a flag byte; the newer one wraps them in a record
// header. The map data that follows is the same for both. After a failure the object may be partly
// filled, and `valid` stays false in either case, so the caller has to judge by the return value.
bool CCorrectionReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  Reset();
  const bool olderLayout = storedVersion <= BaseVersion;
  uint32_t storedWidth = 0;
  uint32_t storedHeight = 0;
  uint8_t storedFlags = 0;
  if (olderLayout) {
    if (!file.ReadValue(storedWidth) || !file.ReadValue(storedHeight) || !file.ReadBytes(&storedFlags, 1))
      return false;
  } else {
    TReduceRecord<HeaderSize> header;
    if (!header.ReadFrom(file) || header.GetStoredSize() != HeaderSize ||
        header.GetStoredVersion() >= kFirstRefusedLayout)
      return false;
    storedWidth = header.Get<uint32_t>(kWidthOffset);
    storedHeight = header.Get<uint32_t>(kHeightOffset);
    storedFlags = header.Get<uint8_t>(kFlagsOffset);
  }
  // Unknown flag bits are dropped, as no map data would be read for them.
  storedFlags &= AllMapFlags;

  // The maps are allocated only when the stream holds all of their bytes:
  // a hostile size must not reserve memory the record cannot fill.
  const uint64_t n = uint64_t{storedWidth} * storedHeight;
  if (n != 0) {
    if (storedWidth > MaxSide || storedHeight > MaxSide)
      return false;
    const int64_t remaining = file.GetRemaining();
    // A negative remaining count is tested first, because cast to unsigned it would look like a
    // huge amount of available data.
    if (remaining < 0 || MapBytes(storedFlags, n) > static_cast<uint64_t>(remaining))
      return false;
  }

  AllocateMaps(storedWidth, storedHeight, preset, storedFlags);
  std::vector<uint32_t>& replacementMap = EditReplacementMap();
  if (n != 0) {
    // The order of the maps is the stored order and must match Write: gain, offset, bad-pixel
    // flags, replacement indices.
    if ((storedFlags & GainFlag) && !file.ReadLargeBlock(gainMap.data(), n * sizeof(float)))
      return false;
    if ((storedFlags & OffsetFlag) && !file.ReadLargeBlock(offsetMap.data(), n * sizeof(int16_t)))
      return false;
    if ((storedFlags & BadPixelFlag) && (!file.ReadLargeBlock(badPixelMap.data(), n) ||
                                         !file.ReadLargeBlock(replacementMap.data(), n * sizeof(uint32_t))))
      return false;
  }
  // Makes a difference only for an empty older record: AllocateMaps returns early there and leaves
  // the flags at 0, whereas this keeps the stored ones.
  if (olderLayout)
    mapFlags = storedFlags;

  if (!badPixelMap.empty() && n != 0) {
    // Valid indices run from 0 to n - 1; for 640 x 480, 307200 is already outside. One bad index
    // causes the whole map to be rebuilt from the bad-pixel flags, so no stored index can point
    // beyond the image.
    const bool outside =
        std::any_of(replacementMap.begin(), replacementMap.end(), [n](uint32_t index) { return index >= n; });
    if (outside)
      ComputeReplacement(badPixelMap.data(), replacementMap.data(), static_cast<uint16_t>(width),
                         static_cast<uint16_t>(height));
  }
  return true;
}

bool CCorrectionReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  // The flags are derived from the vectors, not from mapFlags, so the header describes exactly the
  // data written after it.
  uint8_t present = 0;
  if (!gainMap.empty())
    present |= GainFlag;
  if (!offsetMap.empty())
    present |= OffsetFlag;
  if (!badPixelMap.empty())
    present |= BadPixelFlag;

  TReduceRecord<HeaderSize> header(version);
  header.Put<uint32_t>(kWidthOffset, width);
  header.Put<uint32_t>(kHeightOffset, height);
  header.Put<uint8_t>(kFlagsOffset, present);
  if (!header.WriteTo(file))
    return false;
  if (!gainMap.empty() && !file.WriteLargeBlock(gainMap.data(), gainMap.size() * sizeof(float)))
    return false;
  if (!offsetMap.empty() && !file.WriteLargeBlock(offsetMap.data(), offsetMap.size() * sizeof(int16_t)))
    return false;
  if (!badPixelMap.empty() &&
      (!file.WriteLargeBlock(badPixelMap.data(), badPixelMap.size()) ||
       !file.WriteLargeBlock(m_replacementMap.data(), m_replacementMap.size() * sizeof(uint32_t))))
    return false;
  return true;
}

// Takes over the set's size, preset and maps; maps the set lacks are released here too. A set
// without pixels changes nothing.
void CCorrectionReduceObject::CopyFromCorrectionSet(const CNucCorrectionSet& set)
{
  const std::size_t n = set.GetPixelCount();
  if (n == 0)
    return;
  const int8_t setPreset = static_cast<int8_t>(set.GetPreset());
  if (set.GetWidth() != width || set.GetHeight() != height || setPreset != preset) {
    Reset();
    preset = setPreset;
    width = set.GetWidth();
    height = set.GetHeight();
  }

  CopyPlane(gainMap, set.GetGain(), n);
  CopyPlane(offsetMap, set.GetOffset(), n);
  CopyPlane(badPixelMap, set.GetBadPixels(), n);
  std::vector<uint32_t>& replacementMap = EditReplacementMap();
  if (set.GetBadPixels() == nullptr) {
    std::vector<uint32_t>().swap(replacementMap);
  } else if (set.GetReplacement() != nullptr) {
    replacementMap.assign(set.GetReplacement(), set.GetReplacement() + n);
  } else {
    // A set always carries the two together; should it not, the map is
    // built rather than left missing.
    replacementMap.resize(n);
    ComputeReplacement(badPixelMap.data(), replacementMap.data(), set.GetWidth(), set.GetHeight());
  }
  // Rebuilt from what was actually copied, so flags of earlier maps do not linger.
  mapFlags = static_cast<uint8_t>((gainMap.empty() ? 0 : GainFlag) | (offsetMap.empty() ? 0 : OffsetFlag) |
                                  (badPixelMap.empty() ? 0 : BadPixelFlag));
}

bool CCorrectionReduceObject::CopyToCorrectionSet(CNucCorrectionSet& set) const
{
  if (width == 0 || height == 0 || mapFlags == 0 || width > MaxSide || height > MaxSide)
    return false;
  // The side limits are checked above, before the sizes are narrowed to 16 bits. The preset goes
  // over as unsigned, so -1 becomes 255.
  set.Allocate(static_cast<uint16_t>(width), static_cast<uint16_t>(height), static_cast<uint8_t>(preset), false,
               (mapFlags & GainFlag) != 0, (mapFlags & OffsetFlag) != 0, (mapFlags & BadPixelFlag) != 0);
  const std::size_t n = set.GetPixelCount();
  // Copies no more than both sides hold, and skips a plane that the set did not provide.
  const auto copy = [n](auto* target, const auto& source) {
    if (target != nullptr)
      std::copy_n(source.begin(), std::min(n, source.size()), target);
  };
  if (mapFlags & GainFlag)
    copy(set.GetGain(), gainMap);
  if (mapFlags & OffsetFlag)
    copy(set.GetOffset(), offsetMap);
  if (mapFlags & BadPixelFlag) {
    copy(set.GetBadPixels(), badPixelMap);
    copy(set.GetReplacement(), m_replacementMap);
  }
  return true;
}

std::vector<std::wstring> CCorrectionReduceObject::MapFileNames(const std::wstring& path)
{
  const std::wstring extension = GetFileExtension(path);
  // A known extension is replaced, any other is kept and extended: "cam.sco" gives cam.scg,
  // cam.sco and cam.sbp, while "cam.dat" gives cam.dat.scg and so on.
  const bool replace = std::any_of(kExtensions.begin(), kExtensions.end(),
                                   [&extension](const wchar_t* known) { return EqualsNoCase(extension, known); });
  std::vector<std::wstring> names;
  for (const wchar_t* known : kExtensions)
    names.push_back(replace ? ChangeFileExtension(path, known) : path + known);
  return names;
}

bool CCorrectionReduceObject::LoadFromFiles(IFileSystem& fileSystem, const std::wstring& path)
{
  const std::vector<std::wstring> names = MapFileNames(path);
  static constexpr ECorrectionMapKind kKinds[3] = {ECorrectionMapKind::Gain, ECorrectionMapKind::Offset,
                                                   ECorrectionMapKind::BadPixels};
  std::array<CCorrectionMap, 3> maps;
  std::array<bool, 3> loaded{};
  bool sized = false;
  uint16_t mapWidth = 0;
  uint16_t mapHeight = 0;
  for (std::size_t i = 0; i < maps.size(); ++i) {
    loaded[i] = maps[i].Load(fileSystem, names[i]);
    // A file that does not load is simply left out. A wrong kind or differing sizes refuse the
    // whole load, and since the maps are still local at this point, the object keeps its previous
    // state.
    if (!loaded[i])
      continue;
    if (maps[i].GetKind() != kKinds[i])
      return false;
    if (sized && (maps[i].GetWidth() != mapWidth || maps[i].GetHeight() != mapHeight))
      return false;
    sized = true;
    mapWidth = maps[i].GetWidth();
    mapHeight = maps[i].GetHeight();
  }
  if (!sized)
    return false;

  // Only loaded kinds are requested. If size and preset are unchanged, a kind without a file keeps
  // the map it already has.
  const uint8_t flags =
      static_cast<uint8_t>((loaded[0] ? GainFlag : 0) | (loaded[1] ? OffsetFlag : 0) | (loaded[2] ? BadPixelFlag : 0));
  // A new size discards the maps and with them `valid`, so the object is
  // marked valid once its maps are in place.
  AllocateMaps(mapWidth, mapHeight, preset, flags);
  valid = true;
  const std::size_t n = uint64_t{mapWidth} * mapHeight;
  if (n == 0 || GetPixelCount() != n)
    return true;
  if (loaded[0])
    std::copy_n(maps[0].GetGainData(), n, gainMap.begin());
  if (loaded[1])
    std::copy_n(maps[1].GetOffsetData(), n, offsetMap.begin());
  if (loaded[2]) {
    const auto [flagsPlane, replacement] = maps[2].GetBadPixelData();
    std::copy_n(flagsPlane, n, badPixelMap.begin());
    std::copy_n(replacement, n, EditReplacementMap().begin());
  }
  return true;
}

bool CCorrectionReduceObject::SaveToFiles(IFileSystem& fileSystem, const std::wstring& path) const
{
  const std::vector<std::wstring> names = MapFileNames(path);
  const auto w = static_cast<uint16_t>(width);
  const auto h = static_cast<uint16_t>(height);
  // Going through uint8_t prevents sign extension: preset -1 is saved as 255, not 65535.
  const auto p = static_cast<uint16_t>(static_cast<uint8_t>(preset));
  const std::size_t n = GetPixelCount();
  bool result = true;
  // The earlier result stands last in the expression, so a failed map does not stop the following
  // ones from being written. The size check ensures that the writer finds n values behind the
  // pointer.
  if (mapFlags & GainFlag)
    result = (gainMap.size() == n && WriteGainMap(fileSystem, names[0], w, h, p, gainMap.data())) && result;
  if (mapFlags & OffsetFlag)
    result = (offsetMap.size() == n && WriteOffsetMap(fileSystem, names[1], w, h, p, offsetMap.data())) && result;
  if (mapFlags & BadPixelFlag)
    result = (badPixelMap.size() == n && m_replacementMap.size() == n &&
              WriteBadPixelMap(fileSystem, names[2], w, h, p, badPixelMap.data(), m_replacementMap.data())) &&
             result;
  return result;
}

std::shared_ptr<CCorrectionReduceObject> GetCorrection(CReduceObjectSet& set, uint8_t preset, bool create)
{
  // Shorthand for stream 0; otherwise the same lookup as GetCorrectionForStream.
  return set.GetTyped<CCorrectionReduceObject>(0, preset, create);
}

std::shared_ptr<CCorrectionReduceObject> GetCorrectionForStream(CReduceObjectSet& set, uint16_t stream, uint8_t preset,
                                                                bool create)
{
  return set.GetTyped<CCorrectionReduceObject>(stream, preset, create);
}

} // namespace qor::reduce
