#pragma once

// Generators of the single-image formats the tests read: public-image files
// (892-byte header and pixels) and MAT level-4 variables.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qor::test {

// The fields of a public-image file; the pixels are appended as given.
struct SZpfFixture
{
  std::string formatText = "Zylo Public Image Format";
  uint16_t imageType = 2;
  uint16_t pixelFormat = 2;
  uint16_t width = 2;
  uint16_t height = 2;
  std::string texts[9] = {"Cam",        "CamPart", "CamSerial",  "Lens",        "LensPart",
                          "LensSerial", "Filter",  "FilterPart", "FilterSerial"};
  float rangeMin = 253.15f;
  float rangeMax = 423.15f;
  // emissivity, distance, reflected, atmosphere, humidity, transmission,
  // estimated transmission, (gap), external optics temperature and transmission
  float parameters[10] = {0.95f, 3.5f, 290.0f, 291.0f, 0.45f, 0.9f, 0.85f, 0.0f, 280.0f, 0.7f};
  int32_t date[7] = {2021, 6, 15, 13, 45, 30, 250};
  std::vector<uint8_t> pixels;
};

inline std::vector<uint8_t> MakeZpfFile(const SZpfFixture& fixture)
{
  std::vector<uint8_t> bytes(892, 0);
  const auto put = [&bytes](std::size_t offset, const void* data, std::size_t size) {
    std::memcpy(bytes.data() + offset, data, size);
  };
  put(0, fixture.formatText.data(), std::min<std::size_t>(fixture.formatText.size(), 32));
  put(40, &fixture.imageType, 2);
  put(42, &fixture.pixelFormat, 2);
  put(44, &fixture.width, 2);
  put(46, &fixture.height, 2);
  const std::size_t textOffsets[9] = {120, 152, 184, 224, 256, 288, 320, 352, 384};
  for (std::size_t i = 0; i < 9; ++i)
    put(textOffsets[i], fixture.texts[i].data(), std::min<std::size_t>(fixture.texts[i].size(), 32));
  put(216, &fixture.rangeMin, 4);
  put(220, &fixture.rangeMax, 4);
  put(480, fixture.parameters, sizeof(fixture.parameters));
  put(584, fixture.date, sizeof(fixture.date));
  bytes.insert(bytes.end(), fixture.pixels.begin(), fixture.pixels.end());
  return bytes;
}

template <typename T>
std::vector<uint8_t> RawBytes(const std::vector<T>& values)
{
  std::vector<uint8_t> bytes(values.size() * sizeof(T));
  if (!bytes.empty())
    std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

// One MAT level-4 variable: header, name (namlen bytes as given), values
// column after column.
struct SMatVariable
{
  std::string name;
  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<double> values; // rows x columns, column-major; zeros when empty
  int32_t type = 0;
  int32_t imaginary = 0;
};

inline void AppendMatVariable(std::vector<uint8_t>& bytes, const SMatVariable& variable)
{
  const int32_t header[5] = {variable.type, variable.rows, variable.columns, variable.imaginary,
                             static_cast<int32_t>(variable.name.size())};
  std::size_t count = variable.values.size();
  if (count == 0 && variable.rows > 0 && variable.columns > 0)
    count = static_cast<std::size_t>(variable.rows) * static_cast<std::size_t>(variable.columns);
  const std::size_t start = bytes.size();
  bytes.resize(start + sizeof(header) + variable.name.size() + count * sizeof(double), 0);
  uint8_t* out = bytes.data() + start;
  std::memcpy(out, header, sizeof(header));
  if (!variable.name.empty())
    std::memcpy(out + sizeof(header), variable.name.data(), variable.name.size());
  if (!variable.values.empty())
    std::memcpy(out + sizeof(header) + variable.name.size(), variable.values.data(), count * sizeof(double));
}

inline std::vector<uint8_t> MakeMatFile(const std::vector<SMatVariable>& variables)
{
  std::vector<uint8_t> bytes;
  for (const SMatVariable& variable : variables)
    AppendMatVariable(bytes, variable);
  return bytes;
}

} // namespace qor::test
