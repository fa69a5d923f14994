#pragma once
// What the printable standard sheet shows, resolved from a store into plain
// texts, colours and dash patterns, for the painter program to lay out.
#include <nlohmann/json.hpp>

#include <string>

class CKivraOptionStd;

// sSource says where the standard came from ("preset h30", a file name).
nlohmann::json SheetDocument(const CKivraOptionStd& store, const std::string& sSource);
