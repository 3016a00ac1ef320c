#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

namespace qor::reduce {

// The instantaneous field of view of one pixel as the recording states it,
// and an automatically determined pair with its own flags. Micro-radians.
//
// Stored form (version above 0x10000): one 64-byte record; the oldest form
// (0x10000 and below) holds the two stated values alone. XML form:
// "fovReduceObject" with "ihfov", "ivfov" and a child "autoFov" with "valid",
// "use", "ihfov", "ivfov", inside the reduce-object envelope.
class CFOVReduceObject : public TReduceObjectClass<CFOVReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x42FD8DA7, 0xB376, 0x45C2, 0x82, 0x55, 0xB9, 0x26, 0x7E, 0x51, 0x20, 0x77);
  static constexpr const char* ClassName = "FOV";
  static constexpr uint32_t CurrentVersion = 0x10002;
  static constexpr uint32_t RecordSize = 64;

  double ihfov = 0.0;
  double ivfov = 0.0;
  bool autoValid = false;
  bool autoUse = true;
  double autoIhfov = 0.0;
  double autoIvfov = 0.0;

  CFOVReduceObject();

  void Reset() override;
  // Neither resets nor sets `valid`: the container sets the base fields.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  bool Write(IFile& file, uint32_t flags) const override;
  bool LoadFromXml(CXmlDocument& document) override;
  bool SaveToXml(CXmlDocument& document) const override;
};

} // namespace qor::reduce
