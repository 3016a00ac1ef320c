#pragma once

// The "kinddetails" of the three plot modules in the workspace file: the
// plotted sources ("data") and the plot model's view settings ("config").
// Temporal-plot items are grouped by file document (items of a document
// that is not a file are left out), line-profile items by the pair (is a
// file, identity), so that every item of a live source shares one group
// without a source reference; histogram items are written one by one. A
// module without a plot model writes an empty "data" and an empty "config".
// File identities go through the folder-relative path rule.

#include <QDir>

class Module;
class QXmlStreamWriter;

namespace WorkspacePlotDetails {

// Writes the details of a histogram, line profile or temporal plot module;
// false (nothing written) for a module of another kind.
bool Write(QXmlStreamWriter& writer, Module* module, const QDir& folder);

} // namespace WorkspacePlotDetails
