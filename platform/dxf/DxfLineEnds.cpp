#include "platform/dxf/DxfLineEnds.h"

#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Appends the set bits of nMask (bit i: byte nAt + i) to out. Eight at a
// time, unconditionally: a block of a drawing has about ten line ends, and
// a loop that stops at the last one mispredicts once per block.
template <typename Ctz, typename Count>
inline uint32_t* Flatten(uint64_t nMask, uint32_t nAt, uint32_t* out, Ctz ctz, Count count)
{
    const int n = count(nMask);
    uint32_t* const pEnd = out + n;
    do {
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            out[i] = nAt + static_cast<uint32_t>(ctz(nMask));
            nMask &= nMask - 1;
        }
        out += 8;
    } while (out < pEnd);
    return pEnd;
}

size_t Tail(const char* p, size_t nFrom, size_t nBytes, uint32_t* out, uint32_t* pOut)
{
    for (size_t i = nFrom; i < nBytes; ++i)
        if (p[i] == '\n')
            *pOut++ = static_cast<uint32_t>(i);
    return static_cast<size_t>(pOut - out);
}

#if defined(__x86_64__)
// 63 for no bit left: the entries past the count are written but not taken.
inline int CtzOr63(uint64_t m) { return __builtin_ctzll(m | (1ull << 63)); }

// SSE2, every x86-64 processor.
size_t FindSse2(const char* p, size_t nBytes, bool bPadded, uint32_t* out)
{
    const __m128i nl = _mm_set1_epi8('\n');
    uint32_t* pOut = out;
    size_t i = 0;
    const size_t nWhole = bPadded ? nBytes : nBytes & ~size_t(63);
    auto mask16 = [&](size_t k) {
        return static_cast<uint64_t>(static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)), nl))));
    };
    auto popcount = [](uint64_t m) {
        // No popcnt instruction assumed: the bit-trick sum.
        m = m - ((m >> 1) & 0x5555555555555555ull);
        m = (m & 0x3333333333333333ull) + ((m >> 2) & 0x3333333333333333ull);
        m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int>((m * 0x0101010101010101ull) >> 56);
    };
    for (; i < nWhole; i += 64) {
        uint64_t m = mask16(i) | mask16(i + 16) << 16 | mask16(i + 32) << 32 | mask16(i + 48) << 48;
        if (nBytes - i < 64)
            m &= (1ull << (nBytes - i)) - 1;
        pOut = Flatten(m, static_cast<uint32_t>(i), pOut, CtzOr63, popcount);
    }
    return Tail(p, i, nBytes, out, pOut);
}

// AVX2 with BMI and popcnt, where the processor has them (the intrinsics
// must be called from functions built for that target, not from lambdas).
#define KIVRA_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt")))

KIVRA_AVX2 inline uint64_t Mask32(const char* p, __m256i nl)
{
    return static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), nl)));
}

KIVRA_AVX2 inline uint32_t* FlattenBmi(uint64_t nMask, uint32_t nAt, uint32_t* out)
{
    uint32_t* const pEnd = out + _mm_popcnt_u64(nMask);
    do {
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            out[i] = nAt + static_cast<uint32_t>(_tzcnt_u64(nMask));
            nMask = _blsr_u64(nMask);
        }
        out += 8;
    } while (out < pEnd);
    return pEnd;
}

KIVRA_AVX2 size_t FindAvx2(const char* p, size_t nBytes, bool bPadded, uint32_t* out)
{
    const __m256i nl = _mm256_set1_epi8('\n');
    uint32_t* pOut = out;
    size_t i = 0;
    const size_t nWhole = bPadded ? nBytes : nBytes & ~size_t(63);
    for (; i < nWhole; i += 64) {
        uint64_t m = Mask32(p + i, nl) | Mask32(p + i + 32, nl) << 32;
        if (nBytes - i < 64)
            m = _bzhi_u64(m, static_cast<unsigned>(nBytes - i));
        pOut = FlattenBmi(m, static_cast<uint32_t>(i), pOut);
    }
    return Tail(p, i, nBytes, out, pOut);
}
#undef KIVRA_AVX2

using Finder = size_t (*)(const char*, size_t, bool, uint32_t*);

Finder Chosen()
{
    __builtin_cpu_init();
    const bool bAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                       __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    return bAvx2 ? FindAvx2 : FindSse2;
}
#endif

} // namespace

size_t FindLineEnds(const char* p, size_t nBytes, bool bPadded, uint32_t* out)
{
#if defined(__x86_64__)
    static const Finder s_find = Chosen();
    return s_find(p, nBytes, bPadded, out);
#else
    return Tail(p, 0, nBytes, out, out);
#endif
}
