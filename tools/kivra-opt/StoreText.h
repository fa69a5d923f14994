#pragma once
// The store as a person reads it: aligned tables and labelled values.
#include <functional>
#include <string>
#include <string_view>

class CKivraOptionStd;

std::string StoreToText(const CKivraOptionStd& store);
// The same text handed to out in pieces of whole lines as it is made, so a
// large store prints without its text standing in memory.
void WriteStoreText(const CKivraOptionStd& store, const std::function<void(std::string_view)>& out);
