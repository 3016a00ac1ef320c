#pragma once

// The "kinddetails" of the modules that show documents or camera sources
// as a whole: metadata (the tracked documents and each one's chosen
// fields), source information, record information, camera controller and
// monitor; and of the measurement functions module (its column width and
// text size). File identities go through the folder-relative path rule,
// except the camera identities, which are kept as they are.

#include <QDir>

class Module;
class QXmlStreamWriter;

namespace WorkspaceSourceDetails {

// Writes the details of one of those kinds and returns true; any other
// kind writes nothing and returns false.
bool WriteKindDetails(QXmlStreamWriter& writer, Module* module, const QDir& folder);

} // namespace WorkspaceSourceDetails
