#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>

namespace qor::reduce {

// The header words of the current Pradovi frame, as the decoding filter
// copies them. Memory only: no binary or XML form, never stored.
class CPradoviFrameInfoReduceObject : public TReduceObjectClass<CPradoviFrameInfoReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0xCEE1192C, 0x7D8C, 0x4633, 0xA1, 0x43, 0xF3, 0x04, 0xE2, 0x94, 0xAA, 0x57);
  static constexpr const char* ClassName = "PradoviFrameInfo";
  static constexpr uint16_t MaxWords = 96;

  uint16_t headerWords[MaxWords] = {};
  // Words present, at most MaxWords.
  uint16_t wordCount = 0;

  CPradoviFrameInfoReduceObject() { saveEnabled = false; }

  // The base fields but `version`, the count and the words present (the
  // clone's other words stay 0); a count above MaxWords is copied as MaxWords.
  std::shared_ptr<IReduceObject> Clone() const override;
  // `valid` false, words and count 0.
  void Reset() override;
};

} // namespace qor::reduce
