#include "core/file/BuiltInImagerFiles.h"

#include "core/file/ats/ATSImagerFile.h"
#include "core/file/fits/FITSImagerFile.h"
#include "core/file/folder/FolderImagerFile.h"
#include "core/file/mat/MATImagerFile.h"
#include "core/file/norm/NormImagerFile.h"
#include "core/file/pictures/ImageImagerFile.h"
#include "core/file/ptw/PTWImagerFile.h"
#include "core/file/seq/SEQAFFTHVImagerFile.h"
#include "core/file/seq/SEQAIDIImagerFile.h"
#include "core/file/seq/SEQImagerFile.h"
#include "core/file/seq/SEQZFFImagerFile.h"
#include "core/file/sfmov/SFMOVImagerFile.h"
#include "core/file/zpf/ZPFImagerFile.h"

#include <array>

namespace qor::file {

namespace {

// A null function marks a format that is not built yet.
constexpr std::array<SImagerFileFormatSlot, 13> kFormats = {{
    {"ATS", &CATSImagerFile::RegisterFormat},
    {"FITS", &CFITSImagerFile::RegisterFormat},
    {"Folder", &CFolderImagerFile::RegisterFormat},
    {"ZPF", &CZPFImagerFile::RegisterFormat},
    {"Image", &CImageImagerFile::RegisterFormat},
    {"MAT", &CMATImagerFile::RegisterFormat},
    {"Norm", &CNormImagerFile::RegisterFormat},
    {"PTW", &CPTWImagerFile::RegisterFormat},
    {"SEQ-AFF-THV", &CSEQAFFTHVImagerFile::RegisterFormat},
    {"SEQ-AIDI", &CSEQAIDIImagerFile::RegisterFormat},
    {"SEQ-ZFF", &CSEQZFFImagerFile::RegisterFormat},
    {"SEQ-IDG", &CSEQImagerFile::RegisterFormat},
    {"SFMOV", &CSFMOVImagerFile::RegisterFormat},
}};

} // namespace

std::span<const SImagerFileFormatSlot> GetBuiltInImagerFiles()
{
  return kFormats;
}

} // namespace qor::file
