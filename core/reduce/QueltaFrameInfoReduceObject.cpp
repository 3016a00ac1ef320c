#include "core/reduce/QueltaFrameInfoReduceObject.h"

namespace qor::reduce {

void CQueltaFrameInfoReduceObject::Reset()
{
  // A new record holds exactly the defaults; keep the base fields that Reset
  // leaves alone.
  const uint32_t ownVersion = version;
  const uint64_t ownFrame = frame;
  const int8_t ownPreset = preset;
  const uint16_t ownStream = stream;
  const bool ownSaveEnabled = saveEnabled;
  *this = CQueltaFrameInfoReduceObject();
  version = ownVersion;
  frame = ownFrame;
  preset = ownPreset;
  stream = ownStream;
  saveEnabled = ownSaveEnabled;
}

} // namespace qor::reduce
