/*
 * Runs the file interface over memory, in one of two forms told apart by m_pView. When it is set,
 * the bytes belong to the caller and writing raises accessDenied; when it is null, they live in
 * m_data, which grows on writing. Both forms share the position m_nPos, which may lie past the
 * end.
 */
#include "platform/afx/MemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

CMemFile::CMemFile(std::vector<BYTE> data) : m_data(std::move(data)) {}

CMemFile::CMemFile(const void* pData, size_t nSize) : m_pView(static_cast<const BYTE*>(pData)), m_nViewSize(nSize) {}

BOOL CMemFile::Open(const char*, UINT, CFileException* pError)
{
    // A file in memory has no path to open.
    if (pError != nullptr)
        *pError = CFileException(CFileException::badPath, -1, m_strFileName);
    return FALSE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    const BYTE* pData = m_pView != nullptr ? m_pView : m_data.data();
    const size_t nSize = m_pView != nullptr ? m_nViewSize : m_data.size();
    // After a seek past the end the subtraction would wrap, so nothing is available then.
    const size_t nAvail = m_nPos < nSize ? nSize - m_nPos : 0;
    const size_t n = std::min<size_t>(nAvail, nCount);
    if (n > 0)
        std::memcpy(lpBuf, pData + m_nPos, n);
    m_nPos += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_pView != nullptr)
        throw CFileException(CFileException::accessDenied, -1, m_strFileName);
    const auto* p = static_cast<const BYTE*>(lpBuf);
    try {
        if (m_nPos == m_data.size()) { // the usual case: appended, never zeroed first
            m_data.insert(m_data.end(), p, p + nCount);
            m_nPos += nCount;
            return;
        }
        // Writing past the end fills the gap with zeros: 4 bytes held, position 10 and 2 bytes
        // written give size 12, with bytes 4 to 9 zero.
        if (m_data.size() < m_nPos + nCount)
            m_data.resize(m_nPos + nCount);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    if (nCount > 0)
        std::memcpy(m_data.data() + m_nPos, p, nCount);
    m_nPos += nCount;
}

ULONGLONG CMemFile::GetLength() const { return m_pView != nullptr ? m_nViewSize : m_data.size(); }

ULONGLONG CMemFile::Seek(int64_t lOff, UINT nFrom)
{
    const int64_t base = nFrom == end ? static_cast<int64_t>(GetLength()) : nFrom == current ? static_cast<int64_t>(m_nPos) : 0;
    // Tested before m_nPos changes, so a refused seek leaves the position as it was.
    if (base + lOff < 0)
        throw CFileException(CFileException::badSeek, -1, m_strFileName);
    m_nPos = static_cast<size_t>(base + lOff);
    return m_nPos;
}

const BYTE* CMemFile::GetReadOnlyView(size_t* pnSize) const
{
    if (m_pView == nullptr) { // bytes of its own can still be written while read
        *pnSize = 0;
        return nullptr;
    }
    *pnSize = m_nPos < m_nViewSize ? m_nViewSize - m_nPos : 0;
    // The clamp keeps the pointer at most one past the last byte.
    return m_pView + std::min(m_nPos, m_nViewSize);
}

std::vector<BYTE> CMemFile::Detach()
{
    std::vector<BYTE> out = std::move(m_data);
    // A moved-from vector has unspecified content, so it is emptied explicitly before reuse.
    m_data.clear();
    m_nPos = 0;
    return out;
}
