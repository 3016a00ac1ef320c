#include "core/file/IImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/io/LentFile.h"
#include "core/reduce/IReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <array>
#include <functional>
#include <memory>
#include <new>

namespace qor::file {

namespace {

// Flags of a generic conversion.
uint32_t ConversionFlags(const SSaveAsOptions& options, bool intoFile)
{
  uint32_t flags = CreateConversion;
  // Decided before lastFrame 0xFFFFFFFF stands for the last frame.
  if (options.firstFrame == options.lastFrame)
    flags |= CreateSingleImage;
  if (intoFile)
    flags |= CreateIntoFile;
  if (options.preset != -1)
    flags |= CreateSinglePreset;
  return flags;
}

const char* WriterNameFor(IImagerFile& source, const SSaveAsOptions& options)
{
  return options.writerName.empty() ? source.GetTypeName() : options.writerName.c_str();
}

} // namespace

IImagerFile::~IImagerFile() = default;

uint32_t IImagerFile::GetCapabilities()
{
  return 0;
}

bool IImagerFile::Open(std::unique_ptr<IFile>& /*file*/, uint32_t /*flags*/)
{
  return false;
}

IFile* IImagerFile::GetFile()
{
  return nullptr;
}

std::unique_ptr<IFile> IImagerFile::DetachFile()
{
  return {};
}

uint16_t IImagerFile::GetStreamCount()
{
  return 1;
}

bool IImagerFile::FillReduceObjects(reduce::CReduceObjectSet& /*set*/)
{
  return false;
}

bool IImagerFile::Create(std::unique_ptr<IFile>& /*file*/, const reduce::CReduceObjectSet& /*set*/, uint32_t /*flags*/)
{
  return false;
}

bool IImagerFile::Create(IFileSystem* /*fileSystem*/, const std::wstring& /*path*/,
                         const reduce::CReduceObjectSet& /*set*/, uint32_t /*flags*/)
{
  return false;
}

bool IImagerFile::SetTargetPath(const std::wstring& /*basePath*/, bool /*singleImage*/)
{
  return false;
}

bool IImagerFile::SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object)
{
  object.reset();
  return false;
}

bool IImagerFile::CanSaveReduceObject(const SGuid& /*typeId*/)
{
  return false;
}

bool IImagerFile::RemoveReduceObject(uint16_t /*stream*/, const SGuid& /*typeId*/, int32_t /*preset*/)
{
  return false;
}

bool IImagerFile::SaveAs(IFile* target, SSaveAsOptions& options)
{
  if ((GetCapabilities() & CapabilityOwnSaveAs) != 0)
    return false;
  return ConvertGeneric(target, options);
}

bool IImagerFile::SaveAs(IFileSystem* fileSystem, std::wstring path, SSaveAsOptions& options)
{
  if ((GetCapabilities() & CapabilityOwnSaveAs) != 0)
    return false;
  return ConvertGeneric(fileSystem, path, options);
}

bool IImagerFile::CanCombine(IImagerFile* /*other*/)
{
  return false;
}

bool IImagerFile::Finish()
{
  return true;
}

bool IImagerFile::SaveCombined(IFile* /*target*/, IImagerFile* /*other*/, SSaveAsOptions& /*options*/)
{
  return false;
}

bool IImagerFile::SaveCombined(IFileSystem* /*fileSystem*/, std::wstring /*path*/, IImagerFile* /*other*/,
                               SSaveAsOptions& /*options*/)
{
  return false;
}

bool IImagerFile::ConvertTo(IFile* target, SSaveAsOptions& options)
{
  if ((GetCapabilities() & CapabilityOwnSaveAs) != 0)
    return SaveAs(target, options);
  return ConvertGeneric(target, options);
}

bool IImagerFile::ConvertTo(IFileSystem* fileSystem, std::wstring path, SSaveAsOptions& options)
{
  if ((GetCapabilities() & CapabilityOwnSaveAs) != 0)
    return SaveAs(fileSystem, std::move(path), options);
  return ConvertGeneric(fileSystem, path, options);
}

bool IImagerFile::ConvertGeneric(IFile* target, SSaveAsOptions& options)
{
  if (target == nullptr)
    return false;
  reduce::CReduceObjectSet set;
  if (!FillReduceObjects(set))
    return false;
  const uint32_t flags = ConversionFlags(options, true);

  std::unique_ptr<IFile> loan = std::make_unique<CLentFile>(*target);
  std::shared_ptr<IImagerFile> writer =
      CImagerFileFactory::GetInstance().CreateWriter(loan, set, flags, WriterNameFor(*this, options));
  if (!writer)
    return false;
  const bool copied = CopyFramesTo(*writer, set, options);
  const bool finished = copied && writer->Finish();
  // Taking the file back completes the written recording; the caller's file
  // itself stays open.
  loan = writer->DetachFile();
  return finished;
}

bool IImagerFile::ConvertGeneric(IFileSystem* fileSystem, const std::wstring& path, SSaveAsOptions& options)
{
  reduce::CReduceObjectSet set;
  if (!FillReduceObjects(set))
    return false;
  const uint32_t flags = ConversionFlags(options, false);
  std::shared_ptr<IImagerFile> writer =
      CImagerFileFactory::GetInstance().CreateWriter(fileSystem, path, set, flags, WriterNameFor(*this, options));
  if (!writer)
    return false;
  // A stopped or failed copy releases the writer without completing it.
  if (!CopyFramesTo(*writer, set, options))
    return false;
  const bool finished = writer->Finish();
  writer->Close();
  return finished;
}

bool IImagerFile::RunCopyLoop(SSaveAsOptions& options, uint32_t frameCount, const std::function<bool(uint32_t)>& copy)
{
  options.done = false;
  options.cancelled = false;
  if (options.step == 0)
    options.step = 1;
  options.startTime = CDateTime::Now();
  if (options.lastFrame == 0xFFFFFFFF) {
    if (frameCount == 0) {
      // Nothing to copy; "the last frame" of an empty stream is no frame.
      options.endTime = CDateTime::Now();
      options.done = true;
      return true;
    }
    options.lastFrame = frameCount - 1;
  }
  const uint64_t first = options.firstFrame;
  const uint64_t last = options.lastFrame;
  const uint64_t total = last >= first ? last - first + 1 : 0;
  // 64-bit index: a last frame of 0xFFFFFFFF must not wrap the loop around.
  for (uint64_t i = first; i <= last; ++i) {
    if (options.cancel.load(std::memory_order_relaxed)) {
      options.cancelled = true;
      break;
    }
    if (!copy(static_cast<uint32_t>(i)))
      return false;
    if (options.progress != nullptr &&
        options.progress(options.userData, static_cast<uint32_t>(i - first + 1), static_cast<uint32_t>(total))) {
      options.cancelled = true;
      break;
    }
  }
  options.endTime = CDateTime::Now();
  if (options.cancelled)
    return false;
  options.done = true;
  return true;
}

bool IImagerFile::CopyFramesTo(IImagerFile& writer, reduce::CReduceObjectSet& set, SSaveAsOptions& options)
{
  options.done = false;
  options.cancelled = false;
  IImagerFileStream* source = GetStream(0);
  IImagerFileStream* target = writer.GetStream(0);
  if (source == nullptr || target == nullptr)
    return false;

  // One frame buffer for the whole copy, made for the first frame.
  TypedImageView view;
  std::unique_ptr<uint8_t[]> buffer;
  const auto allocate = [&]() {
    const EElementType type = source->GetPixelType();
    if (ElementCode(type) >= ElementCode(EElementType::none))
      return false;
    view.type = type;
    view.width = source->GetWidth();
    view.height = source->GetHeight();
    view.planes = 1;
    view.stride = view.width * static_cast<uint64_t>(GetElementSize(type));
    view.byteSize = view.stride * view.height;
    buffer.reset(new (std::nothrow) uint8_t[view.byteSize > 0 ? view.byteSize : 1]);
    view.data = buffer.get();
    return buffer != nullptr;
  };
  CCopySelection selection(options);
  return RunCopyLoop(options, source->GetFrameCount(), [&](uint32_t frame) {
    if (buffer == nullptr && !allocate())
      return false;
    uint8_t preset = 0;
    if (!source->ReadFrame(view, frame, preset, set))
      return false;
    return !selection.Take(preset) || target->WriteFrame(view, preset, set);
  });
}

} // namespace qor::file
