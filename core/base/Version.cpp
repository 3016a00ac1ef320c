/*
 * Gives callers the library version through a function returning QOR_VERSION_TEXT.
 */
#include "core/base/Version.h"

namespace qor {

const char* GetLibraryVersion()
{
  return QOR_VERSION_TEXT;
}

} // namespace qor
