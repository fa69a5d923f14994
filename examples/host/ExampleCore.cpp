// A host program of the core library only (no Qt, no windows): it names
// itself as the application object, builds a store of a program type, saves
// it as an option file, reads that back into a second store and prints a
// value. A store without the window library has no page objects.
//
//   example-core [option file]
#include <kivraconfig/platform/afx/Exceptions.h>
#include <kivraconfig/platform/afx/WinApp.h>
#include <kivraconfig/store/KivraOptionStd.h>
#include <kivraconfig/store/OptionFile.h>

#include <cstdio>

int main(int argc, char** argv)
{
    CWinApp app("ExampleCore");
    app.SetRegistryKey("Kivra Examples");
    const CString sFile = argc > 1 ? argv[1] : "example-core.opt";

    CKivraOptionStd store(NV_DRW_TARNOVA);
    store.m_dLTScale = 3.5;
    store.m_PenData[0].dWidth = 0.35; // the pen of CAD colour 1, in millimetres
    std::printf("application %s; store pages: %s\n", app.GetAppName().GetString(),
                store.GetOptLayer() ? "made" : "none (core only)");
    try {
        SaveOptionFile(store, sFile);
        CKivraOptionStd readBack(NV_DRW_TARNOVA);
        LoadOptionFile(readBack, sFile);
        std::printf("saved %s; read back: line type scale %g, pen 1 width %g mm\n", sFile.GetString(),
                    readBack.m_dLTScale, readBack.m_PenData[0].dWidth);
    } catch (const CException& e) {
        std::fprintf(stderr, "example-core: %s\n", e.what());
        return 1;
    }
    app.WriteProfileString("Files", "LastOptionFile", sFile);
    return 0;
}
