#include "platform/afxui/DialogTemplate.h"

#include <map>

namespace {
std::map<UINT, const CDialogTemplate*>& Registry()
{
    static std::map<UINT, const CDialogTemplate*> registry;
    return registry;
}
} // namespace

CDialogTemplateRegistration::CDialogTemplateRegistration(const CDialogTemplate* pTemplate)
{
    Registry()[pTemplate->nID] = pTemplate;
}

const CDialogTemplate* CDialogTemplate::Find(UINT nID)
{
    auto it = Registry().find(nID);
    return it == Registry().end() ? nullptr : it->second;
}

// The platform's base units are the average character width and the height
// of the dialog font at 96 dots per inch; for the dialogs' 9 point face that
// is 6 x 12 pixels.
int CDialogTemplate::BaseUnitY() const
{
    const int nPoints = nPointSize > 0 ? nPointSize : 9;
    return (nPoints * 96 + 36) / 72;
}

int CDialogTemplate::BaseUnitX() const { return BaseUnitY() / 2; }
