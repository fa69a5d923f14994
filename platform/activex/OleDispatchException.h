#pragma once
// An error that a control reported through its dispatch interface.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/activex/OleTypes.h>
#include <kivraconfig/platform/afx/Exceptions.h>

/// An error that a control reported through its dispatch interface.
class KIVRA_EXPORT COleDispatchException : public CException {
public:
    COleDispatchException(SCODE sc, const CString& sDescription);

    SCODE m_scError;
    CString m_strDescription;
};
