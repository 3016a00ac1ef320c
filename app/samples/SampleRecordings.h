#pragma once

// Sample recordings for a first run, written by the project's own recording
// writers: a 640 x 512 scene, a gradient from cool to warm with a warm object
// moving on an ellipse over it, frames with times at a steady rate, and a
// factory calibration of the format's camera family, so that the player
// shows temperatures. Each is packed into the player's container.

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

} // namespace qor::samples
