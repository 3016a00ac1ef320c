#include "core/reduce/BuiltInRegistration.h"

#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReentrantOnce.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <array>

namespace qor::reduce {

namespace {

constexpr ERegistrationKind F = ERegistrationKind::Filter;
constexpr ERegistrationKind O = ERegistrationKind::ReduceObject;
constexpr ERegistrationKind C = ERegistrationKind::Converter;

// A null function marks a class that is not built yet.
constexpr std::array<SBuiltInRegistration, 46> kRegistrationList = {{
    {F, "H512", nullptr},
    {O, "AbateCfg", nullptr},
    {F, "Bayer", nullptr},
    {F, "Drovak-RS", nullptr},
    {F, "Drovak-QJ", nullptr},
    {O, "CorrectionCfg", &CCorrectionCfgReduceObject::RegisterDefault},
    {O, "Correction", &CCorrectionReduceObject::RegisterDefault},
    {F, "Pradovi", nullptr},
    {O, "PradoviFrameInfo", nullptr},
    {O, "FOV", &CFOVReduceObject::RegisterDefault},
    {O, "FrameHeader", nullptr},
    {O, "FrameInfo", &CFrameInfoReduceObject::RegisterDefault},
    {O, "QueltaCameraInfo", nullptr},
    {C, "QueltaConverter", nullptr},
    {O, "QueltaFactoryCal", nullptr},
    {O, "QueltaFrameInfo", nullptr},
    {C, "OstrelConverter", nullptr},
    {O, "OstrelFactoryCal", nullptr},
    {F, "Nemtra", nullptr},
    {C, "TamberlowConverter", nullptr},
    {O, "TamberlowFactoryCal", nullptr},
    {O, "ObjectParameters", &CObjectParametersReduceObject::RegisterDefault},
    {F, "Orvastel", nullptr},
    {O, "Vemk", &CVemkReduceObject::RegisterDefault},
    {C, "RGBConverter", nullptr},
    {F, "QJ430", nullptr},
    {F, "QJVorlane", nullptr},
    {F, "Tesmar", nullptr},
    {O, "SourceInfo", &CSourceInfoReduceObject::RegisterDefault},
    {O, "BrenorCameraInfo", nullptr},
    {C, "BrenorConverter", nullptr},
    {O, "BrenorFactoryCal", nullptr},
    {C, "TemperatureConverter", nullptr},
    {C, "UserConverter", nullptr},
    {F, "Generic", nullptr},
    {O, "Workspace", &CWorkspaceReduceObject::RegisterDefault},
    {F, "Zentrik", nullptr},
    {O, "ZentrikCameraInfo", nullptr},
    {F, "Basic", nullptr},
    {F, "User", nullptr},
    {F, "VarUser", nullptr},
    {O, "Fusion", nullptr},
    {O, "VisualPixelData", nullptr},
    {O, "ColorPal", nullptr},
    {O, "ImageAlignment", nullptr},
    {O, "TimeAlignment", nullptr},
}};

bool RunList()
{
  bool last = true;
  for (const SBuiltInRegistration& step : kRegistrationList)
    last = step.registerFunction != nullptr ? step.registerFunction() : true;
  return last;
}

CReentrantOnce& RegistrationOnce()
{
  static CReentrantOnce once;
  return once;
}

} // namespace

std::span<const SBuiltInRegistration> GetBuiltInRegistrationList()
{
  return kRegistrationList;
}

bool RegisterBuiltInReduceClasses()
{
  bool result = true;
  RegistrationOnce().Run([&result] { result = RunList(); });
  return result;
}

bool RegisterBuiltInReduceClassesUnguarded()
{
  RunList();
  return true;
}

} // namespace qor::reduce
