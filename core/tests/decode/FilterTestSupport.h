#pragma once

// Frames for the decoding-filter tests, built from the project's own
// writers and small generators: plain arrays, JPEG-LS streams (CharLS
// encoder), JPEG images (the picture writer) and camera frames with a ZFF
// trailer around a camera record.

#include "core/base/ByteSpan.h"
#include "core/file/pictures/PictureExport.h"
#include "core/file/seq/ZffCameraRecord.h"
#include "core/io/MemFile.h"
#include "core/pixels/ElementType.h"
#include "core/tests/file/seq/ZffTestFiles.h"

#include <charls/charls.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace qor::test {

using Bytes = std::vector<uint8_t>;

inline ByteSpan SpanOf(Bytes& bytes)
{
  return ByteSpan(bytes);
}

// A view over a buffer of width x height elements of the type, packed.
inline TypedImageView ViewOf(Bytes& buffer, EElementType type, uint64_t width, uint64_t height)
{
  const uint64_t stride = width * static_cast<uint64_t>(GetElementSize(type));
  return TypedImageView{type, buffer.data(), width, height, 1, stride, stride * height};
}

template <class T>
Bytes BytesOf(const std::vector<T>& values)
{
  Bytes bytes(values.size() * sizeof(T));
  if (!bytes.empty())
    std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

template <class T>
std::vector<T> ValuesOf(const Bytes& bytes)
{
  std::vector<T> values(bytes.size() / sizeof(T));
  if (!values.empty())
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
  return values;
}

// A JPEG-LS stream of one component (1 byte per sample up to 8 bits, else 2).
inline Bytes EncodeJpegLs(const Bytes& samples, uint32_t width, uint32_t height, int32_t bits)
{
  return charls::jpegls_encoder::encode(samples, charls::frame_info{width, height, bits, 1});
}

// A baseline JPEG of an RGB24 or UInt8 image.
inline Bytes EncodeJpeg(Bytes& pixels, EElementType type, uint32_t width, uint32_t height)
{
  CMemFile file;
  if (!WriteJpeg(ViewOf(pixels, type, width, height), &file, {}))
    return {};
  return Bytes(file.GetData(), file.GetData() + file.GetSize());
}

// The camera record of a frame of that size with distinct factory values.
inline file::SCameraRecord MakeRecord(uint16_t width, uint16_t height, uint16_t counter = 0)
{
  file::test::SZffFrameSpec spec;
  spec.width = width;
  spec.height = height;
  spec.frameCounter = counter;
  return file::test::MakeCameraRecord(spec);
}

// The ZFF record that follows camera frames: its index names the basic data
// (the record) and the pixels with their byte order.
inline Bytes BuildZffTrailer(const file::SCameraRecord& record, bool swappedPixels = false)
{
  file::test::SZffEntrySpec basic{32, 0, 100, Bytes(record.bytes.begin(), record.bytes.end())};
  file::test::SZffEntrySpec pixels{1, uint16_t(swappedPixels ? 1 : 0), 100, {}};
  return file::test::BuildZffFile({basic, pixels});
}

// Offsets inside such a trailer: the basic-data offset and count words.
inline constexpr std::size_t kTrailerRecordOffsetWord = 76;
inline constexpr std::size_t kTrailerRecordSizeWord = 80;

// An infrared frame: the counts, an optional 32-byte camera block, then the
// trailer.
inline Bytes BuildInfraredFrame(const std::vector<uint16_t>& counts, const Bytes& trailer,
                                const std::optional<Bytes>& cameraBlock = std::nullopt)
{
  Bytes frame = BytesOf(counts);
  if (cameraBlock)
    frame.insert(frame.end(), cameraBlock->begin(), cameraBlock->end());
  frame.insert(frame.end(), trailer.begin(), trailer.end());
  return frame;
}

// A camera block with the event bytes at 2 and 3, the digital inputs at 10
// and 11 and the big-endian counter at 12.
inline Bytes MakeCameraBlock(uint8_t events, uint8_t secondEvents, uint8_t in1, uint8_t in2, uint16_t counter)
{
  Bytes block(32, 0);
  block[2] = events;
  block[3] = secondEvents;
  block[10] = in1;
  block[11] = in2;
  block[12] = uint8_t(counter >> 8);
  block[13] = uint8_t(counter);
  return block;
}

// A JPEG-LS infrared frame: big-endian length, stream, trailer.
inline Bytes BuildJpegLsFrame(const Bytes& stream, const Bytes& trailer)
{
  const uint32_t length = static_cast<uint32_t>(stream.size());
  Bytes frame{uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
  frame.insert(frame.end(), stream.begin(), stream.end());
  frame.insert(frame.end(), trailer.begin(), trailer.end());
  return frame;
}

} // namespace qor::test
