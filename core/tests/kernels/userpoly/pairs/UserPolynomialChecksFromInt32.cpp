// The polynomial kernel checks from Int32 and UInt32 (UserPolynomialPairCheck.h).

#include "core/tests/kernels/userpoly/UserPolynomialPairCheckBody.h"

namespace qor::test::userpolycheck {

template void CheckPairsFrom<int32_t>(std::mt19937_64&);
template void CheckPairsFrom<uint32_t>(std::mt19937_64&);

} // namespace qor::test::userpolycheck
