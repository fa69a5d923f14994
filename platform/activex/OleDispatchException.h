#pragma once
// An error that a control reported through its dispatch interface.
#include "platform/activex/OleTypes.h"
#include "platform/afx/Exceptions.h"

class COleDispatchException : public CException {
public:
    COleDispatchException(SCODE sc, const CString& sDescription);

    SCODE m_scError;
    CString m_strDescription;
};
