// kivra-opt ctb: the pen table as a colour-dependent plot style table (.ctb)
// and back, so the widths of a standard plot the same in a CAD program.
#include "Command.h"
#include "CtbFile.h"
#include "Lint.h"
#include "StandardOptions.h"
#include "StoreFiles.h"

#include "platform/afx/AtomicFile.h"
#include "platform/afx/File.h"
#include "platform/afx/Exceptions.h"
#include "store/DrwOption.h"
#include "store/KivraOptionStd.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

// Plot style tables are small; a file far larger is not one.
constexpr std::streamoff kMaxCtbFile = 16 << 20;

std::string ReadWholeFile(const std::string& sPath)
{
    // A regular file only: a pipe is refused, not waited on.
    std::string bytes = ReadRegularFile(CString(sPath), kMaxCtbFile + 1);
    // Asking for one byte past the limit makes too long a file show by its size: 16777216 bytes
    // pass, 16777217 are refused.
    if (bytes.size() > static_cast<size_t>(kMaxCtbFile))
        throw std::runtime_error(sPath + ": larger than a plot style table");
    return bytes;
}

const CommandRegistration s_ctb("ctb",
                                "Pen widths to and from a colour-dependent plot style table (.ctb)",
                                [](CLI::App* ctb) {
    // Exactly one of export and import must be given; ctb alone is a command line error.
    ctb->require_subcommand(1);

    auto* exp = ctb->add_subcommand("export", "Write the pen table as a .ctb: colour r plots with pen r's width");
    // Shared because the parser writes into these and the callback reads them after this setup
    // function has returned. The callback's copies of the pointers keep them alive.
    auto pExportSource = std::make_shared<StandardOptions>();
    auto sCtbOut = std::make_shared<std::string>();
    pExportSource->Add(*exp, "of the store");
    exp->add_option("-o,--output", *sCtbOut, "Plot style table to write (.ctb)")->required();
    exp->callback([pExportSource, sCtbOut] {
        const auto pStore = pExportSource->Load();
        std::array<double, kPenCount> widths{};
        for (int i = 0; i < kPenCount; ++i)
            widths[static_cast<size_t>(i)] = pStore->m_PenData[i].dWidth;
        // Written as a negation so that NaN, which fails every comparison, is refused along with
        // negative widths. All widths are checked before the output file is touched.
        for (double d : widths)
            if (!(d >= 0.0)) {
                std::fprintf(stderr, "kivra-opt: a pen width is negative; lint names it\n");
                throw CommandExit{kExitFailure};
            }
        const CtbExport out =
            WriteCtb(widths, std::string("KivraConfig pens, program type ") + ProgramTypeName(pStore->m_nDrwOption));
        // Warnings, such as widths merged because the table is full, do not stop the export; the
        // file is still written.
        for (const std::string& s : out.warnings)
            std::fprintf(stderr, "%s\n", s.c_str());
        SaveFileAtomically(CString(*sCtbOut), out.bytes);
    });

    auto* imp = ctb->add_subcommand("import", "Set the pen widths from a .ctb and save the store");
    auto pImportSource = std::make_shared<StandardOptions>();
    auto sCtbIn = std::make_shared<std::string>();
    auto sStoreOut = std::make_shared<std::string>();
    auto bForce = std::make_shared<bool>(false);
    imp->add_option("ctb", *sCtbIn, "Plot style table to read (.ctb)")->required();
    pImportSource->Add(*imp, "of the store");
    imp->add_option("-o,--output", *sStoreOut, "Store to write (.opt or .json)")->required();
    imp->add_flag("--force", *bForce, "Write an option file even when indexes are outside their tables");
    imp->callback([pImportSource, sCtbIn, sStoreOut, bForce] {
        // Checked first, so a wrong extension ends the command before either input is read.
        if (KindOfPath(*sStoreOut) == StoreFileKind::Unknown) {
            std::fprintf(stderr, "kivra-opt: \"%s\": the extension must be .opt or .json\n", sStoreOut->c_str());
            throw CommandExit{kExitUsage};
        }
        const auto pens = ReadCtb(ReadWholeFile(*sCtbIn), *sCtbIn);
        const auto pStore = pImportSource->Load();
        int nKept = 0;
        for (int i = 0; i < kPenCount; ++i) {
            // An empty entry means the file leaves that colour's lineweight to the object. There
            // is no width to take over, so the pen keeps the one from the loaded store. Entry 0
            // belongs to colour 1 and pen 1, the same pairing export uses.
            if (pens[static_cast<size_t>(i)])
                pStore->m_PenData[i].dWidth = *pens[static_cast<size_t>(i)];
            else
                ++nKept;
        }
        if (nKept > 0)
            std::fprintf(stderr, "kivra-opt: %s leaves the lineweight of %d colour(s) to the object; those pens "
                                 "keep the width they had\n", sCtbIn->c_str(), nKept);
        // As convert does: an option file is not built from a store lint would refuse.
        if (KindOfPath(*sStoreOut) == StoreFileKind::Option)
            RefuseOutOfTableIndexes(*pStore, *bForce);
        // Saving comes last: the table has been read and the indexes checked by now, so a failure
        // in either leaves the output as it was. Until here the new widths exist only in memory.
        SaveStoreFile(*pStore, *sStoreOut);
    });
});

} // namespace
