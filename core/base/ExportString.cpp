#include "core/base/ExportString.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace qor {

namespace {
std::atomic<StringExportCallback> g_exportCallback{nullptr};
} // namespace

void SetStringExportCallback(StringExportCallback callback)
{
  g_exportCallback.store(callback, std::memory_order_release);
}

char* ExportString(const char* text)
{
  if (text == nullptr)
    text = "";
  if (const StringExportCallback callback = g_exportCallback.load(std::memory_order_acquire))
    return callback(text);
  const std::size_t size = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr)
    std::memcpy(copy, text, size);
  return copy;
}

void FreeExportedString(char* text)
{
  if (text != nullptr && g_exportCallback.load(std::memory_order_acquire) == nullptr)
    std::free(text);
}

} // namespace qor
