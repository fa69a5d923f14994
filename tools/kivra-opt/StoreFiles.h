#pragma once
// Stores from and to the files the file commands take: option files (.opt)
// and the JSON form (.json), told apart by the extension.
#include "store/DrwOption.h"

#include <memory>
#include <string>
#include <string_view>

class CKivraOptionStd;

enum class StoreFileKind { Option, Json, Unknown };
StoreFileKind KindOfPath(const std::string& sPath);

// An option file is read into a new store of nType (ClearAll, then the
// file), as the option sheet's Load command does; a JSON file into a new store
// of the type it names. Errors raise the archive's, file's or JSON's exception.
std::unique_ptr<CKivraOptionStd> LoadStoreFile(const std::string& sPath, NV_DRW_OPTION nType);
// The JSON form's text read into a new store of the type it names, as
// LoadStoreFile reads a .json file; sName names it in errors.
std::unique_ptr<CKivraOptionStd> StoreFromJsonText(std::string_view sText, const std::string& sName);
void SaveStoreFile(CKivraOptionStd& store, const std::string& sPath);
// LoadStoreFile for a command: a file that cannot be read (missing, no
// standard, broken) is "kivra-opt: <why>" on stderr and exit status
// kExitUsage, the same for every command, so that 1 keeps meaning what the
// command found (problems, differences).
std::unique_ptr<CKivraOptionStd> LoadStoreFileOrExit(const std::string& sPath, NV_DRW_OPTION nType);

// The --program option of the file commands: a program type, exit status 2 on a wrong one.
NV_DRW_OPTION ProgramTypeOrExit(const std::string& sProgram);
