// kivra-host: a small host program that opens every dialog of the library
// over a store of a chosen program type.
#include "HostEntry.h"
#include "SampleDrawing.h"
#include "SmokeResponder.h"

#include "platform/kresta/Kresta.h"
#include "platform/kresta/KrestaGLView.h"
#include "store/KivraOptionStd.h"

#include <CLI/CLI.hpp>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QString>
#include <QVBoxLayout>

#include <cstdio>
#include <map>
#include <memory>
#include <strings.h>

namespace {

std::optional<NV_DRW_OPTION> ParseProgram(const std::string& s)
{
    static const char* const kNames[] = {"kivra", "zelpo", "japan", "tarnova", "quillmore", "oskavel"};
    for (int i = 0; i < 6; ++i)
        if (s == std::to_string(i) || strcasecmp(s.c_str(), kNames[i]) == 0)
            return static_cast<NV_DRW_OPTION>(i);
    return std::nullopt;
}

QString Summary(const CKivraOptionStd& store)
{
    return QString::fromUtf8("Program type %1: %2 layers, %3 text styles, line type scale %4")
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
    std::string sScreenshot;
    cli.add_option("--program,-p", sProgram, "Program type: 0-5 or kivra, zelpo, japan, tarnova, quillmore, oskavel");
    cli.add_flag("--smoke", bSmoke, "Open every dialog once without a person (answers and cancels them) and exit");
    cli.add_option("--screenshot", sScreenshot, "Save the main window as a PNG file and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    const auto nType = ParseProgram(sProgram);
    if (!nType) {
        std::fprintf(stderr, "kivra-host: unknown program type \"%s\"\n", sProgram.c_str());
        return 2;
    }

    QApplication app(argc, argv);
    CKivraOptionStd store(*nType);
    // The sample drawing with the store applied, in the library's drawing view.
    CKrestaGLView view(1, 1);
    view.CreateInHandle(nullptr);
    view.SetUseShx(1);
    view.GetKresta()->SetCWnd(&view);
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8("KivraConfig demo host"));
    auto* pCentral = new QWidget;
    auto* pLayout = new QVBoxLayout(pCentral);
    auto* pSummary = new QLabel;
    pLayout->addWidget(pSummary);
    pLayout->addWidget(static_cast<QWidget*>(view.GetSafeHwnd()), 1);
    window.setCentralWidget(pCentral);
    HostContext ctx{store, [&] {
                        pSummary->setText(Summary(store));
                        DrawSample(store, *view.GetKresta());
                        view.Invalidate();
                    }};
    ctx.redraw();

    if (!sScreenshot.empty()) {
        window.resize(900, 600);
        window.show();
        QApplication::processEvents();
        const bool bSaved = window.grab().save(QString::fromStdString(sScreenshot));
        window.close();
        return bSaved ? 0 : 1;
    }

    if (bSmoke) {
        CSmokeResponder responder;
        CUiResponder* pOld = AfxSetUiResponder(&responder);
        for (const HostEntry& e : HostEntries()) {
            std::printf("open: %s\n", e.sLabel.c_str());
            e.open(ctx);
        }
        AfxSetUiResponder(pOld);
        std::printf("%zu entries opened, %d modal windows shown\n", HostEntries().size(), responder.m_nShown);
        return 0;
    }

    std::map<std::string, QMenu*> menus;
    for (const HostEntry& e : HostEntries()) {
        QMenu*& pMenu = menus[e.sMenu];
        if (pMenu == nullptr)
            pMenu = window.menuBar()->addMenu(QString::fromStdString(e.sMenu));
        const auto open = e.open;
        pMenu->addAction(QString::fromStdString(e.sLabel), [open, &ctx] { open(ctx); });
    }
    window.resize(900, 600);
    window.show();
    return app.exec();
}
