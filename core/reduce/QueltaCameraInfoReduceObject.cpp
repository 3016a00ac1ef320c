/*
 * Copies, clears, reads and writes a record of five texts followed by plain values. Read and Write
 * must name the fields in the same order, since the stored bytes are told apart by position alone:
 * 91 bytes of text and 25 of values make 116, and the flag makes 117.
 */
#include "core/reduce/QueltaCameraInfoReduceObject.h"

#include "core/reduce/TypedFieldIo.h"

#include <cstddef>
#include <cstring>

namespace qor::reduce {

namespace {

constexpr uint32_t kIrigTimeVersion = 0x10001;

template <std::size_t N>
void CopyText(char (&target)[N], const char (&source)[N])
{
  std::size_t length = 0;
  // Stopping at N - 1 leaves room for the terminator, so an 11-byte field yields at most 10
  // characters.
  while (length + 1 < N && source[length] != '\0')
    ++length;
  std::memcpy(target, source, length);
  std::memset(target + length, 0, N - length);
}

template <std::size_t N>
bool ReadText(IFile& file, char (&text)[N])
{
  const bool ok = file.ReadBytes(text, N);
  // Done before the result is returned, so a text cut short by a failed read is terminated too.
  text[N - 1] = '\0';
  return ok;
}

} // namespace

std::shared_ptr<IReduceObject> CQueltaCameraInfoReduceObject::Clone() const
{
  // The base Clone assigns the whole object, stale bytes behind the terminators included; the
  // CopyText calls then clear those.
  auto copy = std::dynamic_pointer_cast<CQueltaCameraInfoReduceObject>(TReduceObjectClass::Clone());
  if (!copy)
    return {};
  CopyText(copy->text1, text1);
  CopyText(copy->text2, text2);
  CopyText(copy->text3, text3);
  CopyText(copy->text4, text4);
  CopyText(copy->text5, text5);
  return copy;
}

void CQueltaCameraInfoReduceObject::Reset()
{
  valid = false;
  value1 = value2 = value3 = value4 = 0.0f;
  byte1 = byte2 = byte3 = byte4 = byte5 = 0;
  irigTime = false;
}

bool CQueltaCameraInfoReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  Reset();
  if (!ReadText(file, text1) || !ReadText(file, text2) || !ReadText(file, text3) || !ReadText(file, text4) ||
      !ReadText(file, text5))
    return false;
  if (!ReadFields(file, value1, value2, value3, value4, byte1, word1, byte2, byte3, byte4, byte5))
    return false;
  if (storedVersion < kIrigTimeVersion) {
    irigTime = false;
    return true;
  }
  return ReadField(file, irigTime);
}

bool CQueltaCameraInfoReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  return file.WriteBytes(text1, sizeof(text1)) && file.WriteBytes(text2, sizeof(text2)) &&
         file.WriteBytes(text3, sizeof(text3)) && file.WriteBytes(text4, sizeof(text4)) &&
         file.WriteBytes(text5, sizeof(text5)) &&
         WriteFields(file, value1, value2, value3, value4, byte1, word1, byte2, byte3, byte4, byte5, irigTime);
}

} // namespace qor::reduce
