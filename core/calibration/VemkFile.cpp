#include "core/calibration/VemkFile.h"

#include "core/io/IFile.h"
#include "core/markup/Xml.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace qor {

namespace {

constexpr uint32_t kChunk = 1u << 20;

// Appends `count` bytes from the stream; false on a short read.
bool Append(IFile& file, std::vector<uint8_t>& bytes, uint64_t count)
{
  while (count > 0) {
    const uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(count, kChunk));
    const std::size_t at = bytes.size();
    bytes.resize(at + piece);
    if (!file.ReadBytes(bytes.data() + at, piece))
      return false;
    count -= piece;
  }
  return true;
}

bool HasVemkElement(const std::vector<uint8_t>& bytes)
{
  CXmlDocument document;
  if (!document.LoadFromString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return false;
  for (const CXmlNode* node = document.GetFirstNode(); node != nullptr; node = node->m_pNext)
    if (node->m_eType == EXmlNodeType::Element && node->m_strName == "vemk")
      return true;
  return false;
}

} // namespace

bool CVemkFile::Read(IFile& file, uint32_t /*flags*/)
{
  Reset();
  std::vector<uint8_t> bytes;
  bytes.resize(8);
  const uint32_t got = file.Read(bytes.data(), 8);
  bool read = false;
  if (got == 8 && std::memcmp(bytes.data() + 4, "VEMK", 4) == 0) {
    // The binary form runs to the end of the stream: its sections are taken
    // for as long as bytes remain.
    const int64_t left = file.GetRemaining();
    const uint64_t rest = left > 0 ? static_cast<uint64_t>(left) : 0;
    uint16_t formVersion = 1;
    if (rest >= 2 && rest <= kMaxStoredSize - bytes.size() && Append(file, bytes, 2)) {
      std::memcpy(&formVersion, bytes.data() + 8, 2);
      read = formVersion == 0 && Append(file, bytes, rest - 2);
    }
  } else {
    bytes.clear();
    const uint64_t size = file.GetSize();
    if (file.Seek(0, IFile::SeekBegin) == 0 && size <= kMaxStoredSize)
      read = Append(file, bytes, size) && HasVemkElement(bytes);
  }
  if (!read)
    return false;
  bytes.shrink_to_fit();
  m_storedForm = std::move(bytes);
  return true;
}

bool CVemkFile::Write(IFile& file, uint32_t /*flags*/) const
{
  return file.WriteLargeBlock(m_storedForm.data(), m_storedForm.size());
}

void CVemkFile::Reset()
{
  std::vector<uint8_t>().swap(m_storedForm);
}

} // namespace qor
