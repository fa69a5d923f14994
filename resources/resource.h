#pragma once
// The ids of the library's resources: dialog templates, controls, menus and commands.

// Dialog templates.
#define IDD_OPTION_LAYER 15199

// Menus and their commands.
#define IDR_MENU_LAYER_INIT 15181
#define ID_LAYER_INIT_GENERAL 40001
#define ID_LAYER_INIT_PIECE 40002

// Controls of the layer page.
#define IDC_CHECK_STRC_CODE 15295
#define IDC_EDIT_LTSCALE 15301
#define IDC_CHECK_APPLY_SAME_NAME 15322
#define IDC_GRID_LAYER 15346
#define IDC_BUTTON_DEFAULT 15312
#define IDC_BUTTON_DEFAULT_RAIL 15313
#define IDC_BUTTON_DEFAULT_HCAD40 15315

// Controls of the option sheet.
#define IDC_BUTTON_SAVE 15253
#define IDC_BUTTON_LOAD 15254
#define IDC_COMBO_SHOPTYPE 15375

// The text style page and its name dialog.
#define IDD_OPTION_FONT 15198
#define IDD_ADD_TEXTSTYLE 15193
#define IDC_COMBO_STYLENAME 15275
#define IDC_BUTTON_RENAME 15282
#define IDC_BUTTON_DELETE 15286
#define IDC_COMBO_SHX 15288
#define IDC_CHECK_USEBIG 15291
#define IDC_EDIT_PREVIEW 15297
#define IDC_DIALOG_PREV 15302
#define IDC_STATIC_SHXFONT 15305
#define IDC_STATIC_BIGFONT 15308
#define IDC_VIEW_PREVIEW 15321
#define IDC_BUTTON_NEW 15359
#define IDC_COMBO_BIGFONT 15366
#define IDC_EDIT_NAME 15368
