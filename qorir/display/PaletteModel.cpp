/*
 * Title and ROI colours are copied out of the palette once, at construction, so their getters
 * never go back to it.
 */
#include "qorir/display/PaletteModel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace qor::ir {

namespace {

constexpr const char* kRoiPaletteName = "roi";

} // namespace

PaletteModel::PaletteModel(QObject* parent) : QObject(parent) {}

PaletteModel::PaletteModel(std::shared_ptr<reduce::CPalette> palette, const QString& fallbackTitle, QObject* parent)
    : QObject(parent), m_palette(std::move(palette)), m_title(fallbackTitle)
{
  // The fallback title is already in place, so each early return below keeps a title.
  if (m_palette == nullptr)
    return;
  std::string title;
  if (m_palette->GetTag("title", title) && !title.empty())
    m_title = QString::fromUtf8(title.data(), qsizetype(title.size()));

  // Set before the colours are copied: if a later step fails, this stays true while the colour
  // list is empty.
  m_hasRoiPalette = m_palette->HasSpecialPalette(kRoiPaletteName);
  int32_t size = 0;
  if (!m_hasRoiPalette || !m_palette->GetSpecialPaletteSize(kRoiPaletteName, size) || size <= 0)
    return;
  // The count is the file's: no palette the reader accepts holds more.
  std::vector<reduce::SRgb> colors(std::min<uint32_t>(uint32_t(size), reduce::CPalette::kMaxSpecialPaletteColors));
  uint32_t count = uint32_t(colors.size());
  if (!m_palette->GetSpecialPalette(kRoiPaletteName, colors.data(), count))
    return;
  m_roiPalette.reserve(qsizetype(count));
  // Whatever count holds after the call, the second bound keeps the loop inside the buffer.
  for (uint32_t i = 0; i < count && i < colors.size(); ++i)
    m_roiPalette.append(QColor(colors[i].r, colors[i].g, colors[i].b, 255));
}

} // namespace qor::ir
