// Checked extended-precision arithmetic for the base solvers (internal).
//
// Each helper tests its operands where the hardware would raise a condition
// and throws the matching ArithmeticFault instead, so that a fault is the
// same at every optimisation level and never depends on the FPU's flags.
#pragma once

#include "solver/ArithmeticFault.h"
#include "solver/ElementTable.h"

#include <cfloat>
#include <cmath>

namespace kelmar::checked {

using Ld = long double; // x86-64: the 80-bit x87 extended type

[[noreturn]] inline void Fault(FaultKind kind) {
    throw ArithmeticFault(kind);
}

// The extended sine and cosine of the solvers' angles, bit for bit those of
// the C library's sinl and cosl, without the library's general argument
// reduction (a Payne–Hanek reduction for anything above π/4, most of the
// cost of a solve). For |x| <= ReducedRange the reduction by π/2 is done in
// the Cody–Waite way, then the library's own evaluation of sin(y0 + y1) and
// cos(y0 + y1) follows, so the printed digits stay those the library gave:
//
//   - π/2 is held in three parts; QuarterTurnHi and QuarterTurnMid have 61
//     significant bits, so n times either is exact for n <= 4, and
//     x − n·QuarterTurnHi is exact by Sterbenz's lemma. The remainder
//     y0 + y1, y0 rounded to 64 bits, is within 2^-180 of x − n·π/2: the
//     y0 the library's reduction gives.
//   - Below |y0| = TableStart the library's series in y0 ignores the tail y1:
//     sinl(y0) and cosl(y0), which take no reduction, are its results.
//   - Above, sin(y0 + y1) = sin h·cos l + cos h·sin l with h the point of a
//     table of step 1/128 next to |y0| and l = (|y0| − h) + y1, the tail
//     entering here: sin h and cos h as a 64-bit value and its rest
//     (SineTable), sin l and cos l − 1 by their Taylor series to l^11 and
//     l^10 (|l| <= 1/256, the terms after are below 2^-110), summed in the
//     library's order. Checked against sinl and cosl on 64 million arguments
//     of [−7, 7], around every multiple of π/4 and every table point
//     (tests/solver/ReductionTest.cpp keeps a sample of them).
//
// Only the sine and cosine are reduced here; Tan, taken on one rare branch,
// stays the library's.
inline constexpr Ld QuarterTurnHi = 0x1.921fb54442d1847p+0L;
inline constexpr Ld QuarterTurnMid = -0x6.76733ae8fe47c64p-64L;
inline constexpr Ld QuarterTurnLo = -0x1.dadfb63eeeb30672p-124L;
inline constexpr Ld TwoOverPi = 0xa.2f9836e4e44152ap-4L;
inline constexpr Ld ReducedRange = 7; // above 2π; n = 4 at most
// The library reduces nothing below this (just above π/4: its test looks at
// the first 32 bits of the significand only).
inline constexpr Ld UnreducedBelow = 0xc90fdaa3p-32L;
inline constexpr Ld TableStart = 0.1484375L; // 19/128
inline constexpr Ld TableStep = 128;

struct TSineEntry {
    Ld CosHi, CosLo, SinHi,
        SinLo; // of h = TableStart + i/128: the value rounded to 64 bits, the rest
};
// Made with MPFR at 300 bits, for i = 0 to 83 (h up to 0.797, beyond π/4).
inline constexpr TSineEntry SineTable[] = {
    {0xf.d2f5320e1b79021p-4L, -0x6.4b225d0670863558p-68L, 0x2.5dc50bc95711d0d8p-4L,
     0x1.787d108fd438cf5ap-68L},
    {0xf.ce1a053e621438bp-4L, 0x6.d60c76e8c45bf0a8p-68L, 0x2.7d66258bacd96a4p-4L,
     -0x1.4cca4c9a3782a6bcp-68L},
    {0xf.c8ffa01ba680741p-4L, 0x7.e05962b0d9fdf2p-68L, 0x2.9cfd49b8be4f6654p-4L,
     -0x1.89354fe340fbd96cp-68L},
    {0xf.c3a6170f767ac73p-4L, 0x5.d63d99a9d439e1d8p-68L, 0x2.bc89f9f424de5484p-4L,
     0x1.de7ce03b2514952cp-68L},
    {0xf.be0d7f7fef11e71p-4L, -0x5.5bc47540b095ba8p-68L, 0x2.dc0bb80b49a97ffcp-4L,
     -0xc.b1722e072462085p-72L},
    {0xf.b835efcf670dd2dp-4L, -0x1.90186db968115ec2p-68L, 0x2.fb8205f75e56a2b4p-4L,
     0x1.6a1c4792f8562588p-68L},
    {0xf.b21f7f5c156696bp-4L, 0xa.c1fe28ac5fd7667p-76L, 0x3.1aec65df552876f8p-4L,
     0x2.ece9a2356713247p-72L},
    {0xf.abca467fb3cb8f2p-4L, -0x2.f960fe2715cc521cp-68L, 0x3.3a4a5a19d862467p-4L,
     0x1.0f602c44df4fa514p-68L},
    {0xf.a5365e8f1d3ca28p-4L, -0x4.1e24a289519b268p-68L, 0x3.599b652f40ec999cp-4L,
     0x1.f12a0a4c8561de16p-68L},
    {0xf.9e63e1d9e8b6f6fp-4L, 0x2.e296bae5b5ed9c1p-68L, 0x3.78df09db8c332cep-4L,
     0xd.2b53d865582e452p-72L},
    {0xf.9752eba9fff6b99p-4L, -0x7.bd415254fab56cdp-68L, 0x3.9814cb10513453ccp-4L,
     -0x6.84de43e3595cc85p-72L},
    {0xf.90039843324f9b9p-4L, 0x4.0416c1984b6cbedp-68L, 0x3.b73c2bf6b4b9f668p-4L,
     0xe.f9499c81f0d9651p-72L},
    {0xf.887604e2c39dbb2p-4L, 0xe.4ec5825059a78ap-72L, 0x3.d654aff15cb457ap-4L,
     0xf.ca854698aba3304p-72L},
    {0xf.80aa4fbef750ba8p-4L, -0x7.c2cc346a06b075cp-68L, 0x3.f55dda9e62aed75p-4L,
     0x1.3bd7b8e6a3d1635ep-68L},
    {0xf.78a098069792dabp-4L, -0x4.3611bda6e483a598p-68L, 0x4.14572fd94556e648p-4L,
     -0xc.29dfd8ec7722b84p-72L},
    {0xf.7058fde0788dfc8p-4L, 0x5.b8fe88789e4f425p-72L, 0x4.334033bcd90d6608p-4L,
     -0x3.0a0c93e2b47bbae4p-68L},
    {0xf.67d3a26af7d07aap-4L, 0x4.bd6d42af8c0068p-68L, 0x4.52186aa5377ab208p-4L,
     0x3.bf2524f52e3a06a8p-68L},
    {0xf.5f10a7bb77d3dfap-4L, 0xc.1da8b5784278328p-72L, 0x4.70df5931ae1d946p-4L,
     0x7.6fe0dcff47fe31b8p-72L},
    {0xf.561030ddd7a7896p-4L, 0xe.a9f4a32c6521555p-72L, 0x4.8f948446abcd6b1p-4L,
     -0x8.0334eff185e4d91p-72L},
    {0xf.4cd261d3e6c15bbp-4L, 0x3.69c8758630d2acp-68L, 0x4.ae37710fad27c8a8p-4L,
     0x2.9c4cf96c03519b9cp-68L},
    {0xf.43575f94d4f6b27p-4L, 0x2.f5fb76b14d2a64acp-68L, 0x4.ccc7a50127e1de1p-4L,
     -0x3.494bf3cfd39ae084p-68L},
    {0xf.399f500c9e9fd38p-4L, -0x5.166a8d9c2547789p-68L, 0x4.eb44a5da74f6002p-4L,
     0x7.aaa090f0734e2888p-72L},
    {0xf.2faa5a1b74e82fdp-4L, 0x6.1fa05f9177380e9p-68L, 0x5.09adf9a7b9a5a0f8p-4L,
     -0x1.c75705c59f5e66bep-68L},
    {0xf.2578a595224dd2ep-4L, 0x6.bfa2eb2f99cc675p-68L, 0x5.280326c3cf48182p-4L,
     0x3.ba6bb08eac82c208p-68L},
    {0xf.1b0a5b406b526d9p-4L, -0x7.93aa0152372f2338p-68L, 0x5.4643b3da29de9b38p-4L,
     -0x2.8eaa110f0ccd04cp-68L},
    {0xf.105fa4d66b607a6p-4L, 0x7.d44e042725204438p-68L, 0x5.646f27e8bd65cbep-4L,
     0x3.a5d61ff06572291p-68L},
    {0xf.0578ad01ede708p-4L, -0x5.c63f6239467b501p-68L, 0x5.82850a41e1dd46c8p-4L,
     -0x9.fd15dbb32444032p-76L},
    {0xe.fa559f5ec3aec3ap-4L, 0x4.eb03319278a2d42p-68L, 0x5.a084e28e35fda278p-4L,
     -0x9.202444aace28b31p-72L},
    {0xe.eef6a879146af0cp-4L, -0x6.46a15d15f53f2c2p-72L, 0x5.be6e38ce80955428p-4L,
     0x3.c14ee9da0d36484p-68L},
    {0xe.e35bf5ccac89053p-4L, -0x3.26e2248cb2c5b81cp-68L, 0x5.dc40955d9084f488p-4L,
     0x2.94675a2498de5d84p-68L},
    {0xe.d785b5c44741b45p-4L, -0x6.c3a943462cc75ebp-68L, 0x5.f9fb80f21b5364ap-4L,
     -0x3.bcdabf5af1dd3adp-68L},
    {0xe.cb7417b8d4ee3ffp-4L, -0x3.c8545bf8c55b70ep-68L, 0x6.179e84a09a5258a8p-4L,
     -0x3.f164a0531fc1adap-68L},
    {0xe.bf274bf0bda4f62p-4L, 0x4.47e56a093626799p-68L, 0x6.352929dd264bd448p-4L,
     0x2.02ea766325d8aa8cp-68L},
    {0xe.b29f839f201fd14p-4L, -0x4.6c8697d86e95871p-68L, 0x6.529afa7d51b1296p-4L,
     0x3.1ec197c0a840a11cp-68L},
    {0xe.a5dcf0e30cf03e7p-4L, -0x6.8910f4e13d9aea08p-68L, 0x6.6ff380ba014410ap-4L,
     -0x1.c65cdf4f5c05a02ap-68L},
    {0xe.98dfc6c6be031e6p-4L, 0xd.d3089cbdd18a75bp-72L, 0x6.8d3247314332797p-4L,
     0x3.bc712bcc4ccddc48p-68L},
    {0xe.8ba8393eca7821bp-4L, -0x5.a9c27cb6e49efee8p-68L, 0x6.aa56d8e8249db4e8p-4L,
     0x3.60a761fe3f9e559cp-68L},
    {0xe.7e367d2956cfb17p-4L, -0x4.955ee1abe632ffa8p-68L, 0x6.c760c14c8585a52p-4L,
     -0x2.42cb99f5193ad538p-68L},
    {0xe.708ac84d4172a3ep-4L, 0x2.737662213429e14p-68L, 0x6.e44f8c36eb10a1c8p-4L,
     -0xa.d2f6c3ff0b2b846p-72L},
    {0xe.62a551594b970a7p-4L, 0x7.0b15d41d4c0e484p-68L, 0x7.0122c5ec5028c8dp-4L,
     -0xc.c540b02cbf333c8p-76L},
    {0xe.54864fe33e8575dp-4L, -0x5.40a42f1a30e4e578p-68L, 0x7.1dd9fb1ff467785p-4L,
     0x3.acb970a9f6729c7p-68L},
    {0xe.462dfc670d421abp-4L, 0x3.d1a15901228f146cp-68L, 0x7.3a74b8f52947b68p-4L,
     0x1.baf6928eb3fb0218p-68L},
    {0xe.379c9045f29d518p-4L, -0x3.b7f755b683dfa84cp-68L, 0x7.56f28d011d985288p-4L,
     0x2.44a75fc29c779bd8p-68L},
    {0xe.28d245c58baef72p-4L, 0x2.25e232abc003c438p-68L, 0x7.7353054ca72690d8p-4L,
     -0x3.391e8e0266194c6p-68L},
    {0xe.19cf580eeec046bp-4L, -0x5.ebdd058b7f813108p-68L, 0x7.8f95b0560a9a3bd8p-4L,
     -0x1.2084267e23c739eep-68L},
    {0xe.0a94032dbea7ceep-4L, -0x4.222625d0505267a8p-68L, 0x7.abba1d12c17bfa2p-4L,
     -0x2.6d0f26c09f212668p-68L},
    {0xd.fb20840f3a9b36fp-4L, 0x7.ae2c515342890b6p-68L, 0x7.c7bfdaf13e5ed17p-4L,
     0x2.12f8a7525bfb113cp-68L},
    {0xd.eb7518814a7a932p-4L, -0x4.433773ef632be3bp-68L, 0x7.e3a679daaf25c678p-4L,
     -0x1.abd434bfd72f69bep-68L},
    {0xd.db91ff318799173p-4L, -0x4.2dbad2f5c7760ae8p-68L, 0x7.ff6d8a34bd5e8fa8p-4L,
     -0x2.b368b7d24aea621p-68L},
    {0xd.cb7777ac4207051p-4L, 0x6.8f31e3eb780ce9c8p-68L, 0x8.1b149ce34caa5a5p-4L,
     -0x1.9af072f602b29558p-68L},
    {0xd.bb25c25b8260c15p-4L, -0x9.1843671366e48f4p-72L, 0x8.369b434a372da7fp-4L,
     -0x4.a3758e01c931e1f8p-68L},
    {0xd.aa9d20860827064p-4L, -0x2.1ae3f617aa166cdp-72L, 0x8.52010f4f0800521p-4L,
     0x3.78bd8dd614753d08p-68L},
    {0xd.99ddd44e44a43d5p-4L, -0x2.b5c5c126adfbef9p-68L, 0x8.6d45935ab396cb5p-4L,
     -0x1.bde17dd211ab0caap-68L},
    {0xd.88e820b1526311ep-4L, -0x2.a9e1043f3e565ac8p-68L, 0x8.8868625b4e1dbb2p-4L,
     0x3.133101330225272p-68L},
    {0xd.77bc4985e93a608p-4L, -0x3.6279746f9443944p-68L, 0x8.a3690fc5bfc11cp-4L,
     -0x6.aca1d8c657aed0b8p-68L},
    {0xd.665a937b4ef2b1fp-4L, 0x6.d51bad6d988a4418p-68L, 0x8.be472f9776d809bp-4L,
     -0xd.477e8edbc29c299p-72L},
    {0xd.54c3441844897fdp-4L, -0x7.07ac0f9aa0e45968p-68L, 0x8.d902565817ee784p-4L,
     -0x6.431c32ed7f9fee68p-68L},
    {0xd.42f6a1b9f0168cep-4L, -0xf.ce3d09c3726cfb2p-72L, 0x8.f39a191b2ba6123p-4L,
     -0x5.c05b0be2a5c002cp-68L},
    {0xd.30f4f392c357abp-4L, 0x6.61c5fa8a7d9b266p-68L, 0x9.0e0e0d81ca67879p-4L,
     0x6.cc92c8ea8c2815cp-68L},
    {0xd.1ebe81a95ee752ep-4L, 0x4.8a26bcd32d6e923p-68L, 0x9.285dc9bc45dd9eap-4L,
     0x3.d02457bcce59c418p-68L},
    {0xd.0c5394d77222819p-4L, 0x5.e25736c03574708p-68L, 0x9.4288e48bd0335fcp-4L,
     0x4.1c4cbd2920497a9p-68L},
    {0xc.f9b476c897c25c6p-4L, -0x4.018af22c0cf71508p-68L, 0x9.5c8ef544210ec0cp-4L,
     -0x6.e3b642d55f617ae8p-68L},
    {0xc.e6e171f92f2e27fp-4L, 0x3.2225327ec440ddbp-68L, 0x9.766f93cd18413a7p-4L,
     -0x5.503e303903d75448p-68L},
    {0xc.d3dad1b5328a2e4p-4L, 0x5.9f993f4f510881ap-68L, 0x9.902a58a45e27bedp-4L,
     0x6.8412b426b675ed5p-68L},
    {0xc.c0a0e21709883a4p-4L, -0xf.f6ee1ee5f811c43p-76L, 0x9.a9bedcdf01b38dap-4L,
     -0x6.c0c287df87e21d7p-68L},
    {0xc.ad33f00658fe5e8p-4L, 0x2.04bbc0f3a66a0e6cp-68L, 0x9.c32cba2b14156efp-4L,
     0x5.256c4f857991ca68p-72L},
    {0xc.99944936cf48c89p-4L, 0x1.1ff93fe64b3ddb7ap-68L, 0x9.dc738ad14204e69p-4L,
     -0x6.53a7d2f07a7d9a7p-68L},
    {0xc.85c23c26ed7b6fp-4L, 0x1.4ef546c479296822p-68L, 0x9.f592e9b66a9cf9p-4L,
     0x6.a3c7aa3c10199848p-68L},
    {0xc.71be181ecd6875dp-4L, -0x1.d25a9ea5fc335df8p-68L, 0xa.0e8a725d33c828cp-4L,
     0x1.1fa50fd9e9a15ffep-68L},
    {0xc.5d882d2ee48030cp-4L, 0x7.c07d28e981e34808p-68L, 0xa.2759c0e79c35582p-4L,
     0x5.27c32b55f5405c18p-68L},
    {0xc.4920cc2ec38fb89p-4L, 0x1.b38827db08884fc6p-68L, 0xa.400072188acf49dp-4L,
     -0x2.94e8c7da1fc7cb9p-68L},
    {0xc.348846bbd363134p-4L, -0x7.001d401622ec7e6p-68L, 0xa.587e23555bb0808p-4L,
     0x6.d02b9c662cdd293p-68L},
    {0xc.1fbeef380e4ffddp-4L, 0x5.a613ec8722f644p-68L, 0xa.70d272a76a8d4b7p-4L,
     -0x2.5f136f8ed448b748p-68L},
    {0xc.0ac518c8b6ae711p-4L, -0x4.5c85c1146f34ea5p-68L, 0xa.88fcfebd9a8dd48p-4L,
     -0x1.d0c3891061dbc66ep-68L},
    {0xb.f59b17550a44068p-4L, 0x7.5969296567cf3e38p-68L, 0xa.a0fd66eddb92123p-4L,
     0x2.c28520d3911b8a04p-68L},
    {0xb.e0413f84f2a771cp-4L, 0x6.14946a88cbf4da2p-68L, 0xa.b8d34b36acd9872p-4L,
     0x1.0ed343ec65d7e3aep-68L},
    {0xb.cab7e6bfb2a14aap-4L, -0x4.edd3a8b5c8941368p-68L, 0xa.d07e4c409d08c5p-4L,
     -0x5.c56fa844f53db478p-68L},
    {0xb.b4ff632a908f73fp-4L, -0x3.eae7c6346266c4bp-68L, 0xa.e7fe0b5fc786b2ep-4L,
     -0x6.991e2950ebf5b778p-68L},
    {0xb.9f180ba77dd0751p-4L, 0x6.28e135a9508299p-68L, 0xa.ff522a954f2ba17p-4L,
     -0x2.621023be91cc0a18p-68L},
    {0xb.890237d3bb3c285p-4L, -0x4.9eb5fac6fe9405fp-68L, 0xb.167a4c90d63c424p-4L,
     0x4.cf5493b7cc23bd4p-68L},
    {0xb.72be40067aaf2cp-4L, 0x5.0dbdb7a14c3d7d5p-68L, 0xb.2d7614b1f3aaa25p-4L,
     -0x2.0d291df5881e35cp-68L},
    {0xb.5c4c7d4f7dae916p-4L, -0x5.3879330b4e5b673p-68L, 0xb.44452709a597529p-4L,
     0x5.913765434a59d11p-72L},
    {0xb.45ad4975b1294cbp-4L, -0x2.35b30bf1370dd598p-68L, 0xb.5ae7285bc10cf51p-4L,
     0x5.753847e8f8b7a31p-68L},
    {0xb.2ee0fef5c65cf9ap-4L, 0xf.92e3320e22d00ecp-72L, 0xb.715bbe205ef06f2p-4L,
     -0x7.29857fad5316edbp-68L},
};

// x − n·π/2 as y0 + y1, and n mod 4, for UnreducedBelow <= |x| <= ReducedRange.
struct TReduced {
    int Quadrant;
    Ld Y0, Y1;
};

// n = x·2/π rounded to the nearest integer by adding and taking back
// 1.5·2^63, which leaves no fraction in a 64-bit significand (nearbyintl
// saves and restores the floating-point environment, dearer than the rest).
inline constexpr Ld RoundingShift = 0x1.8p63L;

inline TReduced ReduceByQuarterTurn(Ld x) {
    const Ld n = (x * TwoOverPi + RoundingShift) - RoundingShift;
    const Ld r = x - n * QuarterTurnHi;
    const Ld w = n * QuarterTurnMid;
    // r − w and its rounding error (Knuth's two-sum), then the last part.
    const Ld y = r - w;
    const Ld back = y - r;
    const Ld e = ((r - (y - back)) + (-w - back)) - n * QuarterTurnLo;
    const Ld y0 = y + e;
    // Through a double, exact for an integer: an extended value to an int
    // changes the x87 rounding mode twice.
    return {static_cast<int>(static_cast<double>(n)) & 3, y0, (y - y0) + e};
}

// sin l and cos l − 1 for |l| <= 1/256.
struct TSmallArc {
    Ld Sin, CosMinus1;
};

inline TSmallArc SmallArc(Ld l) {
    const Ld z = l * l;
    return {l * (1 + z * (-1.0L / 6 +
                          z * (1.0L / 120 +
                               z * (-1.0L / 5040 + z * (1.0L / 362880 + z * (-1.0L / 39916800)))))),
            z * (-1.0L / 2 +
                 z * (1.0L / 24 + z * (-1.0L / 720 + z * (1.0L / 40320 + z * (-1.0L / 3628800)))))};
}

// The table entry next to a = |y0| >= TableStart, and l = (a − h) + tail.
inline const TSineEntry& TableEntry(Ld a, Ld tail, Ld& l) {
    // The integer part of t, through a double (see above) that may round t
    // up to the next integer: then one less.
    const Ld t = TableStep * (a - (TableStart - 1 / (2 * TableStep)));
    int i = static_cast<int>(static_cast<double>(t));
    if (i > t) --i;
    const Ld h = TableStart + i * (1 / static_cast<double>(TableStep));
    l = tail - (h - a);
    return SineTable[i];
}

// sin(y0 + y1) and cos(y0 + y1), |y0| a little above π/4 at most.
struct TSinCos {
    Ld Sin, Cos;
};

inline TSinCos SinCosReduced(Ld y0, Ld y1) {
    const Ld a = std::fabs(y0);
    if (a < TableStart) return {std::sin(y0), std::cos(y0)};
    Ld l = 0;
    const TSineEntry& t = TableEntry(a, std::signbit(y0) ? -y1 : y1, l);
    const TSmallArc s = SmallArc(l);
    const Ld sine = t.SinHi + (t.SinLo + (t.SinHi * s.CosMinus1) + (t.CosHi * s.Sin));
    return {std::signbit(y0) ? -sine : sine,
            t.CosHi + (t.CosLo - (t.SinHi * s.Sin - t.CosHi * s.CosMinus1))};
}

// The sine and cosine of a finite x_r together, as the real and imaginary
// parts of a complex number (GCC's and clang's extension, returned in
// registers). The solvers take both of most of their angles: declared const
// (for a finite argument the library's calls set no errno) and kept out of
// line, the calls of Sin and Cos on one argument become one call.
__extension__ typedef __complex__ long double TSinCosPair;

[[gnu::const, gnu::noinline]] inline TSinCosPair SinCosFinite(double x_r) {
    const Ld x = x_r;
    TSinCosPair pair;
    if (std::fabs(x) > ReducedRange) {
        __real__ pair = std::sin(x);
        __imag__ pair = std::cos(x);
        return pair;
    }
    // Below UnreducedBelow the library evaluates sin(x + 0) and cos(x + 0)
    // as it does a remainder: the same evaluation, without its wrapper.
    const TReduced r = std::fabs(x) < UnreducedBelow ? TReduced{0, x, 0} : ReduceByQuarterTurn(x);
    const TSinCos y = SinCosReduced(r.Y0, r.Y1);
    // sin and cos of x = y + n·π/2, n mod 4.
    const Ld sine = (r.Quadrant & 1) != 0 ? y.Cos : y.Sin;
    const Ld cosine = (r.Quadrant & 1) != 0 ? y.Sin : y.Cos;
    __real__ pair = (r.Quadrant & 2) != 0 ? -sine : sine;
    __imag__ pair = ((r.Quadrant + 1) & 2) != 0 ? -cosine : cosine;
    return pair;
}

// The trigonometric functions of a non-finite argument are invalid operations.
inline Ld Cos(double x_r) {
    if (!std::isfinite(x_r)) Fault(FaultKind::InvalidOperation);
    return __imag__ SinCosFinite(x_r);
}
inline Ld Sin(double x_r) {
    if (!std::isfinite(x_r)) Fault(FaultKind::InvalidOperation);
    return __real__ SinCosFinite(x_r);
}
inline Ld Tan(double x_r) {
    if (!std::isfinite(x_r)) Fault(FaultKind::InvalidOperation);
    return std::tan(static_cast<Ld>(x_r));
}

inline Ld Div(Ld n, Ld d) {
    if (std::isnan(n) || std::isnan(d)) Fault(FaultKind::InvalidOperation);
    if (d == 0) Fault(n == 0 ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
    if (std::isinf(n) && std::isinf(d)) Fault(FaultKind::InvalidOperation);
    return n / d;
}

inline Ld Sqrt(Ld x) {
    if (std::isnan(x) || x < 0) Fault(FaultKind::InvalidOperation);
    return std::sqrt(x);
}

// Arc cosine as atan2(√(1 − x²), x): an argument beyond ±1 takes the square
// root of a negative number, the invalid operation. Rounded to a double.
inline double ArcCos(Ld x) {
    return StoreDouble(std::atan2(Sqrt(1 - x * x), x));
}

// Degrees to radians, rounded to a double (the radian value every solver keeps).
inline double ToRad(double deg) {
    return StoreDouble(deg * DegToRad);
}
// Radians to degrees, rounded to a double when stored.
inline double ToDeg(double rad) {
    return StoreDouble(rad / DegToRad);
}

} // namespace kelmar::checked
