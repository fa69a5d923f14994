#pragma once
/// \file
/// A drop-down list (CBS_DROPDOWNLIST) or an editable drop-down box (CBS_DROPDOWN), sorted
/// (CBS_SORT, without regard to case) or in the order the items were added.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/StringArray.h>
#include <kivraconfig/platform/afxui/Wnd.h>

/// A drop-down list (CBS_DROPDOWNLIST) or an editable drop-down box
/// (CBS_DROPDOWN), sorted (CBS_SORT, without regard to case) or in the order
/// the items were added. The owner hears CBN_SELCHANGE when the user picks
/// an item and CBN_EDITUPDATE, CBN_EDITCHANGE when the user types.
class KIVRA_EXPORT CComboBox : public CWnd {
    KIVRA_DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    ~CComboBox() override = default;

    /// Creates the combo box as child nID of pParentWnd at rect (pixels); FALSE when it cannot.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    /// Each returns the item's index, or CB_ERR without a window.
    int AddString(const char* pszString);
    /// Adds in one call every string not equal (without regard to case, as
    /// FindStringExact compares) to an item already there or to one before
    /// it, in the places AddString of each would give.
    void AddUniqueStrings(const CStringArray& arrStrings);
    /// nIndex -1 appends; never sorts.
    int InsertString(int nIndex, const char* pszString);
    /// Returns the number of items left, or CB_ERR for an index outside the list.
    int DeleteString(UINT nIndex);
    void ResetContent(); ///< removes every entry
    int GetCount() const; ///< how many entries there are
    int GetCurSel() const; ///< the selected entry's index, or CB_ERR (-1)
    /// -1 clears the selection; CB_ERR for an index outside the list.
    int SetCurSel(int nSelect);
    /// The item's text; an index outside the list gives an empty text (and CB_ERR).
    int GetLBText(int nIndex, CString& sText) const;
    CString GetLBText(int nIndex) const; ///< the entry's text, empty outside
    int GetLBTextLen(int nIndex) const; ///< the entry's text length in bytes, or CB_ERR
    /// The first item after nIndexStart (-1: from the top) equal to the text
    /// without regard to case, searching round the list; CB_ERR if none.
    int FindStringExact(int nIndexStart, const char* pszFind) const;
    /// The same for items that begin with the text.
    int FindString(int nStartAfter, const char* pszFind) const;
    DWORD_PTR GetItemData(int nIndex) const; ///< the number kept with the entry
    int SetItemData(int nIndex, DWORD_PTR dwItemData); ///< keeps a number with the entry; CB_ERR outside
    /// A pick as the user makes it: selects the item and the owner hears CBN_SELCHANGE.
    void SelectAsUser(int nIndex);

private:
    int Find(int nStart, const char* pszFind, bool bExact) const;
};
