#pragma once

// Sample recordings for a first run, written by the project's own recording
// writers: a 640 x 512 scene, a gradient from cool to warm with a warm object
// moving on an ellipse over it, frames with times at a steady rate, and a
// factory calibration of the format's camera family, so that the player
// shows temperatures. Each is packed into the player's container.
//
// Beside them an infrared and visible pair, the two recordings of one scene
// by two cameras side by side, packed as the player opens a pair: a wall
// covered with plates and pucks at different temperatures (the warmer, the
// lighter in the visible picture), a warm ball moving over it and a lamp
// that is switched on, seen by the two cameras at different scales and
// places and started at different moments, so that the alignment of the
// pictures and of the times has something to find.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::samples {

struct SSampleFormat
{
  const char* label;  // the sample's name part: "seq", "ats", ...
  const char* writer; // the registry's writer name
};

// One sample of each format family the writers cover with a factory calibration.
const std::vector<SSampleFormat>& GetSampleFormats();

struct SSceneSpec
{
  uint16_t width = 640;
  uint16_t height = 512;
  uint32_t frames = 200;
  float frameRate = 30.0f;
  // Degrees Celsius: the background from left to right, the object's core.
  float coolest = 16.0f;
  float warmest = 30.0f;
  float object = 52.0f;
};

// The temperature of the scene at a pixel of frame k (degrees Celsius).
float SceneTemperature(const SSceneSpec& spec, uint32_t k, uint32_t x, uint32_t y);
// The centre of the object in frame k.
void ObjectCentre(const SSceneSpec& spec, uint32_t k, double& x, double& y);

// Writes the plain recording of the format into the folder, named
// "sample.<extension>" (with the side files its format keeps); the path of
// the recording, empty with the reason in `error` when it failed.
std::wstring WriteSampleRecording(const SSampleFormat& format, const SSceneSpec& spec, const std::wstring& folder,
                                  std::string& error);

// ---- The infrared and visible pair ------------------------------------------

struct SPairSpec
{
  uint16_t irWidth = 320;
  uint16_t irHeight = 256;
  uint16_t visibleWidth = 640;
  uint16_t visibleHeight = 512;
  // The infrared frames; the visible recording has visibleLate more.
  uint32_t frames = 200;
  float frameRate = 30.0f;
  // Where the infrared picture lies in the visible one: the visible pixel
  // that sees what infrared pixel (x, y) sees is scale * (x, y) + offset
  // (pixel corners, not centres).
  double scale = 1.6;
  double offsetX = 64.0;
  double offsetY = 40.0;
  // The visible camera started this many frames before the infrared one:
  // visible frame k + visibleLate shows the moment of infrared frame k.
  uint32_t visibleLate = 5;
  // The visible camera stamps its frames this much later than the infrared
  // one stamps the same moment (milliseconds).
  double visibleStampLagMs = 40.0;
};

// The scene in infrared pixels: the centre of the ball at the moment of
// infrared frame k (a moment before the first frame for a negative k), its
// radius, the lamp's rectangle, and the first infrared frame the lamp is on
// in.
void PairBallCentre(const SPairSpec& spec, int64_t k, double& x, double& y);
double PairBallRadius(const SPairSpec& spec);
struct SPairRect
{
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};
SPairRect PairLamp(const SPairSpec& spec);
uint32_t PairLampOnFrame(const SPairSpec& spec);
// The temperatures of the ball's core, of the lamp when it is on, and the
// coolest a surface of the wall is (degrees Celsius).
inline constexpr float kPairBallCelsius = 52.0f;
inline constexpr float kPairLampCelsius = 46.0f;
inline constexpr float kPairCoolestCelsius = 14.0f;
// The grey of the ball and of the lamp when it is on in the visible picture.
inline constexpr int kPairBallGrey = 236;
inline constexpr int kPairLampGrey = 255;

// The entries of the pair's package, the infrared first.
inline constexpr const char* kPairInfraredEntry = "pair-ir.ats";
inline constexpr const char* kPairVisibleEntry = "pair-visible.ats";

// Writes the pair's two recordings into the folder as the project's ATS
// writer writes them (the infrared with the factory calibration of its
// camera family, the visible in 8-bit grey); false with the reason in
// `error` when it failed. Their paths are the folder's kPairInfraredEntry
// and kPairVisibleEntry.
bool WriteSamplePair(const SPairSpec& spec, const std::wstring& folder, std::string& error);

} // namespace qor::samples
