#pragma once

// The subtraction filters, each handing out a 32-bit float difference image:
// "Sliding Subtraction" (each frame minus the frame delay frames earlier),
// "Reference Frame Subtraction" (minus a grabbed frame) and "File
// Subtraction" (minus a frame of another recording, converted into the unit
// of the frames the chain filters). With isAbsolute the difference is moved
// so that its smallest value is 0 (the minimum shift). Single values map
// through the mean of the subtracted frame (and the shift); the chain does
// not map values back through these filters.

#include "core/filter/TemporalImageFilters.h"

#include <memory>

namespace qor {
class IFileSystem;
}
namespace qor::file {
class CImagerSession;
}
namespace qor::reduce {
class CConverterFactory;
}

namespace qor::ir {

class CSlidingSubtractionImageFilter final : public CHistoryImageFilter
{
public:
  static constexpr int32_t kMaxDelay = 16;

  std::string GetName() const override { return "Sliding Subtraction"; }
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) override;
  float ForwardValue(float value) override { return float(double(value) - m_meanOffset); }
  float InverseValue(float value) override { return float(double(value) + m_meanOffset); }
  bool HasInverse() const override { return false; }
  int32_t GetStatus() const override { return m_ring.IsFilling() ? FilterBusy : FilterReady; }
  uint64_t GetHistoryBytesPerPixel() const override { return 4 * uint64_t(m_delay); }
  int32_t GetDelay() const { return m_delay; }
  // Delays outside 1-16 are ignored.
  void SetDelay(int32_t delay);
  bool GetIsAbsolute() const { return m_isAbsolute; }
  void SetIsAbsolute(bool absolute) { StoreParameter(m_isAbsolute, absolute); }
  // The mean of the frame subtracted last, plus the minimum the shift took off.
  double GetMeanOffset() const { return m_meanOffset; }

protected:
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;

private:
  EElementType m_inputType = EElementType::none;
  int32_t m_delay = 1;
  CFrameRing m_ring;
  bool m_isAbsolute = false;
  double m_meanOffset = 0.0;
};

class CReferenceFrameSubtractionImageFilter final : public CImageFilterBase
{
public:
  std::string GetName() const override { return "Reference Frame Subtraction"; }
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) override;
  // Drops the reference at the next Process.
  void RequestReset() override;
  // Through the reference's mean and the last shift while the last Process
  // subtracted; the value itself otherwise.
  float ForwardValue(float value) override;
  float InverseValue(float value) override;
  bool HasInverse() const override { return false; }
  int32_t GetStatus() const override { return m_grabbed ? FilterReady : FilterBusy; }
  uint64_t GetHistoryBytesPerPixel() const override { return 8; }
  // Takes the frame processed last as the reference; nothing without one.
  void GrabReference();
  bool GetIsAbsolute() const { return m_isAbsolute; }
  void SetIsAbsolute(bool absolute) { StoreParameter(m_isAbsolute, absolute); }

protected:
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;

private:
  void DropReference();

  EElementType m_inputType = EElementType::none;
  TypedImage m_current;
  TypedImage m_reference;
  bool m_grabbed = false;
  bool m_resetPending = false;
  bool m_isAbsolute = false;
  bool m_subtracted = false;
  double m_referenceMean = 0.0;
  double m_minimum = 0.0;
};

class CFileSubtractionImageFilter final : public CImageFilterBase
{
public:
  // The reference recording is opened through the file system given (the
  // disk when none), with converters from the factory given (the
  // process-wide one when none); both must outlive the filter.
  explicit CFileSubtractionImageFilter(IFileSystem* fileSystem = nullptr,
                                       const reduce::CConverterFactory* factory = nullptr);
  ~CFileSubtractionImageFilter() override;

  std::string GetName() const override { return "File Subtraction"; }
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) override;
  // A new unit or scale converts the reference again at the next Process.
  void SetUnit(int32_t unit, int32_t tempType) override;
  float ForwardValue(float value) override;
  float InverseValue(float value) override;
  bool HasInverse() const override { return false; }
  // Error after a failed open, conversion or load, and while the reference
  // recording's frames are of another size than the input; busy while a
  // load is pending; ready otherwise.
  int32_t GetStatus() const override;
  uint64_t GetHistoryBytesPerPixel() const override { return 8; }

  const std::wstring& GetFile() const { return m_file; }
  void SetFile(const std::wstring& path);
  int32_t GetFrameNumber() const { return m_frameNumber; }
  void SetFrameNumber(int32_t frame);
  bool GetIsAbsolute() const { return m_isAbsolute; }
  void SetIsAbsolute(bool absolute) { StoreParameter(m_isAbsolute, absolute); }

protected:
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;

private:
  // Opens, converts and loads what is pending; false, failed set, when any
  // of it cannot be done.
  bool PrepareReference();
  bool LoadReference();
  bool Fail();

  IFileSystem* m_fileSystem;
  std::unique_ptr<file::CImagerSession> m_session;
  bool m_isAbsolute = false;
  std::wstring m_file;
  bool m_reopenPending = false;
  bool m_reconvertPending = false;
  bool m_failed = false;
  bool m_sizeMismatch = false;
  bool m_subtracted = false;
  int32_t m_unit = 12;   // none
  int32_t m_tempType = 4; // none
  double m_referenceMean = 0.0;
  double m_minimum = 0.0;
  int32_t m_frameNumber = 0;
  bool m_reloadPending = false;
};

} // namespace qor::ir
