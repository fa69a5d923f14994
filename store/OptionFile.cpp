#include "store/OptionFile.h"

#include "platform/afx/Archive.h"
#include "platform/afx/AtomicFile.h"
#include "platform/afx/File.h"
#include "platform/afx/MemFile.h"
#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"
#include "store/StoreFields.h"

#include <array>
#include <climits>
#include <string_view>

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
    // One read, into a scratch store that holds what ClearAll would leave of
    // this one; only when it succeeds does the store take its contents, so a
    // file that cannot be read leaves the store as it was. Reading sets the
    // process-wide number style, which is put back when it fails.
    const NumberStyle style = NumberStyle::Current();
    try {
        const std::unique_ptr<CKivraOptionStd> pScratch = store.MakeScratch();
        CMemFile file(pData, nSize);
        file.SetFilePath(sName);
        CArchive ar(&file, CArchive::load, kOptionFileBufferSize);
        pScratch->Serialize(ar);
        ar.Close();
        store.TakeContentsOf(*pScratch);
    } catch (...) {
        style.Apply();
        throw;
    }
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
