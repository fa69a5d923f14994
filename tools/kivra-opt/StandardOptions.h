#pragma once
// How every command that reads a standard names it: --program, --preset and
// --file, with one rule for how they combine.
//
//   --file PATH     the store starts from an option file (.opt), read into a
//                   new store of --program as the sheet's Load command reads
//                   it, or from the JSON form (.json), which names its own
//                   program type (a different --program is warned about
//                   and not used);
//   --program TYPE  without --file, a new store of that type (default kivra);
//   --preset NAME   then replaces the store's layer rows with a built-in
//                   standard (see presets).
//
// A wrong type or preset is exit status 2 with a message; a
// file that cannot be read is LoadStoreFileOrExit's error.
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

class CKivraOptionStd;

struct StandardOptions {
    std::string sProgram, sPreset, sFile;

    // Adds the three options; sUse says what the standard is for in their help ("to show").
    void Add(CLI::App& cmd, const std::string& sUse);
    std::unique_ptr<CKivraOptionStd> Load() const;
    // Where the store came from, for titles: "defaults", "preset h30", "a.json", "a.json, preset h30".
    std::string Source() const;
};
