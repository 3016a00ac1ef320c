// The correction configuration (memory only) and the Brenor fusion
// calibration (28-byte stored form, not registered with the factory).

#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/base/ValueText.h"
#include "core/io/MemFile.h"
#include "core/reduce/BrenorFusionCalReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace qor;
using namespace qor::reduce;

namespace {

using Bytes = std::vector<uint8_t>;

// Expects a newly made file, since nothing is cleared first. The swap flag is set last, after the
// bytes have gone in as given, so it concerns the reads that follow.
void Load(CMemFile& file, const Bytes& bytes, bool swap = false)
{
  file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Rewind();
  file.SwapBytes = swap;
}

// Shared by the check of a new object and the check after Reset. Stream and preset are left out
// because Reset does not touch the stream and the preset is checked on its own.
void ExpectDefaults(const CCorrectionCfgReduceObject& cfg)
{
  EXPECT_TRUE(cfg.valid);
  EXPECT_TRUE(cfg.applyGainOffset);
  EXPECT_TRUE(cfg.applyBadPixels);
  EXPECT_TRUE(cfg.clampOutput);
  EXPECT_EQ(cfg.minValue, 0.0);
  EXPECT_EQ(cfg.maxValue, 16383.0);
}

std::vector<float> Coefficients(const CBrenorFusionCalReduceObject& cal)
{
  return {cal.distanceOffset, cal.parallaxX,   cal.parallaxY,    cal.offsetX,
          cal.offsetY,        cal.scaleFactor, cal.scaleDistance};
}

} // namespace

TEST(CorrectionCfgReduceObject, DefaultsResetCloneAndNoStoredForm)
{
  CCorrectionCfgReduceObject cfg;
  EXPECT_EQ(GuidToString(cfg.GetTypeId()), "{191F2684-72A2-407C-8DEC-39DD57B9ABE0}");
  EXPECT_STREQ(cfg.GetName(), "CorrectionCfg");
  EXPECT_EQ(cfg.version, 0x10000u);
  EXPECT_FALSE(cfg.saveEnabled);
  EXPECT_FALSE(cfg.IsValid(0));
  EXPECT_EQ(cfg.preset, -1);
  ExpectDefaults(cfg);

  // Each value differs from its default, so a field that Clone failed to copy would show up as the
  // default in the checks below.
  cfg.valid = false;
  cfg.applyGainOffset = false;
  cfg.applyBadPixels = false;
  cfg.clampOutput = false;
  cfg.minValue = -5.0;
  cfg.maxValue = 255.0;
  cfg.stream = 2;
  cfg.frame = 7;
  cfg.version = 0x30000;

  const auto clone = std::dynamic_pointer_cast<CCorrectionCfgReduceObject>(cfg.Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(clone->valid);
  EXPECT_FALSE(clone->applyGainOffset);
  EXPECT_FALSE(clone->applyBadPixels);
  EXPECT_FALSE(clone->clampOutput);
  EXPECT_EQ(clone->minValue, -5.0);
  EXPECT_EQ(clone->maxValue, 255.0);
  EXPECT_EQ(clone->stream, 2);
  EXPECT_EQ(clone->frame, 7u);
  EXPECT_FALSE(clone->saveEnabled);
  // The source was set to 0x30000, so the version is not copied: the clone has the one its class
  // starts with.
  EXPECT_EQ(clone->version, 0x10000u);

  cfg.Reset();
  ExpectDefaults(cfg);
  EXPECT_EQ(cfg.stream, 2);

  CMemFile file;
  EXPECT_FALSE(cfg.Write(file, 0));
  EXPECT_FALSE(cfg.Read(file, 0x10000, 0));
  // Nonzero start values reveal a refused call that still writes to its outputs.
  uint32_t crc = 0x1234;
  uint64_t size = 99;
  EXPECT_FALSE(cfg.CalcCrc32(crc, size, 0));
  EXPECT_EQ(crc, 0x1234u);
  EXPECT_EQ(size, 99u);

  // The set creates it on demand per stream, with preset -1.
  CReduceObjectSet set;
  const auto made = GetCorrectionCfgForStream(set, 4, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->stream, 4);
  EXPECT_EQ(made->preset, -1);
  EXPECT_EQ(GetCorrectionCfgForStream(set, 4, false), made);
  // The lookup without a stream does not fall back to the object made for stream 4.
  EXPECT_EQ(GetCorrectionCfg(set, false), nullptr);
}

TEST(BrenorFusionCalReduceObject, ReadsSevenFloatsInTheFileByteOrder)
{
  Bytes bytes;
  // 00 00 80 3F is 1.0f stored low byte first, and seven copies make up the 28-byte form.
  for (int i = 0; i < 7; ++i)
    bytes.insert(bytes.end(), {0x00, 0x00, 0x80, 0x3F});

  CMemFile file;
  Load(file, bytes);
  CBrenorFusionCalReduceObject cal;
  EXPECT_EQ(GuidToString(cal.GetTypeId()), "{0BFC712B-E876-4902-A556-7FD4E8CE6E11}");
  ASSERT_TRUE(cal.Read(file, 0x10000, 0));
  EXPECT_EQ(Coefficients(cal), std::vector<float>(7, 1.0f));

  // With byte swapping the same bytes are read reversed.
  CMemFile swapped;
  Load(swapped, bytes, true);
  ASSERT_TRUE(cal.Read(swapped, 0x10000, 0));
  // The reversed pattern is a tiny denormal number, about 4.6e-41, not zero. Building it with
  // memcpy keeps the exact bits, so the comparison can be exact and cannot be met by an object
  // that was merely cleared.
  float reversed = 0.0f;
  const uint8_t reversedBytes[4] = {0x3F, 0x80, 0x00, 0x00};
  std::memcpy(&reversed, reversedBytes, 4);
  EXPECT_EQ(Coefficients(cal), std::vector<float>(7, reversed));

  // Another version: reset, refused, all zero.
  CMemFile again;
  Load(again, bytes);
  // The object still holds the values of the previous read, so the zeros below come from this
  // refused call and not from construction.
  EXPECT_FALSE(cal.Read(again, 0x10001, 0));
  EXPECT_EQ(Coefficients(cal), std::vector<float>(7, 0.0f));

  CMemFile shortFile;
  // One byte short of the full 28, so the record breaks off inside the seventh float.
  Load(shortFile, Bytes(bytes.begin(), bytes.begin() + 27));
  EXPECT_FALSE(cal.Read(shortFile, 0x10000, 0));
}

TEST(BrenorFusionCalReduceObject, WriteCrcAndClone)
{
  CBrenorFusionCalReduceObject cal;
  // Seven different values, so that two coefficients exchanged between Write and Read would be
  // noticed.
  cal.distanceOffset = 0.5f;
  cal.parallaxX = 10.0f;
  cal.parallaxY = -4.0f;
  cal.offsetX = 3.0f;
  cal.offsetY = 1.0f;
  cal.scaleFactor = 1.5f;
  cal.scaleDistance = 2.0f;
  cal.valid = true;

  CMemFile file;
  ASSERT_TRUE(cal.Write(file, 0));
  EXPECT_EQ(file.GetSize(), 28u);
  file.Rewind();
  CBrenorFusionCalReduceObject back;
  ASSERT_TRUE(back.Read(file, 0x10000, 0));
  EXPECT_EQ(Coefficients(back), Coefficients(cal));

  uint32_t crc = 0;
  uint64_t size = 0;
  EXPECT_TRUE(cal.CalcCrc32(crc, size, 0));
  EXPECT_EQ(size, 28u);

  // The factory does not know the class, yet a clone is a full copy.
  EXPECT_EQ(CReduceObjectFactory::GetInstance().Create(CBrenorFusionCalReduceObject::ClassTypeId), nullptr);
  const auto clone = std::dynamic_pointer_cast<CBrenorFusionCalReduceObject>(cal.Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(Coefficients(*clone), Coefficients(cal));
  EXPECT_TRUE(clone->valid);

  // Copying a set must also work for a class the factory cannot create; an object that was lost on
  // the way would leave the count at 0.
  CReduceObjectSet set;
  set.Add(std::make_shared<CBrenorFusionCalReduceObject>(cal));
  CReduceObjectSet copy;
  set.CloneInto(copy);
  EXPECT_EQ(copy.GetCount(), 1u);
}

TEST(BrenorFusionCalReduceObject, PlacementForADistance)
{
  CBrenorFusionCalReduceObject cal;
  cal.distanceOffset = 0.5f;
  cal.parallaxX = 10.0f;
  cal.offsetX = 3.0f;
  cal.parallaxY = -3.0f;
  cal.offsetY = 0.0f;
  cal.scaleDistance = 2.0f;
  cal.scaleFactor = 1.5f;

  SFusionPlacement placement;
  // The working distance is d = 1.5 + 0.5 = 2. The horizontal offset is 10 / 2 + 3 = 8 and the
  // vertical one -3 / 2 + 0 = -1.5. For the scale, d + scaleDistance is 4, and the result is half
  // of scaleFactor.
  ASSERT_TRUE(cal.ComputePlacement(1.5f, placement));
  EXPECT_EQ(placement.offsetX, 8);
  EXPECT_EQ(placement.offsetY, -1); // -1.5 truncated toward zero
  EXPECT_FLOAT_EQ(placement.scale, 0.75f);

  // d = 0 and d + scaleDistance = 0 have no placement.
  const SFusionPlacement before = placement;
  // -0.5 + 0.5 gives d = 0, and -2.5 + 0.5 gives d = -2, which cancels scaleDistance = 2. These
  // values are exact in binary, so both zeros are hit exactly. A refused call leaves the placement
  // as it was.
  EXPECT_FALSE(cal.ComputePlacement(-0.5f, placement));
  EXPECT_FALSE(cal.ComputePlacement(-2.5f, placement));
  EXPECT_EQ(placement.offsetX, before.offsetX);
  EXPECT_EQ(placement.scale, before.scale);
}
