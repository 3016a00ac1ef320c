#pragma once

// Fuzz inputs that stand for several files of one folder: the input is cut
// at each "@@@@" into the files named, in order, and is also offered whole as
// the file "x" outside the folder. The file system stops the run when a
// reader opens anything outside the folder.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qor::fuzz {

class CFolderFileSystem : public CMemoryFileSystem
{
public:
  // folder: the prefix every path opened must have, "d/" for example.
  CFolderFileSystem(std::wstring folder, const uint8_t* data, std::size_t size,
                    std::initializer_list<const wchar_t*> names)
      : m_folder(std::move(folder))
  {
    SetFile(L"x", data, size);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (const wchar_t* name : names) {
      if (start > input.size())
        break;
      const std::size_t end = std::min(input.find("@@@@", start), input.size());
      SetFile(name, data + start, end - start);
      start = end + 4;
    }
  }

  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    Check(path.rfind(m_folder, 0) == 0);
    return CMemoryFileSystem::OpenFile(path, openFlags);
  }

private:
  std::wstring m_folder;
};

} // namespace qor::fuzz
