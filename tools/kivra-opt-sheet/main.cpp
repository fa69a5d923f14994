// kivra-opt-sheet: reads a sheet document on standard input and writes the
// painted sheet (PDF, SVG or PNG) to standard output. kivra-opt runs it; it
// opens no window and reads or writes no file.
#include "PlotPainter.h"
#include "SheetPainter.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// Qt's notes on the run-time folder and the like are of no use to the user of
// kivra-opt; only real errors are passed on.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& sMessage)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "kivra-opt-sheet: %s\n", sMessage.toLocal8Bit().constData());
}

int Usage()
{
    std::fprintf(stderr, "usage: kivra-opt-sheet --format pdf|svg|png --paper A4|A3 < document.json > sheet\n"
                         "       kivra-opt-sheet --plot --format pdf|svg|png [--dpi N] < records > plot\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    SheetFormat format = SheetFormat::Pdf;
    SheetPaper paper{297.0, 210.0};
    bool bFormat = false;
    // --plot: the pages of a drawing's plot (PlotPainter.h) instead of the sheet.
    const bool bPlot = argc > 1 && std::strcmp(argv[1], "--plot") == 0;
    double dDpi = 150.0;
    for (int i = bPlot ? 2 : 1; i < argc; ++i) {
        const std::string sArg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const std::string sValue = argv[++i];
        if (sArg == "--format") {
            bFormat = true;
            if (sValue == "pdf")
                format = SheetFormat::Pdf;
            else if (sValue == "svg")
                format = SheetFormat::Svg;
            else if (sValue == "png")
                format = SheetFormat::Png;
            else
                return Usage();
        } else if (sArg == "--dpi" && bPlot) {
            dDpi = std::atof(sValue.c_str());
            if (!(dDpi >= 10 && dDpi <= 2400))
                return Usage();
        } else if (sArg == "--paper" && !bPlot) {
            if (sValue == "A4")
                paper = {297.0, 210.0};
            else if (sValue == "A3")
                paper = {420.0, 297.0};
            else
                return Usage();
        } else {
            return Usage();
        }
    }
    if (!bFormat)
        return Usage();

    // Fonts without a display: the sheet never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    int nArgs = 1;
    QGuiApplication app(nArgs, argv);
    try {
        const std::string sInput((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        const QByteArray bytes =
            bPlot ? PaintPlot(sInput, format, dDpi) : PaintSheet(nlohmann::json::parse(sInput), format, paper);
        if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) !=
                static_cast<size_t>(bytes.size()) ||
            std::fflush(stdout) != 0) {
            std::fprintf(stderr, "kivra-opt-sheet: cannot write the sheet: %s\n", std::strerror(errno));
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kivra-opt-sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
