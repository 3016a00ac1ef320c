#pragma once

// What every image filter shares: the active flag, the listener list, the
// output image, the settings envelope ("filter" with "name" and "active",
// and a "settings" child holding the parameters), parameter setters that
// store only a change and notify, and the checks a frame passes before a
// filter reads it.

#include "core/base/StringUtils.h"
#include "core/filter/ImageFilter.h"
#include "core/pixels/TypedImage.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace qor {
class CXmlNode;
}

namespace qor::ir {

// Calls body(std::type_identity<uint16_t>{}) for a frame of UInt16 counts and
// body(std::type_identity<float>{}) for any other (the filters' Flt32).
template <class F>
void VisitFrameType(EElementType type, F&& body)
{
  if (type == EElementType::UInt16)
    body(std::type_identity<uint16_t>{});
  else
    body(std::type_identity<float>{});
}

class CImageFilterBase : public IImageFilter
{
public:
  bool IsActive() const override { return m_active; }
  void SetActive(bool active) override;
  std::vector<delegate>& GetListeners() override { return m_listeners; }
  void RequestReset() override {}
  void SetUnit(int32_t, int32_t) override {}
  bool SaveSettings(CXmlDocument& document, std::wstring basePath) override;
  bool LoadSettings(CXmlDocument& document, std::wstring basePath) override;
  float ForwardValue(float value) override { return value; }
  float InverseValue(float value) override { return value; }
  bool HasInverse() const override { return true; }
  int32_t GetStatus() const override { return FilterReady; }

  // The frame a filter may read: element type UInt16 or Flt32, one plane of
  // width x height packed elements that the view's byte size covers, sizes
  // that fit the kernels' 32-bit indexes, data present unless empty.
  static bool IsFilterableFrame(const TypedImageView& frame);

protected:
  CImageFilterBase() = default;

  // The parameters as "settings" attributes, in stored order; a filter that
  // appends none stores no "settings" child.
  virtual void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const;
  // Reads the parameters from the "settings" child.
  virtual void ReadParameters(const CXmlNode& settings, const std::wstring& basePath);
  // After a change of the active flag, before the listeners are called.
  virtual void OnActiveChanged() {}

  void NotifyListeners();
  // Stores a value that differs from the field (for floating point, a NaN on
  // either side always counts as a change) and calls the listeners; answers
  // whether it changed.
  template <class T>
  bool StoreParameter(T& field, T value)
  {
    if constexpr (std::is_floating_point_v<T>) {
      if (!(field != value) && !std::isnan(field) && !std::isnan(value))
        return false;
    } else if (field == value) {
      return false;
    }
    field = value;
    NotifyListeners();
    return true;
  }

  // An attribute of the "settings" element parsed by the value-text rules;
  // nothing when the attribute is absent.
  static std::optional<float> ReadFloat(const CXmlNode& settings, std::string_view key);
  static std::optional<int32_t> ReadInt32(const CXmlNode& settings, std::string_view key);
  static std::optional<uint32_t> ReadUInt32(const CXmlNode& settings, std::string_view key);
  static std::optional<bool> ReadBool(const CXmlNode& settings, std::string_view key);
  static std::optional<std::string> ReadText(const CXmlNode& settings, std::string_view key);

  // Gives the output image the type and size unless it has them; false, the
  // output empty, when the storage cannot be had.
  bool PrepareOutput(EElementType type, uint64_t width, uint64_t height);

  TypedImage m_output;

private:
  bool m_active = true;
  std::vector<delegate> m_listeners;
};

} // namespace qor::ir
