// The polynomial kernel checks from Int8 and UInt8 (UserPolynomialPairCheck.h).

#include "core/tests/kernels/userpoly/UserPolynomialPairCheckBody.h"

namespace qor::test::userpolycheck {

template void CheckPairsFrom<int8_t>(std::mt19937_64&);
template void CheckPairsFrom<uint8_t>(std::mt19937_64&);

} // namespace qor::test::userpolycheck
