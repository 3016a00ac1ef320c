#pragma once

// The stored texts of the three display enumerations of a document: scale
// mode, level-and-span source and fusion mode. Texts read back without
// regard to ASCII case; an unknown text gives code 0, and a code outside an
// enumeration is written as "Error".

#include <cstdint>
#include <string_view>

namespace qor::ir {

const char* GetScaleModeName(int32_t mode);
int32_t ParseScaleMode(std::string_view text);

const char* GetLevelAndSpanName(int32_t mode);
int32_t ParseLevelAndSpan(std::string_view text);

const char* GetQuvoFusionModeName(int32_t mode);
int32_t ParseQuvoFusionMode(std::string_view text);

} // namespace qor::ir
