#pragma once

// What the metadata of a SEQ-ZFF recording derives from its records: the
// camera type named by the camera model text, and the fusion settings as
// the workspace settings document stores them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qor {
class CXmlNode;
}

namespace qor::file {

// The first model name of the camera-type table that occurs in the model
// text (byte-exact; the table's order decides between names that contain
// one another); the model text itself when none does.
std::string GetZffCameraType(std::string_view model);

// "Blending", "Visible", "Thermal", "Fusion", "PIP" or "QUVO" from the fusion
// record's kind, sub-kind and blending selector.
const char* GetZffFusionModeText(const std::array<uint8_t, 73>& record);

// A new "quvoFusionOptions" element (owned by the caller until linked):
// "mode", "blend" and "hcfAlpha"; with sub-kind 7 a "levelAndSpanValues"
// child holding the fused count range (level -/+ span / 2, 32-bit unsigned
// arithmetic); then "pip" with the picture-in-picture window, its bottom and
// right edges made exclusive.
CXmlNode* MakeZffFusionOptions(const std::array<uint8_t, 73>& record);

} // namespace qor::file
