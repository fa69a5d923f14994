#pragma once
// The drawings a check or migrate command line names: files as given,
// folders searched (with their subfolders) for names ending in .dxf in any
// case. Nothing is passed over without a word: a folder that cannot be read,
// a link to a folder (not followed: named on the command line, it is) and an
// entry that cannot be looked at are reported as skipped.
#include <string>
#include <vector>

struct DrawingList {
    // Sorted within each argument, each drawing once. Anything named .dxf
    // that is not a folder is listed (a dangling link, a FIFO), so reading it
    // reports why it is no drawing.
    std::vector<std::string> files;
    struct Skipped {
        std::string sPath, sWhy;
    };
    std::vector<Skipped> skipped;
    // A folder named on the command line could not be read at all.
    bool bArgumentUnreadable = false;
};

DrawingList FindDrawings(const std::vector<std::string>& args);
