#pragma once

// Helpers of the ATS tests: recordings made by the project's own writer from
// a reduce-object set of chosen streams, presets and per-frame fields, frames
// of known content, and field access into the bytes of a written file.

#include "core/file/ats/ATSImagerFile.h"
#include "core/file/ats/AtsChunks.h"
#include "core/io/MemFile.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace qor::test {

// One stream's source description: size, element type, the presets present.
inline std::shared_ptr<reduce::CSourceInfoReduceObject> AddSource(reduce::CReduceObjectSet& set, uint16_t stream,
                                                                  uint16_t width, uint16_t height,
                                                                  EElementType type = EElementType::UInt16,
                                                                  std::initializer_list<int> presets = {0})
{
  auto source = reduce::GetSourceInfoForStream(set, stream, true);
  source->pixelType = type;
  source->pixelFormat = GetPixelFormatForElementType(type);
  source->width = source->frameWidth = source->superframeWidth = width;
  source->height = source->frameHeight = source->superframeHeight = height;
  for (auto& range : source->presets)
    range.enabled = false;
  for (int preset : presets)
    source->presets[preset].enabled = true;
  return source;
}

// Frame k of a stream: every element a function of k and its index.
inline std::vector<uint16_t> FrameValues(uint16_t width, uint16_t height, uint32_t k, uint16_t mask = 0xFFFF)
{
  std::vector<uint16_t> values(std::size_t(width) * height);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<uint16_t>((k * 977 + i * 31 + 7) & mask);
  return values;
}

inline TypedImageView View16(std::vector<uint16_t>& values, uint16_t width, uint16_t height)
{
  return TypedImageView{EElementType::UInt16, values.data(), width, height, 1, 2u * width, 2ull * width * height};
}

// The frame objects of one written frame: its time and, when given, extra
// fields (name, value, unit, type).
struct SField
{
  const char* name;
  std::string value;
  const char* unit;
  const char* type;
};

inline std::shared_ptr<reduce::CFrameInfoReduceObject> SetFrameInfo(reduce::CReduceObjectSet& set, uint16_t stream,
                                                                    uint8_t preset, const CDateTime& time,
                                                                    const std::vector<SField>& fields = {})
{
  auto info = set.GetFrameInfoForStream(stream, preset, true);
  info->time = time;
  info->extraFields.Clear();
  for (const SField& field : fields)
    info->extraFields.SetField(field.name, field.value, field.unit, field.type);
  return info;
}

inline CDateTime FrameTime(uint32_t k)
{
  return CDateTime(SDate(2024, 3, 14), STimeOfDay(12, 0, static_cast<uint8_t>(k % 60), 250, 0), CDateTime::Utc);
}

// A little-endian value in a byte vector.
template <typename T>
T ValueAt(const Bytes& bytes, std::size_t offset)
{
  T value{};
  if (offset + sizeof(T) <= bytes.size())
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

template <typename T>
void PutAt(Bytes& bytes, std::size_t offset, T value)
{
  if (offset + sizeof(T) <= bytes.size())
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// The chunks of a file's bytes (tolerant scan).
inline std::vector<file::SAtsChunkRecord> ChunksOf(const Bytes& bytes)
{
  CMemFile file;
  file.Attach(const_cast<uint8_t*>(bytes.data()), bytes.size(), false);
  std::vector<file::SAtsChunkRecord> records;
  file::AtsScanChunks(file, records, -1);
  return records;
}

inline const file::SAtsChunkRecord* FindChunk(const std::vector<file::SAtsChunkRecord>& chunks, const SGuid& typeId,
                                              int nth = 0)
{
  for (const file::SAtsChunkRecord& chunk : chunks) {
    if (chunk.typeId == typeId && nth-- == 0)
      return &chunk;
  }
  return nullptr;
}

// Writes `count` decoded UInt16 frames of stream 0 with presets cycling
// through `presets`; the recording is finished when `finish` is set.
inline bool WriteDecoded(file::CATSImagerFile& writer, uint16_t stream, uint16_t width, uint16_t height, uint32_t count,
                         std::initializer_list<int> presets = {0}, const std::vector<SField>& fields = {})
{
  const std::vector<int> cycle(presets);
  file::IImagerFileStream* target = writer.GetStream(stream);
  if (target == nullptr)
    return false;
  for (uint32_t k = 0; k < count; ++k) {
    const auto preset = static_cast<uint8_t>(cycle[k % cycle.size()]);
    reduce::CReduceObjectSet frame;
    SetFrameInfo(frame, stream, preset, FrameTime(k), fields);
    std::vector<uint16_t> values = FrameValues(width, height, k);
    if (!target->WriteFrame(View16(values, width, height), preset, frame))
      return false;
  }
  return true;
}

} // namespace qor::test
