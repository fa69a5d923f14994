#pragma once
// The host's main window: a QMainWindow with a layer list of its drawing,
// the drawing option sheet shown modeless above it, and the store the sheet
// edits. It listens to the sheet: Apply and OK apply the store to the
// drawing and save both; it reloads the store from its option file with the
// sheet open and refreshes the sheet's pages.
#include <kivraconfig/platform/kresta/Kresta.h>
#include <kivraconfig/sheet/KivraOptionSheet.h>
#include <kivraconfig/sheet/KivraOptionSheetListener.h>
#include <kivraconfig/store/KivraOptionStd.h>

#include <QMainWindow>
#include <QString>

#include <memory>

class QListWidget;

class HostWindow : public QMainWindow, private CKivraOptionSheetListener {
public:
    // The option file and the drawing are kept in sFolder.
    explicit HostWindow(const QString& sFolder);
    ~HostWindow() override;

    // Options > Drawing options...: the sheet, parented to this window.
    void ShowOptions();
    // Options > Reload options: the store read again from its option file
    // (another program may have changed it), shown again by an open sheet.
    bool ReloadOptions();

    CKivraOptionStd& Store() { return m_store; }
    CKivraOptionSheet& Sheet() { return m_sheet; }
    const CKresta& Drawing() const { return *m_pDrawing; }
    QString OptionFile() const;
    QString DrawingFile() const;

private:
    void OnSheetApplied(CKivraOptionSheet& sheet, bool bOK) override;
    void OnSheetRefused(CKivraOptionSheet& sheet, CPropertyPage& page, bool bOK) override;
    void OnSheetClosed(CKivraOptionSheet& sheet, int nResult) override;

    // Builds the drawing from the store (its text styles, every layer, a
    // line on the first) and shows its layers.
    void ApplyToDrawing();
    // Saves the option file and the drawing; a failure is told, not thrown.
    void Save();

    QString m_sFolder;
    QListWidget* m_pLayers = nullptr;
    CKivraOptionStd m_store{NV_DRW_KIVRA};
    std::unique_ptr<CKresta> m_pDrawing;
    CKivraOptionSheet m_sheet;
};
