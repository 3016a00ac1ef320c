#pragma once

namespace qor {

// The version of the core library, "major.minor.patch".
const char* GetLibraryVersion();

} // namespace qor
