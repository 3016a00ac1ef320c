#pragma once

#include "core/base/Guid.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/SaveAsOptions.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qor::reduce {
class IReduceObject;
class CReduceObjectSet;
} // namespace qor::reduce

namespace qor::file {

// Capability bits (GetCapabilities).
enum EImagerCapabilities : uint32_t
{
  // The stream accepts undecoded camera frames through WriteRawFrame.
  CapabilityRawFrames = 0x40,
  // The format saves itself: the generic conversion refuses, ConvertTo calls
  // the format's own SaveAs.
  CapabilityOwnSaveAs = 0x100,
};

// Open and create flags, passed to Open, Create and to the probes, writer
// scores and writer extensions of the registry.
enum EImagerOpenFlags : uint32_t
{
  // Open a recording stored as one file per preset with its sibling files.
  OpenWithSiblings = 0x2,
  // Writers: the alternative form of the keyword-header writer.
  CreateAlternativeForm = 0x8,
  // A conversion of one frame: writers choose their single-image form.
  CreateSingleImage = 0x10,
  // Every conversion sets it.
  CreateConversion = 0x80,
  // The target is one open file without side files.
  CreateIntoFile = 0x200,
  // The target holds the frames of one preset.
  CreateSinglePreset = 0x400,
  // A second (visible-light) stream may be stored as fusion data of the first.
  CreateFusedVisual = 0x800,
  // Readers of stored sub-frame blocks treat every stored frame as a frame.
  OpenIgnoreSubframes = 0x1000,
};

// A recording as a whole: opening and closing it, its streams and metadata,
// saving it. Every format is one class deriving from IImagerFile first and
// IImagerFileStream second; a single-stream format returns its own stream
// face from GetStream.
//
// Recordings are handed out as std::shared_ptr<IImagerFile>; a stream pointer
// from GetStream is owned by its recording and valid while the recording
// lives and stays open. Every recording has a stream number: the stream given
// to every reduce object it puts into a set.
//
// A format object is constructed closed; Open (or Create) moves it to open
// (or writing), Close returns it to the constructed state. Destroying an
// object closes it first. Failures are results, never exceptions.
class IImagerFile
{
public:
  virtual ~IImagerFile();

  // The registration name of the format ("Raw", "ATS", "FITS", ...).
  virtual const char* GetTypeName() = 0;
  // The path of the open file.
  virtual std::wstring GetFileName() = 0;
  // EImagerCapabilities; base 0.
  virtual uint32_t GetCapabilities();
  // Opens a recording from an open file; takes the file out of the holder
  // only when it succeeds. Base false.
  virtual bool Open(std::unique_ptr<IFile>& file, uint32_t flags);
  virtual bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags) = 0;
  virtual uint16_t GetStreamNumber() = 0;
  // Adds n minus the old number to the stream of every reduce object the
  // recording holds, then keeps n.
  virtual void SetStreamNumber(uint16_t number) = 0;
  // The open file, still owned by the recording; base null.
  virtual IFile* GetFile();
  // Releases everything and returns to the constructed state.
  virtual void Close() = 0;
  // Hands the open file to the caller and closes; base empty.
  virtual std::unique_ptr<IFile> DetachFile();
  // Base 1.
  virtual uint16_t GetStreamCount();
  virtual IImagerFileStream* GetStream(uint16_t index) = 0;
  // Puts the recording's metadata objects into the set; base false.
  virtual bool FillReduceObjects(reduce::CReduceObjectSet& set);
  // Starts writing a new recording with the metadata of the set into an open
  // file (taken from the holder on success) or a new file; base false.
  virtual bool Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& set, uint32_t flags);
  virtual bool Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
                      uint32_t flags);
  // Appends the format's own extension to the base path and records the
  // result when it differs from the current file name; base false.
  virtual bool SetTargetPath(const std::wstring& basePath, bool singleImage);
  // Stores one metadata object back into the file or its side file. Base:
  // releases the object, false.
  virtual bool SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object);
  virtual bool CanSaveReduceObject(const SGuid& typeId);
  // Removes stored objects of that type, stream and preset; base false.
  virtual bool RemoveReduceObject(uint16_t stream, const SGuid& typeId, int32_t preset);
  // Base: false with CapabilityOwnSaveAs, else the generic conversion into an
  // open file (which stays the caller's) or a new file.
  virtual bool SaveAs(IFile* target, SSaveAsOptions& options);
  virtual bool SaveAs(IFileSystem* fileSystem, std::wstring path, SSaveAsOptions& options);
  // Whether this recording and the other can be saved as the streams of one
  // file; base false.
  virtual bool CanCombine(IImagerFile* other);
  virtual bool SaveCombined(IFile* target, IImagerFile* other, SSaveAsOptions& options);
  virtual bool SaveCombined(IFileSystem* fileSystem, std::wstring path, IImagerFile* other, SSaveAsOptions& options);
  // Completes a recording being written (counts, indexes, trailers, the
  // rename of a temporary file) and reports whether all of it reached the
  // file; Close cannot report, so every writer's caller calls this first.
  // Closing without it still finishes as well as it can. Base true.
  virtual bool Finish();

  // The conversion the document worker asks for: the format's own SaveAs with
  // CapabilityOwnSaveAs, else the generic conversion. Into an open file the
  // writer gets the file on loan and hands it back; by path the writer's
  // extension is appended to the path.
  bool ConvertTo(IFile* target, SSaveAsOptions& options);
  bool ConvertTo(IFileSystem* fileSystem, std::wstring path, SSaveAsOptions& options);

  // The frame loop of the generic conversion: reads frames firstFrame to
  // lastFrame of stream 0 and writes those of the chosen preset, every
  // `step`-th of each preset, to the writer's stream 0 with the per-frame
  // metadata ReadFrame put into the set. False when a read or write fails or
  // the copy is stopped (`cancelled` set); `done` when it ran to its end.
  bool CopyFramesTo(IImagerFile& writer, reduce::CReduceObjectSet& set, SSaveAsOptions& options);
  // The loop of the frame copies: frames firstFrame to lastFrame (0xFFFFFFFF:
  // the last of `frameCount`; step 0 becomes 1) handed to `copy` in order,
  // with the options' cancel flag, progress callback and times. False when
  // `copy` fails or the copy is stopped (`cancelled`); `done` when it ran to
  // its end.
  static bool RunCopyLoop(SSaveAsOptions& options, uint32_t frameCount, const std::function<bool(uint32_t)>& copy);

protected:
  IImagerFile() = default;
  IImagerFile(const IImagerFile&) = default;
  IImagerFile& operator=(const IImagerFile&) = default;

  // The generic conversion, for formats whose own SaveAs hands a request for
  // another writer on.
  bool ConvertGeneric(IFile* target, SSaveAsOptions& options);
  bool ConvertGeneric(IFileSystem* fileSystem, const std::wstring& path, SSaveAsOptions& options);
};

} // namespace qor::file
