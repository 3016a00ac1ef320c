#pragma once

// The measurement tools a camera stored with a frame (entry 33 of a SEQ-ZFF
// frame block): spots, boxes, ellipses, lines, isotherms, polylines and
// polygons, turned into regions of interest. Nothing here writes them.
//
// Entry layout, each value in the entry's byte order (the first word reads
// 256 in host order when the entry is big-endian):
//   header, 12 bytes: u16 mark, u16 offset of the first object (0: none),
//     u16 size h of every object header, 3 x u16 not used;
//   object header at its offset (36 bytes used): u16 object size (the next
//     object starts this far on; 0: last), u16, u16 shape-data size, u16
//     label size, u16, u16 shape type, u16 object number, 4 x u16, u16 flags
//     (bit 0: own emissivity), float emissivity, float distance, u32;
//   shape data h bytes after the object's start (see the shape types in the
//     source). Bytes an object or shape does not hold read as 0.

#include <cstdint>

namespace qor {
class IFile;
}

namespace qor::reduce {
class CRoiList;
}

namespace qor::file {

// The most ROIs one entry yields: the limit every ROI reader of the list
// applies.
inline constexpr uint32_t kMaxZffMeasurementRois = 256;

// Sets the list's image size and appends an ROI for every measurement object
// of the entry that makes one ("Sp3", "Bx1", ...), with the object's
// emissivity and distance and a palette index counting 0 to 15 over the
// list. Objects of unknown shape, isotherms of an unknown kind and point
// lists that do not lie inside their shape data are stepped over, and so
// are point lists once all of them together would hold more points than
// the entry has room for. The walk ends at an object size of 0, at an
// offset visited before or lying beyond the entry, and after
// kMaxZffMeasurementRois ROIs.
//
// The ROIs are sized for the list's image but get no pixel masks: the list
// becomes settings text, and a hostile entry could otherwise ask for
// hundreds of full-image masks. SetImageSize of the list makes them.
void ReadZffMeasurementObjects(IFile& entry, uint32_t width, uint32_t height, reduce::CRoiList& list);

} // namespace qor::file
