// Dialog templates 15197 (full) and 15201 (simple) of the dimension page,
// and 15202 of the shop dimension page.
//
// The simple and shop layouts once named a picture that was never shipped;
// they show the picture of A to F that the full layout shows.
#include "platform/afxui/DialogTemplate.h"
#include "resources/resource.h"

#include <cstring>

namespace {

using K = DLGITEMKIND;

constexpr DWORD kEdit = ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP;
// WS_GROUP starts a new set of exclusive buttons, which the plain radios after it join. Without it
// the Unit buttons would belong to Arrow Heads, and choosing one would clear the other's choice.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;

// Index i means the same row here and in the two ID tables below, so a change of order has to be
// made in all three.
const char* const g_rowLabels[6] = {
    "Offset From Origin (A) :",  "Distance From Base to Dim (B) :", "Offset From Dim to Dim (C) :",
    "Extend Beond Dim (D) :",    "Arrow Size (E) :",                "Text Offset From Dim (F) :",
};
const int g_editsTB[6] = {IDC_EDIT_DIM1, IDC_EDIT_DIM2, IDC_EDIT_DIM3, IDC_EDIT_DIM4, IDC_EDIT_DIM5, IDC_EDIT_DIM6};
// The second column, used by the shop layout alone; the full and simple layouts show just the
// first set of edits.
const int g_editsLR[6] = {IDC_EDIT_DIM_LR1, IDC_EDIT_DIM_LR2, IDC_EDIT_DIM_LR3,
                          IDC_EDIT_DIM_LR4, IDC_EDIT_DIM_LR5, IDC_EDIT_DIM_LR6};

// The six labelled rows A to F, from y in steps of 15, with one edit per
// column given.
void AddRows(std::vector<CDialogItem>& items, int x, int y, std::initializer_list<std::pair<const int*, int>> columns)
{
    for (int i = 0; i < 6; ++i) {
        // From y 16 the rows start at 16, 31, 46, 61, 76 and 91, so the last edit ends at 103,
        // clear of the radio groups at 124.
        const short yRow = short(y + 15 * i);
        // Two units lower than the edit, which centres the 9 high label roughly on the 12 high
        // field.
        items.push_back({IDC_STATIC, K::STATIC, g_rowLabels[i], short(x), short(yRow + 2), 122, 9, 0, nullptr});
        for (const auto& [pIds, xEdit] : columns)
            items.push_back({pIds[i], K::EDIT, "", short(xEdit), yRow, 44, 12, kEdit, nullptr});
    }
}

// Radio widths in dialog units: the indicator, its spacing and the caption
// in the dialogs' face, with room for the face's hinting at other scales.
short RadioWidth(const char* pszCaption)
{
    static const struct {
        const char* pszCaption;
        short cx;
    } widths[] = {{"Dot", 32}, {"Arrow", 40}, {"Circle", 38}, {"Slash", 38}, {"Comma", 46}, {"None", 38}};
    for (const auto& w : widths)
        if (std::strcmp(w.pszCaption, pszCaption) == 0)
            return w.cx;
    // A caption outside the table gets an estimate: five letters give 24 + 30 = 54. strlen counts
    // bytes, so a caption in a multibyte encoding comes out wider.
    return short(24 + 6 * std::strlen(pszCaption));
}

// A group box with radio buttons side by side, each as wide as its caption
// needs; returns the group's right edge.
int AddRadios(std::vector<CDialogItem>& items, const char* pszGroup, int x, int y, int nFirstID,
              std::initializer_list<const char*> captions)
{
    // An index rather than a reference, since adding the radios may reallocate the vector. The
    // frame goes in first with width 0 and gets its real width once the radios are placed.
    const size_t nGroup = items.size();
    items.push_back({IDC_STATIC, K::GROUPBOX, pszGroup, short(x), short(y), 0, 26, 0, nullptr});
    int xRadio = x + 6;
    int i = 0;
    for (const char* pszCaption : captions) {
        const short cx = RadioWidth(pszCaption);
        // The IDs count up from nFirstID, so the resource IDs of a group must be consecutive and
        // in the order of its captions.
        items.push_back({nFirstID + i, K::RADIOBUTTON, pszCaption, short(xRadio), short(y + 12), cx, 10,
                         i == 0 ? kFirstRadio : kRadio, nullptr});
        xRadio += cx;
        ++i;
    }
    // The frame extends 2 units past the last radio. For Dot, Arrow and Circle at x 9 the radios
    // run from 15 to 125, so the width is 118 and the returned edge 127.
    items[nGroup].cx = short(xRadio + 2 - x);
    return xRadio + 2;
}

// Builds the layout with the widest content: the rows A to F, three radio groups, the format line
// with its check boxes, and the rebar settings below.
CDialogTemplate MakeFull()
{
    CDialogTemplate t{IDD_OPTION_DIM, "Dimension", 387, 239, "굴림", 9, {}};
    auto& v = t.items;
    v.push_back({IDC_STATIC, K::GROUPBOX, "Dimension Style", 6, 3, 375, 181, 0, nullptr});
    AddRows(v, 14, 16, {{g_editsTB, 138}});
    // Below the frame's top line, which is drawn under the group's title.
    v.push_back({IDC_STATIC, K::PICTURE, "15347", 236, 17, 136, 106, 0, nullptr});
    int x = AddRadios(v, "Arrow Heads", 9, 124, IDC_RADIO_DOT, {"Dot", "Arrow", "Circle"});
    // Each group starts 2 units after the previous one: Unit at 129, Specification at 255. The
    // last ends at 379, just inside the outer frame's edge at 381, so a wider caption or another
    // radio would no longer fit.
    x = AddRadios(v, "Unit", x + 2, 124, IDC_RADIO_UNIT_COMMA, {"Comma", "Dot", "None"});
    AddRadios(v, "Specification", x + 2, 124, IDC_RADIO_JEWON_COMMA, {"Comma", "Dot", "None"});
    v.push_back({IDC_STATIC, K::STATIC, "1   -   PL   - ", 14, 158, 70, 9, 0, nullptr});
    v.push_back({IDC_COMBO_JEWON_TYPE, K::COMBOBOX, "T x W x L\nL x W x T\nW x T x L", 84, 156, 70, 12,
                 CBS_DROPDOWNLIST | WS_TABSTOP, nullptr});
    // Pairs of ID and x. The first four boxes stand below the parts of the text at 14 to 84, the
    // fifth near the middle of the combo box at 84 to 154.
    const int checks[5][2] = {{IDC_CHECK_JEWON_COUNT, 16}, {IDC_CHECK_JEWON_DASH1, 27}, {IDC_CHECK_JEWON_NAME, 44},
                              {IDC_CHECK_JEWON_DASH2, 54}, {IDC_CHECK_JEWON_SIZE, 115}};
    for (const auto& [nID, x] : checks)
        v.push_back({nID, K::CHECKBOX, "", short(x), 172, 10, 10, BS_AUTOCHECKBOX | WS_TABSTOP, nullptr});
    v.push_back({IDC_STATIC, K::GROUPBOX, "Rebar Marking", 6, 186, 318, 53, 0, nullptr});
    // The item's text is the picture's resource number in decimal, so it must change together with
    // the ID under which the bitmap is registered.
    v.push_back({IDC_STATIC, K::PICTURE, "15255", 12, 200, 56, 36, 0, nullptr});
    v.push_back({IDC_STATIC, K::STATIC, "Size :", 76, 214, 24, 9, 0, nullptr});
    v.push_back({IDC_EDIT_REBARTEXT, K::EDIT, "", 100, 212, 36, 12, kEdit, nullptr});
    v.push_back({IDC_STATIC, K::STATIC, "Radius :", 142, 214, 32, 9, 0, nullptr});
    v.push_back({IDC_EDIT_REBARCIRCLE, K::EDIT, "", 174, 212, 36, 12, kEdit, nullptr});
    v.push_back({IDC_STATIC, K::STATIC, "Length  :", 216, 214, 34, 9, 0, nullptr});
    v.push_back({IDC_EDIT_REBARLENGTH, K::EDIT, "", 250, 212, 40, 12, kEdit, nullptr});
    v.push_back({IDC_BUTTON_DEFAULT, K::PUSHBUTTON, "권고안", 330, 222, 50, 14, WS_TABSTOP, nullptr});
    return t;
}

// Has a fourth arrow head, Slash, and leaves out the Specification, format and rebar parts. The
// outer frame therefore ends at 157, below the radio groups' 150.
CDialogTemplate MakeSimple()
{
    CDialogTemplate t{IDD_OPTION_DIM_SIMPLE, "Dimension", 387, 239, "굴림", 9, {}};
    auto& v = t.items;
    v.push_back({IDC_STATIC, K::GROUPBOX, "Dimension Style", 6, 3, 375, 154, 0, nullptr});
    AddRows(v, 14, 16, {{g_editsTB, 138}});
    v.push_back({IDC_STATIC, K::PICTURE, "15347", 236, 17, 136, 106, 0, nullptr});
    const int x = AddRadios(v, "Arrow Heads", 9, 124, IDC_RADIO_DOT, {"Dot", "Arrow", "Circle", "Slash"});
    // The wider gap of 6 fits because there are two groups here: Unit runs from 171 to 295.
    AddRadios(v, "Unit", x + 6, 124, IDC_RADIO_UNIT_COMMA, {"Comma", "Dot", "None"});
    v.push_back({IDC_BUTTON_DEFAULT, K::PUSHBUTTON, "Default", 330, 222, 50, 14, WS_TABSTOP, nullptr});
    return t;
}

CDialogTemplate MakeShop()
{
    CDialogTemplate t{IDD_OPTION_DIMSHOP, "Dimension", 387, 239, "굴림", 9, {}};
    auto& v = t.items;
    // The headings are centred on their edit columns: 134 + 26 and 138 + 22 both give 160, and the
    // second pair gives 210. Moving a column means moving its heading.
    v.push_back({IDC_STATIC, K::STATIC, "TOP/BOTTOM", 134, 12, 52, 9, SS_CENTER, nullptr});
    v.push_back({IDC_STATIC, K::STATIC, "LEFT/RIGHT", 184, 12, 52, 9, SS_CENTER, nullptr});
    AddRows(v, 10, 26, {{g_editsTB, 138}, {g_editsLR, 188}});
    v.push_back({IDC_STATIC, K::PICTURE, "15347", 242, 12, 136, 106, 0, nullptr});
    const int x = AddRadios(v, "Arrow Heads", 8, 124, IDC_RADIO_DOT, {"Dot", "Arrow", "Circle", "Slash"});
    AddRadios(v, "Unit", x + 6, 124, IDC_RADIO_UNIT_COMMA, {"Comma", "Dot", "None"});
    v.push_back({IDC_BUTTON_DEFAULT, K::PUSHBUTTON, "Default", 330, 222, 50, 14, WS_TABSTOP, nullptr});
    return t;
}

// Objects in one source file are initialized from top to bottom, so the templates are complete
// before the registrations below take their addresses. They have static storage, which keeps those
// addresses valid while the program runs.
const CDialogTemplate g_full = MakeFull();
const CDialogTemplate g_simple = MakeSimple();
const CDialogTemplate g_shop = MakeShop();
const CDialogTemplateRegistration g_regFull(&g_full);
const CDialogTemplateRegistration g_regSimple(&g_simple);
const CDialogTemplateRegistration g_regShop(&g_shop);

} // namespace
