#pragma once

// The evaluation context of a measurement function on a document worker:
// it reads the symbols of one document from that document's own data (the
// ROI records of its pipeline, the object parameters and frame information
// of its reduce objects) into the value slots of a compiled function set,
// and evaluates the set. It is made on the interface thread, where the
// symbols are bound, with every ROI symbol of its document bound to the
// shared ROI record; after that it touches no interface object: the
// documents and ROIs of the symbols are compared by the identities taken
// then, never followed.
//
// Several contexts (one per document the function reads) may share one set:
// each fills the slots of its own document, so that the values one
// evaluation reads are copies taken by each document's own worker at the end
// of its step. The caller keeps the set and the contexts from being used on
// two threads at a time (a temporal plot's mutex).

#include "qorir/functions/IMeasFuncContext.h"
#include "qorir/functions/MeasFuncPlotSet.h"
#include "qorir/functions/MeasFuncResolution.h"

#ifndef Q_MOC_RUN
#include "core/convert/Unit.h"
#include "core/pixels/TempConvert.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/roi/Roi.h"
#endif

#include <memory>
#include <string>
#include <vector>

namespace qor::ir {

class CDocumentPipeline;

// Object parameter 0 to 7 of a record (emissivity, distance in metres,
// reflected, atmosphere and external-optics temperatures in kelvin,
// external-optics transmission, atmospheric transmission, relative
// humidity in percent); false outside 0 to 7.
bool objectParameterValue(const reduce::CObjectParametersReduceObject& parameters, int index, double& value);

// What a ROI record offers to the statistics, with the isotherm bounds of
// the value unit given.
MeasFuncRoiData roiDataOf(const reduce::SRoi& roi, reduce::EValueUnit unit);

class WorkerMeasFuncContext : public IMeasFuncContext
{
public:
  // What the worker gives for the frame it has just processed.
  struct SFrame
  {
    CDocumentPipeline* pipeline = nullptr;
    uint8_t preset = 0;
    EUnit unit = UnitNone;
    ETempType tempType = ETempType::Celsius;
    // The time-zone handling of the frame-information time text.
    int32_t treatUnknownAs = 2;
    int32_t displayZone = 2;
  };

  // A symbol of the context's document, bound on the interface thread.
  struct SBinding
  {
    int32_t definition = 0;
    int64_t slot = 0;
    int32_t kind = MeasFuncSymbol::KindRoiStatistic;
    int32_t statistic = 0;
    int32_t parameter = 0;
    std::shared_ptr<reduce::SRoi> roi;
    // The ROI object the symbol was bound to (compared, never followed).
    const void* roiObject = nullptr;
    std::string key;
  };

  // Interface thread: binds every symbol of `set` that reads `document`;
  // `roiRecord` gives the shared record of a ROI object (null: the symbol
  // reads nothing). The set must outlive the context.
  template <class RoiRecord>
  static std::shared_ptr<WorkerMeasFuncContext> Bind(MeasFuncSet* set, const QObject* document, RoiRecord&& roiRecord)
  {
    auto context = std::make_shared<WorkerMeasFuncContext>(set, document);
    for (qsizetype d = 0; d < set->definitions.size(); ++d) {
      for (const MeasFuncSymbol& symbol : set->definitions[d].symbols) {
        if (symbol.kind == MeasFuncSymbol::KindFunction || symbol.document.data() != document)
          continue;
        SBinding binding;
        binding.definition = int32_t(d);
        binding.slot = symbol.slot;
        binding.kind = symbol.kind;
        binding.statistic = symbol.statistic;
        binding.parameter = symbol.parameter;
        binding.key = symbol.name.toStdString();
        if (symbol.kind == MeasFuncSymbol::KindRoiStatistic) {
          binding.roiObject = symbol.roi.data();
          binding.roi = roiRecord(symbol.roi.data());
        }
        context->m_bindings.push_back(std::move(binding));
      }
    }
    return context;
  }

  WorkerMeasFuncContext(MeasFuncSet* set, const QObject* document) : m_set(set), m_document(document) {}

  // The ROI records the document's symbols read, each once, in binding order.
  std::vector<std::shared_ptr<reduce::SRoi>> Rois() const;
  const void* Document() const { return m_document; }

  // The frame the next resolutions read.
  void SetFrameContext(const SFrame& frame) { m_frame = frame; }
  // Reads every symbol of the document (given by identity) into its slot;
  // true when every one had a value. A symbol without a value keeps the
  // slot's previous value. Worker thread, with SetFrameContext first.
  bool ResolveSymbolsFor(const void* document);
  // Evaluates the set's functions in order (dependencies first); true when
  // every one ran.
  bool EvaluateAll();
  // The last (plotted) function's value.
  MeasFuncValue LastResult() const;

  bool resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot) override;
  // Nothing binds on a worker.
  MeasurementFunctionModel* functionByName(const QString&) const override { return nullptr; }
  QObject* documentByName(const QString&) const override { return nullptr; }
  QUuid documentIdentity(const QObject*) const override { return {}; }
  StandardUnit documentUnit(const QObject*) const override { return StandardUnit::None; }
  QObject* roiByName(const QObject*, const QString&) const override { return nullptr; }
  bool frameInfoField(const QObject*, const QString&, QString&, QString&) const override { return false; }

private:
  bool Read(const SBinding& binding, MeasFuncValue& value) const;

  MeasFuncSet* m_set;
  const void* m_document;
  std::vector<SBinding> m_bindings;
  SFrame m_frame;
};

} // namespace qor::ir
