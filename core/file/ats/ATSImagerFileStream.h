#pragma once

#include "core/decode/IFilter.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/ats/AtsChunks.h"
#include "core/file/ats/AtsFrameIndex.h"
#include "core/file/ats/AtsImageData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qor::reduce {
class CFrameInfoReduceObject;
class CSourceInfoReduceObject;
class CUserFrameHeaderFilter;
class CVariableUserFrameHeaderFilter;
} // namespace qor::reduce

namespace qor::file {

class CATSImagerFile;

// Splits "UInt16 PS" pixels in place: each value keeps its low 14 bits and
// its top two bits (the pixel's preset) go to the preset map.
void AtsSplitPresetPixels(uint16_t* values, uint8_t* presets, std::size_t count);

// One image stream of an ATS recording, owned by its CATSImagerFile (kept by
// value in the recording's stream list, so it moves but is never copied).
//
// Reading: a frame is loaded once into the stream's buffers (with its header
// parts) and then decoded by the stream's decoding filter, or copied as it is
// for the plain formats ("UInt16 PS" and the element-type formats); the
// header parts go to their filters, the frame-information header into the
// frame's CFrameInfoReduceObject. Writing appends frames at the recording
// file's end with their header parts and index entries. Every operation that
// loads a frame or looks at the index holds the recording's lock; the nested
// steps never take it again.
class CATSImagerFileStream : public IImagerFileStream
{
public:
  // The largest frame or stored frame a stream loads.
  static constexpr uint64_t kMaxFrameBytes = 0x40000000;
  static constexpr uint32_t NoFrame = 0xFFFFFFFF;

  CATSImagerFileStream(CATSImagerFile* owner, uint16_t index);
  ~CATSImagerFileStream() override;
  CATSImagerFileStream(CATSImagerFileStream&&) noexcept;
  CATSImagerFileStream& operator=(CATSImagerFileStream&&) noexcept;
  CATSImagerFileStream(const CATSImagerFileStream&) = delete;
  CATSImagerFileStream& operator=(const CATSImagerFileStream&) = delete;

  // ---- IImagerFileStream ----
  // The preset of frame 0.
  uint32_t GetStreamPreset() override;
  // The preset from the frame's index entry; 0xFFFFFFFF beyond the last
  // frame or when its entry cannot be had.
  uint32_t GetPresetOfFrame(uint32_t frame) override;
  CDateTime GetFrameTime(uint32_t frame) override;
  // Time, value1 (always: the frame's file time without a stored value),
  // second time and further values as the index marks them present; an
  // empty record beyond the last frame.
  FrameInfo GetFrameInfo(uint32_t frame) override;
  EElementType GetPixelType() override { return m_pixelType; }
  EUnit GetUnit() override { return m_unit; }
  ETempType GetTempType() override { return m_tempType; }
  uint16_t GetWidth() override { return m_width; }
  uint16_t GetHeight() override { return m_height; }
  uint32_t GetFrameCount() override { return static_cast<uint32_t>(m_frameCount); }
  // The flags of the source description; the first two read false in
  // per-pixel preset mode.
  bool IsSuperframeStream() override { return m_superframing && !m_pixelPresets; }
  bool IsSplitSource() override { return m_sequencing && !m_pixelPresets; }
  bool IsDualReadStream() override { return m_pixelPresets; }
  // In per-pixel preset mode only preset 0.
  bool GetPresetMask(bool* mask, std::size_t count) override;
  // The presets that occur in the pixels; answers the per-pixel preset mode.
  bool GetReadPresetMask(bool* mask, std::size_t count) override;
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  // ReadFrame, and the preset of every pixel into `second` (UInt8, width x
  // height): from "UInt16 PS" values (split in the image) or from the
  // frame's preset map.
  bool ReadFrameDual(TypedImageView image, uint32_t frame, TypedImageView second,
                     reduce::CReduceObjectSet& set) override;
  // A frame in the stored pixel format with its frame record.
  bool WriteRawFrame(const uint8_t* data, std::size_t size, uint8_t preset, const FrameInfo& info) override;
  // A frame of the stream's element type and size with the frame objects of
  // (stream, preset) from the set; refused, nothing written, without frame
  // information, for a preset above 7 or a view of another type or size.
  bool WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set) override;
  bool HasRawFrames() override { return true; }
  uint32_t GetRawFrameSize() override { return m_frameSize; }
  bool ReadRawFrame(uint32_t frame, uint8_t* buffer, std::size_t capacity, uint8_t& preset, FrameInfo& info) override;

  // Loads the frame into the stream's buffers.
  bool LoadFrame(uint32_t frame);

  // For copies and merges, with the recording's lock held by the caller:
  // loads the frame and hands out its index entry (completed from the frame
  // when it was not known), its header parts as the stored frame carries
  // them (every part of the record, also those the description does not
  // name) and its pixels. The spans stay valid until the stream loads
  // another frame.
  bool LoadFrameForCopy(uint32_t frame, SAtsIndexEntry& entry, std::vector<ByteSpan>& parts, ByteSpan& pixels);

  // ---- Set-up by the recording ----
  uint16_t GetIndex() const { return m_index; }
  void SetOwner(CATSImagerFile* owner) { m_owner = owner; }
  SAtsStreamDescription& GetDescription() { return m_description; }
  const SAtsStreamDescription& GetDescription() const { return m_description; }
  // Fixed form: the description the records follow.
  const SAtsPixelDescription& GetPixelDescription() const { return m_pixelDescription; }
  // One frame as the source description gives it: its width and height
  // (after decoding) and its bytes.
  uint16_t GetFrameWidth() const { return m_frameWidth; }
  uint16_t GetFrameHeight() const { return m_frameHeight; }
  uint32_t GetFrameSize() const { return m_frameSize; }
  CAtsFrameIndex& GetFrameIndex() { return m_frameIndex; }
  void SetBasePosition(uint64_t position) { m_basePosition = position; }
  uint64_t GetBasePosition() const { return m_basePosition; }
  // Fixed form: where record 0 starts, the record size and the part sizes.
  void SetRecordLayout(uint64_t firstRecord, uint32_t recordBytes, const SAtsPixelDescription& description);
  void SetStoredFrameCount(uint64_t records) { m_storedCount = records; }
  uint64_t GetStoredFrameCount() const { return m_storedCount; }
  // The part filters, the decoding filter and the properties of the source
  // description; false for a stream the reader cannot serve.
  bool CompleteForReading(const reduce::CSourceInfoReduceObject& source, uint32_t openFlags);
  // The properties of a stream created for writing; the source description
  // of decoded frames is changed to describe them. False when no filter can
  // serve the pixel format.
  bool PrepareForWriting(reduce::CSourceInfoReduceObject& source, bool decoded, bool& variable);
  bool WantsFrameInfo() const { return m_frameInfoWanted; }
  const AtsPresetCounts& GetPresetCounts() const { return m_presetCounts; }
  bool IsHeaderWritten() const { return m_headerWritten; }
  // Writes the stream's start (description or "Pixels" chunk) when the first
  // decoded frame has not done it; false when it could not be written.
  bool WriteStartIfPending();

private:
  struct SPartView
  {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
  };

  uint16_t ObjectStream() const;
  bool IsVariable() const;
  IFile* File() const;
  // Index lookups by frame; completes unknown entries from the frame.
  bool GetFrameIndexEntry(uint32_t frame, SAtsIndexEntry& entry);
  bool CompleteEntry(uint32_t frame, SAtsIndexEntry& entry);
  FrameInfo GetFrameInfoUnlocked(uint32_t frame);
  uint32_t GetPresetOfFrameUnlocked(uint32_t frame);
  bool LoadStoredFrame(uint32_t frame);
  // One record (a frame or a superframe) into the part buffers and the
  // `capacity` bytes at `pixels`; `length` becomes the pixel bytes read.
  bool LoadRecord(uint32_t stored, uint8_t* pixels, uint64_t capacity, uint32_t& length);
  // The same into a buffer that grows to the pixel bytes the record holds
  // (at most `capacity`).
  bool LoadRecord(uint32_t stored, std::vector<uint8_t>& buffer, uint64_t capacity, uint32_t& length);
  // The record's parts; leaves the file at its pixels, of which there are
  // `length` (the fixed form: `capacity`; the block form: what the record
  // says, refused above `capacity`).
  bool LoadRecordParts(uint32_t stored, uint64_t capacity, uint32_t& length);
  int FindPart(const SGuid& partId) const;
  // The frame-information header of the frame held; false without one.
  bool GetFrameInfoHeader(SAtsFrameInfoHeader& header) const;
  bool ReadFrameLocked(TypedImageView* image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set);
  bool CopyFrameToView(const TypedImageView& image) const;

  // Writing.
  bool CheckWriteView(const TypedImageView& image) const;
  // The part id of a stored raw frame header, when the frames carry one.
  bool FindRawHeaderPart(reduce::CReduceObjectSet* frameObjects, uint8_t preset, SGuid& partId, uint32_t& bytes);
  bool WriteDescriptionStart(reduce::CReduceObjectSet* frameObjects, uint8_t preset);
  bool WritePixelsStart(reduce::CReduceObjectSet* frameObjects, uint8_t preset);
  bool WriteFrameLocked(const TypedImageView& image, uint8_t preset, reduce::CReduceObjectSet& set,
                        const std::shared_ptr<reduce::CFrameInfoReduceObject>& frameInfo);
  bool WriteRawFrameLocked(const uint8_t* data, std::size_t size, uint8_t preset, const FrameInfo& info);
  // Part bytes of the frame, one per part of the stream, in part order.
  bool CollectParts(reduce::CReduceObjectSet& set, uint8_t preset,
                    const std::shared_ptr<reduce::CFrameInfoReduceObject>& frameInfo, const SAtsFrameInfoHeader& header,
                    std::vector<std::vector<uint8_t>>& parts);
  // The ids of the parts every frame carries, in order, with their fixed
  // sizes (0 in the block form).
  std::vector<std::pair<SGuid, uint32_t>> GetPartLayout() const;
  bool WritePixels(const TypedImageView& image);
  // The entry of a frame written at `start`, appended after the frame.
  bool AppendIndexEntry(uint64_t start, uint8_t preset, const CDateTime& time, const FrameInfo* info);
  // Counts a written frame (under its preset unless the filter counted it).
  void FrameWritten(uint8_t preset, bool count);

  CATSImagerFile* m_owner = nullptr;
  uint16_t m_index = 0;

  std::shared_ptr<reduce::IFilter> m_decoder;
  std::shared_ptr<reduce::CUserFrameHeaderFilter> m_userFilter;
  std::shared_ptr<reduce::CVariableUserFrameHeaderFilter> m_varUserFilter;
  std::array<std::shared_ptr<reduce::IFilter>, kAtsMaxHeaderParts> m_partFilters;
  std::array<std::vector<uint8_t>, kAtsMaxHeaderParts> m_parts;
  // The parts the record last loaded carries (block form: its own count).
  std::size_t m_partCount = 0;
  // Fixed form: the bytes of every part in each record.
  std::array<uint32_t, kAtsMaxHeaderParts> m_partBytes{};

  std::array<bool, 8> m_presetPresent{};
  EElementType m_pixelType = EElementType::none;
  EUnit m_unit = UnitNone;
  ETempType m_tempType = ETempType::Error;
  SGuid m_pixelFormat{};
  // Writers of decoded frames: the format the frames came from.
  SGuid m_sourceFormat{};
  uint16_t m_width = 0;
  uint16_t m_height = 0;
  uint16_t m_frameWidth = 0;
  uint16_t m_frameHeight = 0;
  uint32_t m_initialPreset = 0;
  uint64_t m_frameCount = 0;
  uint64_t m_storedCount = 0;
  bool m_superframing = false;
  bool m_sequencing = false;
  bool m_pixelPresets = false;

  std::vector<uint8_t> m_frame;
  uint32_t m_frameSize = 0;
  uint32_t m_frameLength = 0;
  uint32_t m_frameHeld = NoFrame;
  std::vector<uint8_t> m_stored;
  uint32_t m_storedSize = 0;
  uint32_t m_storedLength = 0;
  uint32_t m_storedHeld = NoFrame;
  uint16_t m_subframes = 0;

  AtsPresetCounts m_presetCounts{};
  bool m_headerWritten = false;
  bool m_frameInfoWanted = false;
  CAtsFrameIndex m_frameIndex;
  SAtsStreamDescription m_description;
  SAtsPixelDescription m_pixelDescription;
  uint64_t m_basePosition = 0;
  uint64_t m_firstRecord = 0;
  uint32_t m_recordBytes = 0;
  std::optional<FrameInfo> m_firstInfo;
  std::optional<FrameInfo> m_lastInfo;
};

} // namespace qor::file
