/*
 * Reads a palette's title and its own ROI colours once, at construction; the getters then return
 * the stored values.
 */
#include "qorir/models/PaletteModel.h"

#include <QColor>

#include <string>
#include <utility>

namespace qor::ir {

namespace {

constexpr const char* kRoiPaletteName = "roi";

} // namespace

// A null palette is replaced by an empty one, so m_palette can be used without a test.
PaletteModel::PaletteModel(std::shared_ptr<reduce::CPalette> palette, const QString& name, QObject* parent)
    : QObject(parent), m_palette(palette ? std::move(palette) : std::make_shared<reduce::CPalette>()), m_title(name)
{
  std::string title;
  if (m_palette->GetTag("title", title) && !title.empty())
    m_title = QString::fromStdString(title);

  int32_t count = 0;
  m_hasRoiPalette = m_palette->HasSpecialPalette(kRoiPaletteName);
  if (m_hasRoiPalette && m_palette->GetSpecialPaletteSize(kRoiPaletteName, count)) {
    for (int32_t i = 0; i < count; ++i) {
      reduce::SRgb color;
      // A colour that cannot be read is left out, so the list may be shorter than count.
      if (m_palette->GetSpecialPaletteColor(kRoiPaletteName, uint32_t(i), color))
        m_roiPalette.append(QColor(color.r, color.g, color.b, 255));
    }
  }
}

} // namespace qor::ir
