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

// Chooses the file (a file URL) in the file dialog on screen, as the user
// types its name, and accepts it; false when no file dialog is shown.
bool AcceptShownFileDialog(const QString& fileUrl);

// Drags the URLs into the middle of the window and drops them there; whether
// the window took the drag.
bool DropUrlsOnto(QQuickWindow* window, const QList<QUrl>& urls);
