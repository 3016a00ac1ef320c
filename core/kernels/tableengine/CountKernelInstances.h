#pragma once

// The explicit instantiations of the three computing kernel families
// (TableEngineKernels.h) for one pair, for the units in scaled/, corrected/
// and temperature/ only: each unit instantiates the pairs of one family and
// one destination type, so that the three hundred pairs compile in parallel
// (a family's hundred pairs in one unit took minutes at -O2).

#include "core/kernels/tableengine/TableEngineBody.h"

#define QOR_SCALED_SIGNAL_KERNELS(D, S) template struct tableengine::TCountKernels<tableengine::SScaledStage, D, S>;
#define QOR_CORRECTED_SIGNAL_KERNELS(D, S)                                                                             \
  template struct tableengine::TCountKernels<tableengine::SCorrectedStage, D, S>;
#define QOR_TEMPERATURE_KERNELS(D, S)                                                                                  \
  template struct tableengine::TCountKernels<tableengine::STemperatureStage, D, S, ETempType>;
