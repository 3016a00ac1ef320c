#pragma once

// Helpers of the SFMOV tests: data files, include headers, masks and
// per-frame tables built as text and bytes (for the layouts the writer never
// makes), and the reduce objects of a recording for the writer.

#include "core/file/sfmov/SFMOVImagerFile.h"
#include "core/markup/KeywordHeader.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qor::test {

using Tags = std::vector<std::pair<std::string, std::string>>;

// A keyword header: "HdSize auto", the tags, "DATA".
inline std::string KeywordHeaderText(const Tags& tags)
{
  std::string text = "HdSize auto\r\n";
  for (const auto& [keyword, value] : tags)
    text += keyword + " " + value + "\r\n";
  return text + "DATA\r\n";
}

inline Bytes ToBytes(const std::string& text)
{
  return Bytes(text.begin(), text.end());
}

// The tags of a data file of width x height elements of the type.
inline Tags ImageTags(uint32_t width, uint32_t height, const std::string& type = "UInt16")
{
  return {{"KeyWrd", "IMG"}, {"xPixls", std::to_string(width)}, {"yPixls", std::to_string(height)}, {"DaType", type}};
}

// A data file: header, then the frames' bytes.
inline Bytes DataFile(const Tags& tags, const Bytes& frames)
{
  Bytes bytes = ToBytes(KeywordHeaderText(tags));
  bytes.insert(bytes.end(), frames.begin(), frames.end());
  return bytes;
}

// `count` frames of uint16 values first, first + 1, ..., each frame
// continuing where the last one stopped, little-endian.
inline Bytes UInt16Frames(uint32_t pixels, uint32_t count, uint16_t first)
{
  Bytes bytes;
  for (uint32_t i = 0; i < pixels * count; ++i) {
    const auto value = static_cast<uint16_t>(first + i);
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
  }
  return bytes;
}

// A POD table: the header, the names, units, classes and types rows, then
// one row per line.
inline std::string PodText(const std::vector<std::string>& names, const std::vector<std::string>& rows)
{
  std::string text = "HdSize auto\r\nDaType ASCII\r\nKeyWrd POD\r\nNumDPs auto\r\nPNSize 20\r\nPUSize 20\r\nPCSize "
                     "20\r\nPTSize 20\r\nNParam " +
                     std::to_string(names.size()) + "\r\nDATA\r\n";
  std::string units;
  std::string classes;
  std::string types;
  std::string nameRow;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string tab = i == 0 ? "" : "\t";
    nameRow += tab + names[i];
    units += tab + "None";
    classes += tab + "Unclassified";
    types += tab + "ascii";
  }
  text += nameRow + "\r\n" + units + "\r\n" + classes + "\r\n" + types + "\r\n";
  for (const std::string& row : rows)
    text += row + "\r\n";
  return text;
}

// The keyword header of a file.
inline CKeywordHeader LoadedHeader(CMemoryFileSystem& fs, const std::wstring& path)
{
  CKeywordHeader header;
  EXPECT_TRUE(header.Load(&fs, path));
  return header;
}

inline std::string TextOf(CMemoryFileSystem& fs, const std::wstring& path)
{
  const Bytes& bytes = fs.BytesOf(path);
  return std::string(bytes.begin(), bytes.end());
}

// The uint16 values of a frame read from the recording.
inline std::vector<uint16_t> ReadUInt16Frame(file::CSFMOVImagerFile& file, uint32_t frame, uint8_t& preset,
                                             reduce::CReduceObjectSet& set, bool* ok = nullptr)
{
  std::vector<uint16_t> values(std::size_t(file.GetWidth()) * file.GetHeight());
  TypedImageView view;
  view.type = EElementType::UInt16;
  view.data = values.data();
  view.width = file.GetWidth();
  view.height = file.GetHeight();
  view.stride = 2u * view.width;
  view.byteSize = view.stride * view.height;
  const bool read = file.ReadFrame(view, frame, preset, set);
  if (ok != nullptr)
    *ok = read;
  return read ? values : std::vector<uint16_t>();
}

// A packed view over a vector.
template <class T>
TypedImageView ViewOver(std::vector<T>& values, EElementType type, uint64_t width, uint64_t height)
{
  TypedImageView view;
  view.type = type;
  view.data = values.data();
  view.width = width;
  view.height = height;
  view.stride = uint64_t(GetElementSize(type)) * width;
  view.byteSize = view.stride * height;
  return view;
}

// The source description of a recording of uint16 frames with the presets.
inline std::shared_ptr<reduce::CSourceInfoReduceObject> MakeSource(reduce::CReduceObjectSet& set, uint16_t width,
                                                                   uint16_t height, const std::vector<int>& presets,
                                                                   EElementType type = EElementType::UInt16)
{
  auto source = reduce::GetSourceInfoForStream(set, 0, true);
  source->width = width;
  source->height = height;
  source->pixelType = type;
  source->splitStream = presets.size() > 1;
  source->adBits = 14;
  source->cameraName = "Test Camera";
  for (auto& range : source->presets)
    range.enabled = false;
  for (int preset : presets) {
    auto& range = source->presets[static_cast<std::size_t>(preset)];
    range.enabled = true;
    range.frameRate = 25.0f + float(preset);
    range.frameRateValid = true;
    range.integrationTime = 0.25 * (preset + 1);
    range.integrationTimeValid = true;
  }
  return source;
}

// The frame information of the next frame of a preset: its time and two
// extra fields.
inline void SetFrameInfo(reduce::CReduceObjectSet& set, int preset, const CDateTime& time, int serial)
{
  auto frame = set.GetFrameInfoForStream(0, static_cast<uint8_t>(preset), true);
  frame->Reset();
  frame->time = time;
  frame->extraFields.SetField("Serial", std::to_string(serial), "count", "int");
  frame->extraFields.SetField("Note", serial % 2 == 0 ? "even frame" : "", "", "ascii");
}

} // namespace qor::test
