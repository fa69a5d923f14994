#pragma once
// The Qt side of ActiveX hosting: the installed controls by class id, and
// the object each control is (its widget and its dispatch interface).
#include "platform/activex/Dispatch.h"
#include "platform/activex/OleControlInit.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace activex {

// A control: a dispatch interface over a widget it made. The widget
// belongs to its parent; once it is gone every call raises
// CO_E_OBJNOTCONNECTED.
class COleControlObject : public CDispatchBase {
public:
    QWidget* Widget() const { return m_pWidget; }
    // The template's stored properties, by name.
    virtual void LoadProperties(const std::vector<COleControlProperty>& props) = 0;

protected:
    QPointer<QWidget> m_pWidget;
    // The widget, or CO_E_OBJNOTCONNECTED.
    QWidget* LiveWidget() const;
};

using ControlFactory = std::function<COleControlObject*(QWidget* pParent)>;

// Installs a control class (one static registration per class).
struct ControlClassRegistration {
    ControlClassRegistration(const char* pszClsid, ControlFactory factory);
};
// A new control of the class (reference count 1), or null when none is installed.
COleControlObject* CreateControlObject(const CString& sClsid, QWidget* pParent);

// Helpers for the controls' Invoke.
[[noreturn]] void ThrowMemberNotFound(DISPID dispid);
void CheckArgs(const std::vector<COleVariant>& args, size_t nMin, size_t nMax);
// The argument converted to the type; DISP_E_TYPEMISMATCH when it cannot be.
COleVariant Arg(const std::vector<COleVariant>& args, size_t i, VARTYPE vt);

} // namespace activex
