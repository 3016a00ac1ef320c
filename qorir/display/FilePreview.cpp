/*
 * Renders one frame of a container file to a QImage and extracts the file location from a preview
 * text. The container is opened first, its header text picks one entry or a pair for the pipeline,
 * and palette, scale options and unit are set before the frame is read. Converting, segmenting,
 * measuring and rendering follow in that order, and the composed size is asked for after them. A
 * failed open, read or composition ends the call with an empty image, while a missing palette or
 * unit list does not.
 */
#include "qorir/display/FilePreview.h"

#include "core/base/StringUtils.h"
#include "core/container/ObxFileSystem.h"
#include "core/io/FileSystem.h"
#include "core/markup/Xml.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/render/FrameRenderer.h"
#include "qorir/document/DocumentPipeline.h"
#include "qorui/paths/LocalPath.h"

#include <QUrl>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace qor::ir {
namespace {

// A composed picture beyond these is refused before any pixel is allocated.
constexpr int32_t kMaxPreviewSide = 16384;
// 33,554,432 pixels. The side limit alone would let 16384 x 16384 through; with this one, 16384 x
// 2048 is the tallest picture at full width.
constexpr int64_t kMaxPreviewPixels = int64_t(32) << 20;
// The per-file settings text kept after the container's entries; a larger
// one is not ours.
constexpr int64_t kMaxSettingsBytes = int64_t(16) << 20;
// A search for the first superframe may look at every frame.
constexpr uint32_t kNoStepLimit = 0xFFFFFFFFu;

// Keeps empty parts, so the caller can reject them by count or by name: "a|b" gives two parts,
// "a|" gives "a" and an empty one, and an empty text gives a single empty part.
std::vector<std::string> SplitAtBar(const std::string& text)
{
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos)
      return parts;
    start = bar + 1;
  }
}

std::string ReadSettingsText(COBXFileSystem& container, reduce::CReduceObjectSet& set)
{
  // A workspace object in the set wins even when its text is empty; the trailer is then not
  // consulted.
  if (auto workspace = set.GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false))
    return workspace->text;
  // A container keeps the settings after its entries.
  std::string text;
  if (auto trailer = container.OpenTrailer()) {
    const int64_t size = trailer->GetSize();
    // The cap also keeps the size within the uint32_t that Read takes. A short read clears the
    // text, so half a document is never parsed.
    if (size > 0 && size <= kMaxSettingsBytes) {
      text.resize(std::size_t(size));
      if (trailer->Read(text.data(), uint32_t(size)) != uint32_t(size))
        text.clear();
    }
  }
  return text;
}

QString StoredPaletteName(const std::string& settings)
{
  if (settings.empty())
    return {};
  CXmlDocument document;
  if (!document.LoadFromString(settings) || !document.FindElem("workspaceFileSettings"))
    return {};
  const CXmlNode* root = document.GetCurrentNode();
  const CXmlNode* palette = root != nullptr ? root->FindChild("palette") : nullptr;
  if (palette == nullptr)
    return {};
  return QString::fromStdString(palette->GetAttribute("name"));
}

void ChooseUnit(CDocumentPipeline& pipeline)
{
  std::vector<int32_t> units;
  if (!pipeline.GetAvailableUnits(units) || units.empty())
    return;
  // The order of this list is the order of preference, not that of the available units: {0, 2, 7}
  // selects 2, while {7, 9} matches nothing and falls back to 7, the first offered.
  for (int32_t preferred : {5, 2, 11, 0}) {
    if (std::find(units.begin(), units.end(), preferred) != units.end()) {
      pipeline.SetUnit(preferred);
      return;
    }
  }
  pipeline.SetUnit(units.front());
}

bool ReadPreviewFrame(CDocumentPipeline& pipeline, bool superframing)
{
  if (!superframing)
    return pipeline.ReadFrame(0);
  // Needs at least one frame, or the subtraction wraps around; RenderContainerPreview checks the
  // count beforehand.
  const uint32_t last = pipeline.GetFrameCount() - 1;
  uint32_t start = 0;
  bool hitEnd = false;
  bool incomplete = false;
  bool found = pipeline.JumpToFirst(PresetSelectorSuperframes, start, hitEnd, 0, last, kNoStepLimit, &incomplete);
  // A recording may hold nothing but incomplete superframes. The search is repeated with them
  // admitted only if the first pass reported some, and the source keeps that setting for the read
  // below.
  if (!found && incomplete) {
    pipeline.GetSource().SetDiscardIncompleteSuperframes(false);
    found = pipeline.JumpToFirst(PresetSelectorSuperframes, start, hitEnd, 0, last, kNoStepLimit, nullptr);
  }
  return found && pipeline.ReadSuperframe(start);
}

bool HasContainerMagic(IFileSystem* fileSystem, const std::wstring& path)
{
  auto file = fileSystem->OpenFile(path, kOpenReadExisting);
  char magic[4] = {};
  return file != nullptr && file->Read(magic, 4) == 4 && std::memcmp(magic, kObxMagic, 4) == 0;
}

} // namespace

QString PreviewLocation(const QString& url)
{
  QString first = url;
  // A literal bar takes precedence over the encoded one: "a%7Cb|c" splits at '|' and yields
  // "a%7Cb".
  const bool bar = url.contains(QLatin1Char('|'));
  if (bar || url.contains(QStringLiteral("%7C"))) {
    const QStringList parts = url.split(bar ? QStringLiteral("|") : QStringLiteral("%7C"));
    if (parts.size() != 2)
      return {};
    first = parts.front();
  }
  return ui::LocalPathOfFilePrefixed(first);
}

QImage RenderContainerPreview(IFileSystem* fileSystem, const std::wstring& path, const PreviewPaletteLookup& palettes)
{
  if (fileSystem == nullptr || path.empty() || !HasContainerMagic(fileSystem, path))
    return {};
  // Declared before the pipeline, which is handed a pointer to it, so that the pipeline is
  // destroyed first.
  COBXFileSystem container;
  if (!container.Open(fileSystem, path))
    return {};
  // The entries are named by the container's header and only ever looked up
  // inside it.
  CDocumentPipeline pipeline;
  const std::string header = container.GetHeaderText();
  bool opened = false;
  if (header.find('|') != std::string::npos) {
    const std::vector<std::string> parts = SplitAtBar(header);
    if (parts.size() == 2 && IsValidObxEntryName(parts[0]) && IsValidObxEntryName(parts[1]))
      opened = pipeline.OpenPair(&container, ToWide(parts[0]), ToWide(parts[1]));
  } else if (IsValidObxEntryName(header)) {
    opened = pipeline.Open(&container, ToWide(header), kOpenSecondStreamVisible);
  }
  if (!opened || pipeline.GetFrameCount() == 0)
    return {};
  auto& set = pipeline.GetReduceObjects();
  const auto source = reduce::GetSourceInfo(set, false);
  if (source == nullptr)
    return {};

  const QString paletteName = StoredPaletteName(ReadSettingsText(container, set));
  // The lookup may be an empty std::function, and calling that would throw. An unknown name leaves
  // the pipeline's own palette in place.
  if (!paletteName.isEmpty() && palettes) {
    if (const auto palette = palettes(paletteName))
      pipeline.SetPalette(*palette);
  }
  if (source->pixelType == EElementType::RGB24 || source->pixelType == EElementType::RGB48)
    pipeline.SetScaleOptions(int32_t(EScaleMode::RGB), 2, 5, 0, false);
  ChooseUnit(pipeline);
  if (!ReadPreviewFrame(pipeline, source->superframeStream))
    return {};

  pipeline.ConvertFrame();
  pipeline.ApplySegmentation();
  pipeline.UpdateAllRoiMeasurements();
  pipeline.Render();
  const CSize size = pipeline.GetComposedImageSize();
  // Both sides are bounded before the product is taken, and the product is computed in 64 bits.
  if (size.cx <= 0 || size.cy <= 0 || size.cx > kMaxPreviewSide || size.cy > kMaxPreviewSide ||
      int64_t(size.cx) * size.cy > kMaxPreviewPixels)
    return {};
  QImage image(size.cx, size.cy, QImage::Format_RGB888);
  if (image.isNull())
    return {};
  TypedImageView view;
  view.type = EElementType::RGB24;
  view.data = image.bits();
  view.width = uint64_t(size.cx);
  view.height = uint64_t(size.cy);
  view.planes = 1;
  // QImage pads its lines to four bytes, so the stride can exceed width * 3: a width of 5 needs 15
  // bytes but occupies 16.
  view.stride = image.bytesPerLine() > 0 ? uint64_t(image.bytesPerLine()) : view.width * 3;
  view.byteSize = view.stride * view.height;
  if (!pipeline.ComposeImage(view))
    return {};
  return image;
}

} // namespace qor::ir
