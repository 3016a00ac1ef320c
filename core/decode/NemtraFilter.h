#pragma once

#include "core/base/DateTime.h"
#include "core/decode/IFilter.h"

#include <cstdint>
#include <memory>

namespace qor::reduce {

class CBrenorCameraInfoReduceObject;
class CBrenorFactoryCalReduceObject;
class CFrameInfoReduceObject;
class CObjectParametersReduceObject;

// The two frame formats of the Nemtra camera.
inline constexpr SGuid kPixelFormatNemtraIr{
    0xFD728B9B, 0x9B9B, 0x4098, {0x81, 0xE4, 0x73, 0xEC, 0x59, 0xD2, 0x50, 0x5C}};
inline constexpr SGuid kPixelFormatNemtraUyvy{
    0x0612D7F1, 0xA3F5, 0x423B, {0x8A, 0x16, 0xF7, 0x71, 0x99, 0x06, 0x62, 0x39}};

// The short camera trailer: the first 1148 bytes of a ZFF basic-data record
// (qor::file::SCameraRecord), sent by Nemtra and QJ430 cameras right behind
// the counts of an infrared frame, in the camera's byte order (its first
// word reads 2 in host order).
inline constexpr uint64_t kShortCameraTrailerSize = 1148;

// Converts the byte order of every record field that lies below offset 1134
// in place; the bytes from 1134 on stay. False, nothing changed, for a
// trailer shorter than 1148 bytes.
bool SwapShortBasicData(ByteSpan trailer);

// The trailer behind width x height counts, brought into host order in
// place (so a second call leaves it alone); null when the raw frame is
// shorter than the counts and the trailer.
uint8_t* PrepareShortCameraTrailer(ByteSpan raw, uint16_t width, uint16_t height);
// The camera time of a host-order trailer (UTC, with the trailer's offset).
CDateTime GetShortTrailerTime(const uint8_t* trailer);

// The objects of a stream that frames with a short camera trailer fill,
// each created when missing.
struct SShortTrailerObjects
{
  std::shared_ptr<CObjectParametersReduceObject> parameters;
  std::shared_ptr<CBrenorFactoryCalReduceObject> calibration;
  std::shared_ptr<CFrameInfoReduceObject> info;
  std::shared_ptr<CBrenorCameraInfoReduceObject> camera;

  // Fetches the four; false when one cannot be made.
  bool Get(CReduceObjectSet& objects, uint16_t stream);
  // A host-order trailer into the camera information (its basic-data record
  // takes the 1148 bytes over zeros; record and block flags cleared), the
  // object parameters and the Brenor factory calibration (made valid).
  void StoreTrailer(const uint8_t* trailer) const;
  // Decodes a UYVY colour frame of the camera: the stream stops offering
  // the Brenor conversion, the frame information takes the counter (which
  // advances) and the clock, a present view the RGB24 pixels. False for a
  // view of another type or too small, or a raw frame shorter than the
  // pixels; nothing is written then.
  bool DecodeUyvy(ByteSpan raw, uint16_t width, uint16_t height, const TypedImageView& view, uint16_t& counter) const;
};

// What the Nemtra and QJ430 filters share: an infrared format whose frames
// carry the short camera trailer, used in place and timed by the trailer
// (GetFrameTime brings the trailer into host order in place), beside colour
// formats timed by the computer's clock; every frame is filed under preset 0.
class CShortTrailerFilter : public IFilter
{
public:
  // True for the infrared format.
  bool HasDirectView(const SGuid& format) const override;
  // Every format fetches (creating them) the stream's object parameters,
  // Brenor factory calibration, frame information and Brenor camera
  // information first, and is filed under preset 0. Infrared frames need the
  // whole trailer behind the counts and a view of UInt16 (or none); the
  // trailer is brought into host order in place and taken by the filter.
  // Colour frames decode as UYVY pairs (SShortTrailerObjects::DecodeUyvy).
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override;
  // Infrared frames: the counts in place; false when the raw frame is
  // shorter than them, and for other formats.
  bool GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView& view) override;
  bool GetPreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset) override;
  // Infrared frames: the trailer's camera time (false when the raw frame
  // does not hold the trailer); other formats: the clock.
  bool GetFrameTime(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, CDateTime& time) override;
  // True for the infrared format.
  bool HasFrameTime(const SGuid& format) const override;

protected:
  explicit CShortTrailerFilter(const SGuid& infrared) : m_infrared(infrared) {}

  bool IsInfrared(const SGuid& format) const { return format == m_infrared; }
  virtual bool IsColour(const SGuid& format) const = 0;
  // What the filter takes from a host-order infrared trailer (in the raw
  // frame) into the stream's objects.
  virtual void TakeInfraredTrailer(uint8_t* trailer, uint16_t width, uint16_t height,
                                   const SShortTrailerObjects& stored) = 0;

  // The filter's own frame counter.
  uint16_t m_counter = 0;

private:
  SGuid m_infrared;
};

// Decodes the frames of the Nemtra camera: 16-bit infrared frames followed
// by a short camera trailer, numbered and timed by the trailer, and UYVY
// colour frames, numbered by the filter's own 16-bit counter (which only
// colour frames advance).
//
// Decode, GetFrameTime and GetFrameStamp change the infrared frame they are
// given: the trailer is left in host order and its word at offset 22 is
// cleared. The raw frame must be the caller's private buffer.
class CNemtraFilter : public CShortTrailerFilter
{
public:
  static constexpr const char* ClassName = "Nemtra";

  CNemtraFilter() : CShortTrailerFilter(kPixelFormatNemtraIr) {}
  const char* GetName() const override { return ClassName; }
  // Infrared frames: the trailer's frame counter, read in the trailer's own
  // byte order without converting it; colour frames: the filter's counter.
  bool GetFrameId(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint64_t& id) override;
  // Colour frames answer id 0.
  bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override;
  bool HasFrameId(const SGuid& format) const override;

protected:
  bool IsColour(const SGuid& format) const override;
  // Numbered by the trailer's counter; its word 22 is cleared.
  void TakeInfraredTrailer(uint8_t* trailer, uint16_t width, uint16_t height,
                           const SShortTrailerObjects& stored) override;
};

// Registers "Nemtra" with its two formats, then the six base camera formats
// and the two Nemtra formats as pixel formats; true.
bool RegisterNemtraFilter();

} // namespace qor::reduce
