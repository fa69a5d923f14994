/*
 * Keeps the table of installed control classes and the checks that controls share. Registrations
 * fill the table, CreateControlObject looks a class up and runs its factory, and the helpers turn
 * bad calls into COleDispatchException.
 */
#include "platform/activex/private/OleControlSite.h"

#include "platform/activex/OleDispatchException.h"

#include <map>
#include <strings.h>

namespace activex {

namespace {

// Class ids match whatever the case of their hex digits.
struct NoCase {
    bool operator()(const CString& a, const CString& b) const { return strcasecmp(a.GetString(), b.GetString()) < 0; }
};

std::map<CString, ControlFactory, NoCase>& Classes()
{
    // A static inside the function is built at the first call, whichever source file's
    // registration runs first.
    static std::map<CString, ControlFactory, NoCase> classes;
    return classes;
}

} // namespace

QWidget* COleControlObject::LiveWidget() const
{
    // QPointer turns null when the widget is destroyed.
    if (!m_pWidget)
        throw COleDispatchException(CO_E_OBJNOTCONNECTED, "The control's window is gone");
    return m_pWidget;
}

ControlClassRegistration::ControlClassRegistration(const char* pszClsid, ControlFactory factory)
{
    Classes()[pszClsid] = std::move(factory);
}

COleControlObject* CreateControlObject(const CString& sClsid, QWidget* pParent)
{
    const auto it = Classes().find(sClsid);
    return it == Classes().end() || !pParent ? nullptr : it->second(pParent);
}

void ThrowMemberNotFound(DISPID dispid)
{
    CString s;
    s.Format("The control has no member with dispatch id %d", dispid);
    throw COleDispatchException(DISP_E_MEMBERNOTFOUND, s);
}

void CheckArgs(const std::vector<COleVariant>& args, size_t nMin, size_t nMax)
{
    if (args.size() < nMin || args.size() > nMax)
        throw COleDispatchException(DISP_E_BADPARAMCOUNT, "Wrong number of arguments");
}

COleVariant Arg(const std::vector<COleVariant>& args, size_t i, VARTYPE vt)
{
    // An index past the end raises DISP_E_BADPARAMCOUNT. The conversion below works on a copy and
    // leaves args alone.
    CheckArgs(args, i + 1, args.size());
    COleVariant v = args[i];
    v.ChangeType(vt);
    return v;
}

} // namespace activex
