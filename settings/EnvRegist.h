#pragma once
/// \file
/// The gateway to the program-wide settings every product of the family shares.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

/// The gateway to the program-wide settings every product of the family
/// shares: three folder paths and seventeen numeric switches, kept as text in
/// the host application's profile. Stateless: make one on the stack for each
/// access; every read goes to the profile again.
class KIVRA_EXPORT CEnvRegist {
public:
    /// The numeric switches, section "Program Option". Host programs pass
    /// these as numbers, so the values never change.
    enum ENVLISTCFG {
        CFG_SETPRGOPT = 0,
        CFG_USESHX = 1,
        CFG_CROSSCURSORANGLE = 2,
        CFG_CROSSCURSORLEN = 3,
        CFG_MOVEBOXTOOLTIP = 4,
        CFG_AVIBORDER = 5,
        CFG_PROGRESSDLG = 6,
        CFG_MULTILINETAB = 7,
        CFG_INPUTDOMROTATE = 8,
        CFG_CHECKVERSION = 9,
        CFG_DOMDRAWATSTART = 10,
        CFG_INPUTWARNMSG = 11,
        CFG_USERGRIDCOMBOBUTTON = 12,
        CFG_REDRAWINPUTAPPLY = 13,
        CFG_STARTDLG = 14,
        CFG_AUTOSAVE = 15,
        CFG_MAKEBACKUPFILEDATE = 16,
    };
    /// The folder paths, section "Afx Directory".
    enum ENVLISTSTR {
        STR_FIXEDDIRECTORY = 0,
        STR_WORKDIRECTORY = 1,
        STR_FONTDIRECTORY = 2,
    };
    static constexpr int kCfgCount = 17; ///< how many ENVLISTCFG values there are
    static constexpr int kStrCount = 3; ///< how many ENVLISTSTR values there are

    CEnvRegist() = default;
    CEnvRegist(const CEnvRegist&) = default; ///< holds nothing: every access reads or writes the profile
    CEnvRegist& operator=(const CEnvRegist&) = default; ///< holds nothing to copy
    virtual ~CEnvRegist();

    /// "Program Option".
    static CString GetcsSectionOpt();
    /// "Afx Directory".
    static CString GetcsSectionStr();

    /// The stored path, or pszDefault (null reads as empty) when absent.
    CString LoadEnvStr(ENVLISTSTR which, const char* pszDefault) const;
    /// Stores the path in the application's profile (a refused write keeps the old value).
    void SaveEnvStr(ENVLISTSTR which, const char* pszValue) const;
    /// The stored number, or the table's default when absent. The second
    /// argument is part of the signature hosts call and is not used.
    int LoadEnvInt(ENVLISTCFG which, const char* pszUnused) const;
    /// Stores the number as "%d" text (a refused write keeps the old value).
    void SaveEnvInt(ENVLISTCFG which, int nValue) const;
    /// The stored value read as a decimal number (leading number, 0 when none), or the table's default when absent.
    double LoadEnvDouble(ENVLISTCFG which) const;
    /// Stores the number as "%.5f" text (a refused write keeps the old value).
    void SaveEnvDouble(ENVLISTCFG which, double dValue) const;
    // Writes are not reported: a refused write leaves the old value.
    // A member outside the enumerations raises CInvalidArgException.

    /// The name tables.
    static const char* GetCfgName(ENVLISTCFG which);
    /// The text a read converts when the value is absent.
    static const char* GetCfgDefault(ENVLISTCFG which);
    /// Whether the library reads the switch as a double (the cursor values).
    static bool IsCfgDouble(ENVLISTCFG which);
    /// The value name of a folder ("Font Directory").
    static const char* GetStrName(ENVLISTSTR which);

    /// The value encoding, for the pages and dialogs that write the same
    /// values directly: "%d", "%.5f", and the C library's atoi and atof
    /// (leading number, 0 when none). Independent of the process locale, so a
    /// host in a locale with a decimal comma reads and writes the same text.
    static CString FormatInt(int nValue);
    static CString FormatDouble(double dValue); ///<\copydoc FormatInt
    static int ParseInt(const char* pszText); ///<\copydoc FormatInt
    static double ParseDouble(const char* pszText); ///<\copydoc FormatInt
};
