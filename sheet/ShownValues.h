#pragma once
/// \file
/// What a page showed in its edit boxes and radio groups, and the values it showed.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

#include <map>

class CDataExchange;

/// What a page showed in its edit boxes and radio groups, and the values it
/// showed: an edit whose text the user left as shown gives back the exact
/// value it was filled from, not the shown text read again (a stored 1/3 is
/// shown as "0.333333333333333" and would come back as another number), and
/// a radio group left with none checked (its value outside the group) keeps
/// its value. A changed control is read as DDX_Text and DDX_Radio read it.
class KIVRA_EXPORT CShownValues {
public:
    /// DDX_Text of a number that remembers what it showed (see the class).
    void ExchangeNumber(CDataExchange* pDX, int nIDC, double& value);
    /// DDX_Radio of a group that keeps a value none of its radios stands for.
    void ExchangeRadio(CDataExchange* pDX, int nIDC, int& value);

private:
    struct Shown {
        CString sText;
        double dValue = 0.0;
        int nValue = 0;
    };
    std::map<int, Shown> m_shown;
};
