#pragma once
/// \file
/// The framework's basic types. BOOL is a 32-bit integer.
#include <cstdint>

typedef int32_t BOOL;      ///< a truth value: 0 false, any other value true
typedef uint32_t UINT;     ///< 32 bits, unsigned
typedef uint8_t BYTE;      ///< 8 bits, unsigned
typedef uint16_t WORD;     ///< 16 bits, unsigned
typedef uint32_t DWORD;    ///< 32 bits, unsigned
typedef int32_t LONG;      ///< 32 bits, signed (the framework's long)
typedef uint32_t COLORREF; ///< an RGB colour: red in the low byte, then green, then blue

#ifndef TRUE
#define TRUE 1 ///< the BOOL the framework writes for true
#endif
#ifndef FALSE
#define FALSE 0 ///< the BOOL for false
#endif
