#pragma once

// Writes one module of a frame as the workspace file's "module" element:
// its name, kind and flags, then the details of its kind (the image view's
// recording, view flags and spatial calibration; the statistics module's
// trackers, deltas and columns). File references go through the
// folder-relative path rule.

#include <QDir>

class Module;
class QXmlStreamWriter;

namespace WorkspaceModuleWriter {

void WriteModuleElement(QXmlStreamWriter& writer, Module* module, int index, bool saveFileAndCameraWorkspaces,
                        const QDir& folder);

} // namespace WorkspaceModuleWriter
