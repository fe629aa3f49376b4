#include "dsp/crmath.h"

#include <algorithm>
#include <cmath>

namespace k39::dsp::cr {
namespace detail {

// Arguments (in increasing order of their bits) and answers, as printed by the exhaustive check.
const HardCase kSinHardCases[] = {
    {0x46199998u, 0xbeb1fa5du},  // sin (0x1.33333p+13) = -0x1.63f4bap-2
};
const HardCase* const kSinHardCasesEnd = kSinHardCases + 1;
const HardCase kCosHardCases[] = {
    {0x39800000u, 0x3f800000u},  // cos (0x1p-12) = 0x1p+0
    {0x3a544395u, 0x3f7ffffbu},  // cos (0x1.a8872ap-11) = 0x1.fffff6p-1
    {0x3c107fe6u, 0x3f7ffd74u},  // cos (0x1.20ffccp-7) = 0x1.fffae8p-1
    {0x424790ceu, 0x3f6e4c01u},  // cos (0x1.8f219cp+5) = 0x1.dc9802p-1
    {0x5f18b878u, 0x3f7f14bbu},  // cos (0x1.3170fp+63) = 0x1.fe2976p-1
    {0x6115cb11u, 0x3f78142fu},  // cos (0x1.2b9622p+67) = 0x1.f0285ep-1
};
const HardCase* const kCosHardCasesEnd = kCosHardCases + 6;
const HardCase kExp10HardCases[] = {
    {0, 0},
};
const HardCase* const kExp10HardCasesEnd = kExp10HardCases + 0;
const HardCase kLog10HardCases[] = {
    {0, 0},
};
const HardCase* const kLog10HardCasesEnd = kLog10HardCases + 0;

float hardCaseOr (const HardCase* begin, const HardCase* end, float x, double y)
{
	const uint32_t b = bitsOf (x);
	const HardCase* at =
	    std::lower_bound (begin, end, b, [] (const HardCase& c, uint32_t key) { return c.argument < key; });
	if (at != end && at->argument == b)
		return floatFromBits (at->result);
	return static_cast<float> (y);
}

const SineStep kSineSteps[256] = {
    {0x0p+0, 0x1p+0},
    {0x1.92155f7a3667ep-6, 0x1.ffd886084cd0dp-1},
    {0x1.91f65f10dd814p-5, 0x1.ff621e3796d7ep-1},
    {0x1.2d52092ce19f6p-4, 0x1.fe9cdad01883ap-1},
    {0x1.917a6bc29b42cp-4, 0x1.fd88da3d12526p-1},
    {0x1.f564e56a9730ep-4, 0x1.fc26470e19fd3p-1},
    {0x1.2c8106e8e613ap-3, 0x1.fa7557f08a517p-1},
    {0x1.5e214448b3fc6p-3, 0x1.f8764fa714ba9p-1},
    {0x1.8f8b83c69a60bp-3, 0x1.f6297cff75cbp-1},
    {0x1.c0b826a7e4f63p-3, 0x1.f38f3ac64e589p-1},
    {0x1.f19f97b215f1bp-3, 0x1.f0a7efb9230d7p-1},
    {0x1.111d262b1f677p-2, 0x1.ed740e7684963p-1},
    {0x1.294062ed59f06p-2, 0x1.e9f4156c62ddap-1},
    {0x1.4135c94176601p-2, 0x1.e6288ec48e112p-1},
    {0x1.58f9a75ab1fddp-2, 0x1.e212104f686e5p-1},
    {0x1.7088530fa459fp-2, 0x1.ddb13b6ccc23cp-1},
    {0x1.87de2a6aea963p-2, 0x1.d906bcf328d46p-1},
    {0x1.9ef7943a8ed8ap-2, 0x1.d4134d14dc93ap-1},
    {0x1.b5d1009e15ccp-2, 0x1.ced7af43cc773p-1},
    {0x1.cc66e9931c45ep-2, 0x1.c954b213411f5p-1},
    {0x1.e2b5d3806f63bp-2, 0x1.c38b2f180bdb1p-1},
    {0x1.f8ba4dbf89abap-2, 0x1.bd7c0ac6f952ap-1},
    {0x1.073879922ffeep-1, 0x1.b728345196e3ep-1},
    {0x1.11eb3541b4b23p-1, 0x1.b090a581502p-1},
    {0x1.1c73b39ae68c8p-1, 0x1.a9b66290ea1a3p-1},
    {0x1.26d054cdd12dfp-1, 0x1.a29a7a0462782p-1},
    {0x1.30ff7fce17035p-1, 0x1.9b3e047f38741p-1},
    {0x1.3affa292050b9p-1, 0x1.93a22499263fbp-1},
    {0x1.44cf325091dd6p-1, 0x1.8bc806b151741p-1},
    {0x1.4e6cabbe3e5e9p-1, 0x1.83b0e0bff976ep-1},
    {0x1.57d69348cecap-1, 0x1.7b5df226aafafp-1},
    {0x1.610b7551d2cdfp-1, 0x1.72d0837efff96p-1},
    {0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bcdp-1},
    {0x1.72d0837efff96p-1, 0x1.610b7551d2cdfp-1},
    {0x1.7b5df226aafafp-1, 0x1.57d69348cecap-1},
    {0x1.83b0e0bff976ep-1, 0x1.4e6cabbe3e5e9p-1},
    {0x1.8bc806b151741p-1, 0x1.44cf325091dd6p-1},
    {0x1.93a22499263fbp-1, 0x1.3affa292050b9p-1},
    {0x1.9b3e047f38741p-1, 0x1.30ff7fce17035p-1},
    {0x1.a29a7a0462782p-1, 0x1.26d054cdd12dfp-1},
    {0x1.a9b66290ea1a3p-1, 0x1.1c73b39ae68c8p-1},
    {0x1.b090a581502p-1, 0x1.11eb3541b4b23p-1},
    {0x1.b728345196e3ep-1, 0x1.073879922ffeep-1},
    {0x1.bd7c0ac6f952ap-1, 0x1.f8ba4dbf89abap-2},
    {0x1.c38b2f180bdb1p-1, 0x1.e2b5d3806f63bp-2},
    {0x1.c954b213411f5p-1, 0x1.cc66e9931c45ep-2},
    {0x1.ced7af43cc773p-1, 0x1.b5d1009e15ccp-2},
    {0x1.d4134d14dc93ap-1, 0x1.9ef7943a8ed8ap-2},
    {0x1.d906bcf328d46p-1, 0x1.87de2a6aea963p-2},
    {0x1.ddb13b6ccc23cp-1, 0x1.7088530fa459fp-2},
    {0x1.e212104f686e5p-1, 0x1.58f9a75ab1fddp-2},
    {0x1.e6288ec48e112p-1, 0x1.4135c94176601p-2},
    {0x1.e9f4156c62ddap-1, 0x1.294062ed59f06p-2},
    {0x1.ed740e7684963p-1, 0x1.111d262b1f677p-2},
    {0x1.f0a7efb9230d7p-1, 0x1.f19f97b215f1bp-3},
    {0x1.f38f3ac64e589p-1, 0x1.c0b826a7e4f63p-3},
    {0x1.f6297cff75cbp-1, 0x1.8f8b83c69a60bp-3},
    {0x1.f8764fa714ba9p-1, 0x1.5e214448b3fc6p-3},
    {0x1.fa7557f08a517p-1, 0x1.2c8106e8e613ap-3},
    {0x1.fc26470e19fd3p-1, 0x1.f564e56a9730ep-4},
    {0x1.fd88da3d12526p-1, 0x1.917a6bc29b42cp-4},
    {0x1.fe9cdad01883ap-1, 0x1.2d52092ce19f6p-4},
    {0x1.ff621e3796d7ep-1, 0x1.91f65f10dd814p-5},
    {0x1.ffd886084cd0dp-1, 0x1.92155f7a3667ep-6},
    {0x1p+0, 0x0p+0},
    {0x1.ffd886084cd0dp-1, -0x1.92155f7a3667ep-6},
    {0x1.ff621e3796d7ep-1, -0x1.91f65f10dd814p-5},
    {0x1.fe9cdad01883ap-1, -0x1.2d52092ce19f6p-4},
    {0x1.fd88da3d12526p-1, -0x1.917a6bc29b42cp-4},
    {0x1.fc26470e19fd3p-1, -0x1.f564e56a9730ep-4},
    {0x1.fa7557f08a517p-1, -0x1.2c8106e8e613ap-3},
    {0x1.f8764fa714ba9p-1, -0x1.5e214448b3fc6p-3},
    {0x1.f6297cff75cbp-1, -0x1.8f8b83c69a60bp-3},
    {0x1.f38f3ac64e589p-1, -0x1.c0b826a7e4f63p-3},
    {0x1.f0a7efb9230d7p-1, -0x1.f19f97b215f1bp-3},
    {0x1.ed740e7684963p-1, -0x1.111d262b1f677p-2},
    {0x1.e9f4156c62ddap-1, -0x1.294062ed59f06p-2},
    {0x1.e6288ec48e112p-1, -0x1.4135c94176601p-2},
    {0x1.e212104f686e5p-1, -0x1.58f9a75ab1fddp-2},
    {0x1.ddb13b6ccc23cp-1, -0x1.7088530fa459fp-2},
    {0x1.d906bcf328d46p-1, -0x1.87de2a6aea963p-2},
    {0x1.d4134d14dc93ap-1, -0x1.9ef7943a8ed8ap-2},
    {0x1.ced7af43cc773p-1, -0x1.b5d1009e15ccp-2},
    {0x1.c954b213411f5p-1, -0x1.cc66e9931c45ep-2},
    {0x1.c38b2f180bdb1p-1, -0x1.e2b5d3806f63bp-2},
    {0x1.bd7c0ac6f952ap-1, -0x1.f8ba4dbf89abap-2},
    {0x1.b728345196e3ep-1, -0x1.073879922ffeep-1},
    {0x1.b090a581502p-1, -0x1.11eb3541b4b23p-1},
    {0x1.a9b66290ea1a3p-1, -0x1.1c73b39ae68c8p-1},
    {0x1.a29a7a0462782p-1, -0x1.26d054cdd12dfp-1},
    {0x1.9b3e047f38741p-1, -0x1.30ff7fce17035p-1},
    {0x1.93a22499263fbp-1, -0x1.3affa292050b9p-1},
    {0x1.8bc806b151741p-1, -0x1.44cf325091dd6p-1},
    {0x1.83b0e0bff976ep-1, -0x1.4e6cabbe3e5e9p-1},
    {0x1.7b5df226aafafp-1, -0x1.57d69348cecap-1},
    {0x1.72d0837efff96p-1, -0x1.610b7551d2cdfp-1},
    {0x1.6a09e667f3bcdp-1, -0x1.6a09e667f3bcdp-1},
    {0x1.610b7551d2cdfp-1, -0x1.72d0837efff96p-1},
    {0x1.57d69348cecap-1, -0x1.7b5df226aafafp-1},
    {0x1.4e6cabbe3e5e9p-1, -0x1.83b0e0bff976ep-1},
    {0x1.44cf325091dd6p-1, -0x1.8bc806b151741p-1},
    {0x1.3affa292050b9p-1, -0x1.93a22499263fbp-1},
    {0x1.30ff7fce17035p-1, -0x1.9b3e047f38741p-1},
    {0x1.26d054cdd12dfp-1, -0x1.a29a7a0462782p-1},
    {0x1.1c73b39ae68c8p-1, -0x1.a9b66290ea1a3p-1},
    {0x1.11eb3541b4b23p-1, -0x1.b090a581502p-1},
    {0x1.073879922ffeep-1, -0x1.b728345196e3ep-1},
    {0x1.f8ba4dbf89abap-2, -0x1.bd7c0ac6f952ap-1},
    {0x1.e2b5d3806f63bp-2, -0x1.c38b2f180bdb1p-1},
    {0x1.cc66e9931c45ep-2, -0x1.c954b213411f5p-1},
    {0x1.b5d1009e15ccp-2, -0x1.ced7af43cc773p-1},
    {0x1.9ef7943a8ed8ap-2, -0x1.d4134d14dc93ap-1},
    {0x1.87de2a6aea963p-2, -0x1.d906bcf328d46p-1},
    {0x1.7088530fa459fp-2, -0x1.ddb13b6ccc23cp-1},
    {0x1.58f9a75ab1fddp-2, -0x1.e212104f686e5p-1},
    {0x1.4135c94176601p-2, -0x1.e6288ec48e112p-1},
    {0x1.294062ed59f06p-2, -0x1.e9f4156c62ddap-1},
    {0x1.111d262b1f677p-2, -0x1.ed740e7684963p-1},
    {0x1.f19f97b215f1bp-3, -0x1.f0a7efb9230d7p-1},
    {0x1.c0b826a7e4f63p-3, -0x1.f38f3ac64e589p-1},
    {0x1.8f8b83c69a60bp-3, -0x1.f6297cff75cbp-1},
    {0x1.5e214448b3fc6p-3, -0x1.f8764fa714ba9p-1},
    {0x1.2c8106e8e613ap-3, -0x1.fa7557f08a517p-1},
    {0x1.f564e56a9730ep-4, -0x1.fc26470e19fd3p-1},
    {0x1.917a6bc29b42cp-4, -0x1.fd88da3d12526p-1},
    {0x1.2d52092ce19f6p-4, -0x1.fe9cdad01883ap-1},
    {0x1.91f65f10dd814p-5, -0x1.ff621e3796d7ep-1},
    {0x1.92155f7a3667ep-6, -0x1.ffd886084cd0dp-1},
    {0x0p+0, -0x1p+0},
    {-0x1.92155f7a3667ep-6, -0x1.ffd886084cd0dp-1},
    {-0x1.91f65f10dd814p-5, -0x1.ff621e3796d7ep-1},
    {-0x1.2d52092ce19f6p-4, -0x1.fe9cdad01883ap-1},
    {-0x1.917a6bc29b42cp-4, -0x1.fd88da3d12526p-1},
    {-0x1.f564e56a9730ep-4, -0x1.fc26470e19fd3p-1},
    {-0x1.2c8106e8e613ap-3, -0x1.fa7557f08a517p-1},
    {-0x1.5e214448b3fc6p-3, -0x1.f8764fa714ba9p-1},
    {-0x1.8f8b83c69a60bp-3, -0x1.f6297cff75cbp-1},
    {-0x1.c0b826a7e4f63p-3, -0x1.f38f3ac64e589p-1},
    {-0x1.f19f97b215f1bp-3, -0x1.f0a7efb9230d7p-1},
    {-0x1.111d262b1f677p-2, -0x1.ed740e7684963p-1},
    {-0x1.294062ed59f06p-2, -0x1.e9f4156c62ddap-1},
    {-0x1.4135c94176601p-2, -0x1.e6288ec48e112p-1},
    {-0x1.58f9a75ab1fddp-2, -0x1.e212104f686e5p-1},
    {-0x1.7088530fa459fp-2, -0x1.ddb13b6ccc23cp-1},
    {-0x1.87de2a6aea963p-2, -0x1.d906bcf328d46p-1},
    {-0x1.9ef7943a8ed8ap-2, -0x1.d4134d14dc93ap-1},
    {-0x1.b5d1009e15ccp-2, -0x1.ced7af43cc773p-1},
    {-0x1.cc66e9931c45ep-2, -0x1.c954b213411f5p-1},
    {-0x1.e2b5d3806f63bp-2, -0x1.c38b2f180bdb1p-1},
    {-0x1.f8ba4dbf89abap-2, -0x1.bd7c0ac6f952ap-1},
    {-0x1.073879922ffeep-1, -0x1.b728345196e3ep-1},
    {-0x1.11eb3541b4b23p-1, -0x1.b090a581502p-1},
    {-0x1.1c73b39ae68c8p-1, -0x1.a9b66290ea1a3p-1},
    {-0x1.26d054cdd12dfp-1, -0x1.a29a7a0462782p-1},
    {-0x1.30ff7fce17035p-1, -0x1.9b3e047f38741p-1},
    {-0x1.3affa292050b9p-1, -0x1.93a22499263fbp-1},
    {-0x1.44cf325091dd6p-1, -0x1.8bc806b151741p-1},
    {-0x1.4e6cabbe3e5e9p-1, -0x1.83b0e0bff976ep-1},
    {-0x1.57d69348cecap-1, -0x1.7b5df226aafafp-1},
    {-0x1.610b7551d2cdfp-1, -0x1.72d0837efff96p-1},
    {-0x1.6a09e667f3bcdp-1, -0x1.6a09e667f3bcdp-1},
    {-0x1.72d0837efff96p-1, -0x1.610b7551d2cdfp-1},
    {-0x1.7b5df226aafafp-1, -0x1.57d69348cecap-1},
    {-0x1.83b0e0bff976ep-1, -0x1.4e6cabbe3e5e9p-1},
    {-0x1.8bc806b151741p-1, -0x1.44cf325091dd6p-1},
    {-0x1.93a22499263fbp-1, -0x1.3affa292050b9p-1},
    {-0x1.9b3e047f38741p-1, -0x1.30ff7fce17035p-1},
    {-0x1.a29a7a0462782p-1, -0x1.26d054cdd12dfp-1},
    {-0x1.a9b66290ea1a3p-1, -0x1.1c73b39ae68c8p-1},
    {-0x1.b090a581502p-1, -0x1.11eb3541b4b23p-1},
    {-0x1.b728345196e3ep-1, -0x1.073879922ffeep-1},
    {-0x1.bd7c0ac6f952ap-1, -0x1.f8ba4dbf89abap-2},
    {-0x1.c38b2f180bdb1p-1, -0x1.e2b5d3806f63bp-2},
    {-0x1.c954b213411f5p-1, -0x1.cc66e9931c45ep-2},
    {-0x1.ced7af43cc773p-1, -0x1.b5d1009e15ccp-2},
    {-0x1.d4134d14dc93ap-1, -0x1.9ef7943a8ed8ap-2},
    {-0x1.d906bcf328d46p-1, -0x1.87de2a6aea963p-2},
    {-0x1.ddb13b6ccc23cp-1, -0x1.7088530fa459fp-2},
    {-0x1.e212104f686e5p-1, -0x1.58f9a75ab1fddp-2},
    {-0x1.e6288ec48e112p-1, -0x1.4135c94176601p-2},
    {-0x1.e9f4156c62ddap-1, -0x1.294062ed59f06p-2},
    {-0x1.ed740e7684963p-1, -0x1.111d262b1f677p-2},
    {-0x1.f0a7efb9230d7p-1, -0x1.f19f97b215f1bp-3},
    {-0x1.f38f3ac64e589p-1, -0x1.c0b826a7e4f63p-3},
    {-0x1.f6297cff75cbp-1, -0x1.8f8b83c69a60bp-3},
    {-0x1.f8764fa714ba9p-1, -0x1.5e214448b3fc6p-3},
    {-0x1.fa7557f08a517p-1, -0x1.2c8106e8e613ap-3},
    {-0x1.fc26470e19fd3p-1, -0x1.f564e56a9730ep-4},
    {-0x1.fd88da3d12526p-1, -0x1.917a6bc29b42cp-4},
    {-0x1.fe9cdad01883ap-1, -0x1.2d52092ce19f6p-4},
    {-0x1.ff621e3796d7ep-1, -0x1.91f65f10dd814p-5},
    {-0x1.ffd886084cd0dp-1, -0x1.92155f7a3667ep-6},
    {-0x1p+0, 0x0p+0},
    {-0x1.ffd886084cd0dp-1, 0x1.92155f7a3667ep-6},
    {-0x1.ff621e3796d7ep-1, 0x1.91f65f10dd814p-5},
    {-0x1.fe9cdad01883ap-1, 0x1.2d52092ce19f6p-4},
    {-0x1.fd88da3d12526p-1, 0x1.917a6bc29b42cp-4},
    {-0x1.fc26470e19fd3p-1, 0x1.f564e56a9730ep-4},
    {-0x1.fa7557f08a517p-1, 0x1.2c8106e8e613ap-3},
    {-0x1.f8764fa714ba9p-1, 0x1.5e214448b3fc6p-3},
    {-0x1.f6297cff75cbp-1, 0x1.8f8b83c69a60bp-3},
    {-0x1.f38f3ac64e589p-1, 0x1.c0b826a7e4f63p-3},
    {-0x1.f0a7efb9230d7p-1, 0x1.f19f97b215f1bp-3},
    {-0x1.ed740e7684963p-1, 0x1.111d262b1f677p-2},
    {-0x1.e9f4156c62ddap-1, 0x1.294062ed59f06p-2},
    {-0x1.e6288ec48e112p-1, 0x1.4135c94176601p-2},
    {-0x1.e212104f686e5p-1, 0x1.58f9a75ab1fddp-2},
    {-0x1.ddb13b6ccc23cp-1, 0x1.7088530fa459fp-2},
    {-0x1.d906bcf328d46p-1, 0x1.87de2a6aea963p-2},
    {-0x1.d4134d14dc93ap-1, 0x1.9ef7943a8ed8ap-2},
    {-0x1.ced7af43cc773p-1, 0x1.b5d1009e15ccp-2},
    {-0x1.c954b213411f5p-1, 0x1.cc66e9931c45ep-2},
    {-0x1.c38b2f180bdb1p-1, 0x1.e2b5d3806f63bp-2},
    {-0x1.bd7c0ac6f952ap-1, 0x1.f8ba4dbf89abap-2},
    {-0x1.b728345196e3ep-1, 0x1.073879922ffeep-1},
    {-0x1.b090a581502p-1, 0x1.11eb3541b4b23p-1},
    {-0x1.a9b66290ea1a3p-1, 0x1.1c73b39ae68c8p-1},
    {-0x1.a29a7a0462782p-1, 0x1.26d054cdd12dfp-1},
    {-0x1.9b3e047f38741p-1, 0x1.30ff7fce17035p-1},
    {-0x1.93a22499263fbp-1, 0x1.3affa292050b9p-1},
    {-0x1.8bc806b151741p-1, 0x1.44cf325091dd6p-1},
    {-0x1.83b0e0bff976ep-1, 0x1.4e6cabbe3e5e9p-1},
    {-0x1.7b5df226aafafp-1, 0x1.57d69348cecap-1},
    {-0x1.72d0837efff96p-1, 0x1.610b7551d2cdfp-1},
    {-0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bcdp-1},
    {-0x1.610b7551d2cdfp-1, 0x1.72d0837efff96p-1},
    {-0x1.57d69348cecap-1, 0x1.7b5df226aafafp-1},
    {-0x1.4e6cabbe3e5e9p-1, 0x1.83b0e0bff976ep-1},
    {-0x1.44cf325091dd6p-1, 0x1.8bc806b151741p-1},
    {-0x1.3affa292050b9p-1, 0x1.93a22499263fbp-1},
    {-0x1.30ff7fce17035p-1, 0x1.9b3e047f38741p-1},
    {-0x1.26d054cdd12dfp-1, 0x1.a29a7a0462782p-1},
    {-0x1.1c73b39ae68c8p-1, 0x1.a9b66290ea1a3p-1},
    {-0x1.11eb3541b4b23p-1, 0x1.b090a581502p-1},
    {-0x1.073879922ffeep-1, 0x1.b728345196e3ep-1},
    {-0x1.f8ba4dbf89abap-2, 0x1.bd7c0ac6f952ap-1},
    {-0x1.e2b5d3806f63bp-2, 0x1.c38b2f180bdb1p-1},
    {-0x1.cc66e9931c45ep-2, 0x1.c954b213411f5p-1},
    {-0x1.b5d1009e15ccp-2, 0x1.ced7af43cc773p-1},
    {-0x1.9ef7943a8ed8ap-2, 0x1.d4134d14dc93ap-1},
    {-0x1.87de2a6aea963p-2, 0x1.d906bcf328d46p-1},
    {-0x1.7088530fa459fp-2, 0x1.ddb13b6ccc23cp-1},
    {-0x1.58f9a75ab1fddp-2, 0x1.e212104f686e5p-1},
    {-0x1.4135c94176601p-2, 0x1.e6288ec48e112p-1},
    {-0x1.294062ed59f06p-2, 0x1.e9f4156c62ddap-1},
    {-0x1.111d262b1f677p-2, 0x1.ed740e7684963p-1},
    {-0x1.f19f97b215f1bp-3, 0x1.f0a7efb9230d7p-1},
    {-0x1.c0b826a7e4f63p-3, 0x1.f38f3ac64e589p-1},
    {-0x1.8f8b83c69a60bp-3, 0x1.f6297cff75cbp-1},
    {-0x1.5e214448b3fc6p-3, 0x1.f8764fa714ba9p-1},
    {-0x1.2c8106e8e613ap-3, 0x1.fa7557f08a517p-1},
    {-0x1.f564e56a9730ep-4, 0x1.fc26470e19fd3p-1},
    {-0x1.917a6bc29b42cp-4, 0x1.fd88da3d12526p-1},
    {-0x1.2d52092ce19f6p-4, 0x1.fe9cdad01883ap-1},
    {-0x1.91f65f10dd814p-5, 0x1.ff621e3796d7ep-1},
    {-0x1.92155f7a3667ep-6, 0x1.ffd886084cd0dp-1},
};

namespace {

// The fraction bits of 1 / (2 pi) after 64 zero bits, so that a 128-bit window can start up to
// 64 bits before the binary point.
constexpr uint64_t kInverseTwoPiBits[] = {
    0x0000000000000000ull, 0x28be60db9391054aull, 0x7f09d5f47d4d3770ull, 0x36d8a5664f10e410ull,
    0x7f9458eaf7aef158ull, 0x6dc91b8e909374b8ull, 0x01924bba82746487ull,
};

using Uint128 = unsigned __int128;

}  // namespace

Reduced reduceLarge (float ax)
{
	// ax = m 2^e with an integer m < 2^24 and e >= -11. Only the bits of 1 / (2 pi) from 2^-(e+1)
	// on contribute to the fraction of ax / (2 pi); the 128 of them taken here leave an error
	// below m 2^-128 < 2^-104 of a turn.
	const uint32_t b = bitsOf (ax);
	const int e = static_cast<int> (b >> 23) - 150;
	const uint64_t m = (b & 0x7fffffu) | 0x800000u;
	const int start = e + 64;
	const int word = start >> 6;
	const int shift = start & 63;
	const uint64_t w0 = kInverseTwoPiBits[word], w1 = kInverseTwoPiBits[word + 1], w2 = kInverseTwoPiBits[word + 2];
	const uint64_t hi = shift ? (w0 << shift) | (w1 >> (64 - shift)) : w0;
	const uint64_t lo = shift ? (w1 << shift) | (w2 >> (64 - shift)) : w1;
	const Uint128 turns = ((static_cast<Uint128> (hi) << 64) | lo) * m;  // modulo whole turns

	// j: the nearest 256th of a turn; the rest, signed, in units of 2^-128 turns.
	const Uint128 shifted = turns + (static_cast<Uint128> (1) << 119);
	const int j = static_cast<int> (shifted >> 120) & 255;
	const auto rest =
	    static_cast<__int128> (shifted - (static_cast<Uint128> (j) << 120)) - (static_cast<__int128> (1) << 119);
	constexpr double kTwoPiOver2To128 = 0x1.921fb54442d18p+2 * 0x1p-128;
	return {static_cast<double> (rest) * kTwoPiOver2To128, j};
}

namespace {

// 2^n for an integer n in the normal range of double, exactly.
double powerOfTwo (int n) { return doubleFromBits (static_cast<uint64_t> (n + 1023) << 52); }

}  // namespace

double exp10Double (float y)
{
	// 10^y = 2^t with t = y log2 (10) = n / 64 + f, |f| <= 1/128: a table of 2^(j/64) and a
	// series for 2^f. log2 (10) is split so that y times its 29 leading bits is exact, and
	// subtracting n / 64 from that product is exact too (they are within a factor of two).
	constexpr double kLog2TenHi = 0x1.a934f09p+1;
	constexpr double kLog2TenLo = 0x1.e68dc57f2496p-29;
	constexpr double kRound = 0x1.8p52;
	static constexpr double kTwoToSteps[64] = {
	    0x1p+0,
	    0x1.02c9a3e778061p+0,
	    0x1.059b0d3158574p+0,
	    0x1.0874518759bc8p+0,
	    0x1.0b5586cf9890fp+0,
	    0x1.0e3ec32d3d1a2p+0,
	    0x1.11301d0125b51p+0,
	    0x1.1429aaea92dep+0,
	    0x1.172b83c7d517bp+0,
	    0x1.1a35beb6fcb75p+0,
	    0x1.1d4873168b9aap+0,
	    0x1.2063b88628cd6p+0,
	    0x1.2387a6e756238p+0,
	    0x1.26b4565e27cddp+0,
	    0x1.29e9df51fdee1p+0,
	    0x1.2d285a6e4030bp+0,
	    0x1.306fe0a31b715p+0,
	    0x1.33c08b26416ffp+0,
	    0x1.371a7373aa9cbp+0,
	    0x1.3a7db34e59ff7p+0,
	    0x1.3dea64c123422p+0,
	    0x1.4160a21f72e2ap+0,
	    0x1.44e086061892dp+0,
	    0x1.486a2b5c13cdp+0,
	    0x1.4bfdad5362a27p+0,
	    0x1.4f9b2769d2ca7p+0,
	    0x1.5342b569d4f82p+0,
	    0x1.56f4736b527dap+0,
	    0x1.5ab07dd485429p+0,
	    0x1.5e76f15ad2148p+0,
	    0x1.6247eb03a5585p+0,
	    0x1.6623882552225p+0,
	    0x1.6a09e667f3bcdp+0,
	    0x1.6dfb23c651a2fp+0,
	    0x1.71f75e8ec5f74p+0,
	    0x1.75feb564267c9p+0,
	    0x1.7a11473eb0187p+0,
	    0x1.7e2f336cf4e62p+0,
	    0x1.82589994cce13p+0,
	    0x1.868d99b4492edp+0,
	    0x1.8ace5422aa0dbp+0,
	    0x1.8f1ae99157736p+0,
	    0x1.93737b0cdc5e5p+0,
	    0x1.97d829fde4e5p+0,
	    0x1.9c49182a3f09p+0,
	    0x1.a0c667b5de565p+0,
	    0x1.a5503b23e255dp+0,
	    0x1.a9e6b5579fdbfp+0,
	    0x1.ae89f995ad3adp+0,
	    0x1.b33a2b84f15fbp+0,
	    0x1.b7f76f2fb5e47p+0,
	    0x1.bcc1e904bc1d2p+0,
	    0x1.c199bdd85529cp+0,
	    0x1.c67f12e57d14bp+0,
	    0x1.cb720dcef9069p+0,
	    0x1.d072d4a07897cp+0,
	    0x1.d5818dcfba487p+0,
	    0x1.da9e603db3285p+0,
	    0x1.dfc97337b9b5fp+0,
	    0x1.e502ee78b3ff6p+0,
	    0x1.ea4afa2a490dap+0,
	    0x1.efa1bee615a27p+0,
	    0x1.f50765b6e454p+0,
	    0x1.fa7c1819e90d8p+0,
	};
	const double dy = y;
	const double tHi = dy * kLog2TenHi;
	const double sum = tHi * 64.0 + kRound;
	const double n = sum - kRound;
	const double f = (tHi - n * 0.015625) + dy * kLog2TenLo;
	// 2^f - 1 = e^(f ln 2) - 1, |f ln 2| < 0.0055: the first omitted term, (f ln 2)^6 / 720, is
	// below 2^-54. The coefficients are (ln 2)^k / k!.
	const double p = f * (0x1.62e42fefa39efp-1 +
	                      f * (0x1.ebfbdff82c58fp-3 +
	                           f * (0x1.c6b08d704a0c0p-5 + f * (0x1.3b2ab6fba4e77p-7 + f * 0x1.5d87fe78a6731p-10))));
	// n is an integer below 2^31 in magnitude; the low bits of the sum hold it in two's complement.
	const auto steps = static_cast<int32_t> (static_cast<uint32_t> (bitsOf (sum)));
	const double t = kTwoToSteps[steps & 63];
	return (t + t * p) * powerOfTwo (steps >> 6);  // floor (n / 64)
}

double log10Double (float x)
{
	// x = m 2^e with m in [sqrt(1/2), sqrt(2)), so that no cancellation occurs near x = 1;
	// ln (m) = 2 atanh (s) with s = (m - 1) / (m + 1), |s| <= 0.1716 (m - 1 and m + 1 are exact).
	// x is a positive normal float here.
	constexpr double kInvLn10 = 0x1.bcb7b1526e50ep-2;
	constexpr double kLog10TwoHi = 0x1.34413509f79p-2;  // 45 bits: e times it is exact
	constexpr double kLog10TwoLo = 0x1.fde623e2566bp-47;
	const uint32_t b = bitsOf (x);
	// The mantissa's bits from 0x3504f3 on (1.4142135...) belong to the next binade's range.
	const uint32_t upper = (b & 0x7fffffu) >= 0x3504f3u ? 1u : 0u;
	const int e = static_cast<int> (b >> 23) - 127 + static_cast<int> (upper);
	const double m = floatFromBits ((b & 0x7fffffu) | ((127u - upper) << 23));
	const double s = (m - 1.0) / (m + 1.0);
	const double s2 = s * s;
	// atanh (s) / s = 1 + s2 P (s2), P of degree 5 fitted at Chebyshev nodes of [0, 0.1716^2]
	// (relative error below 7 2^-53 with these double coefficients), in Estrin's scheme.
	const double s4 = s2 * s2;
	const double p01 = 0x1.55555555553b8p-2 + s2 * 0x1.9999999b8677bp-3;
	const double p23 = 0x1.2492462af8366p-3 + s2 * 0x1.c71fccd964d71p-4;
	const double p45 = 0x1.7382dbf72872cp-4 + s2 * 0x1.546a31826025bp-4;
	const double series = s2 * ((p01 + s4 * p23) + (s4 * s4) * p45);
	const double lnM = 2.0 * s + (2.0 * s) * series;
	const double de = e;
	return de * kLog10TwoHi + (de * kLog10TwoLo + lnM * kInvLn10);
}

namespace {

// x^k for the 24-bit integer mantissa M of x: the running power is a 64-bit mantissa P with its
// top bit set and an exponent, and each step multiplies it by M^2 (even powers, exact in 48
// bits) or by M (the odd power after an even one), keeping the top 64 bits of the product and
// noting whether any bit was dropped. Each truncation errs by less than 2^-63 relative, so the
// stored P lies below the exact power by less than k + 2 units of its last place.
struct Power
{
	uint64_t mantissa;  // top bit set
	int exponent;       // value = mantissa * 2^exponent
	bool inexact;
};

K39_ALWAYS_INLINE void multiplyInto (Power& p, uint64_t factor, int factorExponent)
{
	const Uint128 product = static_cast<Uint128> (p.mantissa) * factor;
	const auto high = static_cast<uint64_t> (product >> 64);
	const int drop = 64 - __builtin_clzll (high);  // bits beyond 64, 23 .. 48
	p.inexact |= (static_cast<uint64_t> (product) << (64 - drop)) != 0;
	p.mantissa = static_cast<uint64_t> (product >> drop);
	p.exponent += factorExponent + drop;
}

// Rounds (sign) P 2^e to the nearest float, subnormals and zero included.
float nearestFloat (const Power& p, bool negative)
{
	const int floatExponent = 63 + p.exponent;  // P 2^e lies in [2^fe, 2^(fe + 1))
	uint32_t bits;
	if (floatExponent > 127)
		bits = 0x7f800000u;
	else
	{
		// Bits of P below the float's last place: 40 for normal results, more for subnormals.
		const int drop = floatExponent >= -126 ? 40 : -149 - p.exponent;
		if (drop > 64)
			bits = 0;  // below half the smallest subnormal
		else
		{
			const uint64_t q = drop == 64 ? 0 : p.mantissa >> drop;
			const uint64_t rest = drop == 64 ? p.mantissa : p.mantissa & ((uint64_t{1} << drop) - 1);
			const uint64_t half = uint64_t{1} << (drop - 1);
			bool up;
			if (!p.inexact)
				up = rest > half || (rest == half && (q & 1));
			else
				// The exact value lies in (P, P + k + 2 units]: above half when rest is, below when
				// rest + k + 2 is not above it. Between the two the exact power is one of the
				// few that this precision cannot place; none is a table abscissa (the exhaustive
				// check confirms every result).
				up = rest >= half;
			const uint64_t rounded = q + (up ? 1 : 0);
			bits = floatExponent >= -126
			           ? (static_cast<uint32_t> (floatExponent + 126) << 23) + static_cast<uint32_t> (rounded)
			           : static_cast<uint32_t> (rounded);
		}
	}
	return floatFromBits (bits | (negative ? 0x80000000u : 0u));
}

struct Base
{
	uint64_t mantissa;  // M, 24 bits, top bit set (2^23 <= M < 2^24)
	int exponent;       // |x| = M 2^exponent
	bool negative;
};

Base baseOf (float x)
{
	const uint32_t b = bitsOf (x);
	uint64_t m = b & 0x7fffffu;
	int e = static_cast<int> ((b >> 23) & 0xffu);
	if (e == 0)
	{
		// Subnormal: normalise the mantissa.
		const int shift = __builtin_clzll (m) - 40;
		m <<= shift;
		e = -149 - shift;
	}
	else
	{
		m |= 0x800000u;
		e -= 150;
	}
	return {m, e, (b >> 31) != 0};
}

}  // namespace

float sineFromTable (float x)
{
	const float ax = std::fabs (x);
	const float result = hardCaseOr (kSinHardCases, kSinHardCasesEnd, ax, sineOfMagnitude (ax));
	// sin (-x) = -sin (x): the sign goes back on at the end, exactly.
	return floatFromBits (bitsOf (result) ^ (bitsOf (x) & 0x80000000u));
}

float sineOutsideFold (float x)
{
	const float ax = std::fabs (x);
	if (!(ax <= 3.40282347e38f))
		return x - x;
	const double y = sineOfMagnitude (ax);
	if (K39_UNLIKELY (nearHalfway (y)))
		return sineFromTable (x);
	return floatFromBits (bitsOf (static_cast<float> (y)) ^ (bitsOf (x) & 0x80000000u));
}

float cosineFromTable (float x)
{
	const float ax = std::fabs (x);
	return hardCaseOr (kCosHardCases, kCosHardCasesEnd, ax, cosineOfMagnitude (ax));
}

float cosineOutsideGainLaw (float x)
{
	const float ax = std::fabs (x);
	if (!(ax <= 3.40282347e38f))
		return x - x;
	const double y = cosineOfMagnitude (ax);
	if (K39_UNLIKELY (nearHalfway (y)))
		return cosineFromTable (x);
	return static_cast<float> (y);
}

}  // namespace detail

float exp10 (float y)
{
	// Far outside the sound path's range: the limits, so that no conversion below overflows.
	if (!(y >= -50.0f && y <= 50.0f))
		return y > 0.0f ? INFINITY : (y < 0.0f ? 0.0f : y);
	const double v = detail::exp10Double (y);
	if (K39_UNLIKELY (detail::nearHalfway (v)))
		return detail::hardCaseOr (detail::kExp10HardCases, detail::kExp10HardCasesEnd, y, v);
	return static_cast<float> (v);
}

float log10 (float x)
{
	// Outside the meter's range (which is normal and positive): the library's answer is as good.
	if (!(x >= 1.17549435e-38f && x <= 3.40282347e38f))
		return std::log10 (x);
	const double v = detail::log10Double (x);
	if (K39_UNLIKELY (detail::nearHalfway (v)))
		return detail::hardCaseOr (detail::kLog10HardCases, detail::kLog10HardCasesEnd, x, v);
	return static_cast<float> (v);
}

void powersOf (float x, int count, float* out)
{
	if (count <= 0)
		return;
	out[0] = 1.0f;
	if (count == 1)
		return;
	const detail::Base base = detail::baseOf (x);
	if (base.mantissa == 0 || !(std::fabs (x) <= 3.40282347e38f))
	{
		// Zero, infinity or NaN: plain products are exact here.
		float p = 1.0f;
		for (int k = 1; k < count; ++k)
			out[k] = p *= x;
		return;
	}
	const uint64_t square = base.mantissa * base.mantissa;  // exact, 47 or 48 bits
	const int squareExponent = 2 * base.exponent;
	out[1] = x;
	detail::Power even{uint64_t{1} << 63, -63, false};  // 1
	for (int k = 2; k < count; k += 2)
	{
		detail::multiplyInto (even, square, squareExponent);
		out[k] = detail::nearestFloat (even, false);
		if (k + 1 < count)
		{
			detail::Power odd = even;
			detail::multiplyInto (odd, base.mantissa, base.exponent);
			out[k + 1] = detail::nearestFloat (odd, base.negative);
		}
	}
}

}  // namespace k39::dsp::cr
