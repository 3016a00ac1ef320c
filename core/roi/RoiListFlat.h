#pragma once

// Flat interface of the ROI list for callers that cannot use the class.
//
// A list handle is a heap-allocated CRoiList made by RoiListCreate and freed
// by RoiListDestroy. Every function that hands out a ROI makes a new heap-held
// SRoiPtr that shares the ROI with the list; the caller frees it with
// RoiHandleRelease (RoiFlat.h) or deletes it, and the ROI lives on in the list.
// Every function checks its pointers: a null list or ROI handle gives null,
// 0, false or does nothing. Paths are UTF-8 and reach the disk only.

#include "core/roi/RoiList.h"

#include <cstdint>

namespace qor::reduce {

CRoiList* RoiListCreate();
void RoiListDestroy(CRoiList* list);

// A new ROI with the kind's default name, added to the list; null for a null
// list. Rectangles are left, top, right, bottom.
SRoiPtr* RoiListAddRect(CRoiList* list, double left, double top, double right, double bottom);
SRoiPtr* RoiListAddEllipse(CRoiList* list, double left, double top, double right, double bottom);
SRoiPtr* RoiListAddLine(CRoiList* list, double x1, double y1, double x2, double y2);
SRoiPtr* RoiListAddCursor(CRoiList* list, double x, double y);

void RoiListRemoveRoi(CRoiList* list, const SRoiPtr* roi);
void RoiListClear(CRoiList* list);
uint32_t RoiListGetCount(const CRoiList* list);
// Null when the index is not below the count or the place holds no ROI.
SRoiPtr* RoiListGetRoi(const CRoiList* list, uint32_t index);

// The binary form when the file starts with "SROI", else the XML form; the
// ROIs read are appended. False when the file does not open or does not read.
bool RoiListLoad(CRoiList* list, const char* path);
// The XML form of every ROI; the file is replaced as a whole or not at all.
bool RoiListSave(const CRoiList* list, const char* path);

} // namespace qor::reduce
