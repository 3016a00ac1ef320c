/*
 * Holds the ordered table of built-in filters, reduce-object classes and converters, and runs it
 * to fill the factories. The guarded entry passes the table to RunRegistrationSteps through one
 * shared once-object; the unguarded entry calls the same runner directly. Each step works through
 * its function pointer alone, so the runner needs no knowledge of the kinds. Steps may ask for a
 * factory while the table is running, which is why the guard has to tolerate re-entry from the
 * same thread.
 */
#include "core/reduce/BuiltInRegistration.h"

#include "core/convert/BrenorConverter.h"
#include "core/convert/OstrelConverter.h"
#include "core/convert/QueltaConverter.h"
#include "core/convert/RGBConverter.h"
#include "core/convert/TamberlowConverter.h"
#include "core/convert/TemperatureConverter.h"
#include "core/convert/UserConverter.h"
#include "core/decode/BasicFilter.h"
#include "core/decode/BayerFilter.h"
#include "core/decode/DrovakFilter.h"
#include "core/decode/GenericFilter.h"
#include "core/decode/H512Filter.h"
#include "core/decode/NemtraFilter.h"
#include "core/decode/OrvastelFilter.h"
#include "core/decode/PradoviFilter.h"
#include "core/decode/QJ430Filter.h"
#include "core/decode/QJVorlaneFilter.h"
#include "core/decode/TesmarFilter.h"
#include "core/decode/UserFrameHeaderFilter.h"
#include "core/decode/VariableUserFrameHeaderFilter.h"
#include "core/decode/ZentrikFilter.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ColorPalReduceObject.h"
#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameHeaderReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/PradoviFrameInfoReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReentrantOnce.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "core/reduce/TimeAlignmentReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/reduce/ZentrikCameraInfoReduceObject.h"

#include <array>

namespace qor::reduce {

namespace {

// These short names only keep the table rows compact. The runner never looks at a step's kind or
// name; both are there for readers of the list. When adding a row, raise the array size as well:
// too many rows fail to compile, while a size that is too large leaves trailing entries with a
// null function, which are skipped silently.
constexpr ERegistrationKind F = ERegistrationKind::Filter;
constexpr ERegistrationKind O = ERegistrationKind::ReduceObject;
constexpr ERegistrationKind C = ERegistrationKind::Converter;

// A null function marks a class that is not built yet.
constexpr std::array<SBuiltInRegistration, 46> kRegistrationList = {{
    {F, "H512", &RegisterH512Filter},
    {O, "AbateCfg", &CAbateCfgReduceObject::RegisterDefault},
    {F, "Bayer", &RegisterBayerFilter},
    {F, "Drovak-RS", &RegisterDrovakFilterRS},
    {F, "Drovak-QJ", &RegisterDrovakFilterQJ},
    {O, "CorrectionCfg", &CCorrectionCfgReduceObject::RegisterDefault},
    {O, "Correction", &CCorrectionReduceObject::RegisterDefault},
    {F, "Pradovi", &RegisterPradoviFilter},
    {O, "PradoviFrameInfo", &CPradoviFrameInfoReduceObject::RegisterDefault},
    {O, "FOV", &CFOVReduceObject::RegisterDefault},
    {O, "FrameHeader", &CFrameHeaderReduceObject::RegisterDefault},
    {O, "FrameInfo", &CFrameInfoReduceObject::RegisterDefault},
    {O, "QueltaCameraInfo", &CQueltaCameraInfoReduceObject::RegisterDefault},
    {C, "QueltaConverter", &RegisterQueltaConverter},
    {O, "QueltaFactoryCal", &CQueltaFactoryCalReduceObject::RegisterDefault},
    {O, "QueltaFrameInfo", &CQueltaFrameInfoReduceObject::RegisterDefault},
    {C, "OstrelConverter", &RegisterOstrelConverter},
    {O, "OstrelFactoryCal", &COstrelFactoryCalReduceObject::RegisterDefault},
    {F, "Nemtra", &RegisterNemtraFilter},
    {C, "TamberlowConverter", &RegisterTamberlowConverter},
    {O, "TamberlowFactoryCal", &CTamberlowFactoryCalReduceObject::RegisterDefault},
    {O, "ObjectParameters", &CObjectParametersReduceObject::RegisterDefault},
    {F, "Orvastel", &RegisterOrvastelFilter},
    {O, "Vemk", &CVemkReduceObject::RegisterDefault},
    {C, "RGBConverter", &RegisterRGBConverter},
    {F, "QJ430", &RegisterQJ430Filter},
    {F, "QJVorlane", &RegisterQJVorlaneFilter},
    {F, "Tesmar", &RegisterTesmarFilter},
    {O, "SourceInfo", &CSourceInfoReduceObject::RegisterDefault},
    {O, "BrenorCameraInfo", &CBrenorCameraInfoReduceObject::RegisterDefault},
    {C, "BrenorConverter", &RegisterBrenorConverter},
    {O, "BrenorFactoryCal", &CBrenorFactoryCalReduceObject::RegisterDefault},
    {C, "TemperatureConverter", &RegisterTemperatureConverter},
    {C, "UserConverter", &RegisterUserConverter},
    {F, "Generic", &RegisterGenericFilter},
    {O, "Workspace", &CWorkspaceReduceObject::RegisterDefault},
    {F, "Zentrik", &RegisterZentrikFilter},
    {O, "ZentrikCameraInfo", &CZentrikCameraInfoReduceObject::RegisterDefault},
    {F, "Basic", &RegisterBasicFilter},
    {F, "User", &RegisterUserFrameHeaderFilter},
    {F, "VarUser", &RegisterVariableUserFrameHeaderFilter},
    {O, "Fusion", &CFusionReduceObject::RegisterDefault},
    {O, "VisualPixelData", &CVisualPixelDataReduceObject::RegisterDefault},
    {O, "ColorPal", &CColorPalReduceObject::RegisterDefault},
    {O, "ImageAlignment", &CImageAlignmentReduceObject::RegisterDefault},
    {O, "TimeAlignment", &CTimeAlignmentReduceObject::RegisterDefault},
}};

CReentrantOnce& RegistrationOnce()
{
  // A function-local static is built on first use, under the language's own thread-safe
  // initialisation. The guard therefore exists even when a factory is requested while static
  // objects of another source file are still being constructed.
  static CReentrantOnce once;
  return once;
}

} // namespace

std::span<const SBuiltInRegistration> GetBuiltInRegistrationList()
{
  // The span refers to a constant table with static lifetime, so callers may keep it for as long
  // as the program runs.
  return kRegistrationList;
}

bool RunRegistrationSteps(std::span<const SBuiltInRegistration> steps)
{
  bool allRegistered = true;
  for (const SBuiltInRegistration& step : steps) {
    // The null test comes first, so a step without a function is skipped and does not count as a
    // failure. A refusal only clears the combined answer and the loop goes on; for example, if
    // step 3 of 46 is refused, steps 4 to 46 still run and the result is false.
    if (step.registerFunction != nullptr && !step.registerFunction())
      allRegistered = false;
  }
  return allRegistered;
}

bool RegisterBuiltInReduceClasses()
{
  // Starts as true because the lambda may not run at all: on later or nested calls nothing assigns
  // it, and the caller gets true. Only the call that runs the list sees a refusal, so a failure
  // has to be noticed there.
  bool result = true;
  RegistrationOnce().Run([&result] { result = RunRegistrationSteps(kRegistrationList); });
  return result;
}

bool RegisterBuiltInReduceClassesUnguarded()
{
  // The combined answer is dropped on purpose of the fixed return value: a repeated run meets
  // names that are already registered, so refusals are expected here.
  RunRegistrationSteps(kRegistrationList);
  return true;
}

} // namespace qor::reduce
