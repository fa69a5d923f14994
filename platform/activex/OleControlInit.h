#pragma once
// The initial properties of a control in a dialog template (the template's
// initialisation data), by template id and control id. The control loads
// them when it takes the place of the template's placeholder.
#include "platform/activex/OleVariant.h"

#include <vector>

struct COleControlProperty {
    const char* pszName;
    COleVariant value;
};

struct COleControlInitData {
    UINT nDialogId;
    int nControlId;
    std::vector<COleControlProperty> properties;

    // The data of the control, or null.
    static const COleControlInitData* Find(UINT nDialogId, int nControlId);
};

// One static instance per control registers its data.
struct COleControlInitRegistration {
    explicit COleControlInitRegistration(const COleControlInitData* pData);
};
