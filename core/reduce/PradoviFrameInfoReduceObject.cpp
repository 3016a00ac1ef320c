/*
 * Copies and clears a fixed array of header words whose filled part is given by a count, which
 * Clone caps before using it.
 */
#include "core/reduce/PradoviFrameInfoReduceObject.h"

#include "core/reduce/ReduceRecord.h"

#include <algorithm>

namespace qor::reduce {

std::shared_ptr<IReduceObject> CPradoviFrameInfoReduceObject::Clone() const
{
  std::shared_ptr<CPradoviFrameInfoReduceObject> copy = CreateInstance(CReduceObjectFactory::GetInstance());
  if (!copy)
    return {};
  CopyBaseFields(*this, *copy);
  // Uncapped, a count of 100 would read and write four words past the 96-word arrays.
  const uint16_t present = std::min(wordCount, MaxWords);
  copy->wordCount = present;
  std::copy(headerWords, headerWords + present, copy->headerWords);
  return copy;
}

void CPradoviFrameInfoReduceObject::Reset()
{
  valid = false;
  std::fill(std::begin(headerWords), std::end(headerWords), uint16_t{0});
  wordCount = 0;
}

} // namespace qor::reduce
