#pragma once

// Helpers of the picture tests: test pictures, a reader-owned picture that
// frees itself, streams that fail on purpose, a file system that keeps its
// files in memory, and small generators for PNG and TIFF variants that the
// project's own writers do not produce.

#include "core/file/pictures/TiffClient.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"
#include "core/pixels/ElementType.h"

#include <gtest/gtest.h>
#include <tiffio.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qor::test {

using Bytes = std::vector<uint8_t>;

inline Bytes Contents(const CMemFile& file)
{
  return file.GetSize() == 0 ? Bytes{} : Bytes(file.GetData(), file.GetData() + file.GetSize());
}

// A memory stream holding the bytes, at position 0.
inline std::unique_ptr<CMemFile> MemFileOf(const Bytes& bytes)
{
  auto file = std::make_unique<CMemFile>();
  if (!bytes.empty())
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file->Rewind();
  return file;
}

// Pixel storage with a view over it; rows may carry padding.
struct STestPicture
{
  Bytes storage;
  TypedImageView view;
};

// A picture whose every byte differs from its neighbours: byte b of pixel
// (x, y) is (x * 7 + y * 13 + b * 101 + seed) & 0xFF. Padding bytes are 0xEE.
inline STestPicture MakePicture(EElementType type, uint64_t width, uint64_t height, uint64_t padding = 0, int seed = 0)
{
  const uint64_t elementSize = static_cast<uint64_t>(GetElementSize(type));
  const uint64_t stride = width * elementSize + padding;
  STestPicture picture;
  picture.storage.assign(stride * height, 0xEE);
  for (uint64_t y = 0; y < height; ++y)
    for (uint64_t x = 0; x < width; ++x)
      for (uint64_t b = 0; b < elementSize; ++b)
        picture.storage[y * stride + x * elementSize + b] = static_cast<uint8_t>(x * 7 + y * 13 + b * 101 + seed);
  picture.view = TypedImageView{type, picture.storage.data(), width, height, 1, stride, stride * height};
  return picture;
}

// A picture a reader allocated; freed with free().
struct SReadPicture
{
  TypedImageView view{};
  SReadPicture() = default;
  SReadPicture(const SReadPicture&) = delete;
  SReadPicture& operator=(const SReadPicture&) = delete;
  ~SReadPicture() { std::free(view.data); }
  const uint8_t* Pixel(uint64_t x, uint64_t y) const
  {
    return static_cast<const uint8_t*>(view.data) + y * view.stride + x * 3;
  }
};

// The pixels of a picture packed (no padding), element bytes as they are.
inline Bytes PackedPixels(const TypedImageView& view)
{
  const uint64_t rowBytes = view.width * static_cast<uint64_t>(GetElementSize(view.type));
  Bytes packed;
  for (uint64_t y = 0; y < view.height; ++y) {
    const auto* row = static_cast<const uint8_t*>(view.data) + y * view.stride;
    packed.insert(packed.end(), row, row + rowBytes);
  }
  return packed;
}

// A memory stream that accepts only the first `budget` bytes written.
class CShortFile : public CMemFile
{
public:
  explicit CShortFile(uint64_t budget) : m_budget(budget) {}
  uint32_t Write(const void* data, uint32_t count) override
  {
    const uint64_t allowed = m_budget < count ? m_budget : count;
    m_budget -= allowed;
    return allowed == 0 ? 0 : CMemFile::Write(data, static_cast<uint32_t>(allowed));
  }

private:
  uint64_t m_budget;
};

// A file system (not the operating system's) whose files are byte vectors.
class CPictureMemoryFileSystem : public IFileSystem
{
public:
  std::map<std::wstring, Bytes> files;
  int opens = 0;

  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t) override
  {
    ++opens;
    return std::make_unique<CEntryFile>(files[path]);
  }
  SDirectoryListing Enumerate(const std::wstring&, const std::wstring&) override { return {}; }
  SDirectoryEntry GetInfo(const std::wstring&) override { return {}; }
  bool DeleteFile(const std::wstring& path) override { return files.erase(path) == 1; }
  bool CreateDirectory(const std::wstring&, bool) override { return false; }
  bool RemoveDirectory(const std::wstring&, bool) override { return false; }
  bool SetCurrentDirectory(const std::wstring&) override { return false; }
  std::wstring GetCurrentDirectory() override { return L"/"; }
  std::wstring GetFullPath(const std::wstring& path) override { return path; }

private:
  // Created empty; hands its bytes to the entry when it closes.
  class CEntryFile : public CMemFile
  {
  public:
    explicit CEntryFile(Bytes& entry) : m_entry(entry) { m_entry.clear(); }
    ~CEntryFile() override { Close(); }
    void Close() override { m_entry = Contents(*this); }

  private:
    Bytes& m_entry;
  };
};

// ---------------------------------------------------------------------------
// PNG generator: any colour type and bit depth, optional tRNS, bKGD and gAMA
// chunks, plain or Adam7-interlaced. Rows are given as the packed bytes PNG
// stores (without the filter byte).

struct SPngLayout
{
  uint32_t width = 1;
  uint32_t height = 1;
  uint8_t bitDepth = 8;
  uint8_t colourType = 2;
  bool interlaced = false;
  Bytes rows;         // height rows of the packed row size
  Bytes palette;      // PLTE payload
  Bytes transparency; // tRNS payload
  Bytes background;   // bKGD payload
  uint32_t gamma = 0; // gAMA x 100000, 0: none
};

inline void PutBigEndian32(Bytes& out, uint32_t value)
{
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void AppendPngChunk(Bytes& png, const char* type, const Bytes& payload)
{
  PutBigEndian32(png, static_cast<uint32_t>(payload.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), payload.begin(), payload.end());
  png.insert(png.end(), typed.begin(), typed.end());
  PutBigEndian32(png, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

inline int PngChannels(uint8_t colourType)
{
  switch (colourType) {
  case 0:
  case 3:
    return 1;
  case 2:
    return 3;
  case 4:
    return 2;
  default:
    return 4;
  }
}

inline Bytes MakePng(const SPngLayout& layout)
{
  const uint64_t bitsPerPixel = uint64_t{layout.bitDepth} * PngChannels(layout.colourType);
  const uint64_t rowBytes = (layout.width * bitsPerPixel + 7) / 8;
  // Filtered scanlines (filter 0), in passes when interlaced.
  Bytes raw;
  auto pixelBits = [&](uint32_t x, uint32_t y, Bytes& row, uint64_t position) {
    for (uint64_t bit = 0; bit < bitsPerPixel; ++bit) {
      const uint64_t from = x * bitsPerPixel + bit;
      const bool set = (layout.rows[y * rowBytes + from / 8] >> (7 - from % 8)) & 1;
      const uint64_t to = position * bitsPerPixel + bit;
      if (set)
        row[to / 8] |= static_cast<uint8_t>(1 << (7 - to % 8));
    }
  };
  if (!layout.interlaced) {
    for (uint32_t y = 0; y < layout.height; ++y) {
      raw.push_back(0);
      raw.insert(raw.end(), layout.rows.begin() + y * rowBytes, layout.rows.begin() + (y + 1) * rowBytes);
    }
  } else {
    const int startX[7] = {0, 4, 0, 2, 0, 1, 0}, startY[7] = {0, 0, 4, 0, 2, 0, 1};
    const int stepX[7] = {8, 8, 4, 4, 2, 2, 1}, stepY[7] = {8, 8, 8, 4, 4, 2, 2};
    for (int pass = 0; pass < 7; ++pass) {
      if (layout.width <= uint32_t(startX[pass]) || layout.height <= uint32_t(startY[pass]))
        continue;
      const uint32_t passWidth = (layout.width - startX[pass] + stepX[pass] - 1) / stepX[pass];
      for (uint32_t y = startY[pass]; y < layout.height; y += stepY[pass]) {
        Bytes row((passWidth * bitsPerPixel + 7) / 8, 0);
        uint64_t position = 0;
        for (uint32_t x = startX[pass]; x < layout.width; x += stepX[pass])
          pixelBits(x, y, row, position++);
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.end());
      }
    }
  }
  uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
  Bytes compressed(compressedSize);
  compress(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()));
  compressed.resize(compressedSize);

  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  PutBigEndian32(header, layout.width);
  PutBigEndian32(header, layout.height);
  header.insert(header.end(),
                {layout.bitDepth, layout.colourType, 0, 0, static_cast<uint8_t>(layout.interlaced ? 1 : 0)});
  AppendPngChunk(png, "IHDR", header);
  if (layout.gamma != 0) {
    Bytes gamma;
    PutBigEndian32(gamma, layout.gamma);
    AppendPngChunk(png, "gAMA", gamma);
  }
  if (!layout.palette.empty())
    AppendPngChunk(png, "PLTE", layout.palette);
  if (!layout.transparency.empty())
    AppendPngChunk(png, "tRNS", layout.transparency);
  if (!layout.background.empty())
    AppendPngChunk(png, "bKGD", layout.background);
  AppendPngChunk(png, "IDAT", compressed);
  AppendPngChunk(png, "IEND", {});
  return png;
}

// ---------------------------------------------------------------------------
// TIFF generator: one or more uncompressed pages with the given tags, written
// through the project's client procedures. mode "w" (native little-endian),
// "wb" (big-endian), "w8" (BigTIFF). Page data: packed rows.

struct STiffPageLayout
{
  uint32_t width = 1;
  uint32_t height = 1;
  uint16_t bitsPerSample = 8;
  uint16_t samplesPerPixel = 1;
  uint16_t photometric = PHOTOMETRIC_MINISBLACK;
  uint16_t sampleFormat = SAMPLEFORMAT_UINT;
  uint32_t tileSize = 0; // non-zero: tiled
  Bytes data;
};

inline STiffPageLayout TiffPage(uint32_t width, uint32_t height, uint16_t bitsPerSample = 8,
                                uint16_t samplesPerPixel = 1, uint16_t photometric = PHOTOMETRIC_MINISBLACK,
                                uint16_t sampleFormat = SAMPLEFORMAT_UINT, Bytes data = {}, uint32_t tileSize = 0)
{
  STiffPageLayout page;
  page.width = width;
  page.height = height;
  page.bitsPerSample = bitsPerSample;
  page.samplesPerPixel = samplesPerPixel;
  page.photometric = photometric;
  page.sampleFormat = sampleFormat;
  page.data = std::move(data);
  page.tileSize = tileSize;
  return page;
}

inline Bytes MakeTiff(const std::vector<STiffPageLayout>& pages, const char* mode = "w")
{
  CMemFile file;
  {
    file::TiffHandle tiff = file::OpenTiffStream(file, mode);
    EXPECT_TRUE(tiff);
    if (!tiff)
      return {};
    bool first = true;
    for (const STiffPageLayout& page : pages) {
      if (!first) {
        EXPECT_EQ(TIFFWriteDirectory(tiff.get()), 1);
      }
      first = false;
      TIFF* handle = tiff.get();
      TIFFSetField(handle, TIFFTAG_IMAGEWIDTH, page.width);
      TIFFSetField(handle, TIFFTAG_IMAGELENGTH, page.height);
      TIFFSetField(handle, TIFFTAG_BITSPERSAMPLE, page.bitsPerSample);
      TIFFSetField(handle, TIFFTAG_SAMPLESPERPIXEL, page.samplesPerPixel);
      TIFFSetField(handle, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
      TIFFSetField(handle, TIFFTAG_PHOTOMETRIC, page.photometric);
      TIFFSetField(handle, TIFFTAG_SAMPLEFORMAT, page.sampleFormat);
      if (page.samplesPerPixel == 4) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(handle, TIFFTAG_EXTRASAMPLES, 1, &extra);
      }
      const uint64_t rowBytes = uint64_t{page.width} * page.samplesPerPixel * page.bitsPerSample / 8;
      Bytes data = page.data;
      data.resize(rowBytes * page.height);
      if (page.tileSize != 0) {
        TIFFSetField(handle, TIFFTAG_TILEWIDTH, page.tileSize);
        TIFFSetField(handle, TIFFTAG_TILELENGTH, page.tileSize);
        const uint64_t pixelBytes = uint64_t{page.samplesPerPixel} * page.bitsPerSample / 8;
        Bytes tile(TIFFTileSize64(handle), 0);
        for (uint32_t ty = 0; ty < page.height; ty += page.tileSize)
          for (uint32_t tx = 0; tx < page.width; tx += page.tileSize) {
            std::fill(tile.begin(), tile.end(), uint8_t{0});
            for (uint32_t y = ty; y < ty + page.tileSize && y < page.height; ++y)
              for (uint32_t x = tx; x < tx + page.tileSize && x < page.width; ++x)
                std::memcpy(&tile[((y - ty) * page.tileSize + (x - tx)) * pixelBytes],
                            &data[y * rowBytes + x * pixelBytes], pixelBytes);
            EXPECT_GT(TIFFWriteTile(handle, tile.data(), tx, ty, 0, 0), 0);
          }
      } else {
        for (uint32_t y = 0; y < page.height; ++y)
          EXPECT_EQ(TIFFWriteScanline(handle, data.data() + y * rowBytes, y, 0), 1);
      }
    }
  }
  return Contents(file);
}

} // namespace qor::test
