#pragma once
// The store as a person reads it: aligned tables and labelled values.
#include <string>

class CKivraOptionStd;

std::string StoreToText(const CKivraOptionStd& store);
