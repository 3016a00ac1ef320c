/*
 * Turns calls on plain pointers into CRoiList calls: pointers are tested before they are
 * dereferenced, the call is forwarded, and a ROI that comes back is wrapped by MakeHandle in a
 * heap-held shared pointer. The list itself does all the work and holds the only state.
 */
#include "core/roi/RoiListFlat.h"

#include "core/base/StringUtils.h"

#include <new>

namespace qor::reduce {

namespace {

SRoiPtr* MakeHandle(const SRoiPtr& roi)
{
  // The handle is a further owner of the ROI. When its allocation fails the caller gets null,
  // although an Add call has already put the ROI in the list.
  return roi ? new (std::nothrow) SRoiPtr(roi) : nullptr;
}

} // namespace

CRoiList* RoiListCreate()
{
  return new (std::nothrow) CRoiList();
}

void RoiListDestroy(CRoiList* list)
{
  // Deleting null is a no-op; a ROI with an outstanding handle survives its list.
  delete list;
}

SRoiPtr* RoiListAddRect(CRoiList* list, double left, double top, double right, double bottom)
{
  return list != nullptr ? MakeHandle(list->AddRectRoi(SRoiBounds(left, top, right, bottom))) : nullptr;
}

SRoiPtr* RoiListAddEllipse(CRoiList* list, double left, double top, double right, double bottom)
{
  return list != nullptr ? MakeHandle(list->AddEllipseRoi(SRoiBounds(left, top, right, bottom))) : nullptr;
}

SRoiPtr* RoiListAddLine(CRoiList* list, double x1, double y1, double x2, double y2)
{
  return list != nullptr ? MakeHandle(list->AddLineRoi(SRoiPoint{x1, y1}, SRoiPoint{x2, y2})) : nullptr;
}

SRoiPtr* RoiListAddCursor(CRoiList* list, double x, double y)
{
  return list != nullptr ? MakeHandle(list->AddCursorRoi(SRoiPoint{x, y})) : nullptr;
}

void RoiListRemoveRoi(CRoiList* list, const SRoiPtr* roi)
{
  if (list != nullptr && roi != nullptr)
    list->RemoveRoi(*roi);
}

void RoiListClear(CRoiList* list)
{
  if (list != nullptr)
    list->ClearRois();
}

uint32_t RoiListGetCount(const CRoiList* list)
{
  return list != nullptr ? list->GetRoiCount() : 0;
}

SRoiPtr* RoiListGetRoi(const CRoiList* list, uint32_t index)
{
  return list != nullptr ? MakeHandle(list->GetRoi(index)) : nullptr;
}

bool RoiListLoad(CRoiList* list, const char* path)
{
  return list != nullptr && path != nullptr && list->LoadFile(ToWideFromCString(path));
}

bool RoiListSave(const CRoiList* list, const char* path)
{
  return list != nullptr && path != nullptr && list->SaveFile(ToWideFromCString(path), -1);
}

} // namespace qor::reduce
