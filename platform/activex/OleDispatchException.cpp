/*
 * Keeps the code and the text, which CException receives too.
 */
#include "platform/activex/OleDispatchException.h"

COleDispatchException::COleDispatchException(SCODE sc, const CString& sDescription)
    : CException(sDescription), m_scError(sc), m_strDescription(sDescription)
{
}
