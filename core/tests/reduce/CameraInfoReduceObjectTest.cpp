// The camera information records of the Brenor, Quelta and Zentrik families.

#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ZentrikCameraInfoReduceObject.h"
#include "core/tests/reduce/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace qor;
using namespace qor::reduce;
using namespace qor::reduce::test;

namespace {

template <typename T>
std::shared_ptr<T> New()
{
  return T::CreateInstance(CReduceObjectFactory::GetInstance());
}

// ---- Brenor ----

void FillBrenor(CBrenorCameraInfoReduceObject& info)
{
  // The pattern makes a shifted or partly copied block visible. Byte 0 is 0 even when filled, so a
  // check for a cleared block has to look at another byte, such as byte 1, which is 7.
  for (std::size_t i = 0; i < info.cameraBlock.size(); ++i)
    info.cameraBlock[i] = static_cast<uint8_t>(i * 7);
  info.blockValid = true;
  for (std::size_t i = 0; i < info.extraData.size(); ++i)
    info.extraData[i] = static_cast<uint8_t>(0xC0 + i);
  info.extraValid = true;
  info.extraValue = 2.5;
}

// The block takes bytes 0 to 2427 and its flag 2428; the 32 extra bytes run from 2429 to 2460 with
// their flag at 2461; then come a presence byte at 2462 and the double at 2463, which ends the
// record at 2471.
TEST(BrenorCameraInfoReduceObject, LayoutAndRoundTripInBothByteOrders)
{
  const auto info = New<CBrenorCameraInfoReduceObject>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->version, 0x10001u);
  FillBrenor(*info);
  const Bytes bytes = Written(*info);
  ASSERT_EQ(bytes.size(), 2471u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 2428), Bytes(info->cameraBlock.begin(), info->cameraBlock.end()));
  EXPECT_EQ(bytes[2428], 1);
  EXPECT_EQ(bytes[2429], 0xC0);
  EXPECT_EQ(bytes[2460], 0xC0 + 31);
  EXPECT_EQ(bytes[2461], 1);
  EXPECT_EQ(bytes[2462], 1);
  EXPECT_EQ(Get<double>(bytes, 2463), 2.5);
  ExpectCrcOfWrittenForm(*info);

  // Only the double depends on the byte order; the rest of the record consists of single bytes and
  // must come back the same either way.
  for (const bool swapped : {false, true}) {
    const auto back = New<CBrenorCameraInfoReduceObject>();
    CMemFile file;
    file.SwapBytes = swapped;
    Load(file, Written(*info, 0, swapped));
    ASSERT_TRUE(back->Read(file, 0x10001, 0));
    EXPECT_EQ(file.Tell(), 2471);
    EXPECT_EQ(back->cameraBlock, info->cameraBlock);
    EXPECT_EQ(back->extraData, info->extraData);
    EXPECT_TRUE(back->blockValid);
    EXPECT_TRUE(back->extraValid);
    EXPECT_EQ(back->extraValue, 2.5);
  }
}

TEST(BrenorCameraInfoReduceObject, OlderFormHasNoExtraValue)
{
  const auto source = New<CBrenorCameraInfoReduceObject>();
  FillBrenor(*source);
  Bytes bytes = Written(*source);
  // Cuts off the presence byte and the double, 9 bytes in all, which leaves the form of version
  // 0x10000.
  bytes.resize(2462);
  const auto info = New<CBrenorCameraInfoReduceObject>();
  // Must be cleared by the read, or a value from an earlier record would seem to belong to this
  // one.
  info->extraValue = 9.0;
  CMemFile file;
  Load(file, bytes);
  ASSERT_TRUE(info->Read(file, 0x10000, 0));
  EXPECT_EQ(file.Tell(), 2462);
  EXPECT_FALSE(info->extraValue.has_value());
  EXPECT_EQ(info->cameraBlock, source->cameraBlock);
  // Writing uses the newer form even after an older one was read: a missing value becomes presence
  // byte 0 and a double of 0.0, so the length does not vary.
  const Bytes again = Written(*info);
  ASSERT_EQ(again.size(), 2471u);
  EXPECT_EQ(again[2462], 0);
  EXPECT_EQ(Get<double>(again, 2463), 0.0);
}

TEST(BrenorCameraInfoReduceObject, OnlyAOneCountsAsPresent)
{
  const auto source = New<CBrenorCameraInfoReduceObject>();
  FillBrenor(*source);
  Bytes bytes = Written(*source);
  // Both bytes are flags, the presence of the value and the validity of the block; a 2 must count
  // as false in each.
  bytes[2462] = 2;
  bytes[2428] = 2;
  const auto info = New<CBrenorCameraInfoReduceObject>();
  CMemFile file;
  Load(file, bytes);
  ASSERT_TRUE(info->Read(file, 0x10001, 0));
  EXPECT_FALSE(info->extraValue.has_value());
  EXPECT_FALSE(info->blockValid);
  EXPECT_EQ(file.Tell(), 2471) << "the double is consumed either way";
}

// The version is judged before any byte is consumed, so the file position stays at 0. The object
// is cleared all the same, and the caller must not expect its earlier contents after a failure.
TEST(BrenorCameraInfoReduceObject, RefusedVersionsAndShortRecordsLeaveItReset)
{
  const auto source = New<CBrenorCameraInfoReduceObject>();
  FillBrenor(*source);
  const Bytes bytes = Written(*source);
  for (const uint32_t storedVersion : {0u, 0x10002u, 0x20000u}) {
    const auto info = New<CBrenorCameraInfoReduceObject>();
    // Filled beforehand, so that the checks below prove a reset and not just a fresh object.
    FillBrenor(*info);
    info->valid = true;
    CMemFile file;
    Load(file, bytes);
    EXPECT_FALSE(info->Read(file, storedVersion, 0));
    EXPECT_FALSE(info->valid);
    EXPECT_FALSE(info->blockValid);
    EXPECT_FALSE(info->extraValue.has_value());
    EXPECT_EQ(info->cameraBlock[1], 0);
    EXPECT_EQ(file.Tell(), 0);
  }
  Bytes cut = bytes;
  // Only the last byte of the double is missing; the presence byte has arrived, but the value must
  // not be taken.
  cut.resize(2470);
  const auto info = New<CBrenorCameraInfoReduceObject>();
  CMemFile file;
  Load(file, cut);
  EXPECT_FALSE(info->Read(file, 0x10001, 0));
  EXPECT_FALSE(info->extraValue.has_value());
}

// ---- Quelta ----

void FillQuelta(CQueltaCameraInfoReduceObject& info)
{
  // These copies bring no terminator along. The texts end properly only because the rest of each
  // field is zero in a new object.
  std::memcpy(info.text1, "camera", 6);
  std::memcpy(info.text2, "serial 42", 9);
  std::memcpy(info.text3, "lens", 4);
  std::memcpy(info.text4, "filter", 6);
  std::memcpy(info.text5, "v1.2", 4);
  info.value1 = 1.0f;
  info.value2 = 2.0f;
  info.value3 = 3.0f;
  info.value4 = 4.0f;
  info.byte1 = 11;
  // Four different bytes, so a missing or doubled byte swap changes the value.
  info.word1 = 0x01020304;
  info.byte2 = 12;
  info.byte3 = 13;
  info.byte4 = 14;
  info.byte5 = 15;
  info.irigTime = true;
}

// The five texts fill bytes 0 to 90, the last one 11 bytes long from 80. Four floats follow from
// 91, then byte1 at 107, the 32-bit word at the unaligned offset 108, four more bytes from 112 and
// the flag at 116.
TEST(QueltaCameraInfoReduceObject, LayoutAndRoundTrip)
{
  const auto info = New<CQueltaCameraInfoReduceObject>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->version, 0x10001u);
  FillQuelta(*info);
  const Bytes bytes = Written(*info);
  ASSERT_EQ(bytes.size(), 117u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 20)), "serial 42");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 80)), "v1.2");
  EXPECT_EQ(Get<float>(bytes, 91), 1.0f);
  EXPECT_EQ(Get<float>(bytes, 103), 4.0f);
  EXPECT_EQ(bytes[107], 11);
  EXPECT_EQ(Get<int32_t>(bytes, 108), 0x01020304);
  EXPECT_EQ(bytes[112], 12);
  EXPECT_EQ(bytes[115], 15);
  EXPECT_EQ(bytes[116], 1);
  ExpectCrcOfWrittenForm(*info);

  const auto back = New<CQueltaCameraInfoReduceObject>();
  CMemFile file;
  file.SwapBytes = true;
  Load(file, Written(*info, 0, true));
  ASSERT_TRUE(back->Read(file, 0x10001, 0));
  // Reading the swapped form and writing it in native order must give the first bytes again, which
  // covers the fields not compared singly.
  EXPECT_EQ(Written(*back), bytes);
}

TEST(QueltaCameraInfoReduceObject, FullTextsAreCutToFitTheirTerminator)
{
  const auto source = New<CQueltaCameraInfoReduceObject>();
  FillQuelta(*source);
  // Fills the whole field, terminator place included. The read gives up the last character for the
  // zero: 20 bytes leave 19 characters, and the 11 of text5 leave 10.
  std::memset(source->text1, 'X', sizeof(source->text1));
  std::memset(source->text5, 'Y', sizeof(source->text5));
  const auto info = New<CQueltaCameraInfoReduceObject>();
  CMemFile file;
  Load(file, Written(*source));
  ASSERT_TRUE(info->Read(file, 0x10001, 0));
  EXPECT_EQ(std::string(info->text1), std::string(19, 'X'));
  EXPECT_EQ(std::string(info->text5), std::string(10, 'Y'));
  EXPECT_EQ(std::string(info->text2), "serial 42");

  // A clone copies each text up to its terminator, within its field.
  const auto clone = std::dynamic_pointer_cast<CQueltaCameraInfoReduceObject>(source->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(std::string(clone->text1), std::string(19, 'X'));
  // The source text has no terminator inside its field, so the clone must bound the copy by the
  // field size and end it itself.
  EXPECT_EQ(clone->text1[19], 0);
  EXPECT_EQ(std::string(clone->text5), std::string(10, 'Y'));
  EXPECT_EQ(std::string(clone->text4), "filter");
  EXPECT_EQ(clone->word1, source->word1);
  EXPECT_TRUE(clone->irigTime);
}

TEST(QueltaCameraInfoReduceObject, OlderFormHasNoIrigFlag)
{
  const auto source = New<CQueltaCameraInfoReduceObject>();
  FillQuelta(*source);
  Bytes bytes = Written(*source);
  // Removes the flag byte; the 0xAB that follows must stay unread, since taking it as the flag
  // would shift every later record by one byte.
  bytes.resize(116);
  bytes.push_back(0xAB); // the next stored record
  const auto info = New<CQueltaCameraInfoReduceObject>();
  info->irigTime = true;
  CMemFile file;
  Load(file, bytes);
  ASSERT_TRUE(info->Read(file, 0x10000, 0));
  EXPECT_EQ(file.Tell(), 116);
  EXPECT_FALSE(info->irigTime);
  EXPECT_EQ(info->byte5, 15);
}

// Reset clears valid, the floats, the single bytes and the flag, but the texts and word1 stay.
// Code that reuses an object cannot take it as blank after this call.
TEST(QueltaCameraInfoReduceObject, ResetKeepsTheTextsAndOneWord)
{
  const auto info = New<CQueltaCameraInfoReduceObject>();
  FillQuelta(*info);
  info->valid = true;
  info->Reset();
  EXPECT_FALSE(info->valid);
  EXPECT_EQ(std::string(info->text1), "camera");
  EXPECT_EQ(std::string(info->text5), "v1.2");
  EXPECT_EQ(info->word1, 0x01020304);
  EXPECT_EQ(info->value1, 0.0f);
  EXPECT_EQ(info->byte1, 0);
  EXPECT_EQ(info->byte5, 0);
  EXPECT_FALSE(info->irigTime);
}

// ---- Zentrik ----

TEST(ZentrikCameraInfoReduceObject, TemperaturesRoundTripAndCloneHasItsOwnLock)
{
  // The record is six floats without flags, 24 bytes in all: fpaTemp is third, at offset 8, and
  // cpuTemp last, at 20.
  const auto info = New<CZentrikCameraInfoReduceObject>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->version, 0x10000u);
  info->calibrationTemp = 21.0f;
  info->lensTemp = 22.0f;
  info->fpaTemp = 77.5f;
  info->coreTemp = 40.0f;
  info->carrierTemp = 35.0f;
  info->cpuTemp = 55.0f;
  info->valid = true;
  info->stream = 3;
  const Bytes bytes = Written(*info);
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(Get<float>(bytes, 8), 77.5f);
  EXPECT_EQ(Get<float>(bytes, 20), 55.0f);
  ExpectCrcOfWrittenForm(*info);

  const auto back = New<CZentrikCameraInfoReduceObject>();
  CMemFile file;
  file.SwapBytes = true;
  Load(file, Written(*info, 0, true));
  // The odd version is accepted and read like any other, whereas the Brenor record refuses
  // versions it does not know.
  ASSERT_TRUE(back->Read(file, 0x12345, 0));
  EXPECT_EQ(Written(*back), bytes);

  // The filter may hold the source's lock while a copy is made.
  std::lock_guard<std::mutex> held(info->tempLock);
  // Clone must not take the source's lock: std::mutex is not recursive, and locking it again on
  // this thread would be undefined behaviour, in practice often a hang.
  const auto clone = std::dynamic_pointer_cast<CZentrikCameraInfoReduceObject>(info->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(Written(*clone), bytes);
  EXPECT_TRUE(clone->valid);
  EXPECT_EQ(clone->stream, 3);
  // Succeeds only if the clone's mutex is separate from the one held above. It must be released
  // again before the clone is destroyed.
  EXPECT_TRUE(clone->tempLock.try_lock());
  clone->tempLock.unlock();

  clone->Reset();
  EXPECT_FALSE(clone->valid);
  EXPECT_EQ(Written(*clone), Bytes(24, 0));
}

// Each file takes one byte less than its record needs: 2471, 117 and 24 bytes. A write that
// ignored the result of its last field would pass unnoticed otherwise.
TEST(CameraInfoReduceObjects, ShortWritesAndReadsFail)
{
  CShortFile brenorFile(2470);
  EXPECT_FALSE(New<CBrenorCameraInfoReduceObject>()->Write(brenorFile, 0));
  CShortFile queltaFile(116);
  EXPECT_FALSE(New<CQueltaCameraInfoReduceObject>()->Write(queltaFile, 0));
  CShortFile zentrikFile(23);
  EXPECT_FALSE(New<CZentrikCameraInfoReduceObject>()->Write(zentrikFile, 0));
  uint32_t crc = 1;
  uint64_t size = 2;
  CMemFile empty;
  const auto quelta = New<CQueltaCameraInfoReduceObject>();
  EXPECT_FALSE(quelta->Read(empty, 0x10001, 0));
  const auto zentrik = New<CZentrikCameraInfoReduceObject>();
  // The file object is used again, now with 23 of the 24 bytes, so the last float arrives
  // incomplete.
  Load(empty, Bytes(23, 1));
  EXPECT_FALSE(zentrik->Read(empty, 0x10000, 0));
  // The checksum works without a file and replaces the size passed in: 24, not 26.
  EXPECT_TRUE(zentrik->CalcCrc32(crc, size, 0));
  EXPECT_EQ(size, 24u);
}

} // namespace
