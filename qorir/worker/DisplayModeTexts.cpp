/*
 * Maps display codes to texts and back by position in three constant arrays. One template reads a
 * name with a bounds check, the other searches from the front, and the exported pairs pick the
 * table.
 */
#include "qorir/worker/DisplayModeTexts.h"

#include "core/base/StringUtils.h"

#include <array>

namespace qor::ir {

namespace {

// Inserting an entry shifts the codes behind it: "ape" reads as 8 because eight names stand before
// it.
constexpr std::array<const char*, 10> kScaleModes = {"PE",  "Linear", "Custom", "Red", "Green",
                                                     "Blue", "RGB",   "KIVU",   "APE", "None"};
constexpr std::array<const char*, 4> kLevelAndSpan = {"FromImage", "FromActiveROI", "Manual", "FromSegmentation"};
constexpr std::array<const char*, 6> kFusionModes = {"Thermal", "Blending", "Fusion", "PIP", "QUVO", "Visible"};

template <std::size_t N>
const char* NameOf(const std::array<const char*, N>& names, int32_t code)
{
  return code >= 0 && std::size_t(code) < N ? names[std::size_t(code)] : "Error";
}

template <std::size_t N>
int32_t CodeOf(const std::array<const char*, N>& names, std::string_view text)
{
  for (std::size_t i = 0; i < N; ++i)
    if (EqualsNoCase(text, names[i]))
      return int32_t(i);
  // 0 is also the first entry's code, so callers cannot tell an unknown text, or a stored "Error",
  // from "PE".
  return 0;
}

} // namespace

const char* GetScaleModeName(int32_t mode)
{
  return NameOf(kScaleModes, mode);
}

int32_t ParseScaleMode(std::string_view text)
{
  return CodeOf(kScaleModes, text);
}

const char* GetLevelAndSpanName(int32_t mode)
{
  return NameOf(kLevelAndSpan, mode);
}

int32_t ParseLevelAndSpan(std::string_view text)
{
  return CodeOf(kLevelAndSpan, text);
}

const char* GetQuvoFusionModeName(int32_t mode)
{
  return NameOf(kFusionModes, mode);
}

int32_t ParseQuvoFusionMode(std::string_view text)
{
  return CodeOf(kFusionModes, text);
}

} // namespace qor::ir
