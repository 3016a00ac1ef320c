#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>
#include <vector>

namespace qor::reduce {

// The raw header of the current frame of one stream and preset, and the
// pixel-format GUID that says how to read it. Refreshed for every frame read
// and never stored (no binary or XML form; IsValid answers false until a
// filler enables saving, which none does).
class CFrameHeaderReduceObject : public TReduceObjectClass<CFrameHeaderReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0xABB88590, 0x614E, 0x41F8, 0x9C, 0xE0, 0x6A, 0xCA, 0x00, 0xBB, 0xA5, 0x14);
  static constexpr const char* ClassName = "FrameHeader";

  // The all-zero GUID when there is no header.
  SGuid headerFormat{};
  std::vector<uint8_t> headerBytes;

  CFrameHeaderReduceObject() { saveEnabled = false; }

  // Every field, `version` included.
  std::shared_ptr<IReduceObject> Clone() const override;
  // Back to the constructed state but for `stream`; the bytes are emptied
  // with their capacity kept for the next frame.
  void Reset() override;
};

} // namespace qor::reduce
