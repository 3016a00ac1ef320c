#pragma once

#include "core/base/ValueText.h"
#include "core/calibration/VemkFile.h"
#include "core/reduce/ReduceObjectClass.h"

namespace qor::reduce {

// The user calibration a recording is to be converted with, carried inside
// the recording. Its stored form is the calibration file's own binary form;
// reading also takes the calibration's XML form. No XML envelope form.
// Kept with preset -1.
class CVemkReduceObject : public TReduceObjectClass<CVemkReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0xE5D7371A, 0xBD64, 0x448F, 0x82, 0x40, 0x6F, 0xDF, 0xA6, 0xFC, 0x01, 0x10);
  static constexpr const char* ClassName = "Vemk";
  static constexpr uint32_t CurrentVersion = 0x10000;

  CVemkFile calibration;

  CVemkReduceObject();

  // `valid` false and the calibration reset.
  void Reset() override;
  // The calibration's own read; `valid` is left as it is, the stored version
  // and the flags are not looked at.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  // The calibration's own write.
  bool Write(IFile& file, uint32_t flags) const override;
};

class CReduceObjectSet;

// The user calibration on stream 0 of a set for that preset (AnyPreset for
// the one kept with preset -1), created when missing and `create` is set;
// empty otherwise or when the object found is of another class.
std::shared_ptr<CVemkReduceObject> GetVemk(CReduceObjectSet& set, int8_t preset, bool create);

} // namespace qor::reduce
