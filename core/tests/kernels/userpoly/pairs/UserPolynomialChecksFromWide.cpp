// The polynomial kernel checks from Int64, Flt32 and Flt64 (UserPolynomialPairCheck.h).

#include "core/tests/kernels/userpoly/UserPolynomialPairCheckBody.h"

namespace qor::test::userpolycheck {

template void CheckPairsFrom<int64_t>(std::mt19937_64&);
template void CheckPairsFrom<float>(std::mt19937_64&);
template void CheckPairsFrom<double>(std::mt19937_64&);

} // namespace qor::test::userpolycheck
