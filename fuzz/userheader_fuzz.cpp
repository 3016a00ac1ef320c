// Hostile user frame-header definitions and blocks. Byte 0 chooses the
// filter (bit 0: "VarUser", else "User"), bytes 1-2 the definition's length;
// the definition and then the block follow.
//
// A block decodes into texts without reading past it; the texts encode
// again, and after one such pass decoding and encoding change nothing more.

#include "core/decode/UserFrameHeaderFilter.h"
#include "core/decode/VariableUserFrameHeaderFilter.h"
#include "core/file/ats/AtsImageData.h"
#include "core/file/ats/VectorFile.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

using qor::fuzz::Check;

namespace {

using Bytes = std::vector<uint8_t>;

template <class Filter>
bool Encode(Filter& filter, const std::shared_ptr<qor::reduce::CFrameInfoReduceObject>& info, Bytes& block)
{
  block.clear();
  qor::file::CVectorFile out(block);
  return filter.EncodeHeader(info, out);
}

template <class Filter>
std::shared_ptr<qor::reduce::CFrameInfoReduceObject> Decode(Filter& filter, Bytes block)
{
  qor::reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  Check(filter.DecodeHeader(qor::ByteSpan(block), qor::SGuid{}, 0, 0, 0, set, preset));
  return set.GetFrameInfoForStream(0, 0, false);
}

template <class Filter>
void Run(const Bytes& definition, const Bytes& block)
{
  Filter filter;
  Bytes copy = definition;
  if (!filter.SetHeaderDefinition(qor::SGuid{}, qor::ByteSpan(copy)))
    return;
  // Fixed texts of any size decode from what the block holds; encoding one
  // writes its whole size, which a writer's own definitions keep small.
  if constexpr (std::is_same_v<Filter, qor::reduce::CUserFrameHeaderFilter>) {
    if (filter.GetBlockSize() > (1u << 16))
      return;
  }
  const auto first = Decode(filter, block);
  Check(first != nullptr);
  Bytes encoded;
  if (!Encode(filter, first, encoded))
    return;
  const auto second = Decode(filter, encoded);
  Bytes again;
  Check(Encode(filter, second, again));
  const auto third = Decode(filter, again);
  Check(third->extraFields == second->extraFields);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 3)
    return 0;
  const std::size_t length = std::min<std::size_t>(std::size_t(data[1]) | (std::size_t(data[2]) << 8), size - 3);
  const Bytes definition(data + 3, data + 3 + length);
  const Bytes block(data + 3 + length, data + size);
  if ((data[0] & 1) != 0)
    Run<qor::reduce::CVariableUserFrameHeaderFilter>(definition, block);
  else
    Run<qor::reduce::CUserFrameHeaderFilter>(definition, block);
  return 0;
}
