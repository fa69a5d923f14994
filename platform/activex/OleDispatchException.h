#pragma once
/// \file
/// An error that a control reported through its dispatch interface.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/activex/OleTypes.h>
#include <kivraconfig/platform/afx/Exceptions.h>

/// An error that a control reported through its dispatch interface.
class KIVRA_EXPORT COleDispatchException : public CException {
public:
    /// The error code and the control's description of it (UTF-8).
    COleDispatchException(SCODE sc, const CString& sDescription);

    SCODE m_scError; ///< the error code (DISP_E_*, E_*)
    CString m_strDescription; ///< what the control says went wrong
};
