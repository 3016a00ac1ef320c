// The per-file workspace settings: the "workspaceFileSettings" text kept in
// the recording's workspace object, rebuilt after every request that changes
// a setting (the dirty flag follows from comparing its bytes with the text
// last restored or saved), written as the container's trailer, restored at
// open, and rewritten for another folder.
//
// The rebuild must be deterministic: the same state gives the same bytes
// (fixed element and attribute order, shortest round-trip numbers), so that
// a recording restored and left alone stays clean.

#include "qorir/worker/DocumentModelWorker.h"
#include "qorir/worker/DisplayModeTexts.h"
#include "qorir/worker/WorkerText.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/calibration/FileAccess.h"
#include "core/io/FileSystem.h"
#include "core/markup/Xml.h"
#include "core/palette/Palette.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/roi/RoiList.h"
#include "qorir/document/DocumentRanges.h"

#include <QUrl>

#include <cmath>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>

using namespace qor;

namespace {

// Both the restore and the relocation compare the root element with this name. Changing it would
// make them pass over the settings already stored in recordings.
constexpr const char* kRoot = "workspaceFileSettings";

// Adopts a text just built from the document as its saved and current
// settings: what building it again and comparing would do, with one build.
// The document is clean; an empty text (nothing to keep) or a document
// that is not open changes neither.
template <class EmitClean>
void AdoptBuiltSettings(const std::string& text, bool open, std::string& saved, bool& dirty, EmitClean&& emitClean,
                        std::shared_mutex& lock, reduce::CReduceObjectSet& set)
{
  saved = text;
  if (!open || text.empty())
    return;
  // The signal goes out only on the change from dirty to clean, and before the lock is taken, so
  // no receiver runs while the set is locked.
  if (dirty) {
    dirty = false;
    emitClean();
  }
  std::unique_lock guard(lock);
  if (auto workspace = set.GetTyped<reduce::CWorkspaceReduceObject>(0, -1, true))
    workspace->text = text;
}

// A trailer holds the settings text and nothing else; larger ones are not
// written (they would not be read back either).
constexpr std::size_t kMaxSettingsBytes = std::size_t(16) << 20;

// The object parameters a settings text carries, in writing order.
struct SParameterField
{
  const char* name;
  // A pointer to member, so that BuildWorkspaceSettings and ApplyWorkspaceSettings walk the same
  // table. A parameter added to it is both written and read without further code.
  float reduce::CObjectParametersReduceObject::*field;
};
// The names are the attribute names in stored texts. Renaming one makes the value of an older text
// count as missing, and with the override on a missing value is read as 0, not as its default.
// Changing the order would change the bytes built from the same state.
constexpr SParameterField kParameterFields[] = {
    {"emissivity", &reduce::CObjectParametersReduceObject::emissivity},
    {"distance", &reduce::CObjectParametersReduceObject::distance},
    {"reflectedTemp", &reduce::CObjectParametersReduceObject::reflectedTemp},
    {"atmosphereTemp", &reduce::CObjectParametersReduceObject::atmosphereTemp},
    {"extOpticsTemp", &reduce::CObjectParametersReduceObject::extOpticsTemp},
    {"extOpticsTransmission", &reduce::CObjectParametersReduceObject::extOpticsTransmission},
    {"estAtmosphericTransmission", &reduce::CObjectParametersReduceObject::estAtmosphericTransmission},
    {"relativeHumidity", &reduce::CObjectParametersReduceObject::relativeHumidity},
};

// The parent owns the node from AppendChild on. The returned pointer is only for adding attributes
// and children and must not be deleted.
CXmlNode* AppendElement(CXmlNode& parent, const char* name, std::initializer_list<STextPair> attributes = {})
{
  auto* node = new CXmlNode(name, attributes);
  parent.AppendChild(node);
  return node;
}

// An attribute read by `parse`, or `current` when the element lacks it.
template <class T, class Parse>
T ReadOr(const CXmlNode& node, const char* name, T current, Parse parse)
{
  // Only a missing attribute gives `current`. One that is present but unreadable gives whatever
  // `parse` makes of it, so callers that need a finite number must test for that themselves.
  const std::optional<std::string> text = node.TryGetAttribute(name);
  return text ? T(parse(*text)) : current;
}
const auto kBool = [](std::string_view text) { return ParseBool(text); };
const auto kDouble = [](std::string_view text) { return ParseDouble(text); };

// The element a part writes at the cursor of a document of its own.
template <class Writer>
std::unique_ptr<CXmlNode> WriteElement(Writer&& write)
{
  CXmlDocument scratch;
  write(scratch);
  CXmlNode* first = scratch.GetFirstNode();
  if (first == nullptr)
    return nullptr;
  // The writer may leave the cursor anywhere, and DetachCurrent takes the node at the cursor, so
  // it is set back first. The detached node outlives the scratch document and belongs to the
  // caller. A writer that wrote nothing gives null, which callers test before appending.
  scratch.SetCurrentNode(first);
  return std::unique_ptr<CXmlNode>(scratch.DetachCurrent());
}

// One "levelAndSpanValue" per value unit whose range the table holds.
void AppendRangeValues(CXmlNode& parent, const reduce::SUnitRanges& ranges)
{
  for (int32_t slot = 0; slot < reduce::SUnitRanges::kSlots; ++slot) {
    double min = 0.0;
    double max = 0.0;
    // A unit without a range is left out rather than written as 0 to 0, because the reader takes 0
    // to 0 for a real range.
    if (!ranges.GetRange(slot, min, max))
      continue;
    AppendElement(parent, "levelAndSpanValue",
                  {{"unit", reduce::GetValueUnitName(reduce::EValueUnit(slot))},
                   {"min", DoubleToString(min)},
                   {"max", DoubleToString(max)}});
  }
}

// A stored range table replaces the one in force: its positions (each kept
// where the text lacks it or holds no finite number) and its per-unit
// ranges (ranges that are not finite are left out).
void ReadRangeValues(const CXmlNode& element, reduce::SUnitRanges& ranges)
{
  double low = 0.0;
  double high = 1.0;
  ranges.GetRelativeRange(low, high);
  const auto position = [&element](const char* name, double current) {
    const double value = ReadOr(element, name, current, kDouble);
    return std::isfinite(value) ? value : current;
  };
  low = position("scaledMin", low);
  high = position("scaledMax", high);
  // Two shapes are read here. "levelAndSpan" carries the positions itself and has the values in a
  // child element; for the fusion the "levelAndSpanValues" element is passed directly and carries
  // both. Without a values element the ranges in force stay and only the positions can change.
  const CXmlNode* values = element.m_strName == "levelAndSpanValues" ? &element : element.FindChild("levelAndSpanValues");
  if (values != nullptr) {
    ranges.Reset();
    for (const CXmlNode* value = values->FindChild("levelAndSpanValue"); value != nullptr;
         value = value->FindNextSibling("levelAndSpanValue")) {
      // A negative unit becomes a very large number in this cast, so the single test against the
      // table's size below refuses unknown units at both ends.
      const auto slot = std::size_t(reduce::ParseValueUnit(value->GetAttributeOr("unit", "Counts")));
      const double min = ParseDouble(value->GetAttributeOr("min", "0"));
      const double max = ParseDouble(value->GetAttributeOr("max", "0"));
      // Stored as read: a range equal to the numbers a cleared slot holds
      // (0 to 0, an image of one value) is a range all the same.
      if (slot < ranges.stale.size() && std::isfinite(min) && std::isfinite(max)) {
        ranges.min[slot] = min;
        ranges.max[slot] = max;
        ranges.stale[slot] = false;
      }
    }
  }
  // Set last, so that the positions hold whatever the reset above did to the table. They were
  // fetched before it for the same reason.
  ranges.SetRelativeRange(low, high);
}

// The scale table as 257 numbers between single blanks.
std::string FormatScaleTable(const ir::TScaleTable& table)
{
  std::string text;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The blank goes between numbers only. ParseScaleTable refuses empty pieces and any count
    // other than the table's size, so a blank at either end could cost the whole table.
    if (i != 0)
      text += ' ';
    text += DoubleToString(table[i]);
  }
  return text;
}

// Exactly 257 finite numbers, in any order (a custom scale may fall in
// places; the look-ups stay in range on any table); anything else is no
// scale table.
bool ParseScaleTable(std::string_view text, ir::TScaleTable& table)
{
  const std::vector<std::string_view> pieces = SplitView(text, " \t\r\n");
  if (pieces.size() != table.size())
    return false;
  // The numbers go into a local table first, so a bad one, even the last, leaves the caller's
  // table as it was.
  ir::TScaleTable parsed{};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const double value = ParseDouble(pieces[i]);
    if (pieces[i].empty() || !std::isfinite(value))
      return false;
    parsed[i] = value;
  }
  table = parsed;
  return true;
}

// QString::fromStdString reads UTF-8, so this relies on ToNarrow producing it; otherwise
// characters outside ASCII would come out wrong in messages and file names.
QString ToQString(const std::wstring& text)
{
  return QString::fromStdString(ToNarrow(text));
}

// A path the settings name, kept only when it is a regular file (a device
// or a pipe could block the worker); refusals are logged.
bool IsUsableFile(const std::wstring& path, const char* what)
{
  // An empty path means that no file was named. It is turned down without a log line, unlike a
  // path that leads to something other than a regular file.
  if (path.empty())
    return false;
  if (IsRegularFile(*CFileSystem::GetInstance(), path))
    return true;
  LogLine(("The settings name " + std::string(what) + " \"" + ToNarrow(path) + "\", which is no regular file.").c_str());
  return false;
}

} // namespace

// ---- Requests ----

void DocumentModelWorker::SaveWorkspace()
{
  // Raised at the call, before the request is posted, so a raised flag means that a save is asked
  // for and has not begun.
  m_saveWorkspaceRequested.exchange(true);
  Post(kTypeRequest, [this] {
    // Cleared before the write, not after it. A save asked for while this one is writing raises
    // the flag again, and clearing at the end would wipe out that newer request.
    m_saveWorkspaceRequested.exchange(false);
    WriteWorkspaceSettings();
  });
}

void DocumentModelWorker::setAutoSaveWorkspace(bool autoSave)
{
  // Both copies of the setting change together inside the posted request, so a reader may still
  // see the old value just after the call returns.
  Post(kTypeRequest, [this, autoSave] {
    m_autoSaveOnClose = autoSave;
    m_autoSaveWorkspace.store(autoSave);
  });
}

// ---- Rebuilding ----

std::string DocumentModelWorker::BuildWorkspaceSettings(const std::wstring& baseFolder, bool includeRois)
{
  // Builds the whole settings text as an element tree and turns it into a string at the end;
  // nothing in the document is changed. An empty string means that the tree could not be started,
  // and callers then leave the saved text and the dirty flag's comparison alone. `baseFolder` goes
  // into the relative paths, so the same state built for another folder can give other bytes.
  CXmlDocument document;
  auto rootNode = std::make_unique<CXmlNode>(kRoot);
  CXmlNode& root = *rootNode;
  // The unique pointer keeps the node until the document has accepted it, so a refusal does not
  // leak it. Only then is it released to the document. `root` stays usable, since the node itself
  // does not move.
  if (!document.InsertNode(rootNode.get(), true))
    return std::string();
  rootNode.release();
  auto& set = m_pipeline.GetReduceObjects();

  // The stored order: "segmentation", then the sections in the reverse order
  // of the settings' history (each was once inserted directly after the
  // first child): play bounds, filters, image view, palette, ROIs, source,
  // fusion, level and span, scale options, object parameters.
  m_pipeline.GetSegmentationPart().SaveSettings(root);

  // Play bounds are frame numbers of a recording and have no meaning without one.
  if (m_pipeline.IsOpen()) {
    AppendElement(root, "playBounds",
                  {{"start", UInt32ToString(m_lowerBound)}, {"end", UInt32ToString(m_upperBound)}});
  }

  if (auto chain = WriteElement([&](CXmlDocument& d) { m_pipeline.GetFilterChain().Save(d, baseFolder); }))
    root.AppendChild(chain.release());

  AppendElement(root, "imageView",
                {{"zoom", DoubleToString(m_imageView.zoom)},
                 {"panX", DoubleToString(m_imageView.pan.x())},
                 {"panY", DoubleToString(m_imageView.pan.y())},
                 {"hFlip", BoolToString(m_imageView.hflip)},
                 {"vFlip", BoolToString(m_imageView.vflip)},
                 {"angle", Int32ToString(m_imageView.angle)}});

  // The name and the colours are both stored: the restore shows the name and takes the colours
  // from the child element, so it need not look up a palette by name.
  CXmlNode* palette = AppendElement(root, "palette", {{"name", m_paletteName}});
  if (auto own = WriteElement([&](CXmlDocument& d) { m_pipeline.GetPalette().WriteXml(d); }))
    palette->AppendChild(own.release());

  if (includeRois) {
    if (auto list = WriteElement([&](CXmlDocument& d) { m_pipeline.GetRoiList().WriteXml(d, -1); }))
      root.AppendChild(list.release());
  }

  CXmlNode* source =
      AppendElement(root, "source",
                    {{"unit", GetUnitName(m_pipeline.GetUnit())},
                     {"temperatureType", GetTempTypeName(ETempType(m_pipeline.GetTempType()))},
                     {"applyNUC", BoolToString(m_pipeline.GetApplyNuc())},
                     {"applyBP", BoolToString(m_pipeline.GetApplyBadPixels())},
                     {"showSaturationColors", BoolToString(m_pipeline.GetShowSaturationColors())}});
  // The path is stored twice. RestoreVisibleFile tries the relative form first and falls back on
  // the absolute one, so the file can still be found after the recording and its picture have
  // moved together.
  if (!m_staticVisibleFile.isEmpty()) {
    const std::wstring visible = ToWide(m_staticVisibleFile.toStdString());
    source->m_attributes["visibleFile"] = m_staticVisibleFile.toStdString();
    source->m_attributes["visibleFileRelative"] = ToNarrow(GetRelativePath(baseFolder, visible, L'/'));
  }

  bool visibleImage = false;
  std::shared_ptr<reduce::CObjectParametersReduceObject> parameters;
  {
    // The lock covers only these look-ups. The parameters are copied, so the text can be formed
    // from them further down without holding the lock.
    std::shared_lock lock(m_reduceObjectsLock);
    const auto info = reduce::FindSourceInfo(set, 0);
    visibleImage = info != nullptr && info->hasVisualImage;
    if (const auto stored = set.GetObjectParameters(false))
      parameters = std::make_shared<reduce::CObjectParametersReduceObject>(*stored);
  }
  // The fusion settings are written only when the source information of the recording reports a
  // visible image. A text without the section leaves the fusion settings alone when it is
  // restored.
  if (visibleImage) {
    CXmlNode* fusion = AppendElement(root, "quvoFusionOptions",
                                     {{"mode", ir::GetQuvoFusionModeName(m_pipeline.GetQuvoFusionMode())},
                                      {"blend", DoubleToString(m_pipeline.GetQuvoFusionBlend())},
                                      {"hcfAlpha", DoubleToString(m_pipeline.GetQuvoFusionHcfAlpha())}});
    const reduce::SUnitRanges& ranges = m_pipeline.GetFusionRanges();
    double low = 0.0;
    double high = 1.0;
    ranges.GetRelativeRange(low, high);
    CXmlNode* values =
        AppendElement(*fusion, "levelAndSpanValues", {{"scaledMin", DoubleToString(low)}, {"scaledMax", DoubleToString(high)}});
    AppendRangeValues(*values, ranges);
    // The window is written only once it has been set, so a restore does not turn a window nobody
    // chose into a fixed one.
    if (m_pipeline.GetCompositor().IsPipWindowSet()) {
      const CRect pip = m_pipeline.GetQuvoFusionPipWindow();
      AppendElement(*fusion, "pip",
                    {{"top", Int32ToString(pip.top)},
                     {"left", Int32ToString(pip.left)},
                     {"bottom", Int32ToString(pip.bottom)},
                     {"right", Int32ToString(pip.right)}});
    }
  }

  {
    const reduce::SUnitRanges& ranges = m_pipeline.GetLevelAndSpanRanges();
    double low = 0.0;
    double high = 1.0;
    ranges.GetRelativeRange(low, high);
    CXmlNode* level = AppendElement(root, "levelAndSpan",
                                    {{"mode", ir::GetLevelAndSpanName(m_pipeline.GetLevelAndSpanMode())},
                                     {"scaledMin", DoubleToString(low)},
                                     {"scaledMax", DoubleToString(high)}});
    // Here the positions stand on the outer "levelAndSpan" element and the values element has no
    // attributes, unlike in the fusion section. ReadRangeValues depends on this difference.
    AppendRangeValues(*AppendElement(*level, "levelAndSpanValues"), ranges);
  }

  {
    int32_t mode = 0;
    uint32_t plateau = 0;
    uint8_t sharpness = 0;
    int32_t ignore = 0;
    bool useLog = false;
    m_pipeline.GetScaleOptions(mode, plateau, sharpness, ignore, useLog);
    const bool lock = m_pipeline.GetLockScale();
    CXmlNode* options = AppendElement(root, "scaleOptions",
                                      {{"mode", ir::GetScaleModeName(mode)},
                                       {"plateauP", UInt32ToString(plateau)},
                                       {"kivuSharpness", UInt8ToString(sharpness)},
                                       {"linearIgnore", Int32ToString(ignore)},
                                       {"useLog", BoolToString(useLog)},
                                       {"lockScale", BoolToString(lock)}});
    // The table is written only where it is part of the user's state: with the scale locked or in
    // the custom mode. The restore tests the same condition, so the two must be changed together.
    if (lock || mode == int32_t(ir::EScaleMode::Custom))
      options->AppendChild(
          new CXmlNode("customScale", FormatScaleTable(m_pipeline.GetRenderer().GetLockedScaleTable())));
  }

  if (parameters) {
    // The values are written even when they are not overridden, with the flag saying so. The
    // restore then ignores the numbers and leaves the recording's own parameters in force.
    CXmlNode* element =
        AppendElement(root, "objectParameters", {{"override", BoolToString(m_pipeline.IsObjectParametersOverridden())}});
    for (const SParameterField& f : kParameterFields)
      element->m_attributes[f.name] = FloatToString((*parameters).*f.field);
  }

  // The objects stored into the container travel with the settings, so
  // that a write of the settings keeps them.
  m_containerObjects.WriteInto(document);
  return document.SaveToString();
}

// Gives a recording opened without any settings text a clean starting point: the settings it
// opened with become the saved ones, so that only later changes make it dirty. It does nothing if
// a text was restored, since the comparison must then run against the stored bytes.
void DocumentModelWorker::AdoptOpenedSettings()
{
  // A stored text that could not be read stays dirty, so that a save
  // replaces it.
  if (!m_pipeline.IsOpen() || !m_savedSettingsText.empty() || !GetWorkspaceSettingsText().empty())
    return;
  AdoptBuiltSettings(
      BuildWorkspaceSettings(m_documentFolder, true), m_pipeline.IsOpen(), m_savedSettingsText, m_workspaceDirty,
      [this] { Q_EMIT workspaceDirtyChanged(false); }, m_reduceObjectsLock, m_pipeline.GetReduceObjects());
  // If the first frame is still to come, the adoption is repeated after it, because settings may
  // still change while that frame is processed. AdoptSettingsOfFirstFrame does this once.
  m_adoptAtFirstFrame = m_firstFrame;
}

void DocumentModelWorker::AdoptSettingsOfFirstFrame()
{
  if (!m_adoptAtFirstFrame)
    return;
  // Cleared before the dirty test, so the chance is used up either way. A document that was dirty
  // at its first frame is not quietly made clean at a later one.
  m_adoptAtFirstFrame = false;
  // A change made before the first frame keeps the document dirty.
  if (m_workspaceDirty)
    return;
  AdoptBuiltSettings(
      BuildWorkspaceSettings(m_documentFolder, true), m_pipeline.IsOpen(), m_savedSettingsText, m_workspaceDirty,
      [this] { Q_EMIT workspaceDirtyChanged(false); }, m_reduceObjectsLock, m_pipeline.GetReduceObjects());
}

// Builds the settings anew, derives the dirty flag by comparing them with the saved text, and puts
// the new text into the workspace object. Setting a value back to what was saved therefore makes
// the document clean again without any further bookkeeping.
void DocumentModelWorker::UpdateWorkspaceSettings(const std::wstring& baseFolder, bool includeRois)
{
  // Settings belong to a recording: with none open there is nothing to keep.
  if (!m_pipeline.IsOpen())
    return;
  const std::string text = BuildWorkspaceSettings(baseFolder, includeRois);
  if (text.empty())
    return;
  const bool differs = text != m_savedSettingsText;
  // Signals go out on a change of state only, not on each rebuild. The flag itself is kept
  // exactly, but while m_reportDirty is off the signal reports false even for a dirty document.
  if (differs != m_workspaceDirty) {
    m_workspaceDirty = differs;
    Q_EMIT workspaceDirtyChanged(differs && m_reportDirty);
  }
  // Taken only after the build, which locks the same mutex itself for reading. A std::shared_mutex
  // must not be locked twice by one thread, so moving this line above the build could block the
  // worker for good.
  std::unique_lock lock(m_reduceObjectsLock);
  if (auto workspace = m_pipeline.GetReduceObjects().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, true))
    workspace->text = text;
}

// Returns a copy made under the lock, so the caller can use it while the object is being changed.
// The last argument keeps a mere look from creating a workspace object; a missing one reads as
// empty text.
std::string DocumentModelWorker::GetWorkspaceSettingsText()
{
  std::shared_lock lock(m_reduceObjectsLock);
  const auto workspace = m_pipeline.GetReduceObjects().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false);
  return workspace ? workspace->text : std::string();
}

// ---- Saving ----

bool DocumentModelWorker::WriteWorkspaceSettings()
{
  // The rebuild comes first, so that the dirty flag and the stored text are those of this moment.
  // With nothing changed the save then succeeds without touching the file.
  UpdateWorkspaceSettings(m_documentFolder, true);
  if (!m_workspaceDirty)
    return true;
  if (!m_pipeline.IsOpen())
    return false;
  std::string text;
  {
    // The text is copied under the lock and written after its release, so readers of the set do
    // not wait for the disk.
    std::shared_lock lock(m_reduceObjectsLock);
    const auto workspace = m_pipeline.GetReduceObjects().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false);
    if (!workspace)
      return false;
    text = workspace->text;
  }
  // A settings text that cannot be stored is never lost silently: it is
  // logged and the user is told, and the document stays dirty.
  const bool written = text.size() <= kMaxSettingsBytes && m_container.IsOpen() &&
                       m_container.WriteTrailer(text.data(), uint32_t(text.size()));
  // The size is tested first: up to 16777216 bytes pass (16 shifted left by 20), so the length
  // surely fits the uint32_t given to WriteTrailer. A text that is too long, a closed container
  // and a failed write all end here.
  if (!written) {
    LogLine(("The display settings could not be saved into \"" + ToNarrow(m_documentPath) + "\".").c_str());
    Q_EMIT workspaceSaveFailed(
        SWorkerText::tr("The display settings could not be saved into %1.").arg(ToQString(m_documentPath)));
    return false;
  }
  // Only a completed write moves the saved text forward. Later rebuilds are compared with exactly
  // the bytes that went into the file.
  m_workspaceDirty = false;
  m_savedSettingsText = text;
  Q_EMIT workspaceDirtyChanged(false);
  return true;
}

// ---- Restoring ----

void DocumentModelWorker::RestoreWorkspaceSettings(const std::string& text, const std::wstring& baseFolder)
{
  // The text goes into the workspace object, and ApplyWorkspaceSettings reads it from there. An
  // empty text does not wipe the object: whatever it already holds is applied.
  if (!text.empty()) {
    std::unique_lock lock(m_reduceObjectsLock);
    if (auto workspace = m_pipeline.GetReduceObjects().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, true))
      workspace->text = text;
  }
  ApplyWorkspaceSettings(baseFolder);
}

// Fetches the range for the unit now shown. If the table has none, one is derived from the range
// of the current image and the table's relative positions, and it stays in the table afterwards.
// With no image range either it returns false, and callers send no signal.
bool DocumentModelWorker::CurrentSlotRange(reduce::SUnitRanges& ranges, double& min, double& max)
{
  const int32_t slot = m_pipeline.GetValueUnitSlot();
  if (ranges.GetRange(slot, min, max))
    return true;
  double imageMin = 0.0;
  double imageMax = 0.0;
  if (!m_pipeline.GetImageRange(imageMin, imageMax))
    return false;
  ir::ApplyRelativePositions(ranges, slot, imageMin, imageMax);
  return ranges.GetRange(slot, min, max);
}

// Applies the stored settings section by section and tells the interface the values through
// signals. A missing section leaves its settings as they are, and so in most cases does a missing
// attribute. The order differs from the written one on purpose: the ranges are looked up for the
// unit shown, so the source section has to come before them.
void DocumentModelWorker::ApplyWorkspaceSettings(const std::wstring& baseFolder)
{
  std::string text;
  {
    std::shared_lock lock(m_reduceObjectsLock);
    const auto workspace = m_pipeline.GetReduceObjects().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false);
    if (!workspace)
      return;
    text = workspace->text;
  }
  // The tree the open parsed from the same text serves once; any other text
  // is parsed here.
  std::shared_ptr<CXmlDocument> parsed;
  // The kept tree is used only if it came from exactly this text. It is dropped in either case, so
  // a later restore cannot pick up a tree that no longer belongs to its text, and the memory is
  // given back.
  if (m_openTrailer && !text.empty() && text == m_openTrailerText)
    parsed = std::move(m_openTrailer);
  m_openTrailer.reset();
  m_openTrailerText.clear();
  if (!parsed) {
    parsed = std::make_shared<CXmlDocument>();
    if (text.empty() || !parsed->LoadFromString(text))
      return;
  }
  CXmlDocument& document = *parsed;
  if (!document.FindElem(kRoot))
    return;
  CXmlNode* root = document.GetCurrentNode();
  if (root == nullptr || root->m_strName != kRoot)
    return;

  // Reached only once the text has proved readable and has the right root element. Before this
  // point a return leaves the saved text and the dirty flag untouched, so an unreadable text never
  // counts as saved.
  m_savedSettingsText = text;
  if (m_workspaceDirty) {
    m_workspaceDirty = false;
    Q_EMIT workspaceDirtyChanged(false);
  }
  const auto attribute = [](const CXmlNode& node, const char* name) { return node.TryGetAttribute(name); };

  if (const CXmlNode* segmentation = root->FindChild("segmentation"))
    m_pipeline.GetSegmentationPart().LoadSettings(*segmentation);

  if (const CXmlNode* element = root->FindChild("objectParameters")) {
    // Without the override flag the stored numbers are not applied, and the recording's own
    // parameters stay.
    if (ParseBool(element->GetAttributeOr("override", "false"))) {
      reduce::CObjectParametersReduceObject values;
      const reduce::CObjectParametersReduceObject defaults;
      for (const SParameterField& f : kParameterFields) {
        // Missing values read as 0; values that are no finite numbers keep
        // the defaults, so that no conversion runs on them.
        const float value = ParseFloat(element->GetAttributeOr(f.name, "0"));
        values.*f.field = std::isfinite(value) ? value : defaults.*f.field;
      }
      m_pipeline.SetObjectParameters(values);
      values.override = true;
      Q_EMIT initImageObjectParameters(true, values);
    }
  }

  if (const CXmlNode* options = root->FindChild("scaleOptions")) {
    int32_t mode = 0;
    uint32_t plateau = 0;
    uint8_t sharpness = 0;
    int32_t ignore = 0;
    bool useLog = false;
    // The values in force are the starting point, so that attributes missing from the text keep
    // them.
    m_pipeline.GetScaleOptions(mode, plateau, sharpness, ignore, useLog);
    mode = ReadOr(*options, "mode", mode, [](std::string_view t) { return ir::ParseScaleMode(t); });
    plateau = ReadOr(*options, "plateauP", plateau, [](std::string_view t) { return ParseUInt32(t); });
    sharpness = ReadOr(*options, "kivuSharpness", sharpness, [](std::string_view t) { return ParseUInt8(t); });
    ignore = ReadOr(*options, "linearIgnore", ignore, [](std::string_view t) { return ParseInt32(t); });
    useLog = ReadOr(*options, "useLog", useLog, kBool);
    const bool lock = ReadOr(*options, "lockScale", m_pipeline.GetLockScale(), kBool);
    m_pipeline.SetScaleOptions(mode, plateau, sharpness, ignore, useLog);
    m_pipeline.SetLockScale(lock);
    // What the pipeline holds now (it bounds some of the values).
    m_pipeline.GetScaleOptions(mode, plateau, sharpness, ignore, useLog);
    Q_EMIT initScaleOptions(ir::EScaleMode(mode), plateau, sharpness, ignore, useLog, lock);
    // Tests the mode the pipeline has accepted, not the one in the text. The table is set after
    // the mode and the lock, and a table that does not parse leaves the scale in force.
    if (lock || mode == int32_t(ir::EScaleMode::Custom)) {
      if (const CXmlNode* custom = options->FindChild("customScale")) {
        ir::TScaleTable table{};
        if (ParseScaleTable(custom->GetText(), table))
          m_pipeline.SetScaleState(table);
      }
    }
  }

  if (const CXmlNode* source = root->FindChild("source")) {
    int32_t unit = m_pipeline.GetUnit();
    int32_t tempType = m_pipeline.GetTempType();
    bool applyNuc = m_pipeline.GetApplyNuc();
    bool applyBP = m_pipeline.GetApplyBadPixels();
    bool saturation = m_pipeline.GetShowSaturationColors();
    if (auto v = attribute(*source, "unit")) {
      // A unit the recording cannot show would leave it without a picture:
      // the unit chosen at open stays.
      std::vector<int32_t> units;
      // An unknown unit is logged and otherwise ignored; the remaining source settings are still
      // applied.
      m_pipeline.GetAvailableUnits(units);
      const int32_t stored = int32_t(ParseUnit(*v));
      if (std::find(units.begin(), units.end(), stored) != units.end())
        unit = stored;
      else
        LogLine(("The settings name the unit \"" + *v + "\", which the recording does not offer.").c_str());
    }
    if (auto v = attribute(*source, "temperatureType")) {
      const ETempType stored = ParseTempType(v->c_str());
      // Only a real temperature scale is taken over; for anything else the present one stays.
      if (IsTempScale(stored))
        tempType = int32_t(stored);
    }
    applyBP = ReadOr(*source, "applyBP", applyBP, kBool);
    applyNuc = ReadOr(*source, "applyNUC", applyNuc, kBool);
    saturation = ReadOr(*source, "showSaturationColors", saturation, kBool);
    // The relative path sits on the same element, so the element is passed along with the absolute
    // path.
    if (auto stored = attribute(*source, "visibleFile"))
      RestoreVisibleFile(*source, *stored, baseFolder);
    m_pipeline.SetApplyBadPixels(applyBP);
    m_pipeline.SetApplyNuc(applyNuc);
    m_pipeline.SetTempType(tempType);
    m_pipeline.SetUnit(unit);
    m_pipeline.SetShowSaturationColors(saturation);
    Q_EMIT initNucConfig(applyNuc, applyBP);
    Q_EMIT initUnit(EUnit(unit), ETempType(tempType));
    Q_EMIT initShowSaturationColors(saturation);
  }

  double min = 0.0;
  double max = 0.0;
  // Must come after the source section, because the range is looked up for the unit in force,
  // which that section may just have changed. It runs even when the text has no segmentation
  // section, so the interface gets the state for the new unit.
  if (CurrentSlotRange(m_pipeline.GetSegmentationPart().GetRanges(), min, max))
    Q_EMIT initSegmentation(m_pipeline.GetSegmentationPart().IsEnabled(), min, max);

  if (const CXmlNode* level = root->FindChild("levelAndSpan")) {
    int32_t mode = m_pipeline.GetLevelAndSpanMode();
    if (auto v = attribute(*level, "mode"))
      mode = ir::ParseLevelAndSpan(*v);
    // A reference to the renderer's own table: reading the values changes the manual ranges at
    // once, without a further setter.
    reduce::SUnitRanges& ranges = m_pipeline.GetRenderer().GetManualRanges();
    ReadRangeValues(*level, ranges);
    Q_EMIT initLevelAndSpanMode(ir::ELevelAndSpan(mode));
    // The mode reaches the renderer only through the level-and-span request.
    if (CurrentSlotRange(ranges, min, max)) {
      // In the manual mode the range is announced as the user's setting, in the other modes only
      // as an update of the numbers shown.
      if (mode == int32_t(ir::ELevelAndSpan::Manual))
        Q_EMIT initLevelAndSpan(min, max);
      else
        Q_EMIT levelAndSpanUpdated(min, max);
    }
  }

  if (const CXmlNode* fusion = root->FindChild("quvoFusionOptions")) {
    if (auto v = attribute(*fusion, "mode"))
      m_pipeline.SetQuvoFusionMode(ir::ParseQuvoFusionMode(*v));
    // Missing and non-finite numbers both keep the value in force, so neither blend nor alpha can
    // become infinite or undefined through a stored text.
    const auto finite = [&](const char* name, double current) {
      const double value = ReadOr(*fusion, name, current, kDouble);
      return std::isfinite(value) ? value : current;
    };
    m_pipeline.SetQuvoFusionBlend(finite("blend", m_pipeline.GetQuvoFusionBlend()));
    m_pipeline.SetQuvoFusionHcfAlpha(finite("hcfAlpha", m_pipeline.GetQuvoFusionHcfAlpha()));
    Q_EMIT quvoFusionModeChanged(ir::EQuvoFusionMode(m_pipeline.GetQuvoFusionMode()));
    Q_EMIT quvoFusionBlendChanged(m_pipeline.GetQuvoFusionBlend());
    Q_EMIT quvoFusionHcfAlphaChanged(m_pipeline.GetQuvoFusionHcfAlpha());
    if (const CXmlNode* pip = fusion->FindChild("pip")) {
      const auto edge = [pip](const char* name) { return ParseInt32(pip->GetAttributeOr(name, "0")); };
      // CRect takes left, top, right, bottom, while the text lists top first, so the edges are
      // fetched by name. A missing edge counts as 0. The signal below carries the window the
      // pipeline holds afterwards, not the one read.
      const CRect window(edge("left"), edge("top"), edge("right"), edge("bottom"));
      m_pipeline.SetQuvoFusionPipWindow(window);
      Q_EMIT quvoFusionPIPWindowChanged(ToQRect(m_pipeline.GetQuvoFusionPipWindow()));
    }
    reduce::SUnitRanges& ranges = m_pipeline.GetFusionRanges();
    if (const CXmlNode* values = fusion->FindChild("levelAndSpanValues"))
      ReadRangeValues(*values, ranges);
    if (CurrentSlotRange(ranges, min, max))
      Q_EMIT quvoFusionLevelAndSpanUpdated(min, max);
  }

  if (CXmlNode* list = root->FindChild("roiList")) {
    // The stored list replaces the one in force.
    auto& rois = m_pipeline.GetRoiList();
    rois.ClearRois();
    // ReadXml starts at the document's cursor, so the cursor must be put on the list first; the
    // palette and the filter chain below need the same. A text built without ROIs has no such
    // element and leaves the present list alone.
    document.SetCurrentNode(list);
    rois.ReadXml(document);
    EmitRoiList(0);
  }

  if (const CXmlNode* palette = root->FindChild("palette")) {
    if (auto v = attribute(*palette, "name"))
      m_paletteName = *v;
    if (CXmlNode* own = palette->FindChild("obxPalette")) {
      // Read into a palette of its own, so a failed read leaves the one in force untouched.
      reduce::CPalette loaded;
      document.SetCurrentNode(own);
      if (loaded.ReadXml(document)) {
        m_pipeline.SetPalette(loaded);
        EmitRoiPalette(m_pipeline.GetPalette());
      }
    }
    Q_EMIT initPalette(QString::fromStdString(m_paletteName));
  }

  if (const CXmlNode* view = root->FindChild("imageView")) {
    double zoom = ReadOr(*view, "zoom", m_imageView.zoom, kDouble);
    double panX = ReadOr(*view, "panX", m_imageView.pan.x(), kDouble);
    double panY = ReadOr(*view, "panY", m_imageView.pan.y(), kDouble);
    if (!std::isfinite(zoom))
      zoom = 0.0;
    // The pan is one point, so one bad coordinate resets both: an infinite panX with a panY of 12
    // gives 0 and 0, not 0 and 12.
    if (!std::isfinite(panX) || !std::isfinite(panY))
      panX = panY = 0.0;
    m_imageView.zoom = zoom;
    m_imageView.pan = QPointF(panX, panY);
    m_imageView.hflip = ReadOr(*view, "hFlip", m_imageView.hflip, kBool);
    m_imageView.vflip = ReadOr(*view, "vFlip", m_imageView.vflip, kBool);
    m_imageView.angle = ReadOr(*view, "angle", m_imageView.angle, [](std::string_view t) { return ParseInt32(t); });
    // The view is not announced here by a signal; the flag marks it as waiting to be passed on.
    m_imageViewPending = true;
  }

  if (CXmlNode* chainElement = root->FindChild("filterChain")) {
    // The stored chain replaces the one in force.
    ir::CImageFilterChain& chain = m_pipeline.GetFilterChain();
    // Filters are taken off from the end until none is left, so the loop relies on each removal
    // lowering the count.
    while (chain.GetFilterCount() > 0)
      chain.RemoveFilter(chain.GetFilter(chain.GetFilterCount() - 1));
    document.SetCurrentNode(chainElement);
    chain.Load(document, baseFolder);
    QList<ir::IImageFilterPtr> filters;
    for (uint32_t i = 0; i < chain.GetFilterCount(); ++i)
      filters.append(chain.GetFilter(i));
    Q_EMIT initFilterChain(chain.IsEnabled(), filters);
  }
  // Stands outside the section, so the state is compared with the last one announced even if the
  // text has no filter chain, and the signal is sent only on a difference.
  const bool active = m_pipeline.IsAnyFilterActive();
  if (active != m_lastFiltersActive) {
    m_lastFiltersActive = active;
    Q_EMIT filtersActiveChanged(active);
  }

  if (const CXmlNode* bounds = root->FindChild("playBounds")) {
    const uint32_t count = m_pipeline.IsOpen() ? m_pipeline.GetFrameCount() : 0;
    if (count > 0) {
      const auto number = [](std::string_view t) { return ParseUInt32(t); };
      uint32_t start = ReadOr(*bounds, "start", m_lowerBound, number);
      uint32_t end = ReadOr(*bounds, "end", m_upperBound, number);
      // The end is limited first and the start then to the end, so start <= end < count holds.
      // With 200 frames, stored bounds of 50 to 400 become 50 to 199, and 300 to 400 become 199 to
      // 199. The test for count > 0 keeps count - 1 from wrapping around.
      end = std::min(end, count - 1);
      start = std::min(start, end);
      m_lowerBound = start;
      m_upperBound = end;
      // A current frame outside the new bounds moves into them. The jump works on a copy of the
      // index, so a failed jump leaves the current frame number unchanged.
      if (m_currentFrame < start || m_currentFrame > end) {
        uint32_t index = m_currentFrame;
        bool hitEnd = false;
        if (m_pipeline.JumpToFirst(m_presetSelector, index, hitEnd, start, end, 0xFFFFFFFFu))
          m_currentFrame = index;
      }
      Q_EMIT initPlayBounds(start, end);
      EmitPlayBoundsTime();
    }
  }

  AnnounceFilterStatus();
  EmitFov();
}

// Looks for the visible-light file next to the recording first, by the relative path, and at the
// absolute path only if that gives no usable file. With neither, the document keeps the state it
// had.
void DocumentModelWorker::RestoreVisibleFile(const CXmlNode& source, const std::string& absolute,
                                             const std::wstring& baseFolder)
{
  std::wstring path;
  if (const std::optional<std::string> relative = source.TryGetAttribute("visibleFileRelative")) {
    const std::wstring candidate = ResolvePath(baseFolder, ToWide(*relative), L'/');
    if (IsUsableFile(candidate, "the visible-light file"))
      path = candidate;
  }
  if (path.empty()) {
    const std::wstring candidate = ToWide(absolute);
    if (IsUsableFile(candidate, "the visible-light file"))
      path = candidate;
  }
  // A recording with a visible image of its own does not take another.
  if (path.empty() || m_pipeline.GetSource().GetVisibleImagerFile() != nullptr)
    return;
  m_staticVisibleFile = ToQString(path);
  // The name was set before the load and is cleared again if the load fails. Otherwise the next
  // rebuild would write a file that is not shown into the settings.
  if (LoadStaticVisibleImage(m_staticVisibleFile)) {
    Q_EMIT staticVisibleFileUrlChanged(QUrl::fromLocalFile(m_staticVisibleFile).toString());
    EmitFusionAvailability();
    EmitFusionSettings();
  } else {
    m_staticVisibleFile.clear();
    Q_EMIT staticVisibleFileUrlChanged(QString());
  }
}

// ---- Relocating ----

std::string DocumentModelWorker::RelocateWorkspaceSettings(const std::string& text, const std::string& baseFolder,
                                                           bool dropVisibleFile)
{
  // Works on the text alone and leaves the open document untouched. The absolute paths are kept
  // and only the relative ones are worked out again for the new folder. A text that cannot be
  // parsed comes back unchanged.
  CXmlDocument document;
  if (!document.LoadFromString(text))
    return text;
  CXmlNode* root = document.GetFirstNode();
  // Nodes that are not elements, such as a declaration or a comment, may stand before the root and
  // are skipped.
  while (root != nullptr && root->m_eType != EXmlNodeType::Element)
    root = root->m_pNext;
  if (root != nullptr && root->m_strName == kRoot) {
    if (CXmlNode* source = root->FindChild("source")) {
      // Both attributes have to go, so that no trace of the old path stays in the text. The
      // restore looks at the relative path only when "visibleFile" is present.
      if (dropVisibleFile) {
        source->m_attributes.Remove("visibleFile");
        source->m_attributes.Remove("visibleFileRelative");
      } else if (const std::string* visible = source->m_attributes.Find("visibleFile")) {
        const std::string relative = GetRelativePath(baseFolder, *visible, '/');
        source->m_attributes["visibleFileRelative"] = relative;
      }
    }
    if (const CXmlNode* chain = root->FindChild("filterChain")) {
      if (const CXmlNode* filters = chain->FindChild("filters")) {
        for (CXmlNode* filter = filters->FindChild("filter"); filter != nullptr;
             filter = filter->FindNextSibling("filter")) {
          CXmlNode* settings = filter->FindChild("settings");
          // A filter without settings names no file, and the loop goes on with the next one.
          if (settings == nullptr)
            continue;
          if (const std::string* file = settings->m_attributes.Find("file")) {
            // Worked out before the attribute is added, because adding one may move the string
            // that `file` points to.
            const std::string relative = GetRelativePath(baseFolder, *file, '/');
            settings->m_attributes["fileRelative"] = relative;
          }
        }
      }
    }
  }
  return document.SaveToString();
}
