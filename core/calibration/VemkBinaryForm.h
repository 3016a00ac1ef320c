#pragma once

// The binary form of a user calibration: "____VEMK", a uint16 form version
// 0, section 0 and the sections 1 to 8 that were appended over time. A
// reader takes each further section only while the stream holds bytes; the
// number of the last section read is the calibration's revision. Writers
// always write every section.
//
// Little-endian; str8 texts with a packed length (1, 3 or 7 bytes), str32
// texts with a uint32 length; lists of doubles with their count before them.
// The reader checks every count against the bytes that remain, clamps the
// polynomial orders and checks each background image against its stated
// size and type; a stream that ends inside a section is refused.

#include <cstdint>

namespace qor {

class CVemkFile;
class IFile;

class CVemkBinaryForm
{
public:
  // Reads the form after its first eight bytes (already read) into a
  // calibration that was cleared and reset. Flag 1 skips the background
  // images. Does not complete the calibration.
  static bool Read(CVemkFile& calibration, IFile& file, uint32_t flags);
  // Writes the whole form; flag 1 leaves the background images out. False
  // at the first short write.
  static bool Write(const CVemkFile& calibration, IFile& file, uint32_t flags);
};

} // namespace qor
