#include "HostWindow.h"

#include <kivraconfig/platform/afx/Exceptions.h>
#include <kivraconfig/platform/afxui/Wnd.h>
#include <kivraconfig/store/OptionFile.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include <cstdio>

namespace {

constexpr long kPages = CKivraOptionSheet::PAGE_LAYER | CKivraOptionSheet::PAGE_DIM | CKivraOptionSheet::PAGE_FONT |
                        CKivraOptionSheet::PAGE_LINEPARA;

CString ToC(const QString& s) { return CString(s.toUtf8().constData()); }
QString ToQ(const CString& s) { return QString::fromUtf8(s.GetString(), s.GetLength()); }

} // namespace

HostWindow::HostWindow(const QString& sFolder)
    : m_sFolder(sFolder), m_sheet("Drawing Option", &m_store, nullptr, kPages)
{
    setWindowTitle("Qt host of KivraConfig");
    m_pLayers = new QListWidget(this);
    setCentralWidget(m_pLayers);
    resize(640, 480);

    QMenu* pFile = menuBar()->addMenu("&File");
    pFile->addAction("E&xit", QKeySequence::Quit, this, &QWidget::close);
    QMenu* pOptions = menuBar()->addMenu("&Options");
    pOptions->addAction("&Drawing options...", this, &HostWindow::ShowOptions);
    pOptions->addAction("&Reload options", this, [this] { ReloadOptions(); });

    m_sheet.SetListener(this);
    if (QFileInfo::exists(OptionFile()))
        ReloadOptions();
    ApplyToDrawing();
}

HostWindow::~HostWindow()
{
    // The sheet goes before the window it is parented to, and tells no one.
    m_sheet.SetListener(nullptr);
    m_sheet.DestroyWindow();
}

QString HostWindow::OptionFile() const { return QDir(m_sFolder).filePath("drawing-options.opt"); }
QString HostWindow::DrawingFile() const { return QDir(m_sFolder).filePath("drawing.dxf"); }

void HostWindow::ShowOptions()
{
    if (QWidget* pOpen = static_cast<QWidget*>(m_sheet.GetSafeHwnd())) {
        pOpen->raise();
        pOpen->activateWindow();
        return;
    }
    // A window object for this QMainWindow that does not own it: the sheet
    // stays above the host's window and goes with it.
    m_sheet.Create(CWnd::FromHostWidget(this));
}

bool HostWindow::ReloadOptions()
{
    try {
        LoadOptionFile(m_store, ToC(OptionFile()));
    } catch (const CException& e) {
        // The store is as it was; so is an open sheet.
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
        return false;
    }
    m_sheet.RefreshPages(); // else OK would write the pages' old copies over the reload
    ApplyToDrawing();
    return true;
}

void HostWindow::OnSheetApplied(CKivraOptionSheet&, bool bOK)
{
    ApplyToDrawing();
    Save();
    statusBar()->showMessage(bOK ? "Options applied, sheet closing" : "Options applied");
}

void HostWindow::OnSheetRefused(CKivraOptionSheet&, CPropertyPage& page, bool)
{
    statusBar()->showMessage("Not applied: the page \"" + ToQ(page.GetTitle()) + "\" holds a value it refuses");
}

void HostWindow::OnSheetClosed(CKivraOptionSheet&, int nResult)
{
    if (nResult == IDCANCEL)
        statusBar()->showMessage("Options sheet cancelled");
}

void HostWindow::ApplyToDrawing()
{
    m_pDrawing = std::make_unique<CKresta>();
    CKresta& drawing = *m_pDrawing;
    m_store.MakeAllFontStyle(&drawing);
    drawing.SetLTScale(m_store.m_dLTScale > 0.0 ? m_store.m_dLTScale : 1.0);
    m_store.MakeAllLayer(&drawing);
    // What the host draws next goes on the layer of the row it names.
    if (m_store.m_lstLayer.GetSize() > 0) {
        m_store.SetEnvType(&drawing, 0);
        drawing.AddLine({0.0, 0.0}, {100.0, 0.0});
    }
    m_pLayers->clear();
    for (const KRLAYER& layer : drawing.GetLayers())
        m_pLayers->addItem(QString("%1  colour %2  %3").arg(ToQ(layer.sName)).arg(layer.nColor).arg(ToQ(layer.sLType)));
}

void HostWindow::Save()
{
    try {
        SaveOptionFile(m_store, ToC(OptionFile()));
        m_pDrawing->SaveDxf(ToC(DrawingFile()));
    } catch (const CException& e) {
        // Each save is atomic: a failure leaves the old file as it was.
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}
