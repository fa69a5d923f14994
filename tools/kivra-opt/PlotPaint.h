#pragma once
// Page records to a painted file, through the painter program
// (tools/kivra-opt-sheet --plot), for plot and check --html.
#include "PlotRender.h"

#include <string>

// The painter's path, or empty when it is not installed beside kivra-opt.
std::string FindPlotPainter();
// A page's records with the page line before them.
std::string PageRecords(const PlotPage& page);
// Paints the records (pages one after another) as pdf, png or svg into
// sBytes; the error line when the painter fails, else empty.
std::string PaintRecords(const std::string& sPainter, const std::string& sFormat, double dDpi,
                         const std::string& sRecords, std::string& sBytes);
