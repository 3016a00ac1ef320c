/*
 * Recognises BMP, PNG, JPEG and TIFF streams and decodes them to RGB24 pictures, with further
 * paths for 16-bit grey PNG, typed TIFF pages, JPEG in memory and recordings kept in JPEG
 * segments. ReadImage tries the Is functions in turn, each of which leaves the stream rewound, and
 * calls the matching reader. PNG and JPEG state is kept in a job outside the small Run functions,
 * which a longjmp may leave at any library call; the caller of those functions destroys the
 * library's structures whatever the outcome.
 */
#include "core/file/pictures/PictureImport.h"

#include "core/file/pictures/JpegIo.h"
#include "core/file/pictures/PictureBuffer.h"
#include "core/file/pictures/PngIo.h"
#include "core/file/pictures/TiffClient.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"

#include <tiffio.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace qor {

using file::AllocateRgbPicture;
using file::IsPictureSizeAllowed;
using file::SJpegErrorManager;
using file::SPngContext;

namespace {

// ---------------------------------------------------------------------------
// BMP

constexpr uint32_t kBmpInfoHeaderSize = 40;

// Takes the low byte first on any machine: the bytes 18 00 (hexadecimal) give 24.
uint16_t GetUInt16(const uint8_t* at)
{
  return static_cast<uint16_t>(at[0] | at[1] << 8);
}

// Each byte is widened before its shift; as an int, a top byte of 0x80 or more would be shifted
// into the sign bit.
uint32_t GetUInt32(const uint8_t* at)
{
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// ---------------------------------------------------------------------------
// PNG

struct SPngReadJob
{
  SPngContext context;
  png_structp png = nullptr;
  png_infop info = nullptr;
  // The colour (red, green, blue) composited under an alpha channel when the
  // file names none.
  bool hasOptionBackground = false;
  uint8_t optionColour[3] = {};
  // 16-bit samples: the caller's count.
  uint64_t count = 0;
  // From the header.
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colourType = 0;
  // After the transformations.
  int passes = 1;
  size_t rowBytes = 0;
  int channels = 0;
  int outputBitDepth = 0;
  // Where the rows go: row r at rows + r x stride.
  uint8_t* rows = nullptr;
  uint64_t stride = 0;
};

// Library calls only, here and in the other Run functions: a library error
// returns to the setjmp through longjmp, so no object with a destructor may
// live in these frames.
bool RunPngReadHeader(SPngReadJob* job)
{
  // Set before setjmp and not changed afterwards, so both locals are still valid after a jump.
  png_structp png = job->png;
  png_infop info = job->info;
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_read_info(png, info);
  png_get_IHDR(png, info, &job->width, &job->height, &job->bitDepth, &job->colourType, nullptr, nullptr, nullptr);
  // Tested on the header alone, before ReadPng allocates storage for the rows.
  if (!IsPictureSizeAllowed(job->width, job->height))
    return false;

  // The colour type shows a real alpha channel only. Palette, grey and RGB files can still be
  // transparent through a tRNS chunk, hence the second test.
  const bool hasAlpha = (job->colourType & PNG_COLOR_MASK_ALPHA) != 0;
  const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // These calls register transformations; the library applies them in an order of its own while
  // rows are read. A 16-bit sample keeps its high byte: 0xABCD becomes 0xAB.
  if (job->bitDepth == 16)
    png_set_strip_16(png);
  if (job->colourType == PNG_COLOR_TYPE_PALETTE)
    png_set_palette_to_rgb(png);
  if (hasAlpha && job->hasOptionBackground) {
    // The library wants the colour at the file's bit depth, and a grey one
    // for grey pictures (taken from the green part).
    const int scale = job->bitDepth == 16 ? 257 : 1;
    // The factor 257 spreads 8 bits evenly over 16: 0x80 becomes 0x8080 and 255 becomes 65535.
    png_color_16 background = {};
    background.red = static_cast<png_uint_16>(job->optionColour[0] * scale);
    background.green = static_cast<png_uint_16>(job->optionColour[1] * scale);
    background.blue = static_cast<png_uint_16>(job->optionColour[2] * scale);
    background.gray = background.green;
    // The 1 tells the library that the colour is given at the file's own depth and has to be
    // expanded along with the pixels.
    png_set_background(png, &background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
  }
  // Brings samples of 1, 2 and 4 bits up to 8: in a 1-bit grey picture, 1 becomes 255.
  if (job->bitDepth < 8)
    png_set_expand(png);
  if (hasTransparency)
    png_set_tRNS_to_alpha(png);
  // Palette files have the colour bit set as well, so this reaches just the grey types, with or
  // without alpha.
  if ((job->colourType & PNG_COLOR_MASK_COLOR) == 0)
    png_set_gray_to_rgb(png);
  // An alpha channel, also one made from tRNS, never reaches the rows.
  if (hasAlpha || hasTransparency)
    png_set_strip_alpha(png);
  // Comes after the option's colour on purpose of order: the library holds one background, so a
  // bKGD colour in the file replaces the one set above.
  png_color_16p fileBackground = nullptr;
  if (png_get_bKGD(png, info, &fileBackground) != 0 && fileBackground != nullptr)
    png_set_background(png, fileBackground, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
  double fileGamma = 0.0;
  // Without a gAMA chunk the samples are used as they are. With one they are converted for a
  // display gamma of 2.2; the common file value 0.45455 multiplies with it to about 1 and changes
  // practically nothing.
  if (png_get_gAMA(png, info, &fileGamma) != 0)
    png_set_gamma(png, 2.2, fileGamma);
  // Gives 7 for an interlaced file and 1 for any other, and has to be called before
  // png_read_update_info.
  job->passes = png_set_interlace_handling(png);
  // Makes the info structure describe the transformed rows. Without it the three values read next
  // would still be those of the file, and ReadPng checks its buffer layout against them.
  png_read_update_info(png, info);
  job->rowBytes = png_get_rowbytes(png, info);
  job->channels = png_get_channels(png, info);
  job->outputBitDepth = png_get_bit_depth(png, info);
  return true;
}

// Holds the file against the caller's count before a row is read. The count has to be the number
// of pixels, or four times that for the doubled picture ReadPng16 builds: 5000 or 20000 for a file
// of 100 x 50.
bool RunPngReadHeader16(SPngReadJob* job)
{
  png_structp png = job->png;
  png_infop info = job->info;
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_read_info(png, info);
  png_get_IHDR(png, info, &job->width, &job->height, &job->bitDepth, &job->colourType, nullptr, nullptr, nullptr);
  // Multiplied in 64 bits, because two sides taken from the file can exceed 32 bits together.
  const uint64_t pixels = uint64_t{job->width} * job->height;
  if (job->count < pixels)
    file::RaisePngError(png, "Buffer too small");
  if (job->bitDepth != 16)
    file::RaisePngError(png, "Not a 16-bit file");
  if (job->colourType != PNG_COLOR_TYPE_GRAY)
    return false;
  if (job->count != pixels && job->count != 4 * pixels)
    file::RaisePngError(png, "Not what you're expecting");
  if (!IsPictureSizeAllowed(job->width, job->height))
    return false;
  png_color_16p fileBackground = nullptr;
  if (png_get_bKGD(png, info, &fileBackground) != 0 && fileBackground != nullptr)
    png_set_background(png, fileBackground, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
  double fileGamma = 0.0;
  if (png_get_gAMA(png, info, &fileGamma) != 0)
    png_set_gamma(png, 2.2, fileGamma);
  job->passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  job->rowBytes = png_get_rowbytes(png, info);
  job->channels = png_get_channels(png, info);
  job->outputBitDepth = png_get_bit_depth(png, info);
  return true;
}

// Leaves the size in the job and succeeds for 16-bit grey alone, so GetPng16Size also tells
// whether ReadPng16 can take the file's depth and colour type.
bool RunPngReadSize16(SPngReadJob* job)
{
  png_structp png = job->png;
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_read_info(png, job->info);
  png_get_IHDR(png, job->info, &job->width, &job->height, &job->bitDepth, &job->colourType, nullptr, nullptr, nullptr);
  if (job->bitDepth != 16)
    file::RaisePngError(png, "Not a 16-bit file");
  return job->colourType == PNG_COLOR_TYPE_GRAY;
}

// An interlaced picture is gone over once per pass, into the same rows: a pass adds its own pixels
// and relies on those of earlier passes still being there.
bool RunPngReadRows(SPngReadJob* job)
{
  if (setjmp(png_jmpbuf(job->png)))
    return false;
  for (int pass = 0; pass < job->passes; ++pass) {
    for (png_uint_32 row = 0; row < job->height; ++row)
      png_read_row(job->png, job->rows + row * job->stride, nullptr);
  }
  // Reads on to the end of the PNG data, so damage behind the last row that the library treats as
  // an error fails the read too. The null info drops the chunks found there.
  png_read_end(job->png, nullptr);
  return true;
}

// Creates the structures, runs the header step and, when it succeeds, lets
// place() say where the rows go (false stops), then reads them.
template <class Header, class Place>
bool ReadPngJob(SPngReadJob& job, Header header, Place place)
{
  // place runs between two Run functions, when the jump buffer still refers to a frame that has
  // returned. It may allocate freely but must not call the library.
  bool ok = file::CreatePngReader(job.context, job.png, job.info) && header(&job) && place(job) && RunPngReadRows(&job);
  png_destroy_read_struct(&job.png, &job.info, nullptr);
  return ok;
}

// ---------------------------------------------------------------------------
// JPEG

struct SJpegReadJob
{
  SJpegErrorManager error;
  jpeg_decompress_struct decompressor;
  IFile* file;
  // DecodeJpegMemory: the compressed bytes and the caller's buffer.
  const uint8_t* memory;
  size_t memorySize;
  uint8_t* target;
  size_t capacity;
  // ReadJpeg with a recording sink: keep the APP1 segments; the picture made (malloc).
  bool keepMarkers;
  // Set by RunJpegRead before the first row is decoded; ReadJpeg then either frees it or hands it
  // to its caller.
  uint8_t* pixels;
  JDIMENSION width;
  JDIMENSION height;
};

// Value-initialised: every field zero, so destroying a decompressor that was
// never created is harmless.
std::unique_ptr<SJpegReadJob> NewJpegJob()
{
  return std::make_unique<SJpegReadJob>();
}

// The decompressor is destroyed by the caller in every case.
bool RunJpegBegin(SJpegReadJob* job)
{
  // Has to be the first Run function on a job, as it installs the error manager through which the
  // others jump back.
  j_decompress_ptr decompressor = &job->decompressor;
  decompressor->err = file::InitJpegErrorManager(job->error);
  if (setjmp(job->error.jump))
    return false;
  jpeg_create_decompress(decompressor);
  // Follows the create call, which resets the structure and would wipe limits set earlier.
  file::LimitJpegDecoder(decompressor);
  return true;
}

bool RunJpegTest(SJpegReadJob* job)
{
  j_decompress_ptr decompressor = &job->decompressor;
  // Each Run function arms the jump again, because the buffer filled by the one before refers to a
  // frame that no longer exists.
  if (setjmp(job->error.jump))
    return false;
  file::SetJpegFileSource(decompressor, job->file);
  // TRUE asks for a picture: a stream that holds nothing but tables is an error, not a JPEG.
  return jpeg_read_header(decompressor, TRUE) == JPEG_HEADER_OK;
}

bool RunJpegRead(SJpegReadJob* job)
{
  j_decompress_ptr decompressor = &job->decompressor;
  if (setjmp(job->error.jump))
    return false;
  // Only the recording segments are kept: nothing reads the others, and
  // keeping them through the library costs a walk of the whole list per
  // segment. They must not be completed with invented bytes either.
  if (job->keepMarkers)
    file::SaveJpegSegmentsAsHeld(decompressor, JPEG_APP0 + 1);
  file::SetJpegFileSource(decompressor, job->file);
  if (jpeg_read_header(decompressor, TRUE) != JPEG_HEADER_OK)
    return false;
  // Comes before jpeg_start_decompress, which sets up working memory according to this size.
  if (!IsPictureSizeAllowed(decompressor->image_width, decompressor->image_height))
    return false;
  // Three output bytes per pixel whatever the file holds: grey is expanded by
  // the library, four-component pictures are refused.
  switch (decompressor->jpeg_color_space) {
  case JCS_GRAYSCALE:
  case JCS_YCbCr:
  case JCS_RGB:
    // Has to stand between reading the header, which picks a default output colour space, and
    // starting the decoder, which acts on it.
    decompressor->out_color_space = JCS_RGB;
    break;
  default:
    return false;
  }
  if (!jpeg_start_decompress(decompressor))
    return false;
  // No scaling was asked for, so the output should have the size that was checked above. The
  // buffer and the row step below depend on that and on three components.
  if (decompressor->output_components != 3 || decompressor->output_width != decompressor->image_width ||
      decompressor->output_height != decompressor->image_height)
    return false;
  job->width = decompressor->output_width;
  job->height = decompressor->output_height;
  const uint64_t rowBytes = uint64_t{job->width} * 3;
  // Stored in the job and not in a local, so a jump out of the row loop does not lose it. The size
  // check limits it to 3 x 2^26 bytes.
  job->pixels = static_cast<uint8_t*>(std::malloc(rowBytes * job->height));
  if (job->pixels == nullptr)
    return false;
  // The library advances output_scanline itself, so it serves as both the loop counter and the row
  // index.
  while (decompressor->output_scanline < decompressor->output_height) {
    JSAMPROW row = job->pixels + decompressor->output_scanline * rowBytes;
    // A call that delivers no row would leave output_scanline where it is and the loop would never
    // end, so it counts as a failure.
    if (jpeg_read_scanlines(decompressor, &row, 1) != 1)
      return false;
  }
  return true;
}

// Separate from RunJpegRead because finishing releases the saved markers: WriteRecording has to
// walk marker_list before this runs.
bool RunJpegFinish(SJpegReadJob* job)
{
  if (setjmp(job->error.jump))
    return false;
  jpeg_finish_decompress(&job->decompressor);
  return true;
}

// Keeps the library's default output colours, so a pixel takes 1 byte for grey, 3 for ordinary
// colour and 4 for CMYK. The rows are packed: 640 x 480 in colour needs a capacity of 921600
// bytes.
bool RunJpegDecodeMemory(SJpegReadJob* job)
{
  j_decompress_ptr decompressor = &job->decompressor;
  if (setjmp(job->error.jump))
    return false;
  jpeg_mem_src(decompressor, job->memory, static_cast<unsigned long>(job->memorySize));
  if (jpeg_read_header(decompressor, TRUE) != JPEG_HEADER_OK)
    return false;
  if (!jpeg_start_decompress(decompressor))
    return false;
  const uint64_t rowBytes = uint64_t{decompressor->output_width} * decompressor->output_components;
  // Tested before the first row is stored; a larger buffer is accepted and its tail is left alone.
  if (job->capacity < rowBytes * decompressor->output_height)
    return false;
  while (decompressor->output_scanline < decompressor->output_height) {
    JSAMPROW row = job->target + decompressor->output_scanline * rowBytes;
    if (jpeg_read_scanlines(decompressor, &row, 1) != 1)
      return false;
  }
  jpeg_finish_decompress(decompressor);
  return true;
}

// The APP1 segments that carry an embedded recording.
constexpr uint8_t kRecordingTag[4] = {'Z', 'Y', 'L', 'O'};
// Counts the tag as well: these leading bytes of a segment are skipped when its data goes to the
// sink.
constexpr unsigned kRecordingHeaderSize = 8;

// The length is tested first, so the comparison does not read past a segment shorter than the tag.
bool IsRecordingSegment(const jpeg_saved_marker_ptr marker)
{
  return marker->marker == JPEG_APP0 + 1 && marker->data_length >= sizeof(kRecordingTag) &&
         std::memcmp(marker->data, kRecordingTag, sizeof(kRecordingTag)) == 0;
}

// False, with nothing written, when a recording segment is cut short by the
// end of the file: a recording with a piece missing is no recording.
bool WriteRecording(jpeg_decompress_struct& decompressor, IFile& sink)
{
  // The first pass only checks and adds up, the second writes. Segments of 108 and 58 bytes give a
  // total of 150; without any recording the total is 0 and the function still succeeds.
  uint64_t total = 0;
  for (jpeg_saved_marker_ptr marker = decompressor.marker_list; marker != nullptr; marker = marker->next) {
    if (!IsRecordingSegment(marker))
      continue;
    if (marker->data_length < marker->original_length)
      return false;
    // The subtraction is unsigned, so a segment shorter than its header would wrap to a huge size;
    // such a segment adds nothing.
    if (marker->data_length > kRecordingHeaderSize)
      total += marker->data_length - kRecordingHeaderSize;
  }
  // A memory sink gets its final size at once, so one that cannot hold the recording fails before
  // a byte is copied.
  if (auto* memory = dynamic_cast<CMemFile*>(&sink)) {
    if (!memory->SetSize(total))
      return false;
  }
  for (jpeg_saved_marker_ptr marker = decompressor.marker_list; marker != nullptr; marker = marker->next) {
    if (IsRecordingSegment(marker) && marker->data_length > kRecordingHeaderSize &&
        !sink.WriteBytes(marker->data + kRecordingHeaderSize, marker->data_length - kRecordingHeaderSize))
      return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// TIFF

// The byte-order mark and version of a TIFF header at the current position.
bool HasTiffHeader(IFile& file)
{
  // Moves the position on by four bytes; both callers rewind before the library opens the stream.
  uint8_t header[4];
  if (!file.ReadBytes(header, sizeof(header)))
    return false;
  bool littleEndian = false;
  // Beside the usual II and MM, the mark EP is taken as low byte first and PE as high byte first.
  if ((header[0] == 'I' && header[1] == 'I') || (header[0] == 'E' && header[1] == 'P'))
    littleEndian = true;
  else if (!((header[0] == 'M' && header[1] == 'M') || (header[0] == 'P' && header[1] == 'E')))
    return false;
  const uint16_t version = littleEndian ? static_cast<uint16_t>(header[2] | header[3] << 8)
                                        : static_cast<uint16_t>(header[3] | header[2] << 8);
  // 42 marks a classic TIFF and 43 a BigTIFF. II 2A 00 and MM 00 2A both come out as 42.
  return version == 42 || version == 43;
}

EElementType ElementTypeOf(const file::STiffPageTags& tags)
{
  return file::TiffImportElementType(tags.bitsPerSample, tags.samplesPerPixel, tags.photometric, tags.sampleFormat);
}

bool ReadTiffRgbPage(TIFF* handle, const file::STiffPageTags& tags, TypedImageView& out)
{
  if (!IsPictureSizeAllowed(tags.width, tags.height))
    return false;
  const uint64_t pixels = uint64_t{tags.width} * tags.height;
  // Four bytes per pixel for the library's packed RGBA values. calloc gives pixels the library
  // leaves out a defined value of zero.
  std::unique_ptr<uint32_t, decltype(&std::free)> raster(static_cast<uint32_t*>(std::calloc(pixels, 4)), &std::free);
  if (!raster || !AllocateRgbPicture(out, tags.width, tags.height))
    return false;
  // The top-left orientation puts the first picture row first in the raster. The closing 0 lets
  // the library carry on past data it cannot decode. On a failure here out already holds the new
  // storage, which stays with the caller.
  if (TIFFReadRGBAImageOriented(handle, tags.width, tags.height, raster.get(), ORIENTATION_TOPLEFT, 0) != 1)
    return false;
  auto* target = static_cast<uint8_t*>(out.data);
  for (uint64_t i = 0; i < pixels; ++i) {
    // The sample macros pick the colours out of the packed value; alpha is dropped.
    const uint32_t value = raster.get()[i];
    target[3 * i] = static_cast<uint8_t>(TIFFGetR(value));
    target[3 * i + 1] = static_cast<uint8_t>(TIFFGetG(value));
    target[3 * i + 2] = static_cast<uint8_t>(TIFFGetB(value));
  }
  return true;
}

} // namespace

// ---------------------------------------------------------------------------

namespace file {

// Keeps the stored type for pages with a single sample where black is zero; anything else becomes
// RGB24. Signed 16-bit samples give Int16, whereas 16-bit floating-point samples have no type here
// and fall back to RGB24.
EElementType TiffImportElementType(uint16_t bitsPerSample, uint16_t samplesPerPixel, uint16_t photometric,
                                   uint16_t sampleFormat)
{
  if (photometric != PHOTOMETRIC_MINISBLACK || samplesPerPixel != 1)
    return EElementType::RGB24;
  const bool isUnsigned = sampleFormat == SAMPLEFORMAT_UINT;
  const bool isSigned = sampleFormat == SAMPLEFORMAT_INT;
  const bool isFloat = sampleFormat == SAMPLEFORMAT_IEEEFP;
  switch (bitsPerSample) {
  case 8:
    return isUnsigned ? EElementType::UInt8 : isSigned ? EElementType::Int8 : EElementType::RGB24;
  case 16:
    return isUnsigned ? EElementType::UInt16 : isSigned ? EElementType::Int16 : EElementType::RGB24;
  case 32:
    return isUnsigned ? EElementType::UInt32
           : isSigned ? EElementType::Int32
           : isFloat  ? EElementType::Flt32
                      : EElementType::RGB24;
  case 64:
    return isUnsigned ? EElementType::UInt64
           : isSigned ? EElementType::Int64
           : isFloat  ? EElementType::Flt64
                      : EElementType::RGB24;
  default:
    return EElementType::RGB24;
  }
}

} // namespace file

// The BMP and PNG tests compare a few bytes, while the JPEG test starts its library, so the order
// spares that work for the first two.
bool IsImageFile(IFile& file)
{
  return IsBmp(file) || IsPng(file) || IsJpeg(file) || IsTiff(file);
}

bool IsImageFile(IFileSystem* fileSystem, const std::wstring& path)
{
  if (fileSystem == nullptr)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, 530);
  return file && IsImageFile(*file);
}

// ReadBmp reads from the current position, so it depends on IsBmp having rewound the stream. No
// options are passed on, which means a PNG is composited over a colour only if the file names one.
bool ReadImage(IFile& file, TypedImageView& out)
{
  if (IsBmp(file))
    return ReadBmp(file, out);
  if (IsPng(file))
    return ReadPng(file, CKeyValueList(), out);
  if (IsJpeg(file))
    return ReadJpeg(file, out, nullptr);
  if (IsTiff(file))
    return ReadTiffRgb(file, out);
  return false;
}

// ---------------------------------------------------------------------------
// BMP

bool IsBmp(IFile& file)
{
  file.Rewind();
  uint8_t mark[2] = {};
  const bool read = file.ReadBytes(mark, sizeof(mark));
  file.Rewind();
  return read && mark[0] == 'B' && mark[1] == 'M';
}

bool ReadBmp(IFile& file, TypedImageView& out)
{
  uint8_t header[14 + kBmpInfoHeaderSize];
  if (!file.ReadBytes(header, 2) || header[0] != 'B' || header[1] != 'M')
    return false;
  // File size, reserved words and pixel-data offset are not used: the pixels
  // follow the palette or the info header directly.
  if (!file.ReadBytes(header + 2, sizeof(header) - 2))
    return false;
  const uint8_t* info = header + 14;
  const uint32_t infoSize = GetUInt32(info);
  const uint32_t width = GetUInt32(info + 4);
  // Read as unsigned: the negative height of a top-down BMP turns into a number far above the
  // pixel limit, so such files are refused below.
  const uint32_t height = GetUInt32(info + 8);
  const uint16_t planes = GetUInt16(info + 12);
  const uint16_t bitsPerPixel = GetUInt16(info + 14);
  const uint32_t compression = GetUInt32(info + 16);
  const uint32_t imageSize = GetUInt32(info + 20);
  const uint32_t coloursUsed = GetUInt32(info + 32);
  if (infoSize != kBmpInfoHeaderSize || planes != 1 || (bitsPerPixel != 8 && bitsPerPixel != 24) || compression != 0)
    return false;
  const uint64_t bytesPerPixel = bitsPerPixel / 8;
  // Includes the padding to four bytes: 5 pixels of 24 bits take 15 bytes and are stored in 16.
  const uint64_t rowSize = (bytesPerPixel * width + 3) / 4 * 4;
  // The stored image size has to match exactly, so a header that leaves this field at zero is
  // refused as well.
  if (uint64_t{imageSize} != rowSize * height)
    return false;

  // Entries the file does not supply stay black, so a pixel whose index lies beyond them still has
  // a colour.
  uint8_t palette[256][3] = {};
  if (bitsPerPixel == 8) {
    // Keeps the read below within the 1024 bytes of stored.
    if (coloursUsed > 256)
      return false;
    const uint32_t entries = coloursUsed == 0 ? 256 : coloursUsed;
    uint8_t stored[256 * 4];
    if (!file.ReadBytes(stored, entries * 4))
      return false;
    for (uint32_t i = 0; i < entries; ++i) {
      // The file holds blue, green, red and an unused byte per entry; the table is turned to red,
      // green, blue so pixels can be copied straight from it.
      palette[i][0] = stored[4 * i + 2];
      palette[i][1] = stored[4 * i + 1];
      palette[i][2] = stored[4 * i];
    }
  }
  // The file must hold every row the header promises.
  if (!IsPictureSizeAllowed(width, height) || file.GetRemaining() < static_cast<int64_t>(imageSize))
    return false;

  // Holds one stored row with its padding, which is read along with the pixels and then ignored.
  std::unique_ptr<uint8_t[]> stored(new (std::nothrow) uint8_t[rowSize]);
  if (!stored || !AllocateRgbPicture(out, width, height))
    return false;
  auto* pixels = static_cast<uint8_t*>(out.data);
  for (uint32_t i = 0; i < height; ++i) {
    if (!file.ReadBytes(stored.get(), static_cast<uint32_t>(rowSize)))
      return false;
    // The first stored row is the bottom one: with height 4, i = 0 fills picture row 3 and i = 3
    // fills row 0.
    uint8_t* target = pixels + uint64_t{height - 1 - i} * out.stride;
    if (bitsPerPixel == 24) {
      for (uint32_t x = 0; x < width; ++x) {
        target[3 * x] = stored[3 * x + 2];
        target[3 * x + 1] = stored[3 * x + 1];
        target[3 * x + 2] = stored[3 * x];
      }
    } else {
      for (uint32_t x = 0; x < width; ++x)
        std::memcpy(target + 3 * x, palette[stored[x]], 3);
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// PNG

bool IsPng(IFile& file)
{
  file.Rewind();
  png_byte signature[8] = {};
  const bool read = file.ReadBytes(signature, sizeof(signature));
  file.Rewind();
  // png_sig_cmp gives 0 for a match. A file shorter than eight bytes fails through read.
  return read && png_sig_cmp(signature, 0, sizeof(signature)) == 0;
}

bool ReadPng(IFile& file, CKeyValueList options, TypedImageView& out)
{
  // The test also rewinds, so the library meets the signature at the start of the stream.
  if (!IsPng(file))
    return false;
  SPngReadJob job;
  job.context.file = &file;
  int32_t colour = 0;
  if (options.TryGetInt("BackgroundColor", colour)) {
    job.hasOptionBackground = true;
    // Red sits in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue.
    job.optionColour[0] = static_cast<uint8_t>(colour & 0xFF);
    job.optionColour[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
    job.optionColour[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
  }
  return ReadPngJob(job, RunPngReadHeader, [&](SPngReadJob& header) {
    // Exactly three 8-bit samples per pixel, or the rows would not fit.
    if (header.channels != 3 || header.outputBitDepth != 8 || header.rowBytes != uint64_t{header.width} * 3)
      return false;
    if (!AllocateRgbPicture(out, header.width, header.height))
      return false;
    // The library writes straight into the new picture. If a row fails later, out keeps this
    // partly filled storage and the caller still has to free it.
    header.rows = static_cast<uint8_t*>(out.data);
    header.stride = out.stride;
    return true;
  });
}

bool GetPng16Size(IFile& file, uint32_t& width, uint32_t& height)
{
  if (!IsPng(file))
    return false;
  SPngReadJob job;
  job.context.file = &file;
  const bool ok = file::CreatePngReader(job.context, job.png, job.info) && RunPngReadSize16(&job);
  png_destroy_read_struct(&job.png, &job.info, nullptr);
  // Rewound after success and failure, so ReadPng16 can follow on the same stream. On failure
  // width and height keep their old values.
  file.Rewind();
  if (!ok)
    return false;
  width = job.width;
  height = job.height;
  return true;
}

bool ReadPng16(IFile& file, uint16_t* values, uint32_t count)
{
  if (values == nullptr || !IsPng(file))
    return false;
  SPngReadJob job;
  job.context.file = &file;
  job.count = count;
  const bool ok = ReadPngJob(job, RunPngReadHeader16, [&](SPngReadJob& header) {
    if (header.channels != 1 || header.outputBitDepth != 16 || header.rowBytes != uint64_t{header.width} * 2)
      return false;
    // Rows are read packed into the start of the caller's array. When the count asks for doubling,
    // they fill its first quarter.
    header.rows = reinterpret_cast<uint8_t*>(values);
    header.stride = uint64_t{header.width} * 2;
    return true;
  });
  if (!ok)
    return false;
  const uint64_t width = job.width;
  const uint64_t pixels = width * job.height;
  if (count == 4 * pixels) {
    // Each sample becomes a 2 x 2 block. Going backwards, no sample is
    // overwritten before its last copy is made: the source index never
    // exceeds the target index.
    const uint64_t wideWidth = 2 * width;
    // For a file of 2 x 1 samples a, b the count is 8 and wideWidth 4. Index 7 is row 1, column 3,
    // and takes values[1]; the result is a a b b in both rows. The test before the decrement lets
    // an unsigned i reach 0 and stop.
    for (uint64_t i = count; i-- > 0;) {
      const uint64_t row = i / wideWidth;
      const uint64_t column = i % wideWidth;
      values[i] = values[(row / 2) * width + column / 2];
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// JPEG

bool IsJpeg(IFile& file)
{
  // Has the library read the header instead of comparing a mark, so a file that merely begins like
  // a JPEG does not pass.
  std::unique_ptr<SJpegReadJob> job = NewJpegJob();
  job->file = &file;
  const bool ok = RunJpegBegin(job.get()) && RunJpegTest(job.get());
  jpeg_destroy_decompress(&job->decompressor);
  file.Rewind();
  return ok;
}

bool ReadJpeg(IFile& file, TypedImageView& out, IFile* recordingSink)
{
  std::unique_ptr<SJpegReadJob> job = NewJpegJob();
  job->file = &file;
  job->keepMarkers = recordingSink != nullptr;
  bool ok = RunJpegBegin(job.get()) && RunJpegRead(job.get());
  // Must come before RunJpegFinish, while the saved segments still exist.
  if (ok && recordingSink != nullptr)
    ok = WriteRecording(job->decompressor, *recordingSink);
  ok = ok && RunJpegFinish(job.get());
  jpeg_destroy_decompress(&job->decompressor);
  if (!ok) {
    // The pointer is still null when the read failed before its allocation, which free accepts.
    // The picture in out has not been touched on this path.
    std::free(job->pixels);
    return false;
  }
  std::free(out.data);
  out.type = EElementType::RGB24;
  // Ownership passes to out here; the job holds a plain pointer and does not free it when it ends.
  out.data = job->pixels;
  out.width = job->width;
  out.height = job->height;
  out.planes = 1;
  out.stride = uint64_t{job->width} * 3;
  out.byteSize = out.stride * job->height;
  return true;
}

bool DecodeJpegMemory(uint8_t* target, size_t capacity, const uint8_t* data, size_t size)
{
  // jpeg_mem_src takes an unsigned long, which has just 32 bits on some platforms, so larger sizes
  // are refused before the cast.
  if (size > 0xFFFFFFFFu || target == nullptr || data == nullptr)
    return false;
  std::unique_ptr<SJpegReadJob> job = NewJpegJob();
  job->memory = data;
  job->memorySize = size;
  job->target = target;
  job->capacity = capacity;
  const bool ok = RunJpegBegin(job.get()) && RunJpegDecodeMemory(job.get());
  jpeg_destroy_decompress(&job->decompressor);
  return ok;
}

// ---------------------------------------------------------------------------
// TIFF

bool IsTiff(IFile& file)
{
  file.Rewind();
  const bool header = HasTiffHeader(file);
  file.Rewind();
  if (!header)
    return false;
  // The "h" mode reads the header without loading the first directory. The handle is a temporary
  // that is gone at the end of this statement, before the stream is rewound.
  const bool opened = file::OpenTiffStream(file, "rh") != nullptr;
  file.Rewind();
  return opened;
}

namespace {

// GetTiffInfo, with the pages' directory offsets when asked for.
bool WalkTiff(IFile& file, uint32_t& width, uint32_t& height, EElementType& type, uint32_t& pages,
              std::vector<uint64_t>* pageOffsets)
{
  const bool header = HasTiffHeader(file);
  file.Rewind();
  if (!header)
    return false;
  file::STiffPageTags tags;
  // Starts at 1 because opening the file has already loaded the first directory. A file of three
  // pages gives two successful TIFFReadDirectory calls, and the third one ends the loop.
  uint32_t count = 1;
  {
    file::TiffHandle tiff = file::OpenTiffStream(file, "r");
    if (!tiff || !file::ReadTiffPageTags(tiff.get(), tags)) {
      // Closes the handle by hand, so the library is done with the stream before it is rewound.
      tiff.reset();
      file.Rewind();
      return false;
    }
    if (pageOffsets != nullptr) {
      pageOffsets->clear();
      // These offsets are what CMultiPageTiff::OpenRead can take in place of walking the chain
      // again.
      pageOffsets->push_back(TIFFCurrentDirOffset(tiff.get()));
    }
    while (count < file::kMaxTiffPages && TIFFReadDirectory(tiff.get()) == 1) {
      ++count;
      if (pageOffsets != nullptr)
        pageOffsets->push_back(TIFFCurrentDirOffset(tiff.get()));
    }
  }
  file.Rewind();
  // The results are assigned only now, so a failed walk leaves the caller's variables alone.
  width = tags.width;
  height = tags.height;
  type = ElementTypeOf(tags);
  pages = count;
  return true;
}

} // namespace

bool GetTiffInfo(IFile& file, uint32_t& width, uint32_t& height, EElementType& type, uint32_t& pages)
{
  return WalkTiff(file, width, height, type, pages, nullptr);
}

bool GetTiffInfo(IFile& file, uint32_t& width, uint32_t& height, EElementType& type, std::vector<uint64_t>& pageOffsets)
{
  uint32_t pages = 0;
  // Filled apart from the caller's vector, which therefore keeps its contents on failure. The page
  // count is dropped, as it equals the number of offsets.
  std::vector<uint64_t> offsets;
  if (!WalkTiff(file, width, height, type, pages, &offsets))
    return false;
  pageOffsets = std::move(offsets);
  return true;
}

bool ReadTiffRgb(IFile& file, TypedImageView& out)
{
  bool ok = false;
  {
    file::TiffHandle tiff = file::OpenTiffStream(file, "r");
    file::STiffPageTags tags;
    // The order matters: a null handle must stop the chain before the tags are read, and the tags
    // must be there before the page is checked and decoded. Later pages are not looked at.
    ok = tiff && file::ReadTiffPageTags(tiff.get(), tags) && file::TiffPageStoresItsPicture(tiff.get(), tags) &&
         ReadTiffRgbPage(tiff.get(), tags, out);
  }
  file.Rewind();
  return ok;
}

bool ReadTiffData(IFile& file, uint8_t* target, uint32_t size)
{
  bool ok = false;
  {
    file::TiffHandle tiff = file::OpenTiffStream(file, "r");
    file::STiffPageTags tags;
    if (target != nullptr && tiff && file::ReadTiffPageTags(tiff.get(), tags) &&
        file::TiffPageStoresItsPicture(tiff.get(), tags)) {
      const auto elementSize = static_cast<uint64_t>(GetElementSize(ElementTypeOf(tags)));
      // For a page of 100 x 50 UInt16 samples a row has 200 bytes, and size has to be exactly
      // 10000.
      const uint64_t rowBytes = elementSize * tags.width;
      // Each stored row must be exactly one row of the element type, or the
      // library would write past it (or leave part of it unwritten).
      ok = uint64_t{size} == rowBytes * tags.height && TIFFIsTiled(tiff.get()) == 0 &&
           static_cast<uint64_t>(TIFFScanlineSize64(tiff.get())) == rowBytes;
      // Stops at the first row that fails; the rows before it remain in target although the result
      // is false.
      for (uint32_t row = 0; ok && row < tags.height; ++row)
        ok = TIFFReadScanline(tiff.get(), target + row * rowBytes, row, 0) == 1;
    }
  }
  file.Rewind();
  return ok;
}

} // namespace qor
