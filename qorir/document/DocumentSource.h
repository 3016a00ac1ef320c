#pragma once

// The recording source of a document's image pipeline: opens one recording,
// or an infrared recording with a visible-light partner, through the reader
// registry; attaches it to the frame block (reduce objects, correction
// defaults, buffer sizes, preset list, visible stream or embedded picture);
// reads frames and superframes together with the visible frame that belongs
// to each; moves through the recording under play bounds and a preset
// selector; and answers time questions (time of a frame, frame of a time).
//
// Used on the document's worker thread only. Every frame index that comes
// in is checked against the stream; a recording without frames opens, but
// every navigation on it answers false.

#include "core/base/DateTime.h"
#include "core/file/FrameInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qor {
class IFile;
class IFileSystem;
struct SFrameBuffers;
} // namespace qor

namespace qor::file {
class IImagerFile;
class IImagerFileStream;
} // namespace qor::file

namespace qor::ir {

// Which frames navigation visits: any frame, whole superframes (as complete
// superframes while incomplete ones are discarded), complete superframes
// only, or (0-7) the frames of one preset.
enum EPresetSelector : int32_t
{
  PresetSelectorAny = -1,
  PresetSelectorSuperframes = -2,
  PresetSelectorCompleteSuperframes = -3,
};

// Asks for the recording's second stream to be its visible stream.
constexpr uint32_t kOpenSecondStreamVisible = 0x1000;

class CDocumentSource
{
public:
  static constexpr int32_t kPresets = 8;
  // The time-alignment offset the last visible-frame search used.
  struct SOffsetMemo
  {
    std::optional<int64_t> offset;
  };

  // The frame block is not owned and outlives the source.
  explicit CDocumentSource(SFrameBuffers* frames);
  ~CDocumentSource();
  CDocumentSource(const CDocumentSource&) = delete;
  CDocumentSource& operator=(const CDocumentSource&) = delete;

  // ---- Opening ----

  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  bool Open(std::unique_ptr<IFile>& file, uint32_t flags);
  // The infrared recording first: a pair given the other way round (an 8-bit
  // or colour first, anything else second) is swapped; the paths stay as
  // given.
  bool OpenPair(IFileSystem* fileSystem, const std::wstring& irPath, const std::wstring& visiblePath, uint32_t flags);
  bool Attach(std::shared_ptr<file::IImagerFile> recording, bool useSecondStream);
  // Drops the recording; the visible recording, the paths and the settings stay.
  void Close();
  bool IsOpen() const { return m_recording != nullptr; }

  // ---- Reading ----

  bool ReadFrame(uint32_t index);
  bool ReadSuperframe(uint32_t index);
  bool ReadFrameHeader(uint32_t index, uint8_t& preset);

  // The visible frame that belongs to infrared frame irIndex, or -1.
  // irInfo, when given, is the infrared frame's record; memo, when given,
  // remembers the time-alignment offset across searches.
  int64_t MatchVisibleFrame(uint32_t irIndex, int64_t previousIr, int64_t previousVisible,
                            const file::FrameInfo* irInfo, SOffsetMemo* memo);

  // ---- Navigation ----
  // Each takes the preset selector (EPresetSelector or 0-7), the inclusive
  // play bounds and a step limit, and answers whether a frame was found.
  // hitEnd tells a search that ran past a bound; discarded one that passed
  // frames that form no complete superframe. Both are cleared on entry.

  bool JumpToFirst(int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower, uint32_t upper, uint32_t steps,
                   bool* discarded = nullptr);
  bool JumpToLast(int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower, uint32_t upper, uint32_t steps,
                  bool* discarded = nullptr);
  bool JumpTo(uint32_t requested, int32_t selector, uint32_t& index, uint32_t lower, uint32_t upper, uint32_t steps,
              bool* discarded = nullptr);
  bool Step(uint32_t current, int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower, uint32_t upper,
            uint32_t steps, bool* discarded = nullptr);
  bool StepBack(uint32_t current, int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower, uint32_t upper,
                uint32_t steps, bool* discarded = nullptr);

  // ---- Times ----

  // The infrared frame whose time is nearest (the later one of two equally
  // near); 0 without frames.
  uint32_t FindFrameByTime(const CDateTime& time);
  // The frame's time from its header; file time 0 of unknown zone without a
  // recording or for a frame outside the stream.
  CDateTime GetFrameTime(uint32_t index);
  const CDateTime& GetCurrentFrameTime() const { return m_currentFrameTime; }
  std::string FormatFrameTime(const CDateTime& time) const;
  void SetTimezoneHandling(int32_t treatUnknownAs, int32_t displayZone);
  int32_t GetTreatUnknownTimezoneAs() const { return m_treatUnknownAs; }
  int32_t GetDisplayTimezone() const { return m_displayZone; }

  // ---- Queries ----

  uint32_t GetFrameCount();
  uint32_t GetVisibleFrameCount();
  // 255 without a recording or for a frame outside the stream.
  uint8_t GetPresetOfFrame(uint32_t index);
  std::shared_ptr<file::IImagerFile> GetImagerFile() const { return m_recording; }
  std::shared_ptr<file::IImagerFile> GetVisibleImagerFile() const { return m_visible; }
  uint16_t GetStreamIndex() const { return m_streamIndex; }
  uint16_t GetVisibleStreamIndex() const { return m_visibleStreamIndex; }
  const std::wstring& GetFirstPath() const { return m_firstPath; }
  const std::wstring& GetSecondPath() const { return m_secondPath; }
  uint32_t GetPresetCount() const { return m_presetCount; }
  uint8_t GetPresetListEntry(uint32_t i) const { return i < m_presetCount ? m_presets[i] : uint8_t(255); }
  int64_t GetPreviousFrameIndex() const { return m_previousIr; }
  int64_t GetPreviousVisibleFrameIndex() const { return m_previousVisible; }

  void SetDiscardIncompleteSuperframes(bool discard) { m_discardIncomplete = discard; }
  bool GetDiscardIncompleteSuperframes() const { return m_discardIncomplete; }
  void SetOkToDiscardFirstAndLastSuperframe(bool ok) { m_okToDiscardEnds = ok; }
  bool GetOkToDiscardFirstAndLastSuperframe() const { return m_okToDiscardEnds; }

private:
  file::IImagerFileStream* Stream() const;
  file::IImagerFileStream* VisibleStream() const;
  void Drop();
  bool AllocateVisibleImage(file::IImagerFileStream& stream);
  bool CopyVisiblePicture();
  void MarkVisibleAttached();
  bool ReadVisibleFor(uint32_t index, const file::FrameInfo& irInfo);
  void WriteFields(uint16_t stream, uint8_t preset, const file::FrameInfo& info);

  // Navigation helpers over the frame count n (n > 0) and clamped bounds.
  uint32_t Preset(uint32_t frame);
  bool IsCompleteStart(uint32_t frame, uint32_t n);
  uint8_t Successor(uint32_t preset) const;
  uint8_t Predecessor(uint32_t preset) const;
  uint32_t SuperframeStart(uint32_t frame);
  uint32_t FramesToSuperframeEnd(uint32_t frame);
  int32_t Effective(int32_t selector) const;
  bool PrepareBounds(uint32_t& lower, uint32_t& upper, uint32_t& n);
  // The start every navigation shares: outputs reset, false when closed or
  // empty (hitEnd set for an empty recording), upper clamped to the last frame.
  bool BeginNavigation(uint32_t& index, bool& hitEnd, bool* discarded, uint32_t& upper, uint32_t& n);

  SFrameBuffers* m_frames;
  std::shared_ptr<file::IImagerFile> m_recording;
  std::shared_ptr<file::IImagerFile> m_visible;
  uint16_t m_streamIndex = 0;
  uint16_t m_visibleStreamIndex = 0;
  std::wstring m_firstPath;
  std::wstring m_secondPath;
  uint8_t m_presets[kPresets] = {};
  uint32_t m_presetCount = 0;
  bool m_discardIncomplete = true;
  bool m_okToDiscardEnds = true;
  uint32_t m_frameCount = 0;
  int64_t m_previousIr = -1;
  int64_t m_previousVisible = -1;
  CDateTime m_currentFrameTime;
  CDateTime m_firstVisibleTime;
  CDateTime m_lastVisibleTime;
  SOffsetMemo m_offsetMemo;
  int32_t m_treatUnknownAs = 2;
  int32_t m_displayZone = 2;
};

} // namespace qor::ir
