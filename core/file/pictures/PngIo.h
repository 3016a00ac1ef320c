#pragma once

// libpng over the project's byte streams.
//
// Library errors store their text in the context and longjmp to the
// structure's jump buffer (png_jmpbuf). Functions that call into libpng after
// setjmp must hold no object with a destructor in their own frame; they keep
// their state in plain structures and leave clean-up to their callers.

#include <png.h>

namespace qor {
class IFile;
}

namespace qor::file {

struct SPngContext
{
  IFile* file = nullptr;
  char message[128] = {};
};

// A read structure over context.file with its info structure, the error
// function above, warnings written to the process log, and the limits a
// reader of hostile files needs (picture size, ancillary chunk count and
// size). False with the text "Can't create png read struct." or "Can't
// create png info struct." in the context when either cannot be created (the
// caller still destroys whatever was created).
bool CreatePngReader(SPngContext& context, png_structp& png, png_infop& info);

// A write structure over context.file with its info structure; warnings are
// dropped. Texts on failure: "Can't create png write struct." and "Can't
// create png info struct.". A short write is the library error "Write Error.".
bool CreatePngWriter(SPngContext& context, png_structp& png, png_infop& info);

// Stores the text in the context and jumps back (never returns). Also for
// the operations' own refusals, so they end the way library errors do.
[[noreturn]] void RaisePngError(png_structp png, const char* message);

} // namespace qor::file
