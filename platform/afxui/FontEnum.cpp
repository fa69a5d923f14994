/*
 * Walks Qt's installed font families and passes those that survive the filters to the caller's
 * callback, each in fresh zero-filled records. The callback steers the loop: 0 ends it, and its
 * last return value becomes the result. The device context plays no part.
 */
#include "platform/afxui/FontEnum.h"

#include "platform/afxui/private/QtBridge.h"

#include <QFontDatabase>

#include <cstring>

HDC GetScreenDC()
{
    // Only the address is used, as a stable non-null handle.
    static int s_nScreen;
    return &s_nScreen;
}

int EnumFontFamiliesEx(HDC, LOGFONTA* pLogfont, FONTENUMPROCA proc, LPARAM lParam, DWORD)
{
    if (!pLogfont || !proc)
        return 0;
    afxui::EnsureApplication();
    const BYTE nCharSet = pLogfont->lfCharSet;
    const QString sOnly = afxui::ToQ(std::string_view(pLogfont->lfFaceName, strnlen(pLogfont->lfFaceName, LF_FACESIZE)));
    int nResult = 1;
    for (const QString& sFamily : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(sFamily))
            continue;
        if (!sOnly.isEmpty() && sFamily.compare(sOnly, Qt::CaseInsensitive) != 0)
            continue;
        const bool bHangul = QFontDatabase::writingSystems(sFamily).contains(QFontDatabase::Korean);
        if (nCharSet == HANGUL_CHARSET && !bHangul)
            continue;
        // Any other character set matches no family, so proc is never called and the result stays
        // 1.
        if (nCharSet != DEFAULT_CHARSET && nCharSet != HANGUL_CHARSET && nCharSet != ANSI_CHARSET)
            continue;
        const QByteArray name = sFamily.toUtf8();
        // Names of at most 96 bytes pass, so the zero-filled 97-byte fields stay terminated after
        // the memcpy.
        if (name.size() >= LF_FACESIZE)
            continue;
        ENUMLOGFONTEXA elf;
        NEWTEXTMETRICEXA ntm;
        std::memcpy(elf.elfLogFont.lfFaceName, name.constData(), static_cast<size_t>(name.size()));
        std::memcpy(elf.elfFullName, name.constData(), static_cast<size_t>(name.size()));
        // With ANSI_CHARSET asked, Hangul families are reported as ANSI too.
        elf.elfLogFont.lfCharSet = nCharSet == DEFAULT_CHARSET ? (bHangul ? HANGUL_CHARSET : ANSI_CHARSET) : nCharSet;
        ntm.tmCharSet = elf.elfLogFont.lfCharSet;
        const bool bScalable = QFontDatabase::isSmoothlyScalable(sFamily) || QFontDatabase::isScalable(sFamily);
        const int nType = bScalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
        nResult = proc(&elf, &ntm, nType, lParam);
        if (nResult == 0)
            break;
    }
    return nResult;
}
