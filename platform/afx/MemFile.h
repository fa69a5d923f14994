#pragma once
/// \file
/// A file held in memory.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/File.h>

#include <cstddef>
#include <vector>

/// A file held in memory: what an archive writes can be compared byte for byte,
/// and bytes from anywhere (a test fixture, a fuzzer input) can be read as a file.
class KIVRA_EXPORT CMemFile : public CFile {
public:
    /// Empty and writable; grows as it is written.
    CMemFile() = default;
    /// Owns the bytes, positioned at the start; readable and writable.
    explicit CMemFile(std::vector<BYTE> data);
    /// A read-only view of bytes the caller keeps alive.
    CMemFile(const void* pData, size_t nSize);

    BOOL Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    /// Writes at the position, growing the bytes; a read-only view raises CFileException.
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override {}
    void Close() override {} ///< nothing to close
    void Abort() override {}
    ULONGLONG GetLength() const override; ///< how many bytes there are
    ULONGLONG GetPosition() const override { return m_nPos; } ///< the position from the start
    /// Moves the position (see CFile::Seek); outside the bytes raises CFileException(badSeek).
    ULONGLONG Seek(int64_t lOff, UINT nFrom) override;
    /// A read-only view's bytes from the position on.
    const BYTE* GetReadOnlyView(size_t* pnSize) const override;

    /// The bytes written so far (empty for a view).
    const std::vector<BYTE>& GetData() const { return m_data; }
    /// Hands the written bytes to the caller and leaves the file empty.
    std::vector<BYTE> Detach();

private:
    std::vector<BYTE> m_data;
    const BYTE* m_pView = nullptr;
    size_t m_nViewSize = 0;
    size_t m_nPos = 0;
};
