#pragma once
// The product's contact and download addresses shown and used by the about
// box: values of the host's profile (section "Settings") with the maker's
// addresses as defaults, so a product or a site can point them elsewhere.
#include "platform/afx/String.h"

class CAboutProductInfo {
public:
    static constexpr const char* szSection = "Settings";
    static constexpr const char* szDownloadEntry = "RefronaInstallUrl";
    static constexpr const char* szMailEntry = "ContactMail";
    static constexpr const char* szHomeEntry = "ContactHomePage";

    static constexpr const char* szDefaultDownload = "https://www.norvaleit.co.kr/22-download/kivradata/Refrona_Install.exe";
    static constexpr const char* szDefaultMail = "support@norvaleit.co.kr";
    static constexpr const char* szDefaultHome = "https://www.norvaleit.co.kr";

    // The installer's address; a stored value that is not an http or https
    // address gives the default, so the profile cannot make the download
    // open a local file or another kind of address.
    static CString GetDownloadUrl();
    static CString GetContactMail();
    static CString GetHomePage();
};
