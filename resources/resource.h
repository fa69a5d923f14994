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

// The program option sheet: its general page (a grid of settings) and its
// detail page (start-up and saving switches).
#define IDD_PRGOPT_PAGE 15183
#define IDD_PRGOPT_PAGE1 15184
#define IDC_GRID_PRGOPT 15346
#define IDC_CHECK_DOMDRAWATSTART 15293
#define IDC_CHECK_INPUTWARNMSG 15299
#define IDC_CHECK_USERGRIDCOMBOBUTTON 15304
#define IDC_CHECK_REDRAWINPUTAPPLY 15307
#define IDC_CHECK_STARTDLG 15310
#define IDC_CHECK_AUTOSAVE 15320
#define IDC_CHECK_MAKEBACKUPFILEDATE 15321
// The about box and the language choice.
#define IDD_DIALOG_ABOUT 15180
#define IDR_HTML_ABOUT 15203
#define IDD_DIALOG_LANGUAGE 15204
#define IDC_STATIC_MARKUP 15377
#define IDC_COMBO_UPDATE 15378
#define IDC_BUTTON_UPDATE_START 15379
#define IDC_STATIC_UPDATE 15380
#define IDC_LANGUAGE_COMBO 15384
