// kivra-host: a small host program that opens every dialog of the library
// over a store of a chosen program type.
#include "HostApplication.h"
#include "HostEntry.h"
#include "HostText.h"
#include "SampleDrawing.h"
#include "SmokeResponder.h"
#include "StoredOptions.h"

#include <kivraconfig/platform/afx/AtomicFile.h>
#include <kivraconfig/platform/afx/Exceptions.h>
#include <kivraconfig/platform/afx/ProblemHandler.h>
#include <kivraconfig/platform/afx/WinApp.h>
#include <kivraconfig/platform/afxui/MessageBox.h>
#include <kivraconfig/platform/kresta/Kresta.h>
#include <kivraconfig/platform/kresta_view/KrestaGLView.h>
#include <kivraconfig/store/KivraOptionStd.h>

#include <CLI/CLI.hpp>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QKeySequence>
#include <QMenuBar>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <strings.h>

namespace {

// HostText gives UTF-8 bytes, which QString must be told to decode as such.
QString Tr(const char* pszEnglish) { return QString::fromUtf8(HostText(pszEnglish)); }

// Adds up both layer lists, because the shop program may keep its rows in m_lstLayerGen while
// m_lstLayer is empty.
QString Summary(const CKivraOptionStd& store)
{
    return Tr("Program type %1: %2 layers, %3 text styles, line type scale %4")
        .arg(static_cast<int>(store.m_nDrwOption))
        .arg(store.m_lstLayer.GetSize() + store.m_lstLayerGen.GetSize())
        .arg(store.m_arrStyleName.GetSize())
        .arg(store.m_dLTScale);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App cli{"kivra-host: opens the KivraConfig dialogs over an option store"};
    std::string sProgram = "kivra";
    bool bSmoke = false;
    bool bSmokeOk = false;
    std::string sScreenshot;
    cli.add_option("--program,-p", sProgram, std::string("Program type: ") + ProgramTypeChoices());
    cli.add_flag("--smoke", bSmoke, "Open every dialog once without a person (answers and cancels them) and exit");
    cli.add_flag("--smoke-ok", bSmokeOk, "As --smoke, but every dialog is closed with OK");
    cli.add_option("--screenshot", sScreenshot, "Save the main window as a PNG file and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here as a ParseError; exit prints the help or the error and
        // gives the matching exit code. As no QApplication exists yet, neither case needs a
        // display.
        return cli.exit(e);
    }
    const auto nType = ParseProgramType(sProgram);
    if (!nType) {
        std::fprintf(stderr, "kivra-host: unknown program type \"%s\"\n", sProgram.c_str());
        return 2;
    }

    // What the library notices unasked (a profile it cannot read) is told on
    // stderr as well as in the message box its windows show.
    AfxSetProblemHandler(AfxProblemToStderr);
    // Has to exist before the first widget, and so before the view, the window and any message
    // box.
    QApplication app(argc, argv);
    // Loaded before the window title and the menus are made, as Tr is called once for each of them
    // and they keep the text they got.
    const std::string sLanguage = LoadHostLanguage();
    CKivraOptionStd store(*nType);
    // The drawing options of the last run, when there are any.
    CStoredOptions stored(*nType);
    // Reported on stderr now and kept for a message box later, once the smoke responder is set or
    // the window is shown.
    const CString sLoadMessage = stored.Load(store);
    if (!sLoadMessage.IsEmpty())
        std::fprintf(stderr, "kivra-host: %s\n", sLoadMessage.GetString());
    // The sample drawing with the store applied, in the library's drawing view.
    CKrestaGLView view(1, 1);
    view.CreateInHandle(nullptr);
    view.SetUseShx(1);
    view.GetKresta()->SetCWnd(&view);
    QMainWindow window;
    window.setWindowTitle(Tr("KivraConfig demo host"));
    auto* pCentral = new QWidget;
    auto* pLayout = new QVBoxLayout(pCentral);
    auto* pSummary = new QLabel;
    pLayout->addWidget(pSummary);
    // The stretch factor of 1 gives the drawing all the height that the summary line does not
    // need. Adding the widget to the layout also makes pCentral its parent.
    pLayout->addWidget(static_cast<QWidget*>(view.GetSafeHwnd()), 1);
    window.setCentralWidget(pCentral);
    // The callbacks hold references to the locals of main, which stay alive until app.exec() has
    // returned. The third member, keep, is filled in afterwards because it calls ctx.redraw
    // itself.
    HostContext ctx{store,
                    [&] {
                        pSummary->setText(Summary(store));
                        DrawSample(store, *view.GetKresta());
                        view.Invalidate();
                    },
                    {}};
    ctx.keep = [&] {
        // Redrawn before saving, so the accepted options show and stay in force for this run even
        // when the file cannot be written.
        ctx.redraw();
        const CString sWhy = stored.Save(store);
        if (!sWhy.IsEmpty()) {
            CString sMessage;
            sMessage.Format(HostText("The drawing options could not be saved to %s: %s"), stored.GetPath().GetString(),
                            sWhy.GetString());
            AfxMessageBox(sMessage, MB_OK | MB_ICONERROR);
        }
    };
    // The first call fills the summary and the drawing, which are empty until then.
    ctx.redraw();

    // What the library noted about the profile while the host read its
    // language, before any window of the library could tell it.
    const auto TellProfileNotice = [] {
        const CString sNotice = EnsureHostApplication().GetProfileStore().TakeNotice();
        if (!sNotice.IsEmpty())
            AfxMessageBox(sNotice, MB_OK | MB_ICONWARNING);
    };

    if (bSmoke || bSmokeOk) {
        std::printf("language: %s, Qt's own texts %s\n", sLanguage.empty() ? "English" : sLanguage.c_str(),
                    HostQtTextsTranslated() ? "translated" : "English");
        CSmokeResponder responder(bSmokeOk);
        // Set before the first message box below, which would otherwise wait for a person. The old
        // responder is put back before this local one goes out of scope.
        CUiResponder* pOld = AfxSetUiResponder(&responder);
        if (!sLoadMessage.IsEmpty())
            AfxMessageBox(sLoadMessage, MB_OK | MB_ICONWARNING);
        TellProfileNotice();
        for (const HostEntry& e : HostEntries()) {
            std::printf("open: %s\n", HostText(e.sLabel.c_str()));
            e.open(ctx);
        }
        AfxSetUiResponder(pOld);
        std::printf("%zu entries opened, %d modal windows shown\n", HostEntries().size(), responder.m_nShown);
        return 0;
    }

    // File first, Help last, whatever the entries' menus are called.
    std::vector<std::string> order = HostMenus();
    // Menus that HostMenus does not list go in just before its last one, in the order their
    // entries come. With a list of File and Help, entries under Options and then Dialogs give
    // File, Options, Dialogs, Help. The list must not be empty, as the insertion point is one
    // before its end.
    for (const HostEntry& e : HostEntries())
        if (std::find(order.begin(), order.end(), e.sMenu) == order.end())
            order.insert(order.end() - 1, e.sMenu);
    for (const std::string& sMenu : order) {
        QMenu* pMenu = nullptr;
        for (const HostEntry& e : HostEntries()) {
            if (e.sMenu != sMenu)
                continue;
            // The menu is made on its first entry, so a listed menu without entries does not
            // appear in the bar.
            if (!pMenu)
                pMenu = window.menuBar()->addMenu(Tr(sMenu.c_str()));
            // The action keeps its own copy of the function, while ctx is shared, so each dialog
            // works on the same store.
            const auto open = e.open;
            pMenu->addAction(Tr(e.sLabel.c_str()), [open, &ctx] { open(ctx); });
        }
        if (sMenu == "&File") {
            // File is needed for Exit even when no entry has made it.
            if (!pMenu)
                pMenu = window.menuBar()->addMenu(Tr("&File"));
            // Exit only closes the window; Qt ends app.exec() when the last window has closed.
            QAction* pExit = pMenu->addAction(Tr("E&xit"), &window, &QMainWindow::close);
            pExit->setShortcut(QKeySequence::Quit);
        }
    }
    if (!sScreenshot.empty()) {
        window.resize(900, 600);
        window.show();
        // Lets the pending show, layout and paint events run, so that the grab finds a finished
        // window.
        QApplication::processEvents();
        // Encoded in memory, then saved as every file of the library is.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The suffix picks the format: "a.jpg" is encoded as jpg, and a name without a suffix as
        // PNG.
        const QByteArray format = QFileInfo(QString::fromStdString(sScreenshot)).suffix().toLatin1();
        const bool bEncoded = window.grab().save(&buffer, format.isEmpty() ? "PNG" : format.constData());
        window.close();
        try {
            // Thrown inside the try so that an encoding failure ends like a failed save, with a
            // line on stderr and exit code 1. The target is not touched in that case.
            if (!bEncoded)
                throw CFileException::WithDetail(CFileException::invalidFile, CString(sScreenshot),
                                                 "no image format of that name");
            SaveFileAtomically(CString(sScreenshot), std::string_view(bytes.constData(), bytes.size()));
        } catch (const CFileException& e) {
            std::fprintf(stderr, "kivra-host: %s\n", e.what());
            return 1;
        }
        return 0;
    }

    window.resize(900, 600);
    window.show();
    // Shown after the window, so the boxes appear over it and not before anything is visible.
    if (!sLoadMessage.IsEmpty())
        AfxMessageBox(sLoadMessage, MB_OK | MB_ICONWARNING);
    TellProfileNotice();
    return app.exec();
}
