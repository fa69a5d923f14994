#pragma once
// The JSON form of an option store: the store's own member names as keys,
// in a fixed order, so a drawing standard can be kept and diffed as text.
#include <nlohmann/json.hpp>

#include <string>

class CKivraOptionStd;

nlohmann::ordered_json StoreToJson(const CKivraOptionStd& store);

// Fills a store (normally a new one that was ClearAll'ed) from the JSON form and
// sets the process-wide number style it holds. Throws std::runtime_error
// naming the key at fault when the JSON does not have the form.
void StoreFromJson(const nlohmann::ordered_json& j, CKivraOptionStd& store);

// Text of the JSON with one member a line and records one a line.
std::string DumpStoreJson(const nlohmann::ordered_json& j);
