/*
 * Keeps the gain, offset, bad-pixel and replacement planes of one frame size and moves them
 * between memory, separate map files and a single archive. An empty plane means that the set has
 * no such map. Loading ends in LoadFromFiles, whether the streams are files on disk or archive
 * members unpacked into memory, and this is where the old content is cleared. Saving runs the
 * other way: Save calls SaveArchive, which lets SaveToFiles fill memory files and then packs them.
 */
#include "core/calibration/NucCorrectionSet.h"

#include "core/base/StringUtils.h"
#include "core/calibration/CorrectionMap.h"
#include "core/calibration/FileAccess.h"
#include "core/calibration/ZipArchive.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

namespace qor {

namespace {

// All the members of one set archive together.
constexpr uint64_t kMaxSetArchiveBytes = uint64_t{1} << 30;

uint64_t Remaining(const IFile& file)
{
  // A negative count becomes 0, as a plain cast would turn it into a huge size and let the length
  // checks pass.
  const int64_t left = file.GetRemaining();
  return left > 0 ? static_cast<uint64_t>(left) : 0;
}

// Reads count elements into the plane after checking that the stream holds them.
template <class T>
bool ReadPlane(IFile& file, std::vector<T>& plane, uint64_t count)
{
  // Checked before the resize, so that a header with a large size cannot cause an allocation the
  // stream has no data for.
  if (count * sizeof(T) > Remaining(file))
    return false;
  plane.resize(count);
  return file.ReadLargeBlock(plane.data(), count * sizeof(T));
}

} // namespace

void CNucCorrectionSet::Clear()
{
  // Swapping with an empty temporary releases the storage, whereas clear() would keep the
  // capacity.
  std::vector<float>().swap(m_gain);
  std::vector<int16_t>().swap(m_offset);
  std::vector<uint8_t>().swap(m_badPixels);
  std::vector<uint32_t>().swap(m_replacement);
  m_width = 0;
  m_height = 0;
  m_preset = 0;
}

// Planes not asked for are freed. Without initialise, resize keeps the elements already there and
// sets added ones to zero, so a newly made gain plane holds 0 and not the neutral 1.
void CNucCorrectionSet::Allocate(uint16_t width, uint16_t height, uint8_t preset, bool initialise, bool withGain,
                                 bool withOffset, bool withBadPixels)
{
  m_width = width;
  m_height = height;
  m_preset = preset;
  const std::size_t count = GetPixelCount();

  if (withGain)
    m_gain.resize(count);
  else
    std::vector<float>().swap(m_gain);
  if (withOffset)
    m_offset.resize(count);
  else
    std::vector<int16_t>().swap(m_offset);
  if (withBadPixels) {
    m_badPixels.resize(count);
    m_replacement.resize(count);
  } else {
    std::vector<uint8_t>().swap(m_badPixels);
    std::vector<uint32_t>().swap(m_replacement);
  }

  if (!initialise || count == 0)
    return;
  // Neutral values: applying them changes no pixel. Absent planes are empty, so the fills leave
  // them empty.
  std::fill(m_gain.begin(), m_gain.end(), 1.0f);
  std::fill(m_offset.begin(), m_offset.end(), int16_t{0});
  std::fill(m_badPixels.begin(), m_badPixels.end(), uint8_t{0});
  // Each pixel names itself as its source (0, 1, 2, ...), which the replacement pass treats as
  // nothing to do.
  std::iota(m_replacement.begin(), m_replacement.end(), uint32_t{0});
}

// A null stream or one without a header of the expected kind is skipped, but once a header
// matches, a wrong size or a short plane fails the whole load. After such a failure the planes
// read so far remain in the set.
bool CNucCorrectionSet::LoadFromFiles(IFile* gainFile, IFile* offsetFile, IFile* badPixelFile)
{
  Clear();
  bool taken = false;
  // The header of a map of the kind; a stream without one is passed by.
  const auto header = [&](IFile* file, ECorrectionMapKind kind, SCorrectionMapHeader& value) {
    return file != nullptr && ReadCorrectionMapHeader(*file, value) && value.kind == static_cast<uint8_t>(kind);
  };
  // Every map taken has the size of the first.
  const auto take = [&](const SCorrectionMapHeader& value) {
    if (taken && (value.width != m_width || value.height != m_height))
      return false;
    m_width = value.width;
    m_height = value.height;
    // Only the low 8 bits are kept, and the last map taken decides the preset.
    m_preset = static_cast<uint8_t>(value.preset);
    taken = true;
    return true;
  };
  SCorrectionMapHeader value;
  // The order matters: take sets the size that GetPixelCount then uses, and the plane is read from
  // where the header ended.
  if (header(gainFile, ECorrectionMapKind::Gain, value) &&
      (!take(value) || !ReadPlane(*gainFile, m_gain, GetPixelCount())))
    return false;
  if (header(offsetFile, ECorrectionMapKind::Offset, value) &&
      (!take(value) || !ReadPlane(*offsetFile, m_offset, GetPixelCount())))
    return false;
  if (header(badPixelFile, ECorrectionMapKind::BadPixels, value)) {
    // Both planes are checked together at 5 bytes per pixel: a 640 x 480 map has 307200 pixels and
    // needs 1536000 bytes after its header.
    const uint64_t count = uint64_t{value.width} * value.height;
    // A version-1 map has no replacement plane: the stream is too short.
    if (!take(value) || count * (1 + sizeof(uint32_t)) > Remaining(*badPixelFile) ||
        !ReadPlane(*badPixelFile, m_badPixels, count) || !ReadPlane(*badPixelFile, m_replacement, count))
      return false;
    // One index outside the frame is enough to have the whole table computed again from the
    // bad-pixel plane.
    if (std::any_of(m_replacement.begin(), m_replacement.end(), [count](uint32_t index) { return index >= count; }))
      ComputeReplacement(m_badPixels.data(), m_replacement.data(), m_width, m_height);
  }
  return taken;
}

bool CNucCorrectionSet::Load(IFileSystem& fileSystem, const std::wstring& path)
{
  std::wstring base = path;
  // Any one of the three map names stands for the whole trio: "cam.sco" is cut to "cam", from
  // which all three names are built.
  const bool mapPath = EndsWithNoCase(path, L".scg") || EndsWithNoCase(path, L".sco") || EndsWithNoCase(path, L".sbp");
  if (mapPath) {
    base.resize(path.size() - 4);
  } else if (IsRegularFile(fileSystem, path)) {
    // An existing file with another ending is taken as an archive, and if that fails the separate
    // maps are not tried.
    const std::unique_ptr<IFile> archive = fileSystem.OpenFile(path, kOpenReadExisting);
    return archive != nullptr && LoadFromArchive(*archive);
  }
  const std::unique_ptr<IFile> gain = fileSystem.OpenFile(base + L".scg", kOpenReadExisting);
  const std::unique_ptr<IFile> offset = fileSystem.OpenFile(base + L".sco", kOpenReadExisting);
  const std::unique_ptr<IFile> badPixels = fileSystem.OpenFile(base + L".sbp", kOpenReadExisting);
  return LoadFromFiles(gain.get(), offset.get(), badPixels.get());
}

// The set keeps its earlier content when the archive cannot be opened or a member cannot be
// extracted, since clearing happens later in LoadFromFiles.
bool CNucCorrectionSet::LoadFromArchive(IFile& file)
{
  const ZipReader reader = OpenZipReader(&file, false);
  if (reader == nullptr)
    return false;
  std::array<CMemFile, 3> members;
  const std::array<const char*, 3> names = {GainMember, OffsetMember, BadPixelMember};
  // One budget is passed to all the extractions, so the limit covers their sum and not each
  // member.
  uint64_t budget = kMaxSetArchiveBytes;
  bool extracted = true;
  for (std::size_t i = 0; i < names.size() && extracted; ++i)
    if (HasZipMember(reader, names[i]))
      extracted = ExtractZipMember(reader, names[i], members[i], &budget);
  // Closed before the result is looked at, so the reader is released after a failed extraction as
  // well.
  CloseZipReader(reader);
  return extracted && LoadFromFiles(&members[0], &members[1], &members[2]);
}

// A null file or an absent plane is skipped without being an error, so an empty set writes nothing
// and returns true.
bool CNucCorrectionSet::SaveToFiles(IFile* gainFile, IFile* offsetFile, IFile* badPixelFile) const
{
  const uint16_t preset = m_preset;
  if (gainFile != nullptr && !m_gain.empty() && !WriteGainMap(*gainFile, m_width, m_height, preset, m_gain.data()))
    return false;
  if (offsetFile != nullptr && !m_offset.empty() &&
      !WriteOffsetMap(*offsetFile, m_width, m_height, preset, m_offset.data()))
    return false;
  // This map stores both planes in one file, so it is written only when both exist.
  if (badPixelFile != nullptr && !m_badPixels.empty() && !m_replacement.empty() &&
      !WriteBadPixelMap(*badPixelFile, m_width, m_height, preset, m_badPixels.data(), m_replacement.data()))
    return false;
  return true;
}

bool CNucCorrectionSet::SaveArchive(IFile& file) const
{
  // The maps are built in memory first; if one fails, nothing has been written to the archive
  // file.
  std::array<CMemFile, 3> members;
  if (!SaveToFiles(&members[0], &members[1], &members[2]))
    return false;
  return WriteZipArchive(file, {{GainMember, &members[0]}, {OffsetMember, &members[1]}, {BadPixelMember, &members[2]}});
}

bool CNucCorrectionSet::Save(IFileSystem& fileSystem, const std::wstring& path) const
{
  // The lambda's result tells WriteWholeFile whether the writing succeeded.
  return WriteWholeFile(fileSystem, path, [this](IFile& file) { return SaveArchive(file); });
}

} // namespace qor
