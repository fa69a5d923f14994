#pragma once
// The program type of the host that owns an option store.
enum NV_DRW_OPTION : int {
    NV_DRW_KIVRA = 0,     // road design
    NV_DRW_ZELPO = 1,     // pier design
    NV_DRW_JAPAN = 2,     // Japanese edition
    NV_DRW_TARNOVA = 3,
    NV_DRW_QUILLMORE = 4, // steel shop drawings
    NV_DRW_OSKAVEL = 5,   // temporary works
};
