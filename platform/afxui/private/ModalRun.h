#pragma once
// The modal run of a dialog or a property sheet. The window object begins
// the run before its window is set up, so an EndDialog from OnInitDialog
// already ends it: Run then returns that end code without showing the
// window. Otherwise Run shows the window application-modal and returns when
// End is called: from the event loop, or, with a responder set, once the
// responder has driven the window (a window it left open is cancelled).
#include <QEventLoop>

class CWnd;

namespace afxui {

class ModalRun {
public:
    void Begin();
    bool IsRunning() const { return m_bRunning; }
    // Ends the run with the code (later calls change the code, as a second
    // EndDialog does on the platform).
    void End(int nResult);
    // Shows and waits; cancel() ends the window (IDCANCEL) when a responder left it open.
    template <class Cancel>
    int Run(CWnd* pWnd, Cancel&& cancel)
    {
        if (ShowAndWait(pWnd))
            cancel();
        return m_nResult;
    }

private:
    // True when a responder returned without ending the run.
    bool ShowAndWait(CWnd* pWnd);

    QEventLoop m_loop;
    bool m_bRunning = false;
    bool m_bInLoop = false;
    int m_nResult = -1;
};

} // namespace afxui
