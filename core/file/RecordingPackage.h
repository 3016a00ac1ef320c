#pragma once

// A recording of any format the readers know, packed with its side files
// into the program's container, the one form the player's window opens.

#include "core/container/ObxWriter.h"

#include <string>
#include <vector>

namespace qor::file {

// What goes into the package of one recording.
struct SRecordingPackage
{
  // The recording's files as the operating system names them, the recording
  // itself first, then the side files its format keeps beside it.
  std::vector<std::wstring> files;
  // The recording's entry in the container, which the header names.
  std::string entryName;
  // The format that opened it ("SEQ-IDG", "PTW", ...).
  std::string formatName;
  uint32_t frameCount = 0;
};

// Opens the recording through the reader registry as the player opens a
// container's entry (with its sibling files) and lists what belongs to it.
// False when no reader opens it, or when it has no frames.
bool PrepareRecordingPackage(const std::wstring& recordingPath, SRecordingPackage& package);

// Writes the container at the output path (through a temporary file in its
// folder: an earlier file there stays as it was unless the new one is
// complete); the delegate sees the progress of the copy and may cancel it.
bool WriteRecordingPackage(const SRecordingPackage& package, const std::wstring& outputPath,
                           SProgressDelegate progress);

// The package beside the recording: its path with the extension ".obx".
std::wstring GetDefaultPackagePath(const std::wstring& recordingPath);

} // namespace qor::file
