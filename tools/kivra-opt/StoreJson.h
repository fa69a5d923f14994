#pragma once
// The JSON form of an option store: the store's own member names as keys,
// in a fixed order, so a drawing standard can be kept and diffed as text.
// Every function here walks the field table of store/StoreFields.h.
#include "store/StoreFields.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

class CKivraOptionStd;

nlohmann::ordered_json StoreToJson(const CKivraOptionStd& store, const NumberStyle& style = NumberStyle::Current());

// Fills a store (normally a new one that was ClearAll'ed) from the JSON form and
// sets the process-wide number style it holds. Throws std::runtime_error
// naming the key at fault when the JSON does not have the form.
void StoreFromJson(const nlohmann::ordered_json& j, CKivraOptionStd& store);

// Text of the JSON with one member a line and records one a line.
std::string DumpStoreJson(const nlohmann::ordered_json& j);

// The text DumpStoreJson(StoreToJson(store, style)) gives, handed to out in
// pieces as it is made, so a large store never stands in memory twice.
void WriteStoreJson(const CKivraOptionStd& store, const NumberStyle& style,
                    const std::function<void(std::string_view)>& out);

// A sink for WriteStoreJson: standard output.
void WriteToStdout(std::string_view piece);

// --- pieces of the JSON text, as nlohmann's compact dump writes them ------
// A double as the JSON form writes it: whole numbers as integers ("100"),
// others in their shortest round-trip form.
void AppendJsonNumber(std::string& out, double d);
void AppendJsonString(std::string& out, std::string_view s);
// One record as a compact object ({"m_nIndex":0,...}).
void AppendJsonRecord(std::string& out, const CLayerList& r);
void AppendJsonRecord(std::string& out, const PENDATA& p);
void AppendJsonRecord(std::string& out, const DIMSETSHOP& d);
// The value of one field of a record or the store (scalars and the
// records above; a list as its compact array).
template <class Owner>
void AppendJsonField(std::string& out, const FieldDef<Owner>& f, const Owner& o);
