#pragma once

// What the tests of the application window do as a user would: a recording
// to open (written by the project's own recording and container writers),
// and a drag and drop of URLs onto a window, delivered as the windowing
// system delivers one.

#include <QList>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class QQuickWindow;

// A container "<name>.obx" in the folder holding one recording of that many
// frames of that size; its file URL, or empty when it could not be written.
QString WriteTestContainer(const QString& folder, const QString& name, int frames, int width = 8, int height = 6);
// The same with the value of pixel i of frame k given by the function.
QString WriteTestContainer(const QString& folder, const QString& name, int frames, int width, int height,
                           const std::function<uint16_t(uint32_t k, std::size_t i)>& pixel);
// The same with frame k taken at timesMs[k] milliseconds after the writer's
// fixed start time (one entry per frame); with zoneUnknown the times carry
// no time zone.
QString WriteTestContainer(const QString& folder, const QString& name, int width, int height,
                           const std::vector<int64_t>& timesMs, bool zoneUnknown = false);
// A container "<name>.obx" of that many preset-0 frames of that size whose
// recording carries a user correction for the presets of `nucPresets` (an
// offset that lifts the left half of the picture) and a bad-pixel map for
// those of `bpPresets` (the block of hot pixels every frame has, at
// CorrectedHotBlock(), each taken from the pixel left of the block); the
// correction is stored the way the user-calibration store writes one. Its
// file URL, or empty when it could not be written.
QString WriteCorrectedContainer(const QString& folder, const QString& name, int frames, int width, int height,
                                uint8_t nucPresets, uint8_t bpPresets);
// The hot block of such a recording: left, top and side in pixels.
struct SHotBlock
{
  int left = 0;
  int top = 0;
  int side = 0;
};
SHotBlock CorrectedHotBlock(int width, int height);
// The offset the correction adds to the left half.
inline constexpr int kCorrectedOffset = 3000;

// Chooses the file (a file URL) in the file dialog on screen, as the user
// types its name, and accepts it; false when no file dialog is shown.
bool AcceptShownFileDialog(const QString& fileUrl);

// Drags the URLs into the middle of the window and drops them there; whether
// the window took the drag.
bool DropUrlsOnto(QQuickWindow* window, const QList<QUrl>& urls);
