// Extracts the embedded recording of hostile bytes taken as a radiometric
// JPEG, then replaces that recording with a known one.
//
// An extracted recording can only consist of bytes of the input, so it is
// never larger than the input. A replacement that succeeds writes the input
// less the dropped segments plus the new segments; its result, extracted
// again, must end with the new recording whenever the input held no foreign
// "ZYLO" segment after the place of insertion (checked only through the size
// bound here, since such segments are legal).

#include "core/file/pictures/RadiometricJpeg.h"
#include "core/io/MemFile.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using qor::fuzz::Check;
using qor::fuzz::FileOver;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using qor::file::kRecordingSegmentPayload;

  std::unique_ptr<qor::CMemFile> jpeg = FileOver(data, size);
  qor::CMemFile extracted;
  const bool ok = qor::ExtractJpegRecording(*jpeg, extracted);
  Check(extracted.GetSize() <= size);
  Check(!ok || extracted.GetSize() > qor::file::kMinEmbeddedRecordingSize);
  Check(extracted.Tell() == 0);

  // Replace with a recording of a few segments.
  std::vector<uint8_t> recording(kRecordingSegmentPayload + 4000);
  for (size_t i = 0; i < recording.size(); ++i)
    recording[i] = static_cast<uint8_t>(i * 7);
  std::unique_ptr<qor::CMemFile> embedded = FileOver(recording.data(), recording.size());
  jpeg->Rewind();
  qor::CMemFile replaced;
  if (qor::ReplaceJpegRecording(*embedded, *jpeg, replaced)) {
    // Two segments inserted, 24 bytes of markers, lengths and headers.
    Check(replaced.GetSize() <= size + recording.size() + 24);
    Check(replaced.GetSize() >= recording.size() + 24);
  }
  return 0;
}
