#pragma once
// The differences of two stores, member by member and row by row, walked
// over the field table and handed out one at a time as they are found.
#include "store/StoreFields.h"

#include <cstddef>
#include <functional>
#include <string>

class CKivraOptionStd;

// A store with the number style that stood right after it was read.
struct StoreSide {
    const CKivraOptionStd& store;
    NumberStyle style;
};

struct StoreDifference {
    enum What {
        Changed, // a value differs: sA -> sB
        Count,   // a list or array has nCountA entries in A, nCountB in B
        OnlyInA, // entry nItem is only in A: sA is the whole entry
        OnlyInB, // entry nItem is only in B: sB is the whole entry
    };
    What what = Changed;
    const FieldDef<CKivraOptionStd>* pField = nullptr; // the store member
    int nItem = -1;                   // the row, text, pen; -1 for the member itself
    const char* pszMember = nullptr;  // the member of that row, dimension set or group; nullptr for none
    FieldKind kind = FieldKind::Plain; // what the differing value means
    // The layer rows of a layer list (nullptr on the side that lacks the row).
    const CLayerList* pRowA = nullptr;
    const CLayerList* pRowB = nullptr;
    std::string sA, sB; // JSON text of each side's value
    size_t nCountA = 0, nCountB = 0;
};

void DiffStores(const StoreSide& a, const StoreSide& b, const std::function<void(const StoreDifference&)>& out);

// The member path: "m_dDimExo", "m_lstLayer[5].m_nLineColor", "CProgramSettingMng.m_bUseComma".
std::string DifferencePath(const StoreDifference& d);
// The layer row a difference is in (A's, or B's where A lacks it), or nullptr.
const CLayerList* DifferenceRow(const StoreDifference& d);
// The line diff prints: "m_lstLayer[5] DIMENSION (치수): m_nLineColor 1 -> 4",
// "m_dDimExo: 10 -> 12.5".
std::string DifferenceLine(const StoreDifference& d);
