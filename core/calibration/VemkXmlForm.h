#pragma once

// The XML form of a user calibration: one element "vemk" with the attribute
// "revision" and children for the band, the field of view, the spectral
// response, MODTRAN, the additional responses (under the element name
// "additonalResponses", spelled so), the pages with their points, fits,
// overrides, lookup tables and background images (Base64 text), and tags.
// Lists of doubles are number lists ("1,2,3"), pair lists ("x,y|" items) and
// triple lists. Reading is lenient: a missing element or attribute leaves
// its default, a malformed number reads as 0, a list stops at its first
// malformed item; orders are clamped, counts of pages, responses and points
// capped, and background images rebuilt only when their text decodes to
// exactly their stated size.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

class CVemkFile;
class IFile;

class CVemkXmlForm
{
public:
  // Parses the stream from its current position into a calibration that was
  // cleared and reset; false when it is no XML or holds no "vemk" element.
  // Does not complete the calibration.
  static bool Read(CVemkFile& calibration, IFile& file);
  // Writes the document (revision 8); flag 1 leaves the background images
  // out. False on a short write.
  static bool Write(const CVemkFile& calibration, IFile& file, uint32_t flags);

  // The list texts.
  static std::string NumberList(const std::vector<double>& values);
  static std::string PairList(const std::vector<double>& x, const std::vector<double>& y);
  static std::string TripleList(const std::vector<double>& x, const std::vector<double>& y,
                                const std::vector<double>& z);
  static void ReadNumberList(std::string_view text, std::vector<double>& values);
  static void ReadPairList(std::string_view text, std::vector<double>& x, std::vector<double>& y);
  static void ReadTripleList(std::string_view text, std::vector<double>& x, std::vector<double>& y,
                             std::vector<double>& z);
};

} // namespace qor
