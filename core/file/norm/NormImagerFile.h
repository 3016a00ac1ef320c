#pragma once

#include "core/calibration/CorrectionMap.h"
#include "core/file/SimpleImagerFile.h"

#include <cstdint>
#include <string>

namespace qor::file {

class CImagerFileFactory;

// One correction map file shown as a recording of one frame (registration
// name "Norm"), so that gain (".scg"), offset (".sco") and bad-pixel (".sbp")
// maps can be viewed like images. The frame follows the kind stored in the
// map: gains as Flt32, offsets as Int16, bad-pixel flags as UInt8; the
// extension only decides whether the probe offers the file.
class CNormImagerFile : public CSimpleImagerFile
{
public:
  static constexpr const char* FormatName = "Norm";

  CNormImagerFile();
  ~CNormImagerFile() override;

  static bool RegisterFormat(CImagerFileFactory& factory);
  // The extension is ".scg", ".sco" or ".sbp" (ASCII case ignored) and the
  // map loads.
  static bool ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);

  const char* GetTypeName() override;
  // Loads the map; false when it does not load or is empty. Flags are ignored.
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) override;
  using IImagerFile::Open;
  // Frees the map.
  void Close() override;
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;

  EElementType GetPixelType() override;
  uint16_t GetWidth() override;
  uint16_t GetHeight() override;
  uint32_t GetFrameCount() override;
  // Both report preset 0 whatever the outcome; only frame 0 exists.
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;

  const CCorrectionMap& GetMap() const { return m_map; }

private:
  CCorrectionMap m_map;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  EElementType m_pixelType = EElementType::none;
};

} // namespace qor::file
