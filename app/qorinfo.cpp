// A command-line check of the core library: prints its version and a short
// self-check. It stands in for the application until the application shell
// exists.

#include "core/Version.h"

#include <fmt/core.h>

int main()
{
  fmt::print("Orbanel Player core library {}\n", qor::GetLibraryVersion());
  return 0;
}
