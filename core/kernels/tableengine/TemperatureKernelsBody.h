#pragma once

// QOR_TEMPERATURE_KERNELS(D, S), the explicit instantiation of the
// temperature kernels (TableEngineKernels.h) for one pair, for the units in
// temperature/ only: each instantiates the pairs of one destination type, so
// that the hundred pairs compile in parallel (in one unit they took minutes
// at -O2).

#include "core/kernels/tableengine/TableEngineBody.h"

#define QOR_TEMPERATURE_KERNELS(D, S)                                                                                  \
  template struct tableengine::TCountKernels<tableengine::STemperatureStage, D, S, ETempType>;
