/*
 * Loads and saves stores, choosing the format by extension, and guards a file that is read and
 * then saved in the same run. LoadStoreFile notes a stamp of the file before reading it, and
 * SaveStoreFile looks that stamp up and hands it to the writer, which can then notice a change
 * made in between. The stamps sit in one map for the whole process, keyed so that different
 * spellings of a path meet.
 */
#include "StoreFiles.h"

#include "Command.h"
#include "StoreJson.h"
#include "TerminalText.h"

#include "platform/afx/AtomicFile.h"
#include "platform/afx/Exceptions.h"
#include "platform/afx/File.h"
#include "store/DrwOption.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace {

// The files this run read a store from, by the file a save to their path
// replaces: a save to one of them is put in place only if no other program
// replaced it meanwhile (convert a.opt -o a.opt, ctb import --file --store-out).
std::map<std::string, CFileStamp>& FilesRead()
{
    // Elements of a std::map stay where they are when others are added, so a pointer from
    // ReadStampOf survives later reads. Reading the same file again overwrites its stamp in place.
    static std::map<std::string, CFileStamp> files;
    return files;
}

// Brings "./a.opt" and "a.opt" to the same key. Each failure falls back to a less resolved path:
// the save target if it cannot be made canonical, the path as given if the target cannot be
// resolved.
std::string SaveKey(const std::string& sPath)
{
    try {
        std::error_code ec;
        const std::string sTarget = ResolveSaveTarget(CString(sPath)).str();
        const std::filesystem::path canonical = std::filesystem::weakly_canonical(sTarget, ec);
        return ec ? sTarget : canonical.string();
    } catch (const CFileException&) {
        return sPath;
    }
}

void NoteRead(const std::string& sPath) { FilesRead()[SaveKey(sPath)] = CFileStamp::OfPath(CString(sPath)); }

// Null means this run has not read the file, and the save then makes no check for changes.
const CFileStamp* ReadStampOf(const std::string& sPath)
{
    const auto it = FilesRead().find(SaveKey(sPath));
    return it == FilesRead().end() ? nullptr : &it->second;
}

} // namespace

StoreFileKind KindOfPath(const std::string& sPath)
{
    const auto EndsWith = [&sPath](const char* pszExt) {
        const std::string sExt = pszExt;
        if (sPath.size() < sExt.size())
            return false;
        std::string sTail = sPath.substr(sPath.size() - sExt.size());
        for (char& ch : sTail)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return sTail == sExt;
    };
    if (EndsWith(".opt"))
        return StoreFileKind::Option;
    if (EndsWith(".json"))
        return StoreFileKind::Json;
    return StoreFileKind::Unknown;
}

std::unique_ptr<CKivraOptionStd> StoreFromJsonText(std::string_view sText, const std::string& sName)
{
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(sText);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(sName + ": " + e.what());
    }
    // For a top level that is not an object, it becomes j.end() and falls into the same error as a
    // missing key.
    const auto it = j.is_object() ? j.find("m_nDrwOption") : j.end();
    // The range is tested on 64 bits before the value is narrowed and cast to the enumeration, so
    // a huge number cannot wrap into a valid type.
    if (it == j.end() || !it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 5)
        throw std::runtime_error(sName + ": JSON key \"m_nDrwOption\": missing or not a program type 0-5");
    auto pStore = std::make_unique<CKivraOptionStd>(static_cast<NV_DRW_OPTION>(it->get<int>()));
    // StoreFromJson appends layer rows to the lists as it finds them, so the clearing has to come
    // before it.
    pStore->ClearAll();
    try {
        StoreFromJson(j, *pStore);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(sName + ": " + e.what());
    }
    return pStore;
}

std::unique_ptr<CKivraOptionStd> LoadStoreFile(const std::string& sPath, NV_DRW_OPTION nType)
{
    NoteRead(sPath); // before the read: a change during it counts too
    // Any extension other than .json is read as an option file. A JSON file ignores nType and
    // takes the type it names.
    if (KindOfPath(sPath) == StoreFileKind::Json)
        return StoreFromJsonText(ReadRegularFile(CString(sPath)), sPath);
    auto pStore = std::make_unique<CKivraOptionStd>(nType);
    LoadOptionFile(*pStore, CString(sPath));
    return pStore;
}

std::unique_ptr<CKivraOptionStd> LoadStoreFileOrExit(const std::string& sPath, NV_DRW_OPTION nType)
{
    // The message may quote the file's own texts (a JSON store's names): escaped.
    try {
        return LoadStoreFile(sPath, nType);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kivra-opt: %s\n", EscapeControls(e.what()).c_str());
    }
    throw CommandExit{kExitUsage};
}

void SaveStoreFile(CKivraOptionStd& store, const std::string& sPath)
{
    const CFileStamp* pRead = ReadStampOf(sPath);
    if (KindOfPath(sPath) == StoreFileKind::Option) {
        SaveOptionFile(store, CString(sPath), pRead);
        return;
    }
    // Written as it is made, so the text never stands in memory whole.
    CAtomicFile file{CString(sPath)};
    // The stamp has to be set before Commit. Should WriteStoreJson throw, for instance on text
    // that is not UTF-8, Commit is not reached.
    if (pRead)
        file.ExpectUnchanged(*pRead);
    WriteStoreJson(store, NumberStyle::Current(), [&file](std::string_view piece) { file.Write(piece.data(), piece.size()); });
    file.Commit();
}

NV_DRW_OPTION ProgramTypeOrExit(const std::string& sProgram)
{
    const auto nType = ParseProgramType(sProgram);
    if (!nType) {
        std::fprintf(stderr, "kivra-opt: unknown program type \"%s\" (use %s)\n", sProgram.c_str(), ProgramTypeChoices());
        throw CommandExit{kExitUsage};
    }
    return *nType;
}
