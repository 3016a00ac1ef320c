/*
 * Turns a filter's display name into a new filter object. CreateImageFilter walks the kFilters
 * table and calls the Make instantiation stored beside the matching name, so the table is the one
 * link between names and classes. GetImageFilterNames hands out the same twenty names in a
 * different order, from a list of its own.
 */
#include "core/base/StringUtils.h"
#include "core/filter/ConvolutionImageFilters.h"
#include "core/filter/ImageFilter.h"
#include "core/filter/MedianImageFilters.h"
#include "core/filter/PointImageFilters.h"
#include "core/filter/SubtractionImageFilters.h"
#include "core/filter/TemporalImageFilters.h"

namespace qor::ir {

namespace {

struct SFilterEntry
{
  const char* name;
  ImageFilterPtr (*create)();
};

// One instantiation per class gives them all the same signature, so their addresses fit a
// constexpr table and no filter is built until its entry is called.
template <class T>
ImageFilterPtr Make()
{
  return std::make_shared<T>();
}

// The display names in the factory's order of comparison.
constexpr SFilterEntry kFilters[] = {
    {"Gain", &Make<CGainImageFilter>},
    {"Offset", &Make<COffsetImageFilter>},
    {"Absolute Value", &Make<CAbsoluteValueImageFilter>},
    {"Natural Log", &Make<CNaturalLogImageFilter>},
    {"Power", &Make<CPowerImageFilter>},
    {"Square Root", &Make<CSquareRootImageFilter>},
    {"Exponential", &Make<CExponentialImageFilter>},
    {"Gaussian", &Make<CGaussianImageFilter>},
    {"Window Average", &Make<CWindowAverageImageFilter>},
    {"Median", &Make<CMedianImageFilter>},
    {"Decision Based Median", &Make<CDbmfImageFilter>},
    {"Frame Average", &Make<CFrameAverageImageFilter>},
    {"Max - Continuous", &Make<CMaxContinuousImageFilter>},
    {"Min - Continuous", &Make<CMinContinuousImageFilter>},
    {"Max - Frame Interval", &Make<CMaxFrameIntervalImageFilter>},
    {"Min - Frame Interval", &Make<CMinFrameIntervalImageFilter>},
    {"Sliding Subtraction", &Make<CSlidingSubtractionImageFilter>},
    {"File Subtraction", &Make<CFileSubtractionImageFilter>},
    {"High Sensitivity Mode (HSM)", &Make<CHighSensitivityModeImageFilter>},
    {"Reference Frame Subtraction", &Make<CReferenceFrameSubtractionImageFilter>},
};

} // namespace

ImageFilterPtr CreateImageFilter(const char* name)
{
  // Null is answered here, before EqualsNoCase could be given it.
  if (name == nullptr)
    return nullptr;
  for (const SFilterEntry& entry : kFilters)
    if (EqualsNoCase(name, entry.name))
      return entry.create();
  // An unknown name ends as a null pointer, so callers must test the result.
  return nullptr;
}

// The assignment replaces whatever the vector held. A new filter must be entered both here and in
// kFilters, with the same spelling.
void GetImageFilterNames(std::vector<std::string>& names)
{
  names = {"Reference Frame Subtraction",
           "Decision Based Median",
           "Frame Average",
           "Sliding Subtraction",
           "File Subtraction",
           "High Sensitivity Mode (HSM)",
           "Window Average",
           "Max - Continuous",
           "Max - Frame Interval",
           "Min - Continuous",
           "Min - Frame Interval",
           "Gain",
           "Offset",
           "Absolute Value",
           "Natural Log",
           "Power",
           "Square Root",
           "Exponential",
           "Gaussian",
           "Median"};
}

} // namespace qor::ir
