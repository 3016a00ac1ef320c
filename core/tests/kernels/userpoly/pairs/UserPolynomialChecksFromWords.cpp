// The polynomial kernel checks from Int16 and UInt16 (UserPolynomialPairCheck.h).

#include "core/tests/kernels/userpoly/UserPolynomialPairCheckBody.h"

namespace qor::test::userpolycheck {

template void CheckPairsFrom<int16_t>(std::mt19937_64&);
template void CheckPairsFrom<uint16_t>(std::mt19937_64&);

} // namespace qor::test::userpolycheck
