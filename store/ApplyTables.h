#pragma once
// Fixed tables of applying a store to a drawing: the five tables of the
// structure classification code and the older layer codes.
#include <span>

// Table t (0 to 4) of the structure classification code, entries index 0 upward.
std::span<const char* const> GetStrcCodeTable(int nTable);

// The older layer codes: code i stands for row i of the current layer list.
constexpr int kOlderLayerCodeCount = 52;
extern const char* const g_arrOlderLayerCode[kOlderLayerCodeCount];
// Row of an older code, or -1.
int FindOlderLayerCode(const char* pszName);
