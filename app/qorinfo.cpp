// A command-line check of the core library: prints its version and runs a
// short self-check of the text codec and the byte streams, and the table of
// pixel element types. It stands in for
// the application until the application shell exists.

#include "core/base/StringUtils.h"
#include "core/base/Version.h"
#include "core/io/MemFile.h"
#include "core/pixels/ElementType.h"

#include <fmt/core.h>

#include <string>

namespace {

bool CheckTextCodec()
{
  const std::string text = "T = 23.5 \xC2\xB0"
                           "C, \xF0\x9D\x9C\x8F"; // degree sign and a character outside the BMP
  const std::wstring wide = qor::ToWide(text);
  return wide.size() == 15 && qor::ToNarrow(wide) == text;
}

bool CheckStreams()
{
  qor::CMemFile file;
  file.SwapBytes = true;
  if (!file.WriteValue<uint32_t>(0x11223344u) || !file.WritePackedString("OBX_"))
    return false;
  file.Rewind();
  file.SwapBytes = false;
  uint32_t value = 0;
  std::string text;
  return file.ReadValue(value) && value == 0x44332211u && file.ReadPackedString(text) && text == "OBX_";
}

void PrintElementTypes()
{
  static const char* const names[] = {"int8",       "uint8",      "int16",       "uint16",       "int32",
                                      "uint32",     "int64",      "uint64",      "32-bit float", "64-bit float",
                                      "RGB 24-bit", "RGB 48-bit", "RGBA 32-bit", "RGBA 64-bit",  "none"};
  fmt::print("  element types (code, bytes per element):\n");
  for (int32_t code = 0; code <= 14; ++code)
    fmt::print("    {:2} {:<13} {}\n", code, names[code], qor::GetElementSize(static_cast<qor::EElementType>(code)));
}

} // namespace

int main()
{
  fmt::print("Orbanel Player core library {}\n", qor::GetLibraryVersion());
  const bool codec = CheckTextCodec();
  const bool streams = CheckStreams();
  fmt::print("  text codec (UTF-8 <-> UTF-16): {}\n", codec ? "ok" : "FAILED");
  fmt::print("  byte streams (typed values, byte order): {}\n", streams ? "ok" : "FAILED");
  PrintElementTypes();
  return codec && streams ? 0 : 1;
}
