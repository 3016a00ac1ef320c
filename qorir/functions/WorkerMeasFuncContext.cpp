/*
 * Copies current document values into the slots of a compiled function set and runs the set. For
 * each frame the order is SetFrameContext, ResolveSymbolsFor, EvaluateAll, LastResult; where
 * contexts share a set, each has to resolve before the evaluation that is to see its values. Read
 * looks up one binding, both for ResolveSymbolsFor, which fills the tables, and for resolve, which
 * answers for a single symbol. Bind fixes the bindings, while the frame decides the pipeline, unit
 * and time-zone handling they are read with.
 */
#include "qorir/functions/WorkerMeasFuncContext.h"

#include "qorir/document/DocumentPipeline.h"
#include "qorir/document/FrameTimeText.h"
#include "qorir/functions/MeasFuncProgram.h"
#include "qorir/functions/MeasFuncResolution.h"

#include "core/reduce/FrameInfoReduceObject.h"

#include <algorithm>

namespace qor::ir {

// The index is the parameter number a compiled symbol carries, so the cases cannot be renumbered
// on their own. On false, value is left as it was.
bool objectParameterValue(const reduce::CObjectParametersReduceObject& parameters, int index, double& value)
{
  switch (index) {
  case 0: value = parameters.emissivity; return true;
  case 1: value = parameters.distance; return true;
  case 2: value = parameters.reflectedTemp; return true;
  case 3: value = parameters.atmosphereTemp; return true;
  case 4: value = parameters.extOpticsTemp; return true;
  case 5: value = parameters.extOpticsTransmission; return true;
  case 6: value = parameters.atmosphericTransmissionUsed; return true;
  // The record holds a fraction: 0.45 is given as 45.
  case 7: value = double(parameters.relativeHumidity) * 100.0; return true;
  default: return false;
  }
}

// The validity flags are copied beside the numbers and not acted on, so the numbers are filled in
// even when statsValid or fovValid is false.
MeasFuncRoiData roiDataOf(const reduce::SRoi& roi, reduce::EValueUnit unit)
{
  const reduce::CStats& s = roi.stats;
  MeasFuncRoiData data;
  data.statsValid = roi.statsValid;
  data.fovValid = s.fovValid;
  data.type = int32_t(roi.type);
  data.useEmissivity = roi.useEmissivity;
  data.useDistance = roi.useDistance;
  data.emissivity = roi.emissivity;
  data.distance = roi.distance;
  data.mean = s.mean;
  data.minValue = s.minValue;
  data.maxValue = s.maxValue;
  data.sum = s.sum;
  data.stdDev = s.stdDev;
  data.numPixels = s.numPixels;
  data.area = s.area;
  data.pixelArea = s.pixelArea;
  data.length = s.length;
  data.centerValue = s.centerValue;
  const auto slot = std::size_t(unit);
  // One check covers both arrays, which are read at the same slot. A unit beyond them leaves the
  // isotherm bounds as MeasFuncRoiData initialises them.
  if (slot < roi.isothermMin.size()) {
    data.isothermMin = roi.isothermMin[slot];
    data.isothermMax = roi.isothermMax[slot];
  }
  data.minPos = QPointF(s.minPos.x, s.minPos.y);
  data.maxPos = QPointF(s.maxPos.x, s.maxPos.y);
  data.centerPos = QPointF(s.centerPos.x, s.centerPos.y);
  return data;
}

std::vector<std::shared_ptr<reduce::SRoi>> WorkerMeasFuncContext::Rois() const
{
  std::vector<std::shared_ptr<reduce::SRoi>> rois;
  for (const SBinding& binding : m_bindings) {
    // Bindings without a ROI record are skipped, and records are told apart by pointer: bindings
    // on A, B, A give A, B.
    if (binding.roi && std::find(rois.begin(), rois.end(), binding.roi) == rois.end())
      rois.push_back(binding.roi);
  }
  return rois;
}

// Writes value only when the symbol has one, so resolve can hand its caller's slot straight
// through.
bool WorkerMeasFuncContext::Read(const SBinding& binding, MeasFuncValue& value) const
{
  CDocumentPipeline* pipeline = m_frame.pipeline;
  // The pipeline is null until SetFrameContext has supplied a frame.
  if (pipeline == nullptr)
    return false;
  auto& objects = pipeline->GetReduceObjects();
  switch (binding.kind) {
  case MeasFuncSymbol::KindRoiStatistic: {
    // Only a ROI the document still holds has current statistics.
    if (!binding.roi || pipeline->GetRoiList().IndexOf(binding.roi) < 0)
      return false;
    // These stand in when the document has no object parameters, so a ROI statistic can still be
    // computed; an object-parameter symbol fails in that case instead.
    double emissivity = 1.0;
    double distance = 1.0;
    if (const auto parameters = objects.GetObjectParameters(false)) {
      emissivity = parameters->emissivity;
      distance = parameters->distance;
    }
    const MeasFuncRoiData data = roiDataOf(*binding.roi, reduce::ToValueUnit(m_frame.unit, m_frame.tempType));
    double number = 0.0;
    if (!roiStatisticValue(data, binding.statistic, emissivity, distance, number))
      return false;
    value = MeasFuncValue::fromNumber(number);
    return true;
  }
  case MeasFuncSymbol::KindObjectParameter: {
    const auto parameters = objects.GetObjectParameters(false);
    double number = 0.0;
    if (!parameters || !objectParameterValue(*parameters, binding.parameter, number))
      return false;
    value = MeasFuncValue::fromNumber(number);
    return true;
  }
  case MeasFuncSymbol::KindFrameInfo: {
    // The rows as the document's frame information lists them: the fields
    // of every stream, prefixed "S<stream>." when there are several.
    const uint16_t streams = objects.GetStreamCount();
    for (uint16_t i = 0; i < streams; ++i) {
      // The frame's preset applies to stream 0; the other streams are asked with preset 0.
      const auto info = objects.GetFrameInfoForStream(i, i == 0 ? m_frame.preset : 0, false);
      // A stream without information is passed over but keeps its number, so the prefixes of later
      // streams do not shift.
      if (!info)
        continue;
      const uint32_t count = info->GetFieldCount();
      for (uint32_t j = 0; j < count; ++j) {
        const reduce::SFrameFieldInfo field = info->GetField(int32_t(j));
        // The name depends on the stream count: a field Gain of stream 1 is "S1.Gain" when there
        // are two streams, and the same field in a single stream is plain "Gain". The binding's
        // key has to be in the form that fits the current count.
        const std::string name = streams > 1 ? "S" + std::to_string(i) + "." + field.name : field.name;
        if (name != binding.key)
          continue;
        // Field 0 takes its text from info->time under the frame's time-zone settings; its
        // field.value is not used.
        const std::string text =
            j == 0 ? FormatFrameTime(info->time, m_frame.treatUnknownAs, m_frame.displayZone) : field.value;
        value = frameInfoValue(QString::fromStdString(text), QString::fromStdString(field.type));
        return true;
      }
    }
    return false;
  }
  default:
    return false;
  }
}

bool WorkerMeasFuncContext::ResolveSymbolsFor(const void* document)
{
  // Another document's call ends here, before any slot is touched.
  if (document != m_document || m_set == nullptr)
    return false;
  bool all = true;
  for (const SBinding& binding : m_bindings) {
    // A binding that cannot be resolved does not end the loop, so the remaining slots are still
    // refreshed. With no bindings at all the result is true.
    if (binding.definition < 0 || binding.definition >= m_set->definitions.size()) {
      all = false;
      continue;
    }
    QList<MeasFuncValue>& table = m_set->definitions[binding.definition].table;
    MeasFuncValue value;
    // The slot is tested first, so Read runs only when there is a place for its value; the local
    // keeps a failed read away from the table.
    if (binding.slot < 0 || binding.slot >= table.size() || !Read(binding, value)) {
      all = false;
      continue;
    }
    table[binding.slot] = value;
  }
  return all;
}

bool WorkerMeasFuncContext::EvaluateAll()
{
  if (m_set == nullptr || m_set->definitions.isEmpty())
    return false;
  bool all = true;
  // Gathered from the flags as they stand before the evaluation. An invalid definition only turns
  // the result false; the set is evaluated all the same. std::as_const keeps the loop from
  // detaching a shared list.
  for (const MeasFuncDefinition& definition : std::as_const(m_set->definitions))
    all = all && definition.valid;
  evaluateFunctionSet(*m_set);
  return all;
}

MeasFuncValue WorkerMeasFuncContext::LastResult() const
{
  // constLast requires a non-empty list, hence the test; without a set or functions the result is
  // a default-constructed value.
  return m_set == nullptr || m_set->definitions.isEmpty() ? MeasFuncValue() : m_set->definitions.constLast().value;
}

// Reads the source again under the current frame instead of returning what ResolveSymbolsFor
// stored in the table.
bool WorkerMeasFuncContext::resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot)
{
  if (symbol.kind == MeasFuncSymbol::KindFunction || symbol.document.data() != m_document)
    return false;
  for (const SBinding& binding : m_bindings) {
    // Definition and slot are not compared, so a symbol that occurs in two functions is answered
    // by the first of its bindings, which reads the same source.
    if (binding.kind == symbol.kind && binding.statistic == symbol.statistic &&
        binding.parameter == symbol.parameter && binding.key == symbol.name.toStdString() &&
        binding.roiObject == symbol.roi.data())
      return Read(binding, slot);
  }
  return false;
}

} // namespace qor::ir
