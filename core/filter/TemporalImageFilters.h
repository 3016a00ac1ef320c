#pragma once

// The temporal filters: "Frame Average" (the mean of each pixel over the
// last depth frames), "High Sensitivity Mode (HSM)" (each frame minus
// scaleFactor times the mean of the frames before it), the running extremes
// "Max - Continuous" and "Min - Continuous", and the window extremes "Max -
// Frame Interval" and "Min - Frame Interval". Each keeps a history that
// restarts at the next Process after a reset request, a change of the active
// flag or of its window, or a frame of another element type or shape; the
// frame information plays no part, so seeks restart nothing. While a window
// fills the status is busy. Settings from recordings can name any window:
// depths outside the ring (1-16, the frame average 1-32) are not taken.

#include "core/filter/FrameRing.h"
#include "core/filter/ImageFilterBase.h"

namespace qor::ir {

// A filter with a history: the active flag and reset requests drop it at
// the next Process.
class CHistoryImageFilter : public CImageFilterBase
{
public:
  void RequestReset() override
  {
    m_resetPending = true;
    NotifyListeners();
  }

protected:
  void OnActiveChanged() override { m_resetPending = true; }
  // Whether a reset is pending; clears it.
  bool TakeReset()
  {
    const bool pending = m_resetPending;
    m_resetPending = false;
    return pending;
  }

private:
  bool m_resetPending = false;
};

class CFrameAverageImageFilter final : public CHistoryImageFilter
{
public:
  static constexpr int32_t kMaxDepth = 32;

  std::string GetName() const override { return "Frame Average"; }
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) override;
  int32_t GetStatus() const override { return m_ring.IsFilling() ? FilterBusy : FilterReady; }
  uint64_t GetHistoryBytesPerPixel() const override { return 4 * uint64_t(m_depth) + 8; }
  int32_t GetDepth() const { return m_depth; }
  // Depths outside 1-32 are ignored.
  void SetDepth(int32_t depth);

protected:
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;

private:
  int32_t m_depth = 3;
  CFrameRing m_ring;
  TypedImage m_sum;
};

class CHighSensitivityModeImageFilter final : public CHistoryImageFilter
{
public:
  static constexpr int32_t kMaxDepth = 16;

  std::string GetName() const override { return "High Sensitivity Mode (HSM)"; }
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) override;
  bool HasInverse() const override { return false; }
  int32_t GetStatus() const override { return m_ring.IsFilling() ? FilterBusy : FilterReady; }
  uint64_t GetHistoryBytesPerPixel() const override { return 4 * uint64_t(m_depth) + 8; }
  int32_t GetDepth() const { return m_depth; }
  // Depths outside 1-16 are ignored.
  void SetDepth(int32_t depth);
  float GetScaleFactor() const { return m_scaleFactor; }
  void SetScaleFactor(float factor) { StoreParameter(m_scaleFactor, factor); }

protected:
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;

private:
  EElementType m_lastType = EElementType::none;
  int32_t m_depth = 5;
  float m_scaleFactor = 1.0f;
  CFrameRing m_ring;
  TypedImage m_sum;
};

// The running maximum (Max) or minimum per pixel since the history last
// restarted; the running image is the output. On the calling thread.
template <bool Max>
class TContinuousExtremeImageFilter final : public CHistoryImageFilter
{
public:
  std::string GetName() const override { return Max ? "Max - Continuous" : "Min - Continuous"; }
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) override;
};

// The maximum (Max) or minimum per pixel over the last depth frames.
template <bool Max>
class TFrameIntervalImageFilter final : public CHistoryImageFilter
{
public:
  static constexpr int32_t kMaxDepth = 16;

  std::string GetName() const override { return Max ? "Max - Frame Interval" : "Min - Frame Interval"; }
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) override;
  int32_t GetStatus() const override { return m_ring.IsFilling() ? FilterBusy : FilterReady; }
  uint64_t GetHistoryBytesPerPixel() const override { return 4 * uint64_t(m_depth); }
  int32_t GetDepth() const { return m_depth; }
  // Depths outside 1-16 are ignored.
  void SetDepth(int32_t depth);

protected:
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;

private:
  int32_t m_depth = 3;
  CFrameRing m_ring;
};

using CMaxContinuousImageFilter = TContinuousExtremeImageFilter<true>;
using CMinContinuousImageFilter = TContinuousExtremeImageFilter<false>;
using CMaxFrameIntervalImageFilter = TFrameIntervalImageFilter<true>;
using CMinFrameIntervalImageFilter = TFrameIntervalImageFilter<false>;

extern template class TContinuousExtremeImageFilter<true>;
extern template class TContinuousExtremeImageFilter<false>;
extern template class TFrameIntervalImageFilter<true>;
extern template class TFrameIntervalImageFilter<false>;

} // namespace qor::ir
