#pragma once
// A dialog template as data: the dialog's caption, size and font, and its
// controls with id, kind, text, position and size in dialog units and style.
// Templates live in resources/ and register themselves by id; the window
// layer realises one as widgets at the converted positions.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

#include <vector>

enum class DLGITEMKIND {
    PUSHBUTTON,
    CHECKBOX,
    RADIOBUTTON,
    GROUPBOX,
    EDIT,
    STATIC,
    COMBOBOX,   ///< the text holds the items, separated by '\n'
    LISTBOX,
    PICTURE,    ///< a bitmap by the id in the text
    CUSTOM,     ///< a control of another library, by its window class name (pszClass)
};

/// Created hidden: the template item lacks WS_VISIBLE (everything else is visible).
constexpr DWORD DS_ITEM_HIDDEN = 0x80000000;

/// A dialog template as data: the dialog's caption, size and font, and its
/// controls with id, kind, text, position and size in dialog units and style.
/// Templates live in resources/ and register themselves by id; the window
/// layer realises one as widgets at the converted positions.
struct KIVRA_EXPORT CDialogItem {
    int nID;
    DLGITEMKIND nKind;
    const char* pszText;
    short x, y, cx, cy;
    DWORD dwStyle;
    const char* pszClass;
};

struct KIVRA_EXPORT CDialogTemplate {
    UINT nID;
    const char* pszCaption;
    short cx, cy;
    const char* pszFace;
    short nPointSize;
    std::vector<CDialogItem> items;
    /// The dialog's own style: WS_THICKFRAME lets the user resize it (it hears
    /// WM_SIZE), WS_MINIMIZEBOX and WS_MAXIMIZEBOX give it those buttons.
    DWORD dwStyle = 0;

    /// The template with the id, or null.
    static const CDialogTemplate* Find(UINT nID);
    /// The base units (pixels of four horizontal and eight vertical dialog
    /// units): 6 x 12 for every template, those of the dialogs' 9 point face,
    /// so all templates are laid out alike whatever font they name.
    int BaseUnitX() const;
    int BaseUnitY() const;
    /// The pixel size of the template's font at 96 dots per inch (9 points: 12).
    int FontPixelSize() const;
    int ToPixelsX(int nDialogUnits) const { return (nDialogUnits * BaseUnitX() + 2) / 4; }
    int ToPixelsY(int nDialogUnits) const { return (nDialogUnits * BaseUnitY() + 4) / 8; }
};

/// One static instance per template registers it.
struct KIVRA_EXPORT CDialogTemplateRegistration {
    explicit CDialogTemplateRegistration(const CDialogTemplate* pTemplate);
};
