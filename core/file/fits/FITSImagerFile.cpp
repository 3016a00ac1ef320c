/*
 * Lets the format registry create, probe and choose a FITS recording, and adapts one FITS object
 * to the recording interface. An object serves either Open, which copies size, frame count and
 * pixel type out of the FITS object, or Create, which takes size and pixel type from the source
 * description of stream 0. Both close the earlier recording first. The getters answer from these
 * copies, while frame data passes straight to and from the FITS object. A recording being written
 * ends with Finish, whose result tells whether it is complete.
 */
#include "core/file/fits/FITSImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

namespace qor::file {

namespace {

IImagerFile* CreateObject()
{
  // When memory runs out, the caller gets a null pointer instead of an exception from the
  // allocation.
  return new (std::nothrow) CFITSImagerFile();
}

void DestroyObject(IImagerFile* file)
{
  // An object of another class casts to null, and deleting null does nothing.
  delete dynamic_cast<CFITSImagerFile*>(file);
}

bool IsGreyPixelFormat(const SGuid& format)
{
  return IsPixelFormatOf(format, GetPixelFormatByName("Grayscale (UInt16)"));
}

} // namespace

CFITSImagerFile::CFITSImagerFile() = default;

CFITSImagerFile::~CFITSImagerFile()
{
  // The outcome is dropped here, so a writer that must know whether its recording is complete
  // calls Finish before destruction.
  Close();
}

bool CFITSImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  return factory.Register(FormatName, &CreateObject, &DestroyObject, &ProbePath, &ProbeFile, &WriterScore,
                          &WriterExtension, nullptr);
}

bool CFITSImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  CFITSFile probe;
  const bool accepted = probe.OpenPath(fileSystem, path);
  probe.Close();
  // The answer was stored before closing, so the result of Close cannot change it.
  return accepted;
}

bool CFITSImagerFile::ProbeFile(IFile* file, uint32_t /*flags*/)
{
  if (file == nullptr)
    return false;
  CFITSFile probe;
  return probe.ParseHeader(*file);
}

int32_t CFITSImagerFile::WriterScore(const reduce::CReduceObjectSet& set, uint32_t flags)
{
  // FITS is written only by path: a writer chosen for an open file could not
  // create anything.
  if ((flags & (CreateAlternativeForm | CreateIntoFile)) != 0 || set.GetStreamCount() > 1)
    return 0;
  // The flags and stream count are tested first, so an excluded request never searches the set. A
  // single grey 640 x 480 UInt16 stream with flags 0 passes every test and scores 10; with
  // CreateIntoFile it already left with 0.
  const auto sourceInfo = reduce::FindSourceInfo(set, 0);
  if (sourceInfo == nullptr || !IsGreyPixelFormat(sourceInfo->pixelFormat))
    return 0;
  // Only what Create accepts: a writer chosen by score must be able to write.
  const EElementType type = sourceInfo->pixelType;
  if (type != EElementType::UInt8 && type != EElementType::UInt16 && type != EElementType::Flt32)
    return 0;
  if (sourceInfo->width == 0 || sourceInfo->height == 0)
    return 0;
  if (sourceInfo->splitStream || sourceInfo->superframeStream)
    return 0;
  return 10;
}

std::wstring CFITSImagerFile::WriterExtension(const reduce::CReduceObjectSet& /*set*/, uint32_t /*flags*/)
{
  return L".fts";
}

const char* CFITSImagerFile::GetTypeName()
{
  return FormatName;
}

bool CFITSImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  Close();
  if (!m_fits.OpenPath(fileSystem, path))
    return false;
  // The copies are taken only after a successful open, because the getters never ask m_fits again.
  m_width = m_fits.GetWidth();
  m_height = m_fits.GetHeight();
  m_frameCount = m_fits.GetFrameCount();
  m_pixelType = m_fits.GetPixelType();
  m_fileName = path;
  return true;
}

void CFITSImagerFile::Close()
{
  // The interface gives Close no return value, so the success flag of Finish is lost on this way.
  Finish();
}

bool CFITSImagerFile::Finish()
{
  return m_fits.Close();
}

bool CFITSImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  // This describes the copies made by Open or Create. Before either has succeeded, the size is 0
  // and the pixel type is none.
  FillSourceInfo(set, ESimpleReaderKind::FITS, m_pixelType, m_width, m_height, UnitCounts, std::nullopt, false);
  return true;
}

bool CFITSImagerFile::Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
                             uint32_t /*flags*/)
{
  const auto sourceInfo = reduce::FindSourceInfo(set, 0);
  // Closing comes before the checks, so even a refused Create ends the recording that was open.
  Close();
  // This is the same grey test that WriterScore uses, and the two must stay in step. The element
  // type is handed on to m_fits.Create, whose refusal becomes the result.
  if (sourceInfo == nullptr || !IsGreyPixelFormat(sourceInfo->pixelFormat))
    return false;
  if (!m_fits.Create(fileSystem, path, sourceInfo->width, sourceInfo->height, sourceInfo->pixelType))
    return false;
  m_width = sourceInfo->width;
  m_height = sourceInfo->height;
  m_pixelType = sourceInfo->pixelType;
  m_frameCount = 0;
  m_fileName = path;
  return true;
}

EElementType CFITSImagerFile::GetPixelType()
{
  return m_pixelType;
}

uint16_t CFITSImagerFile::GetWidth()
{
  return static_cast<uint16_t>(m_width);
}

uint16_t CFITSImagerFile::GetHeight()
{
  return static_cast<uint16_t>(m_height);
}

uint32_t CFITSImagerFile::GetFrameCount()
{
  return m_frameCount;
}

bool CFITSImagerFile::ReadFrameHeader(uint32_t /*frame*/, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  // The time recorded is the moment of this call, not one taken from the file. The frame index
  // plays no part here.
  FillFrameInfo(set, preset, CDateTime::Now());
  return true;
}

bool CFITSImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  // The frame information is filled in before the pixels are read, so the set may have changed
  // even when the read then fails.
  FillFrameInfo(set, preset, CDateTime::Now());
  return m_fits.ReadFrame(image, frame);
}

bool CFITSImagerFile::WriteFrame(TypedImageView image, uint8_t /*preset*/, reduce::CReduceObjectSet& /*set*/)
{
  return m_fits.WriteFrame(image);
}

} // namespace qor::file
