#pragma once

namespace qor {

// Makes the copy of a text that a caller in another run time receives; that
// run time then owns it. Null when the copy cannot be made.
using StringExportCallback = char* (*)(const char* text);

// Installs (or, with null, removes) the caller's export callback.
void SetStringExportCallback(StringExportCallback callback);

// A new NUL-terminated copy of the text for a caller outside the library:
// the callback's result when one is installed, else a copy on the C heap.
// A null text is exported as the empty text.
char* ExportString(const char* text);
// Frees a text made by ExportString on the C heap; does nothing while a
// callback is installed (the caller's run time owns those texts). Null is
// ignored.
void FreeExportedString(char* text);

} // namespace qor
