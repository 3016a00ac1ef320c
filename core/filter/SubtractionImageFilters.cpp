/*
 * Subtracts a reference image from each frame: a delayed frame kept in a ring, a frame grabbed on
 * request, or a frame read from a recording. Each Process checks the frame, brings its buffers or
 * reference up to date, writes the float difference and, in absolute mode, applies the minimum
 * shift. Whenever a step is not possible the input view is returned unchanged. The reference-frame
 * and file filters remember the mean of the reference and the shift, so that ForwardValue and
 * InverseValue can map single values like the last frame. Setters and reset requests mostly raise
 * flags, and the next Process does the work.
 */
#include "core/filter/SubtractionImageFilters.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/calibration/FileAccess.h"
#include "core/file/ImagerSession.h"
#include "core/io/FileSystem.h"
#include "core/kernels/temporal/TemporalKernels.h"

#include <fmt/format.h>

namespace qor::ir {

namespace {

// The minimum shift applies to images of at least eight elements.
constexpr uint64_t kShiftMinimum = 8;

} // namespace

// ---- Sliding subtraction ----

void CSlidingSubtractionImageFilter::SetDelay(int32_t delay)
{
  // A delay outside 1 to kMaxDelay is ignored and the old one stays. Process notices a new delay
  // by comparing it with the ring's size.
  if (delay >= 1 && delay <= kMaxDelay)
    StoreParameter(m_delay, delay);
}

TypedImageView CSlidingSubtractionImageFilter::Process(TypedImageView input, FrameInfoPtr)
{
  if (!IsFilterableFrame(input))
    return input;
  if (TakeReset()) {
    m_output.Reset();
    m_ring.Release();
  }
  // Stored frames of another size cannot be subtracted, so the ring goes together with the output.
  if (m_output.GetWidth() != input.width || m_output.GetHeight() != input.height ||
      m_output.GetType() != EElementType::Flt32) {
    m_inputType = input.type;
    m_ring.Release();
    if (!m_output.Allocate(EElementType::Flt32, input.width, input.height))
      return input;
  }
  // Same size but another element type: the output is float either way and stays, while the ring's
  // slots hold elements of the old type and must go.
  if (input.type != m_inputType) {
    m_inputType = input.type;
    m_ring.Release();
  }
  // Catches both a released ring and a changed delay. On failure the output is dropped too, so the
  // next frame starts from the beginning.
  if (m_ring.GetSize() != m_delay && !m_ring.Rebuild(input.type, input.width, input.height, m_delay)) {
    m_output.Reset();
    return input;
  }
  const uint64_t n = input.width * input.height;
  auto* out = m_output.GetDataAs<float>();
  double sum = 0.0;
  VisitFrameType(input.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    const auto* frame = static_cast<const T*>(input.data);
    // In a full ring the slot must be read before Store can replace it with the new frame. While
    // the ring is still filling, Store comes first and the slot is looked up afterwards.
    if (m_ring.IsFull()) {
      sum = SubtractAndSum(frame, m_ring.Slot<T>(m_ring.GetPosition()), out, n);
      m_ring.Store(frame);
    } else {
      m_ring.Store(frame);
      sum = SubtractAndSum(frame, m_ring.Slot<T>(m_ring.GetPosition()), out, n);
    }
  });
  // A frame without pixels has no mean; the offset stays.
  if (n != 0)
    m_meanOffset = sum / double(n);
  // Eight or more elements imply that the mean was set just above, so the shift is added to a
  // fresh value and does not pile up from frame to frame. A mean of 250 and a shift of -5 give
  // 245.
  if (m_isAbsolute && n >= kShiftMinimum)
    m_meanOffset += double(MinimumShift(out, n));
  return m_output.View();
}

void CSlidingSubtractionImageFilter::WriteParameters(std::vector<STextPair>& attributes, const std::wstring&) const
{
  attributes.emplace_back("delay", Int32ToString(m_delay));
  attributes.emplace_back("isAbsolute", BoolToString(m_isAbsolute));
}

void CSlidingSubtractionImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  if (const auto delay = ReadInt32(settings, "delay"))
    SetDelay(*delay);
  if (const auto absolute = ReadBool(settings, "isAbsolute"))
    SetIsAbsolute(*absolute);
}

// ---- Reference frame subtraction ----

void CReferenceFrameSubtractionImageFilter::RequestReset()
{
  // Only a flag is set; the buffers are dropped by the next Process that gets a filterable frame.
  m_resetPending = true;
  NotifyListeners();
}

void CReferenceFrameSubtractionImageFilter::DropReference()
{
  m_current.Reset();
  m_reference.Reset();
  // With this false, Process passes frames through until GrabReference is called again.
  m_grabbed = false;
}

float CReferenceFrameSubtractionImageFilter::ForwardValue(float value)
{
  // Subtracts the mean of the reference, not its individual pixel, and undoes the shift: with a
  // mean of 100 and a minimum of -5, 103 becomes 103 - 95 = 8. If the last frame was not
  // subtracted, the value stays as it is.
  return m_subtracted ? float(double(value) - (m_minimum + m_referenceMean)) : value;
}

float CReferenceFrameSubtractionImageFilter::InverseValue(float value)
{
  return m_subtracted ? float((m_minimum + m_referenceMean) + double(value)) : value;
}

TypedImageView CReferenceFrameSubtractionImageFilter::Process(TypedImageView input, FrameInfoPtr)
{
  // Cleared first, so that every early return below leaves the value mapping as the identity.
  m_subtracted = false;
  if (!IsFilterableFrame(input))
    return input;
  if (m_resetPending) {
    m_resetPending = false;
    m_output.Reset();
    DropReference();
  }
  if (m_output.GetWidth() != input.width || m_output.GetHeight() != input.height ||
      m_output.GetType() != EElementType::Flt32) {
    m_inputType = input.type;
    DropReference();
    if (!m_output.Allocate(EElementType::Flt32, input.width, input.height))
      return input;
  } else if (input.type != m_inputType) {
    m_inputType = input.type;
    DropReference();
  }
  // Both copies are allocated before a reference is wanted, so GrabReference has nothing to
  // allocate. If either allocation fails, both are dropped and the frame passes through.
  if ((!m_current.Matches(input.type, input.width, input.height) &&
       !m_current.Allocate(input.type, input.width, input.height)) ||
      (!m_reference.Matches(input.type, input.width, input.height) &&
       !m_reference.Allocate(input.type, input.width, input.height))) {
    DropReference();
    return input;
  }
  // Every frame is kept, grabbed reference or not, because GrabReference takes the last one seen
  // here.
  CopyFrame(m_current.GetData(), input.data, m_current.GetByteSize());
  if (!m_grabbed)
    return input;
  const uint64_t n = input.width * input.height;
  auto* out = m_output.GetDataAs<float>();
  VisitFrameType(input.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    SubHelper(out, static_cast<const T*>(input.data), m_reference.GetDataAs<T>(), n);
  });
  // Zero when no shift applies, so that the value mapping then subtracts the mean alone.
  m_minimum = m_isAbsolute && n >= kShiftMinimum ? MinimumShiftWide(out, n) : 0.0;
  m_subtracted = true;
  return m_output.View();
}

void CReferenceFrameSubtractionImageFilter::GrabReference()
{
  // Before the first processed frame, or after the buffers were dropped, there is nothing to grab
  // and the call has no effect.
  if (m_current.GetData() == nullptr || m_reference.GetData() == nullptr ||
      !m_reference.Matches(m_current.GetType(), m_current.GetWidth(), m_current.GetHeight()))
    return;
  CopyFrame(m_reference.GetData(), m_current.GetData(), m_current.GetByteSize());
  m_grabbed = true;
  const uint64_t n = m_reference.GetWidth() * m_reference.GetHeight();
  VisitFrameType(m_reference.GetType(), [&](auto tag) {
    using T = typename decltype(tag)::type;
    // The mean is computed once per grab and not per frame: values 10, 20, 30 and 40 give 25.
    m_referenceMean = SumInParts(m_reference.GetDataAs<T>(), n) / double(n);
  });
}

void CReferenceFrameSubtractionImageFilter::WriteParameters(std::vector<STextPair>& attributes,
                                                            const std::wstring&) const
{
  attributes.emplace_back("isAbsolute", BoolToString(m_isAbsolute));
}

void CReferenceFrameSubtractionImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  if (const auto absolute = ReadBool(settings, "isAbsolute"))
    SetIsAbsolute(*absolute);
}

// ---- File subtraction ----

CFileSubtractionImageFilter::CFileSubtractionImageFilter(IFileSystem* fileSystem,
                                                         const reduce::CConverterFactory* factory)
  : m_fileSystem(fileSystem != nullptr ? fileSystem : static_cast<IFileSystem*>(CFileSystem::GetInstance())),
    m_session(factory != nullptr ? std::make_unique<file::CImagerSession>(*factory)
                                 : std::make_unique<file::CImagerSession>())
{
}

CFileSubtractionImageFilter::~CFileSubtractionImageFilter() = default;

int32_t CFileSubtractionImageFilter::GetStatus() const
{
  // Errors outrank pending work: after a failure the flags may still be set, but Process does not
  // act on them.
  if (m_failed || m_sizeMismatch)
    return FilterError;
  return m_reopenPending || m_reconvertPending || m_reloadPending ? FilterBusy : FilterReady;
}

void CFileSubtractionImageFilter::SetUnit(int32_t unit, int32_t tempType)
{
  if (unit == m_unit && tempType == m_tempType)
    return;
  m_unit = unit;
  m_tempType = tempType;
  m_reconvertPending = true;
  // With an open session the new unit deserves another try. Otherwise the failure stays until
  // SetFile names another path.
  if (m_session->IsOpen())
    m_failed = false;
}

void CFileSubtractionImageFilter::SetFile(const std::wstring& path)
{
  if (path == m_file)
    return;
  m_file = path;
  m_reopenPending = true;
  // A new file also needs its unit set. That path ends in LoadReference, so the reload flag need
  // not be raised.
  m_reconvertPending = true;
  m_failed = false;
  NotifyListeners();
}

void CFileSubtractionImageFilter::SetFrameNumber(int32_t frame)
{
  if (frame == m_frameNumber)
    return;
  m_frameNumber = frame;
  m_reloadPending = true;
  if (m_session->IsOpen())
    m_failed = false;
  NotifyListeners();
}

float CFileSubtractionImageFilter::ForwardValue(float value)
{
  return m_subtracted ? float(double(value) - (m_minimum + m_referenceMean)) : value;
}

float CFileSubtractionImageFilter::InverseValue(float value)
{
  return m_subtracted ? float((m_minimum + m_referenceMean) + double(value)) : value;
}

// Returns false so that callers can leave with it in one statement. Process then skips the
// reference until a setter clears the flag, which keeps a bad file from being opened again for
// each frame.
bool CFileSubtractionImageFilter::Fail()
{
  m_failed = true;
  return false;
}

bool CFileSubtractionImageFilter::LoadReference()
{
  file::CImagerSession& session = *m_session;
  // A frame the recording does not hold is not asked of its reader.
  if (m_frameNumber < 0 || uint32_t(m_frameNumber) >= session.GetFrameCount()) {
    LogLine(fmt::format("File subtraction: frame {} is not in the reference recording ({} frames)", m_frameNumber,
                        session.GetFrameCount())
                .c_str());
    return Fail();
  }
  // Frames count from 0: a recording of 10 frames holds 0 to 9. The check above also makes this
  // cast harmless for negative numbers.
  const auto frame = uint32_t(m_frameNumber);
  if (!(session.IsSuperframeStream() ? session.ReadSuperframe(frame, true) : session.ReadFrame(frame, true)))
    return Fail();
  const std::shared_ptr<ITypedBuffer> values = session.GetCurrentValuesBuffer();
  const uint64_t n = uint64_t(session.GetWidth()) * session.GetHeight();
  // The buffer may hold more than n elements but not fewer, since the mean and the later
  // subtraction read n of them. Excluding n == 0 also keeps the division below defined.
  if (values == nullptr || (values->GetType() != EElementType::UInt16 && values->GetType() != EElementType::Flt32) ||
      n == 0 || values->GetCount() < n || values->GetData() == nullptr)
    return Fail();
  VisitFrameType(values->GetType(), [&](auto tag) {
    using T = typename decltype(tag)::type;
    m_referenceMean = SumInParts(static_cast<const T*>(values->GetData()), n) / double(n);
  });
  // Cleared only after everything succeeded; a load serves a changed unit and a changed frame
  // number alike.
  m_reloadPending = false;
  m_reconvertPending = false;
  return true;
}

// Brings the reference up to date in a fixed order: open the file, set the unit, read the frame.
// Each step relies on the one before, and a flag is cleared only once its step has succeeded.
bool CFileSubtractionImageFilter::PrepareReference()
{
  if (m_reopenPending) {
    // Only a regular file is handed to the readers' probes: a pipe or a
    // device would block them or stream endlessly.
    if (m_file.empty() || !IsRegularFile(*m_fileSystem, m_file)) {
      if (!m_file.empty())
        LogLine(fmt::format("File subtraction: \"{}\" is not a regular file", ToNarrow(m_file)).c_str());
      return Fail();
    }
    if (!m_session->Open(m_fileSystem, m_file, OpenExisting))
      return Fail();
    m_reopenPending = false;
  }
  if (m_reconvertPending) {
    if (!m_session->SetUnit(EUnit(m_unit), ETempType(m_tempType)))
      return Fail();
    // The frame is read after the unit is set, so that its values and mean come from the new
    // setting.
    return LoadReference();
  }
  // With nothing pending this returns true without touching the file, the usual case from frame to
  // frame.
  return !m_reloadPending || LoadReference();
}

TypedImageView CFileSubtractionImageFilter::Process(TypedImageView input, FrameInfoPtr)
{
  m_subtracted = false;
  // The order matters: a known failure or an unfilterable frame stops here before any file is
  // opened.
  if (m_failed || !IsFilterableFrame(input) || !PrepareReference())
    return input;
  // A reference of another size cannot be subtracted: an error the user sees,
  // not frames passed as if they had been.
  m_sizeMismatch = input.width != m_session->GetWidth() || input.height != m_session->GetHeight();
  // Unlike m_failed, this is worked out anew for each frame that gets this far, so the filter
  // recovers by itself when a frame of the right size arrives.
  if (m_sizeMismatch)
    return input;
  if (!m_output.Matches(EElementType::Flt32, input.width, input.height) &&
      !m_output.Allocate(EElementType::Flt32, input.width, input.height))
    return input;
  // The reference stays in the session's buffer and is not copied; the shared pointer keeps it
  // alive during the subtraction.
  const std::shared_ptr<ITypedBuffer> values = m_session->GetCurrentValuesBuffer();
  const uint64_t n = input.width * input.height;
  auto* out = m_output.GetDataAs<float>();
  // Two nested visits, because frame and reference may differ in type, such as uint16 counts minus
  // a float reference.
  VisitFrameType(input.type, [&](auto a) {
    using A = typename decltype(a)::type;
    VisitFrameType(values->GetType(), [&](auto b) {
      using B = typename decltype(b)::type;
      SubHelper(out, static_cast<const A*>(input.data), static_cast<const B*>(values->GetData()), n);
    });
  });
  m_minimum = m_isAbsolute && n >= kShiftMinimum ? double(MinimumShift(out, n)) : 0.0;
  m_subtracted = true;
  return m_output.View();
}

void CFileSubtractionImageFilter::WriteParameters(std::vector<STextPair>& attributes,
                                                  const std::wstring& basePath) const
{
  // Both forms of the path are written; ReadParameters tries the relative one first, so settings
  // and recording can be moved together.
  attributes.emplace_back("fileRelative", ToNarrow(GetRelativePath(basePath, m_file, L'/')));
  attributes.emplace_back("file", ToNarrow(m_file));
  attributes.emplace_back("frameNumber", UInt32ToString(uint32_t(m_frameNumber)));
  attributes.emplace_back("isAbsolute", BoolToString(m_isAbsolute));
}

void CFileSubtractionImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring& basePath)
{
  // Starts from the current file: if neither attribute is present, SetFile gets the same path and
  // changes nothing.
  std::wstring path = m_file;
  bool resolved = false;
  if (const auto relative = ReadText(settings, "fileRelative"); relative && !relative->empty()) {
    const std::wstring candidate = ResolvePath(basePath, ToWide(*relative), L'/');
    // The relative path counts only if it leads to a regular file; otherwise the absolute one is
    // used.
    resolved = IsRegularFile(*m_fileSystem, candidate);
    if (resolved)
      path = candidate;
    else
      LogLine(fmt::format("File subtraction: \"{}\" relative to \"{}\" names no regular file", *relative,
                          ToNarrow(basePath))
                  .c_str());
  }
  if (!resolved) {
    // Taken without a check, as PrepareReference tests the file before opening it.
    if (const auto absolute = ReadText(settings, "file"))
      path = ToWide(*absolute);
  }
  SetFile(path);
  if (const auto frame = ReadUInt32(settings, "frameNumber"))
    SetFrameNumber(int32_t(*frame));
  if (const auto absolute = ReadBool(settings, "isAbsolute"))
    SetIsAbsolute(*absolute);
}

} // namespace qor::ir
