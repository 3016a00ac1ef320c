/*
 * Checks the factory's format table against the pixel-format registry. The first test maps
 * identifiers to filters and creates each one, the second walks the registered names and asks for
 * a filter for those off an exception list, and the third compares name, size, element type and
 * parent of the families' formats. All three fetch the one factory instance before they query
 * formats, and they decode no frames.
 */
#include "core/decode/BayerFilter.h"
#include "core/decode/DrovakFilter.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/FilterFormats.h"
#include "core/decode/NemtraFilter.h"
#include "core/decode/OrvastelFilter.h"
#include "core/decode/PradoviFilter.h"
#include "core/decode/QJ430Filter.h"
#include "core/decode/QJVorlaneFilter.h"
#include "core/decode/TesmarFilter.h"
#include "core/decode/ZentrikFilter.h"
#include "core/pixels/PixelFormat.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::reduce;

namespace {

TEST(CameraFilterRegistration, EachCameraFormatAndHeaderLayoutFindsItsFilter)
{
  CFilterFactory& factory = CFilterFactory::GetInstance();
  // The registered name is the factory's key, while the other is what the created object reports.
  // They can differ: the Pradovi formats are registered as "Pradovi", but their filter calls
  // itself "QJ5200". Several families list a header layout beside the pixel format, because a
  // header record stored without its image must reach the same filter.
  const struct
  {
    SGuid format;
    const char* registered;
    const char* name; // what the filter calls itself
  } cases[] = {
      {kPixelFormatBayerGRBG, "Bayer", "Bayer"},
      {kPixelFormatBayerBG8, "Bayer", "Bayer"},
      {kPixelFormatBayerGB8, "Bayer", "Bayer"},
      {kPixelFormatBayerGR8, "Bayer", "Bayer"},
      {kPixelFormatBayerRG8, "Bayer", "Bayer"},
      {kPixelFormatDrovakRS, "Drovak-RS", "Drovak-RS"},
      {kDrovakRSHeaderLayout, "Drovak-RS", "Drovak-RS"},
      {kPixelFormatDrovakQJ, "Drovak-QJ", "Drovak-QJ"},
      {kDrovakQJHeaderLayout, "Drovak-QJ", "Drovak-QJ"},
      {kPixelFormatPradovi, "Pradovi", "QJ5200"},
      {kPradoviHeaderLayout, "Pradovi", "QJ5200"},
      {kPixelFormatNemtraIr, "Nemtra", "Nemtra"},
      {kPixelFormatNemtraUyvy, "Nemtra", "Nemtra"},
      {kPixelFormatOrvastel, "Orvastel", "Orvastel"},
      {kPixelFormatQJ430Ir, "QJ430", "QJ430"},
      {kPixelFormatQJ430Screen, "QJ430", "QJ430"},
      {kPixelFormatQJ430Uyvy, "QJ430", "QJ430"},
      {kPixelFormatQJVorlane, "QJVorlane", "QJVorlane"},
      {kQJVorlaneHeaderLayout, "QJVorlane", "QJVorlane"},
      {kPixelFormatTesmar, "Tesmar", "Tesmar"},
      {kPixelFormatZentrik, "Zentrik", "Zentrik"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.registered);
    EXPECT_EQ(factory.GetNameForFormat(c.format), c.registered);
    const auto filter = factory.CreateForFormat(c.format);
    // Stops the test on a null filter, since the next line calls through it.
    ASSERT_TRUE(filter);
    EXPECT_STREQ(filter->GetName(), c.name);
  }
  // Plain 16-bit frames stay with the generic filter.
  EXPECT_EQ(factory.GetNameForFormat(kPixelFormatGrayscaleUInt16), "Generic");
}

// Every pixel format in the registry decodes through some filter, except
// the bases that only name a family and the formats readers take without a
// filter.
TEST(CameraFilterRegistration, EveryRegisteredPixelFormatHasAFilter)
{
  CFilterFactory& factory = CFilterFactory::GetInstance();
  // Names are matched whole, so "F7M0" here does not excuse "Nemtra IR (F7M0)", which must still
  // find a filter. A format added without a filter makes this test fail until it is listed here.
  const std::set<std::string> withoutFilter = {"F7M0", "F7M2", "F7M3",      "UYVY",       "YUY2",
                                               "Y800", "BGR8", "UInt16 PS", "YUV (UYVY)", "YCbCr8"};
  std::vector<std::string> names;
  GetPixelFormatNames(names);
  // Keeps the loop from passing on an empty or nearly empty registry.
  ASSERT_GT(names.size(), 40u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const SGuid id = GetPixelFormatByName(name);
    if (withoutFilter.count(name) == 0) {
      EXPECT_TRUE(factory.CreateForFormat(id));
    }
  }
}

TEST(CameraFilterRegistration, PixelFormatsOfTheFamilies)
{
  // The result is dropped: the call is made for its effect, ahead of the registry lookups below.
  CFilterFactory::GetInstance();
  const struct
  {
    SGuid id;
    const char* name;
    // Bytes per pixel describe the stored frame, the element type the decoded image, so the two
    // need not agree. BayerBG8 stores 1 byte and decodes to RGB24 with 3; BayerGRBG stores 2 and
    // decodes to RGB48 with 6.
    int32_t bytes;
    EElementType type;
    SGuid parent;
  } cases[] = {
      {kPixelFormatBayerGRBG, "BayerGRBG", 2, EElementType::RGB48, kPixelFormatGrayscaleUInt16},
      {kPixelFormatBayerBG8, "BayerBG8", 1, EElementType::RGB24, kPixelFormatGrayscaleUInt16},
      {kPixelFormatDrovakRS, "Drovak-RS", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16},
      {kPixelFormatDrovakQJ, "Drovak-QJ", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16},
      {kPixelFormatPradovi, "ZODA", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16},
      {kPixelFormatNemtraIr, "Nemtra IR (F7M0)", 2, EElementType::UInt16, kPixelFormatF7M0},
      {kPixelFormatNemtraUyvy, "Nemtra YUV (UYVY)", 2, EElementType::RGB24, kPixelFormatCameraUyvy},
      {kPixelFormatOrvastel, "Orvastel", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16},
      {kPixelFormatQJ430Ir, "QJ430 IR (F7M2)", 2, EElementType::UInt16, kPixelFormatRoot},
      {kPixelFormatQJ430Screen, "QJ430 Screen (F7M3)", 2, EElementType::RGB24, kPixelFormatRoot},
      {kPixelFormatQJVorlane, "QJV", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16},
      {kPixelFormatTesmar, "Tesmar", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16},
      {kPixelFormatZentrik, "Zentrik", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetPixelFormatName(c.id), c.name);
    EXPECT_EQ(GetPixelFormatBytesPerPixel(c.id), c.bytes);
    EXPECT_EQ(GetPixelFormatElementType(c.id), c.type);
    EXPECT_EQ(GetPixelFormatParent(c.id), c.parent);
  }
  // Header layouts have no pixel-format name.
  EXPECT_EQ(GetPixelFormatElementType(kPradoviHeaderLayout), EElementType::none);
}

} // namespace
