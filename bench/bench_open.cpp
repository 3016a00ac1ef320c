// What opening a recording costs, for every registered reader: the registry
// open by path (every probe in registration order, then the reader's Open),
// the first frame read and the last frame read, all with a warm cache, on
// recordings of 640x512 frames written by the project's own writers (or by
// small generators where the format has none) at 1, 100 and 10,000 frames
// (pages, files, variables) and 100,000 where the format lets the frame data
// stay a hole of a sparse file.
//
// Each row of the table is one entry of kCases below: its name, the lengths
// it is generated at, the function that writes it and, for a format the
// registry's Open does not reach, how it is opened. A format added later
// needs one entry and its generator (a few lines over WriteFrames where its
// writer creates by path).
//
// OpenLast times an open and the read of the last frame together.
//
// The open benchmark also reports per_item (the open time divided by the
// length: the scan cost of formats that must visit every frame), held_KiB
// (heap the open recording holds) and peak_KiB (the highest heap use during
// the open), both over the heap in use before the open.

#include "core/base/DateTime.h"
#include "core/base/KeyValueList.h"
#include "core/base/StringUtils.h"
#include "core/calibration/CorrectionMap.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/ats/AtsChunks.h"
#include "core/file/fits/FITSImagerFile.h"
#include "core/file/pictures/MultiPageTiff.h"
#include "core/file/pictures/PictureExport.h"
#include "core/file/pictures/RadiometricJpeg.h"
#include "core/file/ptw/PTWImagerFile.h"
#include "core/file/raw/RawImagerFile.h"
#include "core/file/seq/IndexFile.h"
#include "core/file/seq/SEQAFFTHVImagerFile.h"
#include "core/file/seq/SEQImagerFile.h"
#include "core/file/seq/ZffCameraRecord.h"
#include "core/file/sfmov/SFMOVImagerFile.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/seq/LegacySeqFixtures.h"

#include <benchmark/benchmark.h>
#include <charls/charls.h>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Heap use: the allocator's entry points are replaced by counting wrappers
// around the C library's own allocator, so that what libtiff, libpng and the
// readers allocate with malloc is counted as well as what C++ allocates.
// Counting runs only while a meter is active.

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

constinit std::atomic<bool> g_counting{false};
constinit std::atomic<int64_t> g_heapInUse{0};
constinit std::atomic<int64_t> g_heapPeak{0};

void CountAllocation(void* pointer)
{
  if (pointer == nullptr || !g_counting.load(std::memory_order_relaxed))
    return;
  const int64_t now = g_heapInUse.fetch_add(static_cast<int64_t>(malloc_usable_size(pointer))) +
                      static_cast<int64_t>(malloc_usable_size(pointer));
  int64_t peak = g_heapPeak.load(std::memory_order_relaxed);
  while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now))
    ;
}

void CountRelease(void* pointer)
{
  if (pointer != nullptr && g_counting.load(std::memory_order_relaxed))
    g_heapInUse.fetch_sub(static_cast<int64_t>(malloc_usable_size(pointer)));
}

} // namespace

extern "C" {
void* malloc(size_t size)
{
  void* pointer = __libc_malloc(size);
  CountAllocation(pointer);
  return pointer;
}

void* calloc(size_t count, size_t size)
{
  void* pointer = __libc_calloc(count, size);
  CountAllocation(pointer);
  return pointer;
}

void* realloc(void* pointer, size_t size)
{
  CountRelease(pointer);
  void* moved = __libc_realloc(pointer, size);
  // A failed realloc keeps the old block.
  CountAllocation(moved != nullptr || size == 0 ? moved : pointer);
  return moved;
}

void free(void* pointer)
{
  CountRelease(pointer);
  __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size)
{
  void* pointer = __libc_memalign(alignment, size);
  CountAllocation(pointer);
  return pointer;
}

void* aligned_alloc(size_t alignment, size_t size)
{
  return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size)
{
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
    return 22; // EINVAL
  void* pointer = memalign(alignment, size);
  if (pointer == nullptr)
    return 12; // ENOMEM
  *result = pointer;
  return 0;
}

void* valloc(size_t size)
{
  return memalign(4096, size);
}

void* pvalloc(size_t size)
{
  return memalign(4096, (size + 4095) / 4096 * 4096);
}
}

namespace {

using namespace qor;
using namespace qor::file;

// Heap use over a span of code: bytes still held at its end and the highest
// use within it, both above the use at its start.
class CHeapMeter
{
public:
  CHeapMeter()
  {
    g_heapInUse = 0;
    g_heapPeak = 0;
    g_counting = true;
  }
  ~CHeapMeter() { g_counting = false; }
  int64_t Held() const { return g_heapInUse.load(); }
  int64_t Peak() const { return g_heapPeak.load(); }
};

constexpr uint16_t kWidth = 640;
constexpr uint16_t kHeight = 512;
constexpr size_t kPixels = size_t{kWidth} * kHeight;
constexpr uint64_t kPageSize = 4096;

std::vector<uint8_t> Contents(IFile& file)
{
  std::vector<uint8_t> bytes(file.GetSize());
  file.Rewind();
  if (!file.ReadLargeBlock(bytes.data(), bytes.size()))
    bytes.clear();
  return bytes;
}

// ---------------------------------------------------------------------------
// Sparse files: long recordings of 640x512 frames would fill the disk, so
// pages of zeros are left as holes. The readers see the same bytes.

// A stream that skips whole zero pages of what is written through it instead
// of writing them (the file is extended over a skipped tail), so that a
// writer's zero frames become holes.
class CSparseWriteFile : public IFile
{
public:
  explicit CSparseWriteFile(std::unique_ptr<IFile> file) : m_file(std::move(file)) {}

  uint32_t Write(const void* data, uint32_t count) override
  {
    const auto* bytes = static_cast<const uint8_t*>(data);
    const int64_t start = m_file->Tell();
    if (start < 0)
      return 0;
    uint32_t done = 0;
    while (done < count) {
      const uint64_t at = static_cast<uint64_t>(start) + done;
      const uint64_t pageEnd = (at / kPageSize + 1) * kPageSize;
      const auto piece = static_cast<uint32_t>(std::min<uint64_t>(count - done, pageEnd - at));
      if (piece == kPageSize && IsZero(bytes + done, piece)) {
        if (m_file->Seek(piece, SeekCurrent) < 0)
          break;
      } else {
        // Non-zero bytes up to the next zero page go in one call.
        uint32_t run = piece;
        while (done + run < count) {
          const auto next = static_cast<uint32_t>(std::min<uint64_t>(count - done - run, kPageSize));
          if (next == kPageSize && IsZero(bytes + done + run, next))
            break;
          run += next;
        }
        if (m_file->Write(bytes + done, run) != run)
          break;
        done += run;
        continue;
      }
      done += piece;
    }
    const int64_t end = m_file->Tell();
    if (end > 0 && static_cast<uint64_t>(end) > m_file->GetSize() && !m_file->SetSize(static_cast<uint64_t>(end)))
      return 0;
    return done;
  }
  uint32_t Read(void* data, uint32_t count) override { return m_file->Read(data, count); }
  uint64_t GetSize() const override { return m_file->GetSize(); }
  int64_t Tell() const override { return m_file->Tell(); }
  int64_t Seek(int64_t offset, int origin) override { return m_file->Seek(offset, origin); }
  bool SetSize(uint64_t size) override { return m_file->SetSize(size); }
  void Flush() override {}
  void Close() override { m_file->Close(); }
  bool CanRead() const override { return m_file->CanRead(); }
  bool CanWrite() const override { return m_file->CanWrite(); }

private:
  static bool IsZero(const uint8_t* bytes, size_t count)
  {
    return bytes[0] == 0 && std::memcmp(bytes, bytes + 1, count - 1) == 0;
  }

  std::unique_ptr<IFile> m_file;
};

std::unique_ptr<IFile> CreateSparse(const std::wstring& path)
{
  std::unique_ptr<IFile> file = CFileSystem::GetInstance()->OpenFile(path, kOpenCreateReadWrite);
  return file == nullptr ? nullptr : std::make_unique<CSparseWriteFile>(std::move(file));
}

// The disk, with every file opened for writing made sparse (writers that go
// by path; the disk itself would replace files through a temporary file).
class CSparseDisk : public CFileSystem
{
public:
  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    std::unique_ptr<IFile> file = CFileSystem::OpenFile(path, openFlags);
    if (file == nullptr || (openFlags & AccessWrite) == 0)
      return file;
    return std::make_unique<CSparseWriteFile>(std::move(file));
  }
};

// Writes `copies` copies of the bytes back to back, every copy's zero pages
// left as holes.
bool WriteSparseCopies(const std::wstring& path, const std::vector<uint8_t>& bytes, uint64_t copies)
{
  std::unique_ptr<IFile> file = CreateSparse(path);
  if (file == nullptr || bytes.empty() || bytes.size() > UINT32_MAX)
    return false;
  for (uint64_t copy = 0; copy < copies; ++copy) {
    if (file->Write(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size())
      return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Frame contents

std::vector<uint16_t> Gradient()
{
  std::vector<uint16_t> values(kPixels);
  for (size_t i = 0; i < kPixels; ++i)
    values[i] = static_cast<uint16_t>(8000 + (i % kWidth) * 7 + (i / kWidth) * 3);
  return values;
}

std::vector<uint8_t> Rgb()
{
  std::vector<uint8_t> values(kPixels * 3);
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<uint8_t>((i * 7) ^ (i / 1920));
  return values;
}

template <typename T>
TypedImageView ViewOf(std::vector<T>& values, EElementType type, uint64_t planesPerPixel = 1)
{
  return TypedImageView{
      type, values.data(), kWidth, kHeight, 1, kWidth * sizeof(T) * planesPerPixel, values.size() * sizeof(T)};
}

// ---------------------------------------------------------------------------
// Generators: each writes the recording of `length` frames at the path.

// Creates the recording with the writer on the sparse disk and writes
// `length` frames whose every sample is `value`, their presets taking turns
// from 0 to `presets` - 1; `next`, when given, runs after each frame (to move
// the frame information on).
bool WriteFrames(IImagerFile& writer, const std::wstring& path, reduce::CReduceObjectSet& set, uint16_t value,
                 uint32_t length, const std::function<void()>& next = {}, uint8_t presets = 1)
{
  std::vector<uint16_t> frame(kPixels, value);
  CSparseDisk disk;
  IImagerFileStream* stream = writer.Create(&disk, path, set, 0) ? writer.GetStream(0) : nullptr;
  if (stream == nullptr)
    return false;
  for (uint32_t i = 0; i < length; ++i) {
    if (!stream->WriteFrame(ViewOf(frame, EElementType::UInt16), static_cast<uint8_t>(i % presets), set))
      return false;
    if (next)
      next();
  }
  return writer.Finish();
}

// The source description of 640x512 frames of unsigned 16-bit samples.
std::shared_ptr<reduce::CSourceInfoReduceObject> UInt16Source(reduce::CReduceObjectSet& set)
{
  auto sourceInfo = reduce::GetSourceInfoForStream(set, 0, true);
  sourceInfo->pixelType = EElementType::UInt16;
  sourceInfo->width = kWidth;
  sourceInfo->height = kHeight;
  return sourceInfo;
}

bool WriteFits(const std::wstring& path, uint32_t length)
{
  reduce::CReduceObjectSet set;
  UInt16Source(set)->pixelFormat = kPixelFormatGrayscaleUInt16;
  CFITSImagerFile writer;
  // 32768 is stored as 0 (the offset of unsigned 16-bit FITS data).
  return WriteFrames(writer, path, set, 32768, length);
}

bool WriteTiffPages(std::unique_ptr<IFile> file, uint32_t length, bool bigTiff)
{
  std::vector<uint16_t> page(kPixels, 0);
  CMultiPageTiff writer;
  if (file == nullptr || !writer.OpenWrite(file, kWidth, kHeight, EElementType::UInt16, bigTiff))
    return false;
  for (uint32_t i = 0; i < length; ++i) {
    if (!writer.WritePage(ViewOf(page, EElementType::UInt16)))
      return false;
  }
  return writer.Close();
}

// A multi-page TIFF of 16-bit grey pages (BigTIFF: 10,000 pages pass 4 GiB).
bool WriteTiff(const std::wstring& path, uint32_t length)
{
  return WriteTiffPages(CreateSparse(path), length, true);
}

std::vector<uint8_t> ReadFileBytes(const std::wstring& path)
{
  std::unique_ptr<IFile> file = CFileSystem::GetInstance()->OpenFile(path, kOpenReadExisting);
  return file == nullptr ? std::vector<uint8_t>() : Contents(*file);
}

std::wstring Child(const std::wstring& folder, const std::wstring& name)
{
  return folder + L"/" + name;
}

// A folder of one-page 16-bit TIFF pictures named "picture<n>.tif".
bool WriteFolder(const std::wstring& path, uint32_t length)
{
  if (!CFileSystem::GetInstance()->CreateDirectory(path, false))
    return false;
  const std::wstring first = Child(path, L"picture1.tif");
  if (!WriteTiffPages(CreateSparse(first), 1, false))
    return false;
  const std::vector<uint8_t> bytes = ReadFileBytes(first);
  for (uint32_t i = 2; i <= length; ++i) {
    if (!WriteSparseCopies(Child(path, L"picture" + std::to_wstring(i) + L".tif"), bytes, 1))
      return false;
  }
  return true;
}

// The public image format has no writer: its 892-byte header, then Flt32
// temperatures.
bool WriteZpf(const std::wstring& path, uint32_t /*length*/)
{
  std::vector<uint8_t> bytes(892, 0);
  const char text[] = "Zylo Public Image Format";
  std::memcpy(bytes.data(), text, sizeof(text) - 1);
  const uint16_t fields[4] = {2, 2, kWidth, kHeight}; // image type, pixel format, width, height
  std::memcpy(bytes.data() + 40, fields, sizeof(fields));
  std::vector<float> values(kPixels);
  for (size_t i = 0; i < kPixels; ++i)
    values[i] = 293.15f + static_cast<float>(i % 97) * 0.01f;
  bytes.resize(bytes.size() + values.size() * sizeof(float));
  std::memcpy(bytes.data() + 892, values.data(), values.size() * sizeof(float));
  return WriteSparseCopies(path, bytes, 1);
}

template <typename Writer>
bool WritePicture(const std::wstring& path, Writer write)
{
  std::unique_ptr<IFile> file = CFileSystem::GetInstance()->OpenFile(path, kOpenCreateReadWrite);
  return file != nullptr && write(file.get());
}

bool WritePng16File(const std::wstring& path, uint32_t /*length*/)
{
  const std::vector<uint16_t> values = Gradient();
  return WritePicture(path, [&](IFile* file) { return WritePng16(values.data(), kWidth, kHeight, file); });
}

bool WriteJpegFile(const std::wstring& path, uint32_t /*length*/)
{
  std::vector<uint8_t> rgb = Rgb();
  return WritePicture(path, [&](IFile* file) { return WriteJpeg(ViewOf(rgb, EElementType::RGB24, 3), file, {}); });
}

bool WriteBmpFile(const std::wstring& path, uint32_t /*length*/)
{
  std::vector<uint8_t> rgb = Rgb();
  return WritePicture(path, [&](IFile* file) { return WriteBmp(ViewOf(rgb, EElementType::RGB24, 3), file, {}); });
}

// JPEG-LS has no writer of its own here: the codec library encodes it.
bool WriteJpegLsFile(const std::wstring& path, uint32_t /*length*/)
{
  const std::vector<uint16_t> values = Gradient();
  std::vector<uint8_t> samples(values.size() * 2);
  std::memcpy(samples.data(), values.data(), samples.size());
  std::vector<uint8_t> bytes;
  try {
    bytes = charls::jpegls_encoder::encode(samples, charls::frame_info{kWidth, kHeight, 16, 1});
  } catch (const std::exception&) {
    return false;
  }
  return WriteSparseCopies(path, bytes, 1);
}

// One SEQ-ZFF frame block as the index-file writer makes it: the camera
// record and the pixel entry (its 32-byte geometry head, then the samples).
std::vector<uint8_t> SeqFrameBlock(const std::wstring& scratch, const std::vector<uint16_t>& samples)
{
  SCameraRecord record;
  record.Put<uint16_t>(SCameraRecord::PixelSizeOffset, 2);
  record.Put<uint16_t>(SCameraRecord::LastColumnOffset, kWidth - 1);
  record.Put<uint16_t>(SCameraRecord::LastRowOffset, kHeight - 1);
  std::vector<uint8_t> pixels(SCameraRecord::GeometrySize + samples.size() * 2);
  std::memcpy(pixels.data(), record.bytes.data(), SCameraRecord::GeometrySize);
  std::memcpy(pixels.data() + SCameraRecord::GeometrySize, samples.data(), samples.size() * 2);
  {
    CZFFFile block;
    if (!block.Create(scratch))
      return {};
    const uint32_t recordEntry = block.AddEntry(32, 0, 105);
    block.WriteEntryData(*block.GetEntry(recordEntry), 0, record.bytes.data(), uint32_t(record.bytes.size()));
    const uint32_t pixelEntry = block.AddEntry(1, 2, 100);
    block.WriteEntryData(*block.GetEntry(pixelEntry), 0, pixels.data(), uint32_t(pixels.size()));
  }
  std::vector<uint8_t> bytes = ReadFileBytes(scratch);
  CFileSystem::GetInstance()->DeleteFile(scratch);
  return bytes;
}

// A SEQ-ZFF recording: the same frame block `length` times (zero samples).
bool WriteSeq(const std::wstring& path, uint32_t length)
{
  const std::vector<uint8_t> block = SeqFrameBlock(path + L".block", std::vector<uint16_t>(kPixels, 0));
  return !block.empty() && WriteSparseCopies(path, block, length);
}

// A JPEG picture carrying a one-frame SEQ-ZFF recording.
bool WriteRadiometricJpegFile(const std::wstring& path, uint32_t /*length*/)
{
  const std::vector<uint8_t> block = SeqFrameBlock(path + L".block", Gradient());
  if (block.empty())
    return false;
  CMemFile recording;
  if (!recording.WriteBytes(block.data(), static_cast<uint32_t>(block.size())))
    return false;
  recording.Rewind();
  std::vector<uint8_t> rgb = Rgb();
  return WritePicture(path, [&](IFile* file) {
    return WriteRadiometricJpeg(ViewOf(rgb, EElementType::RGB24, 3), file, &recording, {});
  });
}

// MAT level 4 has no writer: "Frame<n>" variables of 512 x 640 doubles
// (zeros, left as holes).
bool WriteMat(const std::wstring& path, uint32_t length)
{
  std::unique_ptr<IFile> file = CFileSystem::GetInstance()->OpenFile(path, kOpenCreateReadWrite);
  if (file == nullptr)
    return false;
  uint64_t offset = 0;
  for (uint32_t i = 1; i <= length; ++i) {
    const std::string name = "Frame" + std::to_string(i);
    const int32_t header[5] = {0, kHeight, kWidth, 0, static_cast<int32_t>(name.size() + 1)};
    if (file->Seek(static_cast<int64_t>(offset), IFile::SeekBegin) != static_cast<int64_t>(offset) ||
        !file->WriteBytes(header, sizeof(header)) || !file->WriteBytes(name.c_str(), uint32_t(name.size() + 1)))
      return false;
    offset += sizeof(header) + name.size() + 1 + kPixels * sizeof(double);
  }
  return file->SetSize(offset);
}

// A PTW recording of zero counts.
bool WritePtw(const std::wstring& path, uint32_t length)
{
  reduce::CReduceObjectSet set;
  auto sourceInfo = reduce::GetSourceInfoForStream(set, 0, true);
  sourceInfo->width = kWidth;
  sourceInfo->height = kHeight;
  set.GetTyped<reduce::CQueltaCameraInfoReduceObject>(0, reduce::AnyPreset, true)->valid = true;
  set.GetFrameInfoForStream(0, 0, true);
  set.GetTyped<reduce::CQueltaFrameInfoReduceObject>(0, 0, true);
  CPTWImagerFile writer;
  return WriteFrames(writer, path, set, 0, length);
}

// An ATS recording of zero counts.
bool WriteAts(const std::wstring& path, uint32_t length)
{
  reduce::CReduceObjectSet set;
  auto sourceInfo = reduce::GetSourceInfoForStream(set, 0, true);
  sourceInfo->width = sourceInfo->frameWidth = sourceInfo->superframeWidth = kWidth;
  sourceInfo->height = sourceInfo->frameHeight = sourceInfo->superframeHeight = kHeight;
  set.GetFrameInfoForStream(0, 0, true);
  CATSImagerFile writer;
  return WriteFrames(writer, path, set, 0, length);
}

// An SFMOV recording of zero counts with its per-frame table, one row per
// frame, the frames one second apart.
bool WriteSfmov(const std::wstring& path, uint32_t length)
{
  reduce::CReduceObjectSet set;
  UInt16Source(set);
  auto frameInfo = set.GetFrameInfoForStream(0, 0, true);
  frameInfo->time = CDateTime(SDate(2024, 5, 1), STimeOfDay(10, 0, 0, 0, 0), CDateTime::Utc);
  CSFMOVImagerFile writer;
  return WriteFrames(writer, path, set, 0, length, [&] { frameInfo->time = frameInfo->time + CTimeSpan(1000000); });
}

// A SEQ-IDG recording of zero counts: one file (preset 0) or, with
// `presets` above 1, a set of one file per preset whose frames take turns.
bool WriteSeqIdgPresets(const std::wstring& path, uint32_t length, uint8_t presets)
{
  reduce::CReduceObjectSet set;
  auto sourceInfo = UInt16Source(set);
  sourceInfo->pixelFormat = kPixelFormatGrayscaleUInt16;
  sourceInfo->splitStream = presets > 1;
  for (uint8_t preset = 0; preset < sourceInfo->presets.size(); ++preset) {
    sourceInfo->presets[preset].enabled = preset < presets;
    if (preset < presets) {
      set.GetTyped<reduce::COstrelFactoryCalReduceObject>(0, preset, true)->valid = true;
      set.GetFrameInfoForStream(0, preset, true);
    }
  }
  CSEQImagerFile writer;
  return WriteFrames(writer, path, set, 0, length, {}, presets);
}

bool WriteSeqIdg(const std::wstring& path, uint32_t length)
{
  return WriteSeqIdgPresets(path, length, 1);
}

// A SEQ-IDG set of two files, its frames alternating between presets 0 and
// 1, in a folder of its own; opened by its first file with its siblings.
std::wstring SeqIdgSetMember(const std::wstring& folder)
{
  return Child(folder, L"rec-PS0.seq");
}

bool WriteSeqIdgSet(const std::wstring& path, uint32_t length)
{
  return CFileSystem::GetInstance()->CreateDirectory(path, false) &&
         WriteSeqIdgPresets(SeqIdgSetMember(path), length, 2);
}

// The older SEQ recordings have no writer: the test generators make one
// frame (its samples zeroed, so that they stay holes) and the frames are
// its copies back to back.
std::vector<uint8_t> ZeroedBeyond(std::vector<uint8_t> bytes, size_t header)
{
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(header), bytes.end(), uint8_t{0});
  return bytes;
}

// A SEQ-AFF-THV recording: the AFF index file, then `length` frame objects.
bool WriteSeqAffThv(const std::wstring& path, uint32_t length)
{
  test::SThvFrame frame;
  frame.rowLength = kWidth;
  frame.rows = kHeight;
  frame.lastColumn = kWidth - 1;
  frame.lastRow = kHeight - 1;
  const std::vector<uint8_t> object = ZeroedBeyond(test::MakeThvFrameObject(frame), CSEQAFFTHVImagerFile::HeaderSize);
  test::SAffEntry entry;
  entry.sizeWord = static_cast<uint32_t>(object.size());
  entry.objectCount = length;
  std::unique_ptr<IFile> file = CreateSparse(path);
  if (file == nullptr)
    return false;
  const std::vector<uint8_t> index = test::MakeAffFile({entry});
  if (file->Write(index.data(), static_cast<uint32_t>(index.size())) != index.size())
    return false;
  for (uint32_t i = 0; i < length; ++i) {
    if (file->Write(object.data(), static_cast<uint32_t>(object.size())) != object.size())
      return false;
  }
  return true;
}

// A SEQ-AIDI recording of `length` little-endian frames.
bool WriteSeqAidi(const std::wstring& path, uint32_t length)
{
  test::SAidiFrame frame;
  frame.width = kWidth;
  frame.height = kHeight;
  return WriteSparseCopies(path, ZeroedBeyond(test::MakeAidiFrame(frame), frame.pixelOffset), length);
}

// A raw recording: zero frames of 640x512 16-bit samples back to back in
// the data file, and its ".info" file beside it. The samples are a plain
// array (signed, so that they decode by a copy without the source
// description in the reader's set): the open and the frame lookup are what
// is timed, not a camera's decoding.
std::wstring RawInfoPath(const std::wstring& path)
{
  return path + L".info";
}

bool WriteRaw(const std::wstring& path, uint32_t length)
{
  reduce::CReduceObjectSet set;
  auto source = UInt16Source(set);
  source->pixelType = EElementType::Int16;
  source->pixelFormat = kPixelFormatInt16;
  source->frameWidth = source->superframeWidth = kWidth;
  source->frameHeight = source->superframeHeight = kHeight;
  source->presets[0].enabled = true;
  std::unique_ptr<IFile> data = CreateSparse(path);
  return data != nullptr && data->SetSize(uint64_t{length} * kPixels * sizeof(uint16_t)) &&
         AtsWriteReduceObjects(CFileSystem::GetInstance(), RawInfoPath(path), set, 0);
}

// A raw recording with its preset map (data name + ".psmap": every frame
// preset 0), which the open reads whole.
bool WriteRawWithPresetMap(const std::wstring& path, uint32_t length)
{
  return WriteRaw(path, length) && WriteSparseCopies(path + L".psmap", std::vector<uint8_t>(length, 0), 1);
}

// A gain map (".scg") as the correction-map writer stores it.
bool WriteNorm(const std::wstring& path, uint32_t /*length*/)
{
  std::vector<float> gain(kPixels);
  for (size_t i = 0; i < kPixels; ++i)
    gain[i] = 1.0f + static_cast<float>(i % 13) * 0.001f;
  return WriteGainMap(*CFileSystem::GetInstance(), path, kWidth, kHeight, 0, gain.data());
}

// ---------------------------------------------------------------------------
// Floors of the scans: the least work a scan of the recording needs, done
// without the reader. Each returns the number of items it visited.

// libtiff's own walk along the chain of directories, through its own file
// access (the file mapped into memory): the directory reads a page count
// rests on, with no stream of ours in between.
uint32_t WalkTiffDirectories(const std::wstring& path)
{
  TIFF* tiff = TIFFOpen(ToNarrow(path).c_str(), "r");
  if (tiff == nullptr)
    return 0;
  uint32_t pages = 1;
  while (TIFFReadDirectory(tiff) == 1)
    ++pages;
  TIFFClose(tiff);
  return pages;
}

// Every file of the folder listed, opened, its first page read and closed:
// what probing each file once costs at the least.
uint32_t ReadFolderHeads(const std::wstring& path)
{
  DIR* folder = opendir(ToNarrow(path).c_str());
  if (folder == nullptr)
    return 0;
  uint32_t files = 0;
  uint8_t head[kPageSize];
  while (const dirent* entry = readdir(folder)) {
    const int descriptor = openat(dirfd(folder), entry->d_name, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
      continue;
    struct stat status
    {
    };
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && pread(descriptor, head, sizeof(head), 0) > 0)
      ++files;
    close(descriptor);
  }
  closedir(folder);
  return files;
}

// ---------------------------------------------------------------------------
// The table: one entry per reader and kind of recording.

std::shared_ptr<IImagerFile> OpenThroughRegistry(const std::wstring& path)
{
  return CImagerFileFactory::GetInstance().Open(CFileSystem::GetInstance(), path, 0);
}

struct SOpenCase
{
  const char* name;
  // Of the generated file; empty for a folder.
  const wchar_t* extension;
  bool (*generate)(const std::wstring& path, uint32_t length);
  std::vector<uint32_t> lengths;
  // How the recording is opened: the registry's probes and Open by path,
  // unless a format is reached otherwise (a raw recording with its ".info"
  // file, for instance).
  std::shared_ptr<IImagerFile> (*open)(const std::wstring& path) = &OpenThroughRegistry;
  // For a format that must scan: the floor of its scan (benchmarked beside
  // the open), or null.
  uint32_t (*floor)(const std::wstring& path) = nullptr;
};

std::shared_ptr<IImagerFile> OpenSeqIdgSet(const std::wstring& path)
{
  return CImagerFileFactory::GetInstance().Open(CFileSystem::GetInstance(), SeqIdgSetMember(path), OpenWithSiblings);
}

// Raw recordings are not probed: the registry opens them from the data and
// ".info" files.
std::shared_ptr<IImagerFile> OpenRaw(const std::wstring& path)
{
  return CImagerFileFactory::GetInstance().OpenRaw(CFileSystem::GetInstance(), path, RawInfoPath(path));
}

const std::vector<uint32_t> kSingle = {1};
const std::vector<uint32_t> kScan = {1, 100, 10000};
const std::vector<uint32_t> kSparse = {1, 100, 10000, 100000};
// A set of two files needs a frame in each.
const std::vector<uint32_t> kSparseSet = {2, 100, 10000, 100000};

const SOpenCase kCases[] = {
    {"ATS", L".ats", &WriteAts, kSparse},
    {"FITS", L".fts", &WriteFits, kSparse},
    {"Folder", L"", &WriteFolder, kScan, &OpenThroughRegistry, &ReadFolderHeads},
    {"ZPF", L".zpf", &WriteZpf, kSingle},
    {"TIFF", L".tif", &WriteTiff, kSparse, &OpenThroughRegistry, &WalkTiffDirectories},
    {"PNG16", L".png", &WritePng16File, kSingle},
    {"JPEG", L".jpg", &WriteJpegFile, kSingle},
    {"BMP", L".bmp", &WriteBmpFile, kSingle},
    {"JPEG-LS", L".jls", &WriteJpegLsFile, kSingle},
    {"RadiometricJPEG", L".jpg", &WriteRadiometricJpegFile, kSingle},
    {"MAT", L".mat", &WriteMat, kSparse},
    {"Norm", L".scg", &WriteNorm, kSingle},
    {"SEQ-ZFF", L".seq", &WriteSeq, kSparse},
    {"PTW", L".ptw", &WritePtw, kSparse},
    {"SFMOV", L".sfmov", &WriteSfmov, kSparse},
    {"SEQ-IDG", L".seq", &WriteSeqIdg, kSparse},
    {"SEQ-IDG-set", L"", &WriteSeqIdgSet, kSparseSet, &OpenSeqIdgSet},
    {"SEQ-AFF-THV", L".seq", &WriteSeqAffThv, kSparse},
    {"SEQ-AIDI", L".seq", &WriteSeqAidi, kSparse},
    {"Raw", L".raw", &WriteRaw, kSparse, &OpenRaw},
    {"Raw-psmap", L".raw", &WriteRawWithPresetMap, kSparse, &OpenRaw},
};

// The generated recording, made on first use in a temporary folder that
// goes when the program ends. The benchmarks of one recording run one after
// another, so only the one asked for last is kept: long recordings take
// hundreds of megabytes of disk even with their frames left as holes.
class CRecordings
{
public:
  static CRecordings& Get()
  {
    static CRecordings recordings;
    return recordings;
  }

  // The path of the recording; empty when it could not be written.
  const std::wstring& For(const SOpenCase& entry, uint32_t length)
  {
    if (m_name == entry.name && m_length == length)
      return m_path;
    Remove();
    m_name = entry.name;
    m_length = length;
    std::wstring path = Child(m_folder, ToWide(entry.name) + L"-" + std::to_wstring(length) + entry.extension);
    if (!m_folder.empty() && entry.generate(path, length))
      m_path = std::move(path);
    else
      RemovePath(path);
    return m_path;
  }

  ~CRecordings()
  {
    if (!m_folder.empty())
      CFileSystem::GetInstance()->RemoveDirectory(m_folder, true);
  }

private:
  CRecordings() : m_folder(CFileSystem::GetInstance()->CreateTempDirectory()) {}

  static void RemovePath(const std::wstring& path)
  {
    CFileSystem& disk = *CFileSystem::GetInstance();
    if (!disk.DeleteFile(path))
      disk.RemoveDirectory(path, true);
  }

  void Remove()
  {
    if (!m_path.empty())
      RemovePath(m_path);
    m_path.clear();
    m_name.clear();
  }

  std::wstring m_folder;
  std::string m_name;
  uint32_t m_length = 0;
  std::wstring m_path;
};

// A frame buffer of the stream's type and size.
struct SFrame
{
  std::vector<uint8_t> bytes;
  TypedImageView view;

  explicit SFrame(IImagerFileStream& stream)
  {
    const EElementType type = stream.GetPixelType();
    const uint64_t stride = uint64_t{stream.GetWidth()} * static_cast<uint64_t>(GetElementSize(type));
    bytes.resize(stride * stream.GetHeight());
    view = TypedImageView{type, bytes.data(), stream.GetWidth(), stream.GetHeight(), 1, stride, bytes.size()};
  }
};

// The recording of the entry, opened once and with both end frames read, so
// that the cache is warm; null (the benchmark skipped) when it is not a
// recording of `length` frames.
std::shared_ptr<IImagerFile> OpenWarm(benchmark::State& state, const SOpenCase& entry, const std::wstring& path,
                                      uint32_t length)
{
  std::shared_ptr<IImagerFile> recording = path.empty() ? nullptr : entry.open(path);
  IImagerFileStream* stream = recording != nullptr ? recording->GetStream(0) : nullptr;
  if (stream == nullptr || stream->GetFrameCount() != length) {
    state.SkipWithError("the generated recording does not open");
    return nullptr;
  }
  SFrame frame(*stream);
  reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  if (!stream->ReadFrame(frame.view, 0, preset, set) || !stream->ReadFrame(frame.view, length - 1, preset, set)) {
    state.SkipWithError("a frame of the generated recording does not read");
    return nullptr;
  }
  return recording;
}

void BM_Open(benchmark::State& state, const SOpenCase* entry, uint32_t length)
{
  const std::wstring& path = CRecordings::Get().For(*entry, length);
  if (OpenWarm(state, *entry, path, length) == nullptr)
    return;
  int64_t held = 0;
  int64_t peak = 0;
  {
    CHeapMeter meter;
    std::shared_ptr<IImagerFile> recording = entry->open(path);
    held = meter.Held();
    peak = meter.Peak();
  }
  // Recordings are closed in batches outside the timed part.
  constexpr size_t kBatch = 16;
  std::vector<std::shared_ptr<IImagerFile>> open;
  open.reserve(kBatch);
  for (auto _ : state) {
    std::shared_ptr<IImagerFile> recording = entry->open(path);
    if (recording == nullptr) {
      state.SkipWithError("open failed");
      break;
    }
    open.push_back(std::move(recording));
    if (open.size() == kBatch) {
      state.PauseTiming();
      open.clear();
      state.ResumeTiming();
    }
  }
  state.counters["per_item"] =
      benchmark::Counter(length, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["held_KiB"] = static_cast<double>(held) / 1024.0;
  state.counters["peak_KiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_Read(benchmark::State& state, const SOpenCase* entry, uint32_t length, bool last)
{
  std::shared_ptr<IImagerFile> recording = OpenWarm(state, *entry, CRecordings::Get().For(*entry, length), length);
  if (recording == nullptr)
    return;
  IImagerFileStream& stream = *recording->GetStream(0);
  SFrame frame(stream);
  reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  const uint32_t index = last ? length - 1 : 0;
  for (auto _ : state) {
    if (!stream.ReadFrame(frame.view, index, preset, set)) {
      state.SkipWithError("read failed");
      break;
    }
  }
}

// The open followed by a read of the last frame, timed together: beside
// Open and Last it shows work a reader defers from its open to the first
// read that reaches far into the recording (a frame order built lazily, for
// instance).
void BM_OpenLast(benchmark::State& state, const SOpenCase* entry, uint32_t length)
{
  const std::wstring& path = CRecordings::Get().For(*entry, length);
  std::shared_ptr<IImagerFile> warm = OpenWarm(state, *entry, path, length);
  if (warm == nullptr)
    return;
  SFrame frame(*warm->GetStream(0));
  warm.reset();
  reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  for (auto _ : state) {
    std::shared_ptr<IImagerFile> recording = entry->open(path);
    IImagerFileStream* stream = recording != nullptr ? recording->GetStream(0) : nullptr;
    if (stream == nullptr || !stream->ReadFrame(frame.view, length - 1, preset, set)) {
      state.SkipWithError("open or read failed");
      break;
    }
    state.PauseTiming();
    recording.reset();
    state.ResumeTiming();
  }
}

// The floor of the scan, timed as the open is.
void BM_Floor(benchmark::State& state, const SOpenCase* entry, uint32_t length)
{
  const std::wstring& path = CRecordings::Get().For(*entry, length);
  if (path.empty() || entry->floor(path) != length) {
    state.SkipWithError("the generated recording does not scan");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(entry->floor(path));
  state.counters["per_item"] =
      benchmark::Counter(length, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

bool RegisterAll()
{
  for (const SOpenCase& entry : kCases) {
    for (uint32_t length : entry.lengths) {
      const std::string suffix = std::string(entry.name) + "/" + std::to_string(length);
      benchmark::RegisterBenchmark(("Open/" + suffix).c_str(), BM_Open, &entry, length)->Unit(benchmark::kMicrosecond);
      if (entry.floor != nullptr)
        benchmark::RegisterBenchmark(("Floor/" + suffix).c_str(), BM_Floor, &entry, length)
            ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("First/" + suffix).c_str(), BM_Read, &entry, length, false)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("Last/" + suffix).c_str(), BM_Read, &entry, length, true)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("OpenLast/" + suffix).c_str(), BM_OpenLast, &entry, length)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}

const bool g_registered = RegisterAll();

} // namespace
