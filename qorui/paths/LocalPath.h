#pragma once

// URL texts to local paths: the one place that decides what a URL, a path
// or a text that may be either names on this machine, for every library
// above the core (the helper library's dialogs and path texts, the document
// library, the application). The views hand files over as URL texts
// ("file:///data/run%201.seq"), settings and workspaces keep them as URL
// texts or as paths, and each caller's input calls for one of the three
// rules below.
//
// Common to all three, for a file URL:
// - its local file is the URL's decoded path, in tolerant parsing (the
//   scheme in any case: "FILE:///a" is "/a");
// - a host of "localhost" (any case) is this machine ("file://localhost/a"
//   is "/a"); any other host is a share on another machine, which names no
//   local file (read as a path it would be a different file here:
//   "file://server/share/a" is not "/server/share/a");
// - a file whose name would hold a NUL names nothing (the system would cut
//   the name there).

#include <QString>

class QUrl;

namespace qor::ui {

// The local file a file URL names; empty for any other text, a bare path
// included ("/data/a.seq" is no URL).
QString LocalFileOfUrl(const QString& url);
QString LocalFileOfUrl(const QUrl& url);

// A text that is a URL or a path: a file URL's local file; a text without a
// scheme is the path it is, unchanged (but for one holding a NUL); a URL of
// another scheme (a web address, a remote location) names no local file and
// gives empty.
QString LocalPathOfUrlOrPath(const QString& text);

// A text that is a URL only when it starts with "file:" (exact case): then
// that URL's local file; any other text unchanged.
QString LocalPathOfFilePrefixed(const QString& text);

} // namespace qor::ui
