#pragma once

// What the two image providers answer, apart from the view engine's
// provider classes (ImageProviders.h), so that the answers can be made and
// checked without Qt Quick:
// - a palette drawn as a strip of its 256 colours;
// - a recording's preview, from a local path or a "file:" URL only.
// Both functions keep no state and may run on any thread.

#include "core/palette/Palette.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace qor::ir {

// Requested sizes beyond these ask for what no screen shows: each side is
// cut to the first, and a size of more pixels than the second is shrunk,
// keeping its proportions, until it has no more.
inline constexpr int kMaxProviderImageSide = 16384;
inline constexpr qint64 kMaxProviderImagePixels = qint64(4096) * 4096;

// A requested size cut to the limits above (sides below 1 stay as they are).
QSize LimitProviderSize(const QSize& requested);

// The palette listed under the title, or null.
using ProviderPaletteLookup = std::function<std::shared_ptr<const reduce::CPalette>(const QString& title)>;

// The size a palette strip is drawn at: a requested width below 1 counts as
// 1 and a height below 1 as 256; then LimitProviderSize.
QSize PaletteStripSize(const QSize& requested);

// The palette of the title (looked up exactly, else as the percent-encoded
// text a document's palette source carries) as a strip of exactly
// PaletteStripSize(requested), format RGB32: 256 x 1 with colour 0 at the
// left when the size is at least as wide as high, else 1 x 256 with colour 0
// at the bottom, scaled without smoothing, so that every entry stays a
// hard-edged band. Opaque black for a title the lookup does not know.
// `size`, when given, receives the size.
QImage PaletteStripImage(const QString& id, const QSize& requested, const ProviderPaletteLookup& palettes,
                         QSize* size);

// The local path a preview id names: an absolute local path, or a "file:"
// URL (that prefix in exact case) of this machine (no host, or "localhost"); with an infrared and
// visible pair joined by '|' (or "%7C"), the first of exactly two. Empty for
// anything else (other schemes, relative paths, the program's own resources,
// other hosts, text holding a NUL).
QString PreviewLocalPath(const QString& id);

// Makes the picture of the recording at a local path; the null image when it
// cannot.
using PreviewRenderer = std::function<QImage(const QString& localPath)>;

// The preview of an id: the renderer's picture of PreviewLocalPath(id)
// (asked only when that is not empty), scaled without smoothing and without
// keeping its aspect to a requested size that is positive in both
// dimensions (after LimitProviderSize); the null image on any failure. `size`, when given, receives the returned image's size.
QImage PreviewImage(const QString& id, const QSize& requested, const PreviewRenderer& render, QSize* size);

} // namespace qor::ir
