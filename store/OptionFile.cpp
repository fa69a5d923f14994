#include "store/OptionFile.h"

#include "platform/afx/Archive.h"
#include "platform/afx/AtomicFile.h"
#include "platform/afx/File.h"
#include "platform/afx/MemFile.h"
#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"
#include "store/StoreFields.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Bytes that are plainly not an option file (text, JSON, a file shorter
// than the version number) are said to be so first, before the offset and
// field where the read stopped, which alone would only puzzle.
class CNotAnOptionFile : public CArchiveException {
public:
    CNotAnOptionFile(const CArchiveException& e, const std::string& sWhy) : CArchiveException(e)
    {
        std::string sWhere = e.what();
        const std::string sPrefix = e.m_strFileName.str() + ": ";
        if (!e.m_strFileName.IsEmpty() && sWhere.compare(0, sPrefix.size(), sPrefix) == 0)
            sWhere.erase(0, sPrefix.size());
        m_sMessage = (e.m_strFileName.IsEmpty() ? std::string() : sPrefix) + "not an option file: " + sWhy + "; " +
                     sWhere;
    }
};

// The first bytes for a message, control characters escaped.
std::string Opening(const BYTE* p, size_t n)
{
    std::string s;
    for (size_t i = 0; i < std::min<size_t>(n, 16); ++i) {
        const BYTE b = p[i];
        if (b == '"' || b == '\\') {
            s += '\\';
            s += static_cast<char>(b);
        } else if (b == '\n') {
            s += "\\n";
        } else if (b == '\r') {
            s += "\\r";
        } else if (b == '\t') {
            s += "\\t";
        } else if (b >= 0x20 && b < 0x7F) {
            s += static_cast<char>(b);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            s += "\\x";
            s += kHex[b >> 4];
            s += kHex[b & 0xF];
        }
    }
    return s + (n > 16 ? "..." : "");
}

int32_t VersionOf(const BYTE* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Whether the bytes open as an option file does (a version number this
// library reads); a read of such bytes that fails gives its own message.
bool OpensAsOptionFile(const void* pData, size_t nSize)
{
    if (nSize < 4)
        return false;
    const int32_t nVersion = VersionOf(static_cast<const BYTE*>(pData));
    return nVersion >= 0 && nVersion <= kOptionFileVersion;
}

// Bytes that do not open as an option file: says what they are instead.
[[noreturn]] void ThrowNotAnOptionFile(const CArchiveException& e, const void* pData, size_t nSize)
{
    const auto* p = static_cast<const BYTE*>(pData);
    if (nSize == 0)
        throw CNotAnOptionFile(e, "it is empty");
    if (nSize < 4)
        throw CNotAnOptionFile(e, "it holds only " + std::to_string(nSize) + (nSize == 1 ? " byte" : " bytes"));
    const int32_t nVersion = VersionOf(p);
    size_t nText = 0;
    while (nText < std::min<size_t>(nSize, 64) && (p[nText] >= 0x20 || p[nText] == '\t' || p[nText] == '\n' ||
                                                   p[nText] == '\r'))
        ++nText;
    size_t nFirst = 0;
    while (nFirst < nSize && (p[nFirst] == ' ' || p[nFirst] == '\t' || p[nFirst] == '\n' || p[nFirst] == '\r'))
        ++nFirst;
    // "{", or "[" opening a value: a "[section]" line is text, not JSON.
    size_t nSecond = nFirst + 1;
    while (nSecond < nSize && (p[nSecond] == ' ' || p[nSecond] == '\n' || p[nSecond] == '\r' || p[nSecond] == '\t'))
        ++nSecond;
    const bool bJson = nFirst < nSize && (p[nFirst] == '{' ||
                                          (p[nFirst] == '[' && nSecond < nSize &&
                                           std::string_view("{[\"-0123456789tfn]").find(static_cast<char>(p[nSecond])) !=
                                               std::string_view::npos));
    if (nText == std::min<size_t>(nSize, 64) && bJson)
        throw CNotAnOptionFile(e, "it holds JSON text (\"" + Opening(p, nSize) + "\"; convert reads JSON)");
    if (nText == std::min<size_t>(nSize, 64))
        throw CNotAnOptionFile(e, "it holds text (\"" + Opening(p, nSize) + "\")");
    throw CNotAnOptionFile(e, "version " + std::to_string(nVersion) + " is none this library reads (0 to " +
                                  std::to_string(kOptionFileVersion) + ")");
}

} // namespace

void SaveOptionFile(CKivraOptionStd& store, const CString& sPath, const CFileStamp* pRead)
{
    const std::vector<BYTE> bytes = SaveOptionBytes(store);
    SaveFileAtomically(sPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), pRead);
}

std::vector<BYTE> SaveOptionBytes(CKivraOptionStd& store)
{
    // Room for a usual file (a standard of 55 rows and the pen table is
    // 12 KB), so it is written without growing the buffer on the way.
    std::vector<BYTE> room;
    room.reserve(16 * 1024);
    CMemFile file(std::move(room));
    CArchive ar(&file, CArchive::store, kOptionFileBufferSize);
    store.Serialize(ar);
    ar.Close();
    return file.Detach();
}

namespace {

// What a read that fails leaves behind: the number style as it was (reading
// sets the process-wide style), and the scratch store's records back with
// the store as spares for the next read. No catch and rethrow on the way.
// Either way the emptied scratch stays with the store for its next read.
class ReadRollback {
public:
    explicit ReadRollback(CKivraOptionStd& store) : m_store(store), m_style(NumberStyle::Current()) {}
    ~ReadRollback()
    {
        if (m_bDone)
            return;
        m_style.Apply();
        if (m_pScratch) {
            m_store.TakeSpareRecordsOf(*m_pScratch);
            m_store.KeepScratch(std::move(m_pScratch));
        }
    }
    ReadRollback(const ReadRollback&) = delete;
    ReadRollback& operator=(const ReadRollback&) = delete;

    CKivraOptionStd& Scratch()
    {
        m_pScratch = m_store.MakeScratch();
        return *m_pScratch;
    }
    void Commit() noexcept
    {
        m_store.TakeContentsOf(*m_pScratch);
        m_store.KeepScratch(std::move(m_pScratch));
        m_bDone = true;
    }

private:
    CKivraOptionStd& m_store;
    const NumberStyle m_style;
    std::unique_ptr<CKivraOptionStd> m_pScratch;
    bool m_bDone = false;
};

void ReadIntoScratch(ReadRollback& rollback, const void* pData, size_t nSize, const CString& sName)
{
    CKivraOptionStd& scratch = rollback.Scratch();
    CMemFile file(pData, nSize);
    file.SetFilePath(sName);
    CArchive ar(&file, CArchive::load, kOptionFileBufferSize);
    scratch.Serialize(ar);
    ar.Close();
}

} // namespace

void LoadOptionBytes(CKivraOptionStd& store, const void* pData, size_t nSize, const CString& sName)
{
    // One read, into a scratch store that holds what ClearAll would leave of
    // this one; only when it succeeds does the store take its contents, so a
    // file that cannot be read leaves the store as it was.
    ReadRollback rollback(store);
    if (OpensAsOptionFile(pData, nSize)) {
        ReadIntoScratch(rollback, pData, nSize, sName);
    } else {
        try {
            ReadIntoScratch(rollback, pData, nSize, sName);
        } catch (const CArchiveException& e) {
            ThrowNotAnOptionFile(e, pData, nSize);
        }
    }
    rollback.Commit();
}

void LoadOptionFile(CKivraOptionStd& store, const CString& sPath)
{
    const std::string bytes = ReadRegularFile(sPath);
    LoadOptionBytes(store, bytes.data(), bytes.size(), sPath);
}
