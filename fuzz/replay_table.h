#pragma once

// The fuzz targets the replay program holds, by name (the table is generated
// by the build from the targets in this folder).

#include <cstddef>
#include <cstdint>

struct SReplayTarget
{
  const char* name;
  int (*entry)(const uint8_t* data, size_t size);
};

extern const SReplayTarget kReplayTargets[];
extern const size_t kReplayTargetCount;
