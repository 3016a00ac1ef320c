#pragma once

namespace qor::reduce {

// A radiometric converter: turns frame values of a recording's source unit
// into another unit. Converters are made by CConverterFactory and owned by
// the frame pipeline that asked for one.
//
// The conversion operations are added together with the converters
// themselves; the registry needs no more than a polymorphic type it can
// create and destroy.
class IConverter
{
public:
  virtual ~IConverter();

protected:
  IConverter() = default;
  IConverter(const IConverter&) = default;
  IConverter& operator=(const IConverter&) = default;
};

} // namespace qor::reduce
