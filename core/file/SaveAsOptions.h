#pragma once

#include "core/base/DateTime.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace qor::file {

// Options of a conversion of a recording into another format, and what the
// conversion reports back. Only `cancel` may be touched by another thread
// while a conversion runs.
struct SSaveAsOptions
{
  // Called after every frame with the frames done and the frames to do;
  // answering true stops the conversion.
  using ProgressFunction = bool (*)(void* userData, uint32_t framesDone, uint32_t framesTotal);
  // Releases `userData` when the options are destroyed.
  using UserDataDeleter = void (*)(void* userData);

  // The stream to copy, -1 every stream; read only by the formats that copy
  // their own streams (ATS), not by the generic conversion.
  int32_t reserved = -1;
  // The preset to copy; -1 copies every preset.
  int32_t preset = -1;
  uint32_t firstFrame = 0;
  // Inclusive; 0xFFFFFFFF stands for the last frame of the stream.
  uint32_t lastFrame = 0xFFFFFFFF;
  // Every n-th frame of each preset is copied; 0 counts as 1.
  uint32_t step = 1;
  // Set by another party to stop the conversion before its next frame.
  std::atomic<bool> cancel{false};

  // Written by the conversion: when it started and ended.
  CDateTime startTime;
  CDateTime endTime;
  // Written: the copy ran to its end.
  bool done = false;
  // Written: the copy was stopped, by `cancel` or by the progress function,
  // before its end. The conversion then answers false (what was written so far
  // stays in the target, as after any failed conversion).
  bool cancelled = false;

  ProgressFunction progress = nullptr;
  void* userData = nullptr;
  UserDataDeleter userDataDeleter = nullptr;
  // Registration name of the writer to prefer; empty: the source's own format.
  std::string writerName;

  SSaveAsOptions() = default;
  // The options own `userData` once a deleter is set: they are not copied.
  SSaveAsOptions(const SSaveAsOptions&) = delete;
  SSaveAsOptions& operator=(const SSaveAsOptions&) = delete;
  ~SSaveAsOptions()
  {
    if (userDataDeleter != nullptr)
      userDataDeleter(userData);
  }
};

// The frames a copy writes, asked frame by frame in order: those of the
// options' preset (every preset for -1), every step-th of each preset.
// Presets beyond 7 (255: not known) share the counter of the last slot.
class CCopySelection
{
public:
  explicit CCopySelection(const SSaveAsOptions& options)
      : m_preset(options.preset), m_step(options.step == 0 ? 1 : options.step)
  {
  }

  bool Take(uint8_t preset)
  {
    if (m_preset != -1 && m_preset != preset)
      return false;
    uint32_t& counter = m_counters[preset < m_counters.size() ? preset : m_counters.size() - 1];
    if (++counter < m_step)
      return false;
    counter = 0;
    return true;
  }

private:
  int32_t m_preset;
  uint32_t m_step;
  std::array<uint32_t, 8> m_counters{};
};

} // namespace qor::file
