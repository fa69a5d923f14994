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
// of the dialog font; for the 9 point 굴림 of nearly every template that is 6
// x 12 pixels at 96 dots per inch. A template naming another face or size
// ("MS Shell Dlg", 8 points) got about the same there (6 x 13), so it is laid
// out alike here: from the point size it would come out 5 x 11, a fifth
// narrower than the others, and its caption cut by the window manager.
int CDialogTemplate::BaseUnitY() const { return 12; }

int CDialogTemplate::BaseUnitX() const { return 6; }

int CDialogTemplate::FontPixelSize() const
{
    const int nPoints = nPointSize > 0 ? nPointSize : 9;
    return (nPoints * 96 + 36) / 72;
}
