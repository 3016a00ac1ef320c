#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>
#include <string>

namespace qor::reduce {

// The display settings a recording was last viewed with, kept as one opaque
// text (the "workspaceFileSettings" document in UTF-8). The object never
// parses the text: the session builds and applies it; the object only gives it
// a binary form so that every format able to store reduce objects keeps it.
//
// Stored form (every version): uint32 length N in the file's byte order, then
// the N bytes of the text without a terminator. No XML form.
class CWorkspaceReduceObject : public TReduceObjectClass<CWorkspaceReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0xE48740C1, 0xD51E, 0x4531, 0x88, 0xA6, 0x03, 0x0E, 0xD9, 0x1E, 0xCE, 0xAE);
  static constexpr const char* ClassName = "Workspace";
  // The longest text the 32-bit length field can describe.
  static constexpr uint64_t MaxTextLength = 0xFFFFFFFFu;

  std::string text;

  CWorkspaceReduceObject();

  // `valid` true, `text` empty.
  void Reset() override;
  // Neither resets nor sets `valid`. A length that the file cannot supply (or
  // a short read) empties the text and answers false; a missing length leaves
  // the text as it was.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  // A text longer than the length field can describe is refused (false,
  // nothing written) rather than stored cut.
  bool Write(IFile& file, uint32_t flags) const override;
};

} // namespace qor::reduce
