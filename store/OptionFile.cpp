#include "store/OptionFile.h"

#include "platform/afx/Archive.h"
#include "platform/afx/AtomicFile.h"
#include "platform/afx/File.h"
#include "platform/afx/MemFile.h"
#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"

#include <array>
#include <climits>
#include <string_view>

namespace {

void ReadInto(CKivraOptionStd& store, CFile& file)
{
    CArchive ar(&file, CArchive::load, kOptionFileBufferSize);
    store.ClearAll();
    store.Serialize(ar);
    ar.Close();
}

} // namespace

void SaveOptionFile(CKivraOptionStd& store, const CString& sPath)
{
    const std::vector<BYTE> bytes = SaveOptionBytes(store);
    SaveFileAtomically(sPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<BYTE> SaveOptionBytes(CKivraOptionStd& store)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store, kOptionFileBufferSize);
    store.Serialize(ar);
    ar.Close();
    return file.Detach();
}

void LoadOptionBytes(CKivraOptionStd& store, const void* pData, size_t nSize, const CString& sName)
{
    // A trial read into a scratch store of the same type finds a bad file
    // before the store is emptied. Building the scratch store and reading set
    // the process-wide number style, so it is put back afterwards.
    const std::array<int, 4> style = {CProgramSettingMng::m_bUseAtSymbol, CProgramSettingMng::m_nUseJewonComma,
                                      CProgramSettingMng::m_bUseComma, CProgramSettingMng::m_bKivraTypeComma};
    const auto restoreStyle = [&style] {
        CProgramSettingMng::m_bUseAtSymbol = style[0];
        CProgramSettingMng::m_nUseJewonComma = style[1];
        CProgramSettingMng::m_bUseComma = style[2];
        CProgramSettingMng::m_bKivraTypeComma = style[3];
    };
    try {
        CKivraOptionStd scratch(store.m_nDrwOption);
        CMemFile trial(pData, nSize);
        trial.SetFilePath(sName);
        ReadInto(scratch, trial);
    } catch (...) {
        restoreStyle();
        throw;
    }
    restoreStyle();

    CMemFile file(pData, nSize);
    file.SetFilePath(sName);
    ReadInto(store, file);
}

void LoadOptionFile(CKivraOptionStd& store, const CString& sPath)
{
    CFile file(sPath, CFile::modeRead | CFile::typeBinary);
    const ULONGLONG nLength = file.GetLength();
    if (nLength > static_cast<ULONGLONG>(UINT_MAX))
        throw CFileException(CFileException::invalidFile, -1, sPath);
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    size_t nDone = 0;
    while (nDone < bytes.size()) {
        const UINT n = file.Read(bytes.data() + nDone, static_cast<UINT>(bytes.size() - nDone));
        if (n == 0)
            break;
        nDone += n;
    }
    bytes.resize(nDone); // a file that shrank while being read holds what was read
    file.Close();
    LoadOptionBytes(store, bytes.data(), bytes.size(), sPath);
}
