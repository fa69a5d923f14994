#pragma once
// The QApplication of the window benchmarks, on the offscreen platform.
#include <QApplication>

inline QApplication& BenchApp()
{
    static int argc = 1;
    static char arg0[] = "bench";
    static char* argv[] = {arg0, nullptr};
    static QApplication* pApp = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *pApp;
}
