#pragma once

// The ordered list of regions of interest of one recording: the whole-image
// ROI first (element 0, type Image, never removed), then the user's ROIs in
// the order they were added, one of them active. The list keeps the size of
// the image the ROIs are drawn on and keeps every ROI's current points and
// mask in step with it. The ROIs are shared (the views and the worker hold
// the same records); the list only stores and releases pointers.
//
// Stored forms: the XML element "roiList" (RoiListXml.cpp; ROI list files,
// workspace settings) and the older binary "SROI" form (RoiListBinary.cpp).

#include "core/roi/Roi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {
class IFile;
class CXmlDocument;
} // namespace qor

namespace qor::reduce {

class CPalette;

// Colour text "#RRGGBB" of a colour with red in the low byte.
std::string ColorToText(uint32_t color);
// The colour of a "#RRGGBB" text (the first character is not checked; each
// pair read as hexadecimal, 0 where no digit); 255 for a text whose length is
// not 7.
uint32_t ParseColor(std::string_view text);

class CRoiList
{
public:
  using iterator = std::vector<SRoiPtr>::iterator;
  using const_iterator = std::vector<SRoiPtr>::const_iterator;

  // Readers take at most this many ROIs per call and this many vertices per
  // ROI; vertex coordinates are limited to +-kMaxCoordinate.
  static constexpr uint32_t kMaxReadRois = 256;
  static constexpr uint32_t kMaxVertices = 65536;
  static constexpr double kMaxCoordinate = 4.0 * 65535.0;
  // Colours the list takes from a palette's special palette "roi".
  static constexpr uint32_t kMaxPaletteColors = 16;

  uint32_t imageWidth = 0;
  uint32_t imageHeight = 0;
  std::vector<SRoiPtr> rois;
  uint32_t activeRoiIndex = 0;

  // Element 0: "Image", grey (#808080), emissivity and distance 1.
  CRoiList();

  // --- Editing and access ---

  // Stores the size, resizes every mask to it (element 0 has none) and
  // rescales the ROIs (Refresh).
  void SetImageSize(uint16_t width, uint16_t height);
  // Gives the ROI the list's size as both its reference and current size,
  // sizes and rasterises its mask and appends it.
  void AddRoi(const SRoiPtr& roi);
  // Removes a ROI other than element 0 (others are ignored); an active index
  // that named a later ROI follows it, one that named the removed last ROI
  // becomes 0.
  void RemoveRoi(const SRoiPtr& roi);
  // Every ROI after element 0; the active index becomes 0.
  void ClearRois();
  // Element 0: nothing, returns the iterator unchanged; else erases (as
  // RemoveRoi) and returns the iterator of the ROI that followed.
  iterator Erase(iterator it);
  // Empty pointer for an index out of range.
  SRoiPtr GetRoi(uint32_t index) const;
  SRoiPtr GetActiveRoi() const { return GetRoi(activeRoiIndex); }
  SRoiPtr GetImageRoi() const { return GetRoi(0); }
  // The ROI's index, or 0 when it is not in the list.
  void SetActiveRoi(const SRoiPtr& roi);
  uint32_t GetRoiCount() const { return uint32_t(rois.size()); }
  iterator Begin() { return rois.begin(); }
  iterator End() { return rois.end(); }
  const_iterator Begin() const { return rois.begin(); }
  const_iterator End() const { return rois.end(); }

  // New ROIs with their default names, appended as AddRoi does. A rectangle
  // is left, top, right, bottom in SRoiBounds.
  SRoiPtr AddCursorRoi(const SRoiPoint& point);
  SRoiPtr AddEllipseRoi(const SRoiBounds& rect);
  SRoiPtr AddLineRoi(const SRoiPoint& start, const SRoiPoint& end);
  SRoiPtr AddRectRoi(const SRoiBounds& rect);
  // A ROI of any type with the default name, coloured from the palette when
  // one is given.
  SRoiPtr AddNewRoi(ERoiType type, std::vector<SRoiPoint> vertices, const CPalette* palette);

  // --- Names ---

  // Index by pointer identity; -1 when absent.
  int32_t IndexOf(const SRoiPtr& roi) const;
  // The type's pattern ("Rectangle {}", ...) with the first n = 1, 2, ...
  // that no element bears as its name.
  std::string MakeDefaultName(ERoiType type) const;
  static std::string DefaultName(ERoiType type, int32_t n);
  // False when an element other than roi bears exactly that name.
  bool IsNameAvailable(const SRoiPtr& roi, const std::string& name) const;

  // Rescales the current points of every user ROI from its reference size
  // to the list's size (a ROI without a reference size keeps its points),
  // rasterises its mask and sets its current size to the mask's.
  void Refresh();

  // --- Palette colours ---

  // The least used of the first (up to 16) colours of the palette's special
  // palette "roi" (lowest on ties); -1 without such colours.
  int32_t LeastUsedPaletteIndex(const CPalette& palette) const;
  void AssignPaletteColor(const SRoiPtr& roi, const CPalette& palette) const;
  void ApplyPaletteColors(const CPalette& palette);

  // --- Files ---

  // Opens an existing file for reading and runs Load on it.
  bool LoadFile(const std::wstring& path);
  // Reads the file into a list of its own first; only when that succeeds do
  // its ROIs (and the image ROI's colour and the active index it names)
  // take the place of the user's ROIs. A file that cannot be read leaves
  // the list as it was.
  bool ReplaceFromFile(const std::wstring& path);
  // The binary form when the stream starts with "SROI", else the XML form.
  // Loaded ROIs are appended, renamed where their names clash with the ROIs
  // the list held before.
  bool Load(IFile* file);

  // XML form (RoiListXml.cpp). ReadXml reads the element at the cursor;
  // WriteXml inserts the element at the cursor, with every ROI for index -1
  // and only the ROI of that index otherwise.
  bool ReadXml(CXmlDocument& document);
  bool WriteXml(CXmlDocument& document, int32_t index) const;
  bool LoadXml(IFile* file);
  bool SaveXml(IFile* file, int32_t index) const;
  // Replaces the file as a whole or not at all.
  bool SaveFile(const std::wstring& path, int32_t index) const;

  // Binary form (RoiListBinary.cpp): reads versions 0.0-0.2 and 1.0-1.5,
  // writes 1.5 (read back to the same list).
  bool ReadBinary(IFile* file);
  bool WriteBinary(IFile* file) const;

  // --- Used by the readers ---

  // Gives a loaded ROI a name unlike those of the elements 1 .. initialCount - 1.
  void MakeLoadedNameUnique(SRoi& roi, std::size_t initialCount) const;
  // Appends a ROI read from a file (keeping its own reference size) with its
  // mask sized to the list.
  void AppendLoadedRoi(const SRoiPtr& roi, std::size_t initialCount);

private:
  SRoiPtr AddNamedRoi(const SRoiPtr& roi);
  void AdjustActiveAfterRemoval(uint32_t removedIndex);
};

// Brings vertices read from a file into range: false when one is not finite
// (the ROI is dropped), otherwise each coordinate limited to
// +-CRoiList::kMaxCoordinate.
bool SanitizeLoadedVertices(std::vector<SRoiPoint>& vertices);

} // namespace qor::reduce
