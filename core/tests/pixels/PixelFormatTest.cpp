/*
 * Checks the pixel format registry and the free functions around it: lookup of a format by GUID or
 * by name, registration of new formats, walks up the parent chain, and the mappings from element
 * types, FourCC codes and colour models. The registry tests build a local CPixelFormatRegistry, so
 * what one test registers is invisible to the next and the exact counts hold. The last test works
 * on the process-wide instance, where a registration outlives the test, so its checks allow for
 * extra formats. kTable is the expected content that both kinds of registry are compared with, and
 * Make supplies ids outside it.
 */
#include "core/pixels/PixelFormat.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using qor::CPixelFormatRegistry;
using qor::EElementType;
using qor::SGuid;

// Upper-case text in braces, for comparison with the table's strings. The doubled braces are fmt's
// escape for a literal one; the first two bytes of Data4 form the fourth group and the other six
// the fifth.
std::string Text(const SGuid& g)
{
  return fmt::format("{{{:08X}-{:04X}-{:04X}-{:02X}{:02X}-{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}}}", g.Data1, g.Data2,
                     g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                     g.Data4[7]);
}

// Gives distinct ids for distinct n. The last byte holds just the low 8 bits, so Data1 is what
// keeps ids apart beyond 255: Make(1000) has Data1 0xABCD03E8 and a last byte of 0xE8.
SGuid Make(uint32_t n)
{
  return SGuid{0xABCD0000u + n, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, uint8_t(n)}};
}

const char* const kRootText = "{1B6BF263-9221-4B15-B247-D66E664A6170}";

// One expected built-in format. The ids are text rather than SGuid, so a wrong digit in a GUID
// constant shows up as a difference instead of being compared with itself.
struct SBuiltInRow
{
  const char* id;
  const char* name;
  int32_t bytesPerPixel;
  EElementType type;
  // The root for 15 of the 16 rows. UInt16 PS hangs under Grayscale (UInt16) and so provides a
  // chain of two steps.
  const char* parent;
};

// The built-in table, written from the format catalogue as text.
const SBuiltInRow kTable[] = {
    {"{6D4A7D67-C5FB-4DE1-9904-E56F067AB126}", "Grayscale (UInt16)", 2, EElementType::UInt16, kRootText},
    {"{30983C2C-6406-41A5-83DE-C5607B7A23A5}", "YUV (YUY2)", 2, EElementType::RGB24, kRootText},
    {"{CCE3A62A-6630-4A42-8BBB-E9B0EF443FA6}", "YUV (UYVY)", 2, EElementType::RGB24, kRootText},
    {"{A62531FA-1FB9-4384-A0B5-E88FE59BB9B3}", "RGB (24-Bit)", 3, EElementType::RGB24, kRootText},
    {"{23673107-061A-48C7-B247-BC03BD60938A}", "RGB (48-Bit)", 6, EElementType::RGB48, kRootText},
    {"{054C873B-4F19-4C9D-BC75-36C28226729E}", "Int8", 1, EElementType::Int8, kRootText},
    {"{8A638E14-0F4F-45D1-B9DC-C94E7D14F881}", "UInt8", 1, EElementType::UInt8, kRootText},
    {"{39825E27-FB46-483F-9F79-92C39DB61564}", "Int16", 2, EElementType::Int16, kRootText},
    {"{E697781A-9F10-402F-9A4A-C9A0F0120375}", "Int32", 4, EElementType::Int32, kRootText},
    {"{1784542F-CF01-4AFA-B01C-21EA17D35975}", "UInt32", 4, EElementType::UInt32, kRootText},
    {"{2D60A55D-F831-4FD6-B4C9-FE94355C3CBC}", "Int64", 8, EElementType::Int64, kRootText},
    {"{D1B6BAE7-6ED6-4EB7-8FD1-ADE2716C18C1}", "UInt64", 8, EElementType::UInt64, kRootText},
    {"{2BB06B21-466F-4162-A5D7-9F78ECADCCD3}", "Flt32", 4, EElementType::Flt32, kRootText},
    {"{99877130-0D2A-4A2A-A581-D9C2B430DD2A}", "Flt64", 8, EElementType::Flt64, kRootText},
    {"{C9A533F8-E252-454C-A6D1-6E3E18287EEC}", "UInt16 PS", 2, EElementType::UInt16,
     "{6D4A7D67-C5FB-4DE1-9904-E56F067AB126}"},
    {"{204944C6-B32B-4C90-87C2-8A5CA63F56AB}", "YCbCr8", 3, EElementType::RGB24, kRootText},
};

TEST(PixelFormatRegistry, StartsWithTheBuiltInsInOrder)
{
  CPixelFormatRegistry registry;
  // GetNames appends, so an entry already in the vector has to survive in front: 1 + 16 built-ins
  // make 17.
  std::vector<std::string> names = {"kept"};
  registry.GetNames(names);
  ASSERT_EQ(names.size(), 17u);
  EXPECT_EQ(names[0], "kept");
  for (size_t i = 0; i < std::size(kTable); ++i) {
    const SBuiltInRow& row = kTable[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(names[i + 1], row.name);
    // The id found by name is fed to the other getters, so a row passes when both directions of
    // the lookup agree with the table.
    const SGuid id = registry.GetByName(row.name);
    EXPECT_EQ(Text(id), row.id);
    EXPECT_EQ(registry.GetName(id), row.name);
    EXPECT_EQ(registry.GetBytesPerPixel(id), row.bytesPerPixel);
    EXPECT_EQ(registry.GetElementType(id), row.type);
    EXPECT_EQ(Text(registry.GetParent(id)), row.parent);
  }
  // The root is a parent of built-ins but not one of the listed names, so its text is checked
  // apart.
  EXPECT_EQ(Text(qor::kPixelFormatRoot), kRootText);
}

TEST(PixelFormatRegistry, GuidsAreLittleEndianInMemory)
{
  // Data1 0x6D4A7D67 is stored low byte first as 67 7D 4A 6D, Data2 0xC5FB as FB C5 and Data3
  // 0x4DE1 as E1 4D. Data4 is a byte array and keeps its written order.
  const unsigned char expected[16] = {0x67, 0x7D, 0x4A, 0x6D, 0xFB, 0xC5, 0xE1, 0x4D,
                                      0x99, 0x04, 0xE5, 0x6F, 0x06, 0x7A, 0xB1, 0x26};
  EXPECT_EQ(std::memcmp(&qor::kPixelFormatGrayscaleUInt16, expected, 16), 0);
}

TEST(PixelFormatRegistry, UnregisteredIds)
{
  CPixelFormatRegistry registry;
  // The root appears here because it is a parent without being a registered format, and so answers
  // like an unknown id.
  for (const SGuid& id : {SGuid{}, Make(1), qor::kPixelFormatRoot}) {
    // An unknown id raises no exception. This fixed name, -1, none and the empty parent are the
    // signs a caller has to look for.
    EXPECT_EQ(registry.GetName(id), "I AM ERROR");
    EXPECT_EQ(registry.GetBytesPerPixel(id), -1);
    EXPECT_EQ(registry.GetElementType(id), EElementType::none);
    EXPECT_EQ(registry.GetParent(id), SGuid{});
  }
}

TEST(PixelFormatRegistry, Descent)
{
  CPixelFormatRegistry registry;
  const SGuid gray = qor::kPixelFormatGrayscaleUInt16;
  const SGuid ps = qor::kPixelFormatUInt16Ps;
  const SGuid root = qor::kPixelFormatRoot;
  // The chain is UInt16 PS, grayscale, root: found at the first step here and at the second below.
  EXPECT_TRUE(registry.IsFormatOf(ps, gray));
  EXPECT_TRUE(registry.IsFormatOf(ps, root));
  EXPECT_TRUE(registry.IsFormatOf(gray, root));
  // Descent runs from child to parent, so the reverse question fails. RGB24 and grayscale are
  // siblings under the root, which does not relate them either.
  EXPECT_FALSE(registry.IsFormatOf(gray, ps));
  EXPECT_FALSE(registry.IsFormatOf(qor::kPixelFormatRgb24, gray));
  EXPECT_TRUE(registry.IsFormatOf(Make(9), Make(9))); // equal, registered or not
  EXPECT_TRUE(registry.IsFormatOf(root, root));
  EXPECT_FALSE(registry.IsFormatOf(root, gray));
  // An unregistered id has no parent to follow, so the root is not a catch-all ancestor.
  EXPECT_FALSE(registry.IsFormatOf(Make(9), root));
}

TEST(PixelFormatRegistry, Registration)
{
  CPixelFormatRegistry registry;
  // An id already present is refused and its entry stays as it was: the size below is still 4, not
  // 9.
  EXPECT_FALSE(registry.Register(qor::kPixelFormatFlt32, "Other", 9, EElementType::Int8, SGuid{}));
  EXPECT_EQ(registry.GetName(qor::kPixelFormatFlt32), "Flt32");
  EXPECT_EQ(registry.GetBytesPerPixel(qor::kPixelFormatFlt32), 4);

  const SGuid camera = Make(1);
  // The new format gains the ancestry of its parent: camera, grayscale, root.
  EXPECT_TRUE(registry.Register(camera, "Camera 14-bit", 2, EElementType::UInt16, qor::kPixelFormatGrayscaleUInt16));
  EXPECT_TRUE(registry.IsFormatOf(camera, qor::kPixelFormatGrayscaleUInt16));
  EXPECT_TRUE(registry.IsFormatOf(camera, qor::kPixelFormatRoot));
  EXPECT_EQ(registry.GetName(camera), "Camera 14-bit");
  EXPECT_EQ(registry.GetBytesPerPixel(camera), 2);

  // Names and parents are not checked: a shared name, an unknown parent.
  const SGuid twin = Make(2);
  EXPECT_TRUE(registry.Register(twin, "Camera 14-bit", 255, EElementType::Flt32, Make(3)));
  // The size comes back as 255. Kept in a signed byte it would read as -1, the answer for unknown
  // ids. It is not tied to the element type either, since a Flt32 has 4 bytes.
  EXPECT_EQ(registry.GetBytesPerPixel(twin), 255);
  EXPECT_EQ(registry.GetByName("camera 14-BIT"), camera); // the first of equal names
  // The walk goes from twin to Make(3), finds no entry there and ends short of the root.
  EXPECT_FALSE(registry.IsFormatOf(twin, qor::kPixelFormatRoot));

  std::vector<std::string> names;
  registry.GetNames(names);
  // 16 built-ins and two new formats; the refused Flt32 added no name. New names follow in order
  // of registration, which puts the camera at index 16.
  ASSERT_EQ(names.size(), 18u);
  EXPECT_EQ(names[16], "Camera 14-bit");
}

// A registration that would close a loop in the parent chains is refused,
// so no parent walk can run for ever.
TEST(PixelFormatRegistry, LoopsAreRefused)
{
  CPixelFormatRegistry registry;
  // The shortest loop is an id that is its own parent. The refusal leaves no entry behind, as the
  // name lookup shows.
  EXPECT_FALSE(registry.Register(Make(1), "Self", 2, EElementType::UInt16, Make(1)));
  EXPECT_EQ(registry.GetName(Make(1)), "I AM ERROR");

  // 2 -> 3 -> 4 (unregistered parents at the time), then 4 -> 2 would close it.
  EXPECT_TRUE(registry.Register(Make(2), "Two", 2, EElementType::UInt16, Make(3)));
  EXPECT_TRUE(registry.Register(Make(3), "Three", 2, EElementType::UInt16, Make(4)));
  // A look at the direct parent alone would miss this loop, because Make(4) turns up two steps
  // above Make(2).
  EXPECT_FALSE(registry.Register(Make(4), "Four", 2, EElementType::UInt16, Make(2)));
  EXPECT_FALSE(registry.IsFormatOf(Make(2), qor::kPixelFormatRoot));
  // Make(4) counts as an ancestor although it has no entry of its own: it is enough that Make(3)
  // names it as parent.
  EXPECT_TRUE(registry.IsFormatOf(Make(2), Make(4)));
  // Closing the chain elsewhere is fine.
  EXPECT_TRUE(registry.Register(Make(4), "Four", 2, EElementType::UInt16, qor::kPixelFormatGrayscaleUInt16));
  // A late registration also extends the chains of earlier entries: 2, 3, 4, grayscale.
  EXPECT_TRUE(registry.IsFormatOf(Make(2), qor::kPixelFormatGrayscaleUInt16));
}

TEST(PixelFormatRegistry, ByName)
{
  CPixelFormatRegistry registry;
  // The rows cover short aliases such as "yuv", which are not names in the table, then full names
  // in a different case, then texts that must miss. The whole text has to match: "UInt16" is part
  // of two built-in names but is none itself, and a trailing blank is enough to fail.
  const struct
  {
    const char* name;
    SGuid expected;
  } cases[] = {
      {"rgb", qor::kPixelFormatRgb24},
      {"RGB", qor::kPixelFormatRgb24},
      {"yuv", qor::kPixelFormatYuy2},
      {"GRAYSCALE", qor::kPixelFormatGrayscaleUInt16},
      {"flt32", qor::kPixelFormatFlt32},
      {"YUV (UYVY)", qor::kPixelFormatUyvy},
      {"ycbcr8", qor::kPixelFormatYCbCr8},
      {"", SGuid{}},
      {"UInt16", SGuid{}},
      {"Grayscale (UInt16) ", SGuid{}},
      {"RGB ", SGuid{}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(registry.GetByName(c.name), c.expected) << '"' << c.name << '"';
  // The aliases come before the registry.
  ASSERT_TRUE(registry.Register(Make(5), "RGB", 3, EElementType::RGB24, qor::kPixelFormatRoot));
  // A format registered under an alias's name can be reached by its id but not through GetByName.
  EXPECT_EQ(registry.GetByName("RGB"), qor::kPixelFormatRgb24);
}

TEST(PixelFormatRegistry, ConcurrentRegistrationsAndLookups)
{
  // Eight threads share this registry without a lock of their own, so the synchronisation has to
  // come from the registry.
  CPixelFormatRegistry registry;
  std::vector<std::thread> threads;
  for (uint32_t t = 0; t < 8; ++t) {
    threads.emplace_back([&registry, t] {
      for (uint32_t i = 0; i < 50; ++i) {
        // t * 50 + i runs from 0 to 399 without repeats (thread 7 ends at 7 * 50 + 49), so the ids
        // are distinct and no Register may be refused as a duplicate.
        const SGuid id = Make(1000 + t * 50 + i);
        EXPECT_TRUE(registry.Register(id, fmt::format("F{}", t * 50 + i), 2, EElementType::UInt16,
                                      qor::kPixelFormatGrayscaleUInt16));
        // A thread must see its own registration at once, and the built-ins must stay readable
        // while other threads insert.
        EXPECT_TRUE(registry.IsFormatOf(id, qor::kPixelFormatRoot));
        EXPECT_EQ(registry.GetBytesPerPixel(qor::kPixelFormatRgb24), 3);
      }
    });
  }
  // The total below is final once the writers have finished. A thread object destroyed while still
  // joinable would also end the process.
  for (auto& thread : threads)
    thread.join();
  std::vector<std::string> names;
  registry.GetNames(names);
  EXPECT_EQ(names.size(), 16u + 400u);
}

TEST(PixelFormatMappings, ElementTypes)
{
  // Indexed by element type code. Code 3, UInt16, leads to the grayscale format.
  const SGuid expected[] = {
      qor::kPixelFormatInt8,  qor::kPixelFormatUInt8,  qor::kPixelFormatInt16, qor::kPixelFormatGrayscaleUInt16,
      qor::kPixelFormatInt32, qor::kPixelFormatUInt32, qor::kPixelFormatInt64, qor::kPixelFormatUInt64,
      qor::kPixelFormatFlt32, qor::kPixelFormatFlt64,  qor::kPixelFormatRgb24, qor::kPixelFormatRgb48};
  for (int32_t code = 0; code < 12; ++code) {
    EXPECT_EQ(qor::GetPixelFormatForElementType(EElementType(code)), expected[code]) << code;
    EXPECT_TRUE(qor::IsElementTypePixelFormat(expected[code])) << code;
    // The format's element type is the code it was chosen for.
    EXPECT_EQ(qor::GetPixelFormatElementType(expected[code]), EElementType(code));
  }
  // Codes 12 and 13 can be stored in a typed buffer yet have no pixel format; they get the empty
  // id, like codes out of range.
  for (int32_t code : {12, 13, 14, 15, -1})
    EXPECT_EQ(qor::GetPixelFormatForElementType(EElementType(code)), SGuid{}) << code;
  // Having an element type is not enough. UInt16 PS holds UInt16 elements, but the format chosen
  // for UInt16 is grayscale, so this one is not an element type's format.
  for (const SGuid& id : {qor::kPixelFormatUInt16Ps, qor::kPixelFormatYCbCr8, qor::kPixelFormatYuy2,
                          qor::kPixelFormatUyvy, SGuid{}, qor::kPixelFormatRoot})
    EXPECT_FALSE(qor::IsElementTypePixelFormat(id)) << Text(id);
}

TEST(PixelFormatMappings, FourCCAndColourModels)
{
  // Packs the first character into the lowest byte. The cast to uint8_t keeps a negative char from
  // spreading its sign over the other bytes, and the widening to uint32_t lets the last one be
  // shifted by 24 without overflowing int.
  auto fourCC = [](const char* t) {
    return uint32_t(uint8_t(t[0])) | uint32_t(uint8_t(t[1])) << 8 | uint32_t(uint8_t(t[2])) << 16 |
           uint32_t(uint8_t(t[3])) << 24;
  };
  EXPECT_EQ(qor::GetPixelFormatForFourCC(fourCC("UI16")), qor::kPixelFormatGrayscaleUInt16);
  // "UI16" as a number: 0x55, 0x49, 0x31, 0x36 from the lowest byte up. It guards against a byte
  // order that is wrong in the lambda and in the mapping alike.
  EXPECT_EQ(qor::GetPixelFormatForFourCC(0x36314955u), qor::kPixelFormatGrayscaleUInt16);
  EXPECT_EQ(qor::GetPixelFormatForFourCC(fourCC("YUY2")), qor::kPixelFormatYuy2);
  EXPECT_EQ(qor::GetPixelFormatForFourCC(fourCC("RGB8")), qor::kPixelFormatRgb24);
  // Case and byte order count. UYVY is a built-in format but has no mapping from its FourCC.
  for (const char* other : {"yuy2", "UYVY", "2YUY", "ABCD"})
    EXPECT_EQ(qor::GetPixelFormatForFourCC(fourCC(other)), SGuid{}) << other;
  EXPECT_EQ(qor::GetPixelFormatForColorModel(0), qor::kPixelFormatGrayscaleUInt16);
  EXPECT_EQ(qor::GetPixelFormatForColorModel(1), qor::kPixelFormatYuy2);
  EXPECT_EQ(qor::GetPixelFormatForColorModel(2), qor::kPixelFormatRgb24);
  EXPECT_EQ(qor::GetPixelFormatForColorModel(3), SGuid{});
  EXPECT_EQ(qor::GetPixelFormatForColorModel(255), SGuid{});
}

// The process-wide registry behind the free functions.
TEST(PixelFormatProcessRegistry, FreeFunctions)
{
  EXPECT_EQ(&CPixelFormatRegistry::GetInstance(), &CPixelFormatRegistry::GetInstance());
  std::vector<std::string> names;
  qor::GetPixelFormatNames(names);
  // At least 16 rather than exactly 16, because this test adds a format below and a repeated run
  // in the same process finds it there. The built-ins still come first, so the comparison by index
  // holds.
  ASSERT_GE(names.size(), 16u);
  for (size_t i = 0; i < std::size(kTable); ++i)
    EXPECT_EQ(names[i], kTable[i].name);
  EXPECT_EQ(qor::GetPixelFormatName(SGuid{}), "I AM ERROR");
  EXPECT_EQ(qor::GetPixelFormatBytesPerPixel(SGuid{}), -1);
  EXPECT_EQ(qor::GetPixelFormatElementType(SGuid{}), EElementType::none);
  EXPECT_EQ(qor::GetPixelFormatParent(qor::kPixelFormatUInt16Ps), qor::kPixelFormatGrayscaleUInt16);
  EXPECT_EQ(qor::GetPixelFormatByName("Flt64"), qor::kPixelFormatFlt64);
  EXPECT_TRUE(qor::IsPixelFormatOf(qor::kPixelFormatUInt16Ps, qor::kPixelFormatGrayscaleUInt16));

  const SGuid id{0x51A2C0DE, 0x0001, 0x0002, {9, 9, 9, 9, 9, 9, 9, 9}};
  if (qor::GetPixelFormatName(id) == "I AM ERROR") { // not yet registered by a repeated run
    EXPECT_TRUE(qor::RegisterPixelFormat(id, "Test camera", 2, EElementType::UInt16, qor::kPixelFormatUInt16Ps));
  }
  // The id is taken by now, from this run or an earlier one. The refusal must also leave the
  // parent alone: with the root as parent, the descent from grayscale checked next would fail.
  EXPECT_FALSE(qor::RegisterPixelFormat(id, "Again", 2, EElementType::UInt16, qor::kPixelFormatRoot));
  EXPECT_TRUE(qor::IsPixelFormatOf(id, qor::kPixelFormatGrayscaleUInt16));
}

} // namespace
