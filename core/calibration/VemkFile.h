#pragma once

#include <cstdint>
#include <vector>

namespace qor {

class IFile;

// A user calibration: pages, points, coefficients, spectral response and tags.
//
// This build keeps the calibration in the stored form it was read in and
// hands it on unchanged; the calibration model that interprets the form
// takes this class's place without changing how it is read, written or
// copied. Copies are deep.
class CVemkFile
{
public:
  // Longest stored form taken from a stream.
  static constexpr uint64_t kMaxStoredSize = 256u << 20;

  CVemkFile() = default;

  // Resets the calibration, then reads it from the current position: the
  // binary form (bytes 4 to 7 "VEMK" followed by a uint16 form version of 0)
  // up to the end of the stream; otherwise the whole stream from its start as
  // the XML form, which must hold a top-level "vemk" element. False for
  // anything else, for a form longer than kMaxStoredSize or a short read; the
  // calibration is then reset. Flags are accepted for the model's sake.
  bool Read(IFile& file, uint32_t flags);
  // Writes the calibration as it was read; false on a short write.
  bool Write(IFile& file, uint32_t flags) const;
  // Back to the empty calibration.
  void Reset();

  bool IsEmpty() const { return m_storedForm.empty(); }
  const std::vector<uint8_t>& GetStoredForm() const { return m_storedForm; }

private:
  std::vector<uint8_t> m_storedForm;
};

} // namespace qor
