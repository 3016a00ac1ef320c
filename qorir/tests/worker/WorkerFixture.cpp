// Gives the relay of WorkerFixture.h its meta-object.
#include "qorir/tests/worker/WorkerFixture.h"
