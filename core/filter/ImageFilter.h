#pragma once

// The image filter interface, its factory and name list.
//
// A filter takes one frame of values and returns a filtered frame: a view of
// its own output image (valid until its next Process or its destruction) or
// the input view itself when it cannot or need not work on it. Filters
// handle frames of 16-bit unsigned counts and 32-bit float values, read as
// width x height packed elements; every other element type passes through.
// A filter also maps single values the way it maps pixels (legends and scale
// limits), stores its settings as one "filter" element of an XML document,
// and reports a status. Filters are held by std::shared_ptr, used on one
// thread at a time (the document's worker thread) and hold no locks;
// failures are results and statuses, never exceptions.

#include "core/filter/Delegate.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {
class CXmlDocument;
namespace reduce {
class CFrameInfoReduceObject;
}
} // namespace qor

namespace qor::ir {

// What a filter (and the chain, the highest of its active filters) reports.
enum EFilterStatus : int32_t
{
  FilterReady = 0, // the last output is a complete result
  FilterBusy = 1,  // a history is filling, or a reference is pending
  FilterError = 2, // the filter cannot work and passes frames through
};

using FrameInfoPtr = std::shared_ptr<reduce::CFrameInfoReduceObject>;

class IImageFilter
{
public:
  virtual ~IImageFilter() = default;

  // The display name, under which the factory creates the filter.
  virtual std::string GetName() const = 0;
  virtual bool IsActive() const = 0;
  // Stores the flag; when it changed, calls every listener (temporal filters
  // also restart their history).
  virtual void SetActive(bool active) = 0;
  // Open to the owner, who appends listeners. Listeners are called, in list
  // order, after every change of the active flag or of a parameter and after
  // a reset request of a filter with a history or reference.
  virtual std::vector<delegate>& GetListeners() = 0;
  // Filters with a history or a reference drop it at their next Process;
  // the others do nothing.
  virtual void RequestReset() = 0;
  // The unit (EUnit) and temperature scale (ETempType) of the values the
  // filter will receive.
  virtual void SetUnit(int32_t unit, int32_t tempType) = 0;
  // Adds the filter's "filter" element at the document's cursor (after the
  // current element, or as the first child when the cursor stands inside an
  // empty element) and makes it current; false when the document refused it.
  // The base path is the folder against which file names are made relative.
  virtual bool SaveSettings(CXmlDocument& document, std::wstring basePath) = 0;
  // Reads the "filter" element at the cursor; missing or unreadable values
  // keep their current values. Always true.
  virtual bool LoadSettings(CXmlDocument& document, std::wstring basePath) = 0;
  // Filters one frame; the input's pixels are never written.
  virtual TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) = 0;
  // One value mapped as Process maps a pixel, and back; the inverse means
  // something only when HasInverse is true.
  virtual float ForwardValue(float value) = 0;
  virtual float InverseValue(float value) = 0;
  virtual bool HasInverse() const = 0;
  // EFilterStatus.
  virtual int32_t GetStatus() const = 0;

  // Bytes per pixel that the filter keeps beyond its output image (frame
  // histories, sums, references) at its current settings, for a frame of
  // 32-bit values; the chain bounds the sum over its filters.
  virtual uint64_t GetHistoryBytesPerPixel() const { return 0; }
};

using ImageFilterPtr = std::shared_ptr<IImageFilter>;

// A new filter for a display name, compared without regard to ASCII case
// (otherwise exactly); empty for any other name.
ImageFilterPtr CreateImageFilter(const char* name);
// Clears the list and appends the display names in the order the user
// interface offers them.
void GetImageFilterNames(std::vector<std::string>& names);

} // namespace qor::ir
