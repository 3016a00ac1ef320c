// The request methods of the display settings: unit, scaling, level and
// span, palette, segmentation, fusion, object parameters, field of view,
// correction switches and the image-view settings.
// Their caller-side work and event types are complete; the bodies that
// change settings or write files are not part of this worker yet: they
// change nothing, and those whose callers wait for an answer get the
// failure answer of their request.

#include "qorir/worker/DocumentModelWorker.h"

#include "core/palette/Palette.h"

using namespace qor;

// ---- Display settings ----

void DocumentModelWorker::SetUnit(EUnit unit, ETempType tempType)
{
  Post(kTypeRequest, [unit, tempType] {
    (void)unit;
    (void)tempType;
  });
}

void DocumentModelWorker::SetScaleOptions(ir::EScaleMode scaleMode, unsigned int plateauP, unsigned char kivuSharpness,
                                          int linearIgnore, bool useLog)
{
  Post(kTypeScaleOptions, [scaleMode, plateauP, kivuSharpness, linearIgnore, useLog] {
    (void)scaleMode;
    (void)plateauP;
    (void)kivuSharpness;
    (void)linearIgnore;
    (void)useLog;
  });
}

void DocumentModelWorker::SetLevelAndSpan(ir::ELevelAndSpan mode, double minValue, double maxValue)
{
  Post(kTypeLevelAndSpan, [mode, minValue, maxValue] {
    (void)mode;
    (void)minValue;
    (void)maxValue;
  });
}

void DocumentModelWorker::SetLockScale(bool lockScale)
{
  Post(kTypeRequest, [lockScale] { (void)lockScale; });
}

void DocumentModelWorker::SetPalette(QSharedPointer<reduce::CPalette> palette)
{
  Post(kTypePalette, [palette] { (void)palette; });
}

void DocumentModelWorker::SetSegmentation(bool enabled, double minValue, double maxValue)
{
  Post(kTypeSegmentation, [enabled, minValue, maxValue] {
    (void)enabled;
    (void)minValue;
    (void)maxValue;
  });
}

void DocumentModelWorker::SetQuvoFusionOptions(ir::EQuvoFusionMode mode, double blend, double hcfAlpha)
{
  Post(kTypeFusionOptions, [mode, blend, hcfAlpha] {
    (void)mode;
    (void)blend;
    (void)hcfAlpha;
  });
}

void DocumentModelWorker::SetQuvoFusionLevelAndSpan(double minValue, double maxValue)
{
  Post(kTypeFusionLevelAndSpan, [minValue, maxValue] {
    (void)minValue;
    (void)maxValue;
  });
}

void DocumentModelWorker::SetQuvoFusionPipWindow(QRect pip)
{
  Post(kTypeFusionPipWindow, [pip] { (void)pip; });
}

void DocumentModelWorker::SetObjectParameters(reduce::CObjectParametersReduceObject parameters)
{
  Post(kTypeRequest, [parameters] { (void)parameters; });
}

void DocumentModelWorker::DefaultObjectParameters()
{
  Post(kTypeRequest, [] {});
}

void DocumentModelWorker::SetFov(reduce::CFOVReduceObject fovReduce, bool save)
{
  Post(kTypeRequest, [fovReduce, save] {
    (void)fovReduce;
    (void)save;
  });
}

void DocumentModelWorker::SetNucConfig(bool applyNuc, bool applyBP)
{
  Post(kTypeRequest, [applyNuc, applyBP] {
    (void)applyNuc;
    (void)applyBP;
  });
}

void DocumentModelWorker::setShowSaturationColors(bool show)
{
  Post(kTypeRequest, [show] { (void)show; });
}

void DocumentModelWorker::setShowBadPixels(bool show)
{
  Post(kTypeRequest, [show] { (void)show; });
}

void DocumentModelWorker::setImageViewSettings(double zoom, QPointF pan, bool hflip, bool vflip, int angle)
{
  Post(kTypeRequest, [zoom, pan, hflip, vflip, angle] {
    (void)zoom;
    (void)pan;
    (void)hflip;
    (void)vflip;
    (void)angle;
  });
}
