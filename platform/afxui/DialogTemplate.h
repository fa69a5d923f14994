#pragma once
/// \file
/// A dialog template as data.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

#include <vector>

/// The kind of a template's control.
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

/// One control of a dialog template; positions and sizes in dialog units.
struct KIVRA_EXPORT CDialogItem {
    int nID;              ///< the control id (IDC_STATIC for a label nobody asks for)
    DLGITEMKIND nKind;    ///< what kind of control
    const char* pszText;  ///< its text (UTF-8; "&" marks the access key), or its items or bitmap id
    short x;              ///< left, in dialog units from the dialog's client area
    short y;              ///< top, in dialog units
    short cx;             ///< width in dialog units
    short cy;             ///< height in dialog units
    DWORD dwStyle;        ///< WS_*, BS_*, ES_*, CBS_*, SS_* bits and DS_ITEM_HIDDEN
    const char* pszClass; ///< the window class of a CUSTOM control, else null
};

/// A dialog template as data: the dialog's caption, size and font, and its
/// controls with id, kind, text, position and size in dialog units and style.
/// Templates live in resources/ and register themselves by id; the window
/// layer realises one as widgets at the converted positions.
struct KIVRA_EXPORT CDialogTemplate {
    UINT nID;                       ///< the template's resource id (IDD_*)
    const char* pszCaption;         ///< the dialog's title, UTF-8
    short cx;                       ///< width in dialog units
    short cy;                       ///< height in dialog units
    const char* pszFace;            ///< the font face the template names ("굴림", "MS Sans Serif", ...)
    short nPointSize;               ///< the font size it names, in points
    std::vector<CDialogItem> items; ///< the controls, in tab order
    /// The dialog's own style: WS_THICKFRAME lets the user resize it (it hears
    /// WM_SIZE), WS_MINIMIZEBOX and WS_MAXIMIZEBOX give it those buttons.
    DWORD dwStyle = 0;

    /// The template with the id, or null.
    static const CDialogTemplate* Find(UINT nID);
    /// The base units (pixels of four horizontal and eight vertical dialog
    /// units): 6 x 12 for every template, those of the dialogs' 9 point face,
    /// so all templates are laid out alike whatever font they name.
    int BaseUnitX() const;
    int BaseUnitY() const; ///< \copydoc BaseUnitX
    /// The pixel size of the template's font at 96 dots per inch (9 points: 12).
    int FontPixelSize() const;
    int ToPixelsX(int nDialogUnits) const { return (nDialogUnits * BaseUnitX() + 2) / 4; } ///< horizontal dialog units to pixels, rounded
    int ToPixelsY(int nDialogUnits) const { return (nDialogUnits * BaseUnitY() + 4) / 8; } ///< vertical dialog units to pixels, rounded
};

/// One static instance per template registers it.
struct KIVRA_EXPORT CDialogTemplateRegistration {
    /// Adds pTemplate to the table Find looks in; the template must outlive the program's windows.
    explicit CDialogTemplateRegistration(const CDialogTemplate* pTemplate);
};
