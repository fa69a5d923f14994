#pragma once
// Finds every '\n' of a block of bytes in one pass, before the pairs are
// cut out of it: the positions come out of a loop whose steps do not wait
// on each other, where searching line by line waits on each line's end to
// start the next (a drawing's lines average five bytes).
#include <cstddef>
#include <cstdint>

// Writes the offsets (from p) of the '\n' bytes of [p, p + nBytes) to out,
// which must have room for nBytes + 64 entries (whole vectors are written
// past the last one found); returns how many there are. nBytes must be
// below 4 GiB. bPadded: 64 bytes past p + nBytes may be loaded (they are
// not taken).
size_t FindLineEnds(const char* p, size_t nBytes, bool bPadded, uint32_t* out);
