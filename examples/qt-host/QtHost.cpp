// A Qt 6 host program of KivraConfig: its own QApplication and QMainWindow,
// the drawing option sheet modeless above the window, Apply heard and the
// store applied to a drawing, the store reloaded with the sheet open.
//
//   qt-host [--unattended] [folder]
//
// The option file and the drawing (DXF) are kept in folder (default: the
// current one). --unattended goes through the steps a user would take, from
// a timer inside Qt's own event loop, prints what it sees and quits: as the
// test suite runs it.
#include "HostWindow.h"

#include <kivraconfig/platform/afx/WinApp.h>
#include <kivraconfig/platform/afxui/PropertySheet.h>
#include <kivraconfig/sheet/KivraOptionLayer.h>
#include <kivraconfig/store/OptionFile.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

QString ToQ(const CString& s) { return QString::fromUtf8(s.GetString(), s.GetLength()); }

// What a user does, step by step; returns the exit status.
int RunUnattended(HostWindow& window)
{
    CKivraOptionStd& store = window.Store();
    CKivraOptionSheet& sheet = window.Sheet();
    int nFailures = 0;
    const auto check = [&](bool bGood, const char* pszWhat) {
        std::printf("%s: %s\n", pszWhat, bGood ? "yes" : "NO");
        nFailures += bGood ? 0 : 1;
    };

    window.ShowOptions();
    auto* pSheetWidget = static_cast<QWidget*>(sheet.GetSafeHwnd());
    check(pSheetWidget && pSheetWidget->parentWidget() == &window, "sheet parented to the main window");

    // The user renames the first layer in the grid and presses Apply.
    CKivraOptionLayer* pLayerPage = store.GetOptLayer();
    pLayerPage->m_Grid.SetTextMatrix(1, 1, "CS-QTHOST");
    pLayerPage->SetModified(TRUE);
    sheet.PressButton(PSBTN_APPLYNOW);
    check(window.Drawing().FindLayer("CS-QTHOST") != nullptr, "Apply heard, drawing has layer CS-QTHOST");
    check(QFileInfo::exists(window.DrawingFile()) && QFileInfo::exists(window.OptionFile()), "drawing and options saved");

    // Another program changes the option file; the host reloads it with the sheet open.
    {
        CKivraOptionStd other(NV_DRW_KIVRA);
        LoadOptionFile(other, window.OptionFile().toUtf8().constData());
        other.m_dLTScale = 4.5;
        SaveOptionFile(other, window.OptionFile().toUtf8().constData());
    }
    check(window.ReloadOptions() && store.m_dLTScale == 4.5, "reloaded with the sheet open");

    // OK writes the refreshed pages back: the reload stays.
    sheet.PressButton(PSBTN_OK);
    check(sheet.GetSafeHwnd() == nullptr, "sheet closed with OK");
    check(store.m_dLTScale == 4.5 && window.Drawing().FindLayer("CS-QTHOST"), "after OK the store keeps the reload");
    std::printf("drawing layers: %d, first row's layer %s\n", static_cast<int>(window.Drawing().GetLayers().size()),
                ToQ(store.m_lstLayer.GetAt(0)->m_sName).toUtf8().constData());

    // Quit with the sheet open: the window's end takes the sheet down first.
    window.ShowOptions();
    return nFailures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The application object of the library: its profile is <config>/Kivra Examples/QtHost.ini.
    CWinApp theApp("QtHost");
    theApp.SetRegistryKey("Kivra Examples");

    bool bUnattended = false;
    QString sFolder = QDir::currentPath();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unattended") == 0)
            bUnattended = true;
        else
            sFolder = QString::fromLocal8Bit(argv[i]);
    }

    HostWindow window(sFolder);
    window.show();
    int nStatus = 0;
    if (bUnattended)
        QTimer::singleShot(0, &window, [&] {
            nStatus = RunUnattended(window);
            app.quit();
        });
    const int nExit = app.exec();
    std::printf("qt-host: done\n");
    return nStatus != 0 ? nStatus : nExit;
}
