#pragma once

#include <span>

namespace qor::file {

class CImagerFileFactory;

// Registers one format with the registry it is given; the list ignores the answer.
using ImagerFileRegisterFunction = bool (*)(CImagerFileFactory& factory);

// One step of the built-in registration. `registerFunction` is null for a
// format that is not part of this build yet: the step keeps its place, so
// that the format's own code only has to fill in its function.
struct SImagerFileFormatSlot
{
  const char* name;
  ImagerFileRegisterFunction registerFunction;
};

// The built-in formats in the order in which they register. The order is the
// order of probing: an earlier format that accepts a file and opens it wins.
// The raw frame file is not in the list; it is reached only through OpenRaw.
std::span<const SImagerFileFormatSlot> GetBuiltInImagerFiles();

} // namespace qor::file
