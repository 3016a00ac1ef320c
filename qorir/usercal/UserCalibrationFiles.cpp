/*
 * Reads calibrations and corrections from recordings, packs and calibration files, writes them
 * back, and translates settings and tags to and from keyword headers. ReadUserCalibration picks
 * the reader by the kind of file and passes every result through the same soundness checks, so
 * that no value that is not finite and no oversized table gets to the caller as a success. Storing
 * into a recording goes step by step with a list of what was done, which is undone backwards when
 * a step is refused. ParseZezLine classifies each header line, and ImportZezFile acts on the
 * class.
 */
#include "qorir/usercal/UserCalibrationFiles.h"

#include "core/base/Log.h"
#include "core/calibration/CorrectionPack.h"
#include "core/calibration/FileAccess.h"
#include "core/file/ImagerFileFactory.h"
#include "core/io/IFileSystem.h"
#include "core/markup/KeywordHeader.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"

#include "core/pixels/TypedBuffer.h"

#include <fmt/format.h>

#include <charconv>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <limits>
#include <optional>
#include <type_traits>
#include <string_view>
#include <vector>

#include <cmath>
#include <memory>

namespace qor::ir {

namespace {

// Open flags of the recordings: a recording kept as one file per preset
// opens with the files of all its presets.
constexpr uint32_t kRecordingOpenFlags = file::OpenWithSiblings;

// Returns false so that a check can report its reason and leave in one statement. A null why drops
// the reason.
bool Fail(std::string* why, std::string reason)
{
  if (why != nullptr)
    *why = std::move(reason);
  return false;
}

bool Finite(double value)
{
  return std::isfinite(value);
}

bool SoundPoint(const CVemkFile::SCalPoint& point)
{
  return Finite(point.temperature) && Finite(point.emissivity) && Finite(point.measurement) &&
         Finite(point.reflectedEmissivity) && Finite(point.reflectedTemperature) && Finite(point.reflectedRadiance) &&
         Finite(point.radiance) && Finite(point.area) && Finite(point.distance);
}

bool SoundCurves(const CVemkFile::SResponseFile& response)
{
  return AllFinite(response.wavelength) && AllFinite(response.response) && AllFinite(response.gridWavelength) &&
         AllFinite(response.gridResponse);
}

bool SoundPage(const CVemkFile::SCalPage& page, std::size_t index, std::string* why)
{
  // The index serves the message only and counts from 0, so the first page is reported as page 0.
  const auto fail = [&](const char* what) { return Fail(why, fmt::format("page {}: {}", index, what)); };
  if (!IsSoundLookup(page.lookup.start, page.lookup.end, page.lookup.delta) || !Finite(page.lookup.emissivity))
    return fail("lookup table parameters out of range");
  // A null point is refused along with one that holds an infinity or NaN, so later code may
  // dereference the points of a sound page.
  for (const auto& point : page.points)
    if (!point || !SoundPoint(*point))
      return fail("a calibration point that is not a number");
  if (!AllFinite(page.coeffs) || !AllFinite(page.tempCoeffs) || !AllFinite(page.coeffsOverride.coeffs) ||
      !AllFinite(page.tempCoeffsOverride.coeffs))
    return fail("a coefficient that is not a number");
  if (!AllFinite(page.lookupRadiance) || !AllFinite(page.lookupTemperature))
    return fail("a lookup table value that is not a number");
  if (!Finite(page.minTemperature) || !Finite(page.maxTemperature) || !Finite(page.minRadiance) ||
      !Finite(page.maxRadiance) || !Finite(page.minCounts) || !Finite(page.maxCounts))
    return fail("a range limit that is not a number");
  if (!Finite(page.tpfact.value) || !Finite(page.background.value) || !Finite(page.check.counts) ||
      !Finite(page.check.radiance) || !Finite(page.check.temperature))
    return fail("a setting that is not a number");
  return true;
}

// The recording's calibration and corrections; false when it does not open,
// its reduce objects do not fill or it has no source information.
bool ReadRecording(IFileSystem& fileSystem, const std::wstring& path, SUserCalibrationContent& content,
                   std::string* why)
{
  const std::shared_ptr<file::IImagerFile> recording =
      file::CImagerFileFactory::GetInstance().Open(&fileSystem, path, kRecordingOpenFlags);
  reduce::CReduceObjectSet set;
  if (!recording || !recording->FillReduceObjects(set))
    return Fail(why, "the recording does not open");
  // Each preset is read on its own: one without a correction is marked as not loaded and its set
  // is emptied, and the others are still taken.
  for (std::size_t i = 0; i < kUserCalibrationPresets; ++i) {
    content.nucSets[i].Clear();
    const auto correction = reduce::GetCorrection(set, static_cast<uint8_t>(i), false);
    // Loaded only with maps copied: an object without maps would otherwise
    // be written back as an empty correction.
    content.nucLoaded[i] = correction && correction->CopyToCorrectionSet(content.nucSets[i]) &&
                           content.nucSets[i].GetPixelCount() != 0;
    if (!content.nucLoaded[i])
      content.nucSets[i].Clear();
  }
  const auto vemk = set.FindTyped<reduce::CVemkReduceObject>(0, std::nullopt);
  content.hasCal = vemk != nullptr;
  if (vemk)
    content.calibration = vemk->calibration;
  // The calibration and corrections are already in content when this fails, so content means
  // nothing to the caller unless the result is true.
  const auto source = reduce::GetSourceInfo(set, false);
  if (!source)
    return Fail(why, "the recording has no source information");
  // The page count runs up to the last enabled preset, not over the number of enabled ones: with
  // presets 0 and 2 enabled it is 3. That keeps the page index equal to the preset index.
  std::size_t pages = 0;
  for (std::size_t i = 0; i < kUserCalibrationPresets; ++i) {
    content.nucAvailable[i] = source->presets[i].enabled;
    if (content.nucAvailable[i])
      pages = i + 1;
  }
  // A recording without a calibration gets empty pages to edit, while hasCal stays false to tell
  // them from stored ones.
  if (!content.hasCal) {
    content.calibration.Reset();
    for (std::size_t i = 0; i < pages; ++i)
      content.calibration.AddPage();
  }
  content.kind = EUserCalibrationKind::ImagerFile;
  return true;
}

bool ReadPack(IFileSystem& fileSystem, const std::wstring& path, SUserCalibrationContent& content, std::string* why)
{
  CCorrectionPack pack;
  if (!pack.Load(fileSystem, path))
    return Fail(why, "the pack does not read");
  const CVemkFile* calibration = pack.GetCalibration(false);
  content.hasCal = calibration != nullptr;
  if (calibration != nullptr)
    content.calibration = *calibration;
  const std::size_t pages = content.calibration.GetPageCount();
  for (std::size_t i = 0; i < kUserCalibrationPresets; ++i) {
    // A calibration of two pages makes presets 0 and 1 available. A pack without one sets no
    // limit, so every preset is available.
    content.nucAvailable[i] = i < pages || !content.hasCal;
    CNucCorrectionSet* set = pack.GetCorrectionSet(i, false);
    content.nucLoaded[i] = set != nullptr && set->GetPixelCount() != 0;
    // The set is moved out, as the pack is local and ends with this function.
    if (content.nucLoaded[i])
      content.nucSets[i] = std::move(*set);
    else
      content.nucSets[i].Clear();
  }
  content.kind = content.hasCal ? EUserCalibrationKind::CalPack : EUserCalibrationKind::NucPack;
  return true;
}

} // namespace

bool AllFinite(const CurveList& values)
{
  // An empty list passes, so a curve or coefficient list that is not there does not make a
  // calibration unsound.
  for (double value : values)
    if (!std::isfinite(value))
      return false;
  return true;
}

bool IsSoundLookup(double start, double end, double step)
{
  // The step test is written so that zero and negative steps both fail before the division below.
  if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step) || !(step > 0.0))
    return false;
  // Counts the rows with both ends included: 0 to 100 in steps of 0.5 gives 201, and 0 to 1 in
  // steps of 0.3 gives 5, as a broken last step is rounded up. The end may lie below the start. A
  // tiny step can push the quotient to infinity, which the next test refuses.
  const double rows = std::ceil(std::fabs(end - start) / step) + 1.0;
  return std::isfinite(rows) && rows <= kMaxUserLookupRows;
}

bool IsSoundTopHat(double start, double end, double step)
{
  if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step) || !(step > 0.0))
    return false;
  // The count is made as in IsSoundLookup but held against the limit of the working grid. Staying
  // in double until after the comparison avoids converting a huge count to an integer.
  const double points = std::ceil(std::fabs(end - start) / step) + 1.0;
  return std::isfinite(points) && points <= static_cast<double>(kMaxWorkingGridPoints);
}

bool IsSoundCalibration(const CVemkFile& calibration, std::string* why)
{
  // Pages and presets share one index, and the arrays of corrections have a fixed size, so more
  // pages than presets cannot be represented.
  if (calibration.GetPageCount() > kUserCalibrationPresets)
    return Fail(why, fmt::format("{} pages (at most {})", calibration.GetPageCount(), kUserCalibrationPresets));
  // The size of the grid matters only while the top-hat response is on. The three numbers must be
  // finite in either case, which the next test sees to.
  if (calibration.topHat && !IsSoundTopHat(calibration.start, calibration.end, calibration.delta))
    return Fail(why, "top-hat response out of range");
  if (!Finite(calibration.start) || !Finite(calibration.end) || !Finite(calibration.delta) ||
      !Finite(calibration.bandpass.low) || !Finite(calibration.bandpass.high) ||
      !Finite(calibration.bandpassOverride.low) || !Finite(calibration.bandpassOverride.high) ||
      !Finite(calibration.range.value) || !Finite(calibration.fov.horz) || !Finite(calibration.fov.vert))
    return Fail(why, "a setting that is not a number");
  if (!SoundCurves(calibration.spectralResponse) || !AllFinite(calibration.totTransWavelength) ||
      !AllFinite(calibration.totTrans) || !AllFinite(calibration.totTransGrid) ||
      !AllFinite(calibration.pathThrmlWavelength) || !AllFinite(calibration.pathThrml) ||
      !AllFinite(calibration.pathThrmlGrid))
    return Fail(why, "a response or atmosphere value that is not a number");
  for (const auto& response : calibration.additionalResponses)
    if (!response || !SoundCurves(*response))
      return Fail(why, "an additional response value that is not a number");
  // The first unsound page ends the check, and SoundPage has then already filled in the reason.
  for (std::size_t i = 0; i < calibration.GetPageCount(); ++i)
    if (!SoundPage(*calibration.pages[i], i, why))
      return false;
  return true;
}

bool ReadUserCalibration(IFileSystem& fileSystem, const std::wstring& path, SUserCalibrationContent& content,
                         std::string* why)
{
  // Starts from empty content, so nothing of an earlier read survives and the readers need to set
  // only what they find.
  content = SUserCalibrationContent();
  // Nothing but regular files (and folders, which only a recording can be):
  // a pipe or a device would block the reader.
  const bool file = IsRegularFile(fileSystem, path);
  if (!file && !fileSystem.IsDirectory(path))
    return Fail(why, "not a regular file");
  bool read = false;
  // Recordings are tried first because they are the only kind that may be a folder. A folder that
  // is not one is refused before the readers of single files are tried.
  if (file::CImagerFileFactory::GetInstance().CanOpen(&fileSystem, path, 0)) {
    read = ReadRecording(fileSystem, path, content, why);
  } else if (!file) {
    return Fail(why, "not a recording");
  } else if (IsCorrectionPackFile(fileSystem, path)) {
    read = ReadPack(fileSystem, path, content, why);
  } else {
    // What is neither a recording nor a pack is either a keyword header, which is imported, or is
    // loaded as a calibration file. Both give pages but no corrections.
    read = IsKeywordHeaderFile(&fileSystem, path) ? content.calibration.ImportIncludeFile(fileSystem, path)
                                                  : content.calibration.Load(fileSystem, path, 0);
    if (!read)
      return Fail(why, "not a calibration file");
    content.hasCal = true;
    const std::size_t pages = content.calibration.GetPageCount();
    for (std::size_t i = 0; i < kUserCalibrationPresets; ++i)
      content.nucAvailable[i] = i < pages;
    content.kind = EUserCalibrationKind::Cal;
  }
  // A file that was read without trouble can still be refused here, whichever reader it came
  // through.
  return read && IsSoundCalibration(content.calibration, why);
}

bool WriteUserCalibrationFile(IFileSystem& fileSystem, const std::wstring& path, const CVemkFile& calibration)
{
  return calibration.Save(fileSystem, path, 0);
}

bool WriteUserCorrectionPack(IFileSystem& fileSystem, const std::wstring& path, const CVemkFile* calibration,
                             const std::array<bool, kUserCalibrationPresets>& nucLoaded,
                             const std::array<CNucCorrectionSet, kUserCalibrationPresets>& nucSets)
{
  CCorrectionPack pack;
  // A null calibration is left out of the pack, and so is every preset that is not loaded.
  if (calibration != nullptr)
    *pack.GetCalibration(true) = *calibration;
  for (std::size_t i = 0; i < kUserCalibrationPresets; ++i)
    if (nucLoaded[i])
      *pack.GetCorrectionSet(i, true) = nucSets[i];
  return pack.Save(fileSystem, path);
}

EStoreResult StoreIntoRecordingRestoring(IFileSystem& fileSystem, const std::wstring& path,
                                         const CVemkFile* calibration,
                                         const std::array<bool, kUserCalibrationPresets>& nucLoaded,
                                         const std::array<CNucCorrectionSet, kUserCalibrationPresets>& nucSets)
{
  // The calibration is stored first, then the correction of each preset in turn. A null
  // calibration or a preset that is not loaded means removal, so afterwards the recording holds
  // what the arguments describe and no older rest.
  const std::shared_ptr<file::IImagerFile> recording =
      file::CImagerFileFactory::GetInstance().Open(&fileSystem, path, kRecordingOpenFlags);
  if (!recording)
    return EStoreResult::Failed;
  // What the recording holds now, to put back when a later store fails.
  reduce::CReduceObjectSet before;
  // Failing to read the old objects does not stop the store. It only means that a later failure
  // after a completed step cannot be undone and is reported as partial.
  const bool canRestore = recording->FillReduceObjects(before);
  // One completed change. A null old object means that there was nothing before, so undoing it is
  // a removal instead of a save.
  struct SStep
  {
    SGuid type;
    int32_t preset;
    std::shared_ptr<reduce::IReduceObject> old;
  };
  std::vector<SStep> done;
  const auto restore = [&]() {
    bool restored = canRestore;
    // Undoes the latest step first and stops at the first one that is refused.
    for (auto step = done.rbegin(); restored && step != done.rend(); ++step) {
      restored = step->old != nullptr ? recording->SaveReduceObject(step->old)
                                      : recording->RemoveReduceObject(0, step->type, step->preset);
    }
    recording->Close();
    // With no step completed there is nothing to put back, so the result is Failed even if the old
    // objects could not be read. If the calibration and two corrections were stored and one of the
    // three cannot be undone, it is Partial.
    return restored || done.empty() ? EStoreResult::Failed : EStoreResult::Partial;
  };

  std::shared_ptr<reduce::IReduceObject> oldCalibration = before.FindTyped<reduce::CVemkReduceObject>(0, std::nullopt);
  if (calibration != nullptr) {
    auto object = std::make_shared<reduce::CVemkReduceObject>();
    object->valid = true;
    object->calibration = *calibration;
    if (!recording->SaveReduceObject(object))
      return restore();
  } else if (!recording->RemoveReduceObject(0, reduce::CVemkReduceObject::ClassTypeId, reduce::AnyPreset)) {
    return restore();
  }
  // A step is noted only after it succeeded, so restore goes through completed changes alone.
  done.push_back({reduce::CVemkReduceObject::ClassTypeId, reduce::AnyPreset, oldCalibration});

  for (std::size_t i = 0; i < kUserCalibrationPresets; ++i) {
    const auto preset = static_cast<uint8_t>(i);
    // Looks for the old correction of this preset in stream 0. It stays null when there is none,
    // and restore then removes the new one.
    std::shared_ptr<reduce::IReduceObject> old;
    for (std::size_t k = 0; k < before.GetCount(); ++k)
      if (const std::shared_ptr<reduce::IReduceObject> object = before.At(k);
          object->GetTypeId() == reduce::CCorrectionReduceObject::ClassTypeId && object->stream == 0 &&
          object->preset == preset)
        old = object;
    if (!nucLoaded[i]) {
      // A removal refused leaves the old correction in force: the store
      // failed, however far it got.
      if (!recording->RemoveReduceObject(0, reduce::CCorrectionReduceObject::ClassTypeId, preset))
        return restore();
      done.push_back({reduce::CCorrectionReduceObject::ClassTypeId, preset, old});
      continue;
    }
    // The slot decides the preset: a set read from a file, or moved down
    // when a page was removed, may carry another number in its headers.
    CNucCorrectionSet set = nucSets[i];
    // The number is set on a copy, because the caller's sets are read only and may be used for
    // further recordings.
    set.SetPreset(preset);
    auto object = std::make_shared<reduce::CCorrectionReduceObject>();
    object->valid = true;
    object->preset = static_cast<int8_t>(preset);
    object->CopyFromCorrectionSet(set);
    if (!recording->SaveReduceObject(object))
      return restore();
    done.push_back({reduce::CCorrectionReduceObject::ClassTypeId, preset, old});
  }
  recording->Close();
  return EStoreResult::Stored;
}

bool StoreIntoRecording(IFileSystem& fileSystem, const std::wstring& path, const CVemkFile* calibration,
                        const std::array<bool, kUserCalibrationPresets>& nucLoaded,
                        const std::array<CNucCorrectionSet, kUserCalibrationPresets>& nucSets)
{
  // A partial store reads as false here too; a caller that must tell the two apart uses the
  // restoring function directly.
  return StoreIntoRecordingRestoring(fileSystem, path, calibration, nucLoaded, nucSets) == EStoreResult::Stored;
}

double FrameMean(const ITypedBuffer& frame, bool threaded)
{
  // NaN is the answer for an empty frame, for one without data, and for an element type that the
  // visit below does not handle.
  double mean = std::numeric_limits<double>::quiet_NaN();
  const std::size_t count = frame.GetCount();
  if (count == 0 || frame.GetData() == nullptr)
    return mean;
  VisitNumericElementType(frame.GetType(), [&](auto tag) {
    using T = typename decltype(tag)::type;
    const T* values = static_cast<const T*>(frame.GetData());
    // Rounds up, so a frame one element longer than a block takes two blocks, and the end of the
    // last one is cut to the element count.
    const std::size_t blocks = (count + kFrameMeanBlock - 1) / kFrameMeanBlock;
    // Each block writes only its own slot, so the parallel tasks need no lock.
    std::vector<double> sums(blocks, 0.0);
    const auto sumBlocks = [&](std::size_t first, std::size_t last) {
      for (std::size_t b = first; b < last; ++b) {
        const std::size_t end = std::min(count, (b + 1) * kFrameMeanBlock);
        if constexpr (std::is_integral_v<T> && sizeof(T) <= 2) {
          // A block of 16-bit values fits 32 bits: the narrow sum
          // vectorises.
          using TSum = std::conditional_t<std::is_signed_v<T>, int32_t, uint32_t>;
          TSum sum = 0;
          for (std::size_t i = b * kFrameMeanBlock; i < end; ++i)
            sum += static_cast<TSum>(values[i]);
          sums[b] = static_cast<double>(sum);
        } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
          // Exact: a block of 32-bit values stays far inside 64 bits, and
          // the block sums are integers a double holds exactly up to 2^53.
          int64_t sum = 0;
          for (std::size_t i = b * kFrameMeanBlock; i < end; ++i)
            sum += static_cast<int64_t>(values[i]);
          sums[b] = static_cast<double>(sum);
        } else {
          // Floating-point values and integers wider than 32 bits come here. Each block adds its
          // values in index order, so its rounding does not depend on the threads.
          double sum = 0.0;
          for (std::size_t i = b * kFrameMeanBlock; i < end; ++i)
            sum += static_cast<double>(values[i]);
          sums[b] = sum;
        }
      }
    };
    if (threaded)
      tbb::parallel_for(tbb::blocked_range<std::size_t>(0, blocks),
                        [&](const tbb::blocked_range<std::size_t>& r) { sumBlocks(r.begin(), r.end()); });
    else
      sumBlocks(0, blocks);
    double total = 0.0;
    // The block sums are added in block order on the calling thread. The mean is therefore the
    // same with and without threads, down to the last bit.
    for (double sum : sums)
      total += sum;
    mean = total / static_cast<double>(count);
  });
  return mean;
}

bool IsSoundTagValue(const std::string& value)
{
  // The length of 3 is given because the text contains a NUL, at which a plain C string would end
  // and leave the NUL out of the search. An empty value is sound.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

bool IsSoundTagName(const std::string& name)
{
  // Unlike a value, a name must not be empty or contain a blank or tab: MY TAG is refused as a
  // name but fine as a value.
  return !name.empty() && IsSoundTagValue(name) && name.find_first_of(" \t") == std::string::npos;
}

namespace {

std::string AsciiUpper(std::string text)
{
  // Changes the letters a to z only, so the result does not depend on the locale and other bytes
  // pass through as they are.
  for (char& c : text)
    if (c >= 'a' && c <= 'z')
      c = char(c - 'a' + 'A');
  return text;
}

// A whole number text of the C locale, finite.
std::optional<double> ZezNumber(const std::string& text)
{
  std::size_t first = text.find_first_not_of(" \t");
  std::size_t last = text.find_last_not_of(" \t");
  if (first == std::string::npos)
    return std::nullopt;
  // std::from_chars does not accept a leading plus, so it is stepped over. A plus alone leaves an
  // empty range, which the parser reports as an error.
  if (text[first] == '+')
    ++first;
  double value = 0.0;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto [ptr, error] = std::from_chars(begin, end, value);
  // The whole text up to trailing blanks must be used: 2.5 with blanks around it is read, while
  // 2.5x is refused. Spellings of infinity and NaN do parse and are caught by the last test.
  if (error != std::errc() || ptr != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

} // namespace

SZezLine ParseZezLine(const STextPair& tag, int pageCount)
{
  using K = SZezLine::EKind;
  SZezLine line;
  line.name = tag.name;
  line.value = tag.value;
  const std::size_t n = tag.name.size();
  // Takes a single digit after an underscore as the page: GAIN_3 becomes GAIN on page 3, while
  // GAIN_12 has no underscore in that place and stays whole. A bare _3 leaves an empty name, which
  // ends as BadTag below.
  if (n >= 2 && tag.name[n - 2] == '_' && tag.name[n - 1] >= '0' && tag.name[n - 1] <= '9') {
    line.name = tag.name.substr(0, n - 2);
    line.page = tag.name[n - 1] - '0';
  }
  // Keywords are matched without regard to case, but an ordinary tag keeps the spelling of the
  // file.
  const std::string upper = AsciiUpper(line.name);
  struct SSetting
  {
    const char* keyword;
    K kind;
    double low;
    bool lowIncluded;
    double high;
  };
  // The upper limit always belongs to the range, the lower one only where marked: SLTRNG accepts
  // 0, TPFACT does not, and SBPLO accepts 0.01 up to 20.
  static const SSetting settings[] = {
      {"TPFACT", K::TpFact, 0.0, false, 1e300},   {"SLTRNG", K::SlantRange, 0.0, true, 1e300},
      {"IHFOV", K::FovHorz, 0.0, false, 1e300},   {"IVFOV", K::FovVert, 0.0, false, 1e300},
      {"SBPLO", K::BandLow, 0.01, true, 20.0},    {"SBPUP", K::BandHigh, 0.01, true, 20.0},
  };
  for (const SSetting& setting : settings) {
    if (upper != setting.keyword)
      continue;
    const std::optional<double> number = ZezNumber(tag.value);
    const bool inRange = number && (setting.lowIncluded ? *number >= setting.low : *number > setting.low) &&
                         *number <= setting.high;
    // A keyword with an unusable value is not passed on as an ordinary tag. It becomes BadSetting,
    // and its number of 0 is not meant to be applied.
    line.kind = inRange ? setting.kind : K::BadSetting;
    line.number = inRange ? *number : 0.0;
    return line;
  }
  // These two names are set apart before the tag checks, so that they are neither imported as tags
  // nor reported.
  if (upper == "DATA" || upper == "HDSIZE") {
    line.kind = K::Structure;
    return line;
  }
  // The text is checked before the page, so a tag with both faults is reported as BadTag. Pages
  // count from 0: with three pages GAIN_2 is accepted and GAIN_3 is NoPage.
  if (!IsSoundTagName(line.name) || !IsSoundTagValue(line.value))
    line.kind = K::BadTag;
  else if (line.page >= pageCount)
    line.kind = K::NoPage;
  else
    line.kind = K::Tag;
  return line;
}

void BuildZezHeader(const CVemkFile& calibration, CKeywordHeader& header)
{
  // Writes at most six significant digits, so 1234567 goes out as 1.23457e+06 and does not read
  // back exactly.
  const auto number = [](double value) { return fmt::format("{:g}", value); };
  header.InitNew(false);
  double factor = 0.0;
  bool factorOn = false;
  // The header has one TPFACT line, and its value is taken from page 0. Like the settings after
  // it, it is written only when switched on, since a line in the file switches it on when
  // imported.
  if (calibration.GetPageCount() > 0 && calibration.GetTpFactor(0, factor, factorOn) && factorOn)
    header.AddTag("TPFACT", number(factor));
  if (calibration.range.valid)
    header.AddTag("SLTRNG", number(calibration.range.value));
  if (calibration.fov.valid) {
    header.AddTag("IHFOV", number(calibration.fov.horz));
    header.AddTag("IVFOV", number(calibration.fov.vert));
  }
  if (calibration.bandpassOverride.valid) {
    header.AddTag("SBPLO", number(calibration.bandpassOverride.low));
    header.AddTag("SBPUP", number(calibration.bandpassOverride.high));
  }
  for (const STextPair& tag : calibration.tags)
    header.AddTag(tag.name, tag.value);
  // The page number is joined to the name in the form that ParseZezLine takes apart: GAIN of page
  // 2 is written as GAIN_2.
  for (std::size_t p = 0; p < calibration.GetPageCount(); ++p)
    for (const STextPair& tag : calibration.GetPage(p)->tags)
      header.AddTag(fmt::format("{}_{}", tag.name, p), tag.value);
}

bool ImportZezFile(IFileSystem& fileSystem, const std::wstring& path, bool clearTagsFirst, IZezImportTarget& target)
{
  if (!IsRegularFile(fileSystem, path))
    return false;
  CKeywordHeader header;
  if (!header.Load(&fileSystem, path))
    return false;
  // Clearing waits until the header has loaded, so a file that cannot be read leaves the target as
  // it was.
  if (clearTagsFirst)
    target.ClearSettingsAndTags();

  using K = SZezLine::EKind;
  // Lines are applied in the order of the header, so of two valid lines for one setting the later
  // is applied last.
  for (const STextPair& tag : header.GetTags()) {
    const SZezLine line = ParseZezLine(tag, target.PageCount());
    switch (line.kind) {
    case K::TpFact:
    case K::SlantRange:
    case K::FovHorz:
    case K::FovVert:
    case K::BandLow:
    case K::BandHigh:
      target.ApplySetting(line.kind, line.number);
      break;
    case K::Structure:
      break;
    case K::BadSetting:
      // Reading it as 0 would switch the setting on at a value that zeroes
      // or breaks every radiance; the old state stays.
      LogLine(fmt::format("User Cal, ZEZ Tags: While importing, the value \"{}\" of {} is not a number in its "
                          "range; the tag is skipped.",
                          tag.value, tag.name)
                  .c_str());
      break;
    case K::BadTag:
      LogLine(fmt::format("User Cal, ZEZ Tags: While importing, the tag {} cannot be kept as a tag; it is skipped.",
                          tag.name)
                  .c_str());
      break;
    case K::NoPage:
      LogLine(("User Cal, ZEZ Tags: While importing, subframe for this tag doesn't fit within the number of presets "
               "in this calibration: " +
               tag.name)
                  .c_str());
      break;
    case K::Tag:
      target.AddOrReplaceTag(line.page, line.name, line.value);
      break;
    }
  }
  // True means that the header was read. Skipped lines do not change the result and show only in
  // the log.
  return true;
}

} // namespace qor::ir
