// A host of the window library and the core: the version it runs with, a
// store with its pages, and the folder of the host's own language packs.
// Argument: that folder.
#include <kivraconfig/Version.h>
#include <kivraconfig/dialogs/DlgLanguage.h>
#include <kivraconfig/store/KivraOptionStd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    std::printf("KivraConfig %s (compiled against %s)%s\n", KivraConfigRuntimeVersionString(),
                KIVRACONFIG_VERSION_STRING, KivraConfigRuntimeVersion() == KIVRACONFIG_VERSION ? "" : " mismatch");
    CKivraOptionStd store(NV_DRW_ZELPO);
    std::printf("zelpo store: %d layers, pages %s\n", static_cast<int>(store.m_lstLayer.GetSize()),
                store.GetOptLayer() ? "given" : "missing");
    if (argc > 1)
        CDlgLanguage::SetI18nFolder(argv[1]);
    CStringArray arrLocales;
    CDlgLanguage::EnumLanguagePacks(arrLocales);
    std::printf("language packs in %s:", CDlgLanguage::GetI18nFolder().GetString());
    for (int i = 0; i < arrLocales.GetSize(); ++i)
        std::printf(" %s", arrLocales[i].GetString());
    std::printf("\n");
    return 0;
}
