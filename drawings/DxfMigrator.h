#pragma once
/// \file
/// Moves a drawing file off the older layer codes (DxfMigrationPlan.h says
/// what moves) by rewriting its pair stream: every pair the plan does not
/// touch is written back byte for byte, new records take the file's own form
/// and code page. The pairs are read once (the scan notes where the pairs it
/// may change stand); the rewrite copies the bytes between them. Memory is
/// bounded by the largest pair and the pairs noted; the result is saved
/// atomically and keeps the file's mode.
///
/// Refused (an error, the file as it was): a drawing whose handles leave no
/// room below 2^64 for the new records and the $HANDSEED after them, and one
/// with two LAYER (LTYPE) tables where records are to be added (each would
/// get them). A dry run plans without these checks.
#include <kivraconfig/Export.h>
#include <kivraconfig/drawings/DxfMigrationPlan.h>
#include <kivraconfig/platform/afx/String.h>

#include <string>

class CDxfStandard;

/// What migrating (or fixing) one drawing did.
struct KIVRA_EXPORT DxfMigrationResult {
    CString sFile; ///< the drawing's path as given
    std::string sError; ///< not empty: the drawing could not be read or written, and is as it was
    DxfMigrationPlan plan; ///< what moves (or moved)
    bool bWritten = false; ///< the drawing was replaced by the rewritten one
    bool bReadOnly = false; ///< not replaced: the user may not write it (sError says so)
};

/// bDryRun: plans and reports, writes nothing. An issued drawing the user
/// cannot write, or one with no write bit at all (even for root), is not
/// replaced unless bIncludeReadOnly.
KIVRA_EXPORT DxfMigrationResult MigrateDrawing(const CDxfStandard& standard, const CString& sPath, bool bDryRun,
                                  bool bIncludeReadOnly = false);

/// A migration, then the drawing brought to its standard (DxfFixPlan in
/// DxfMigrationPlan.h); read-only drawings as MigrateDrawing.
KIVRA_EXPORT DxfMigrationResult FixDrawing(const CDxfStandard& standard, const CString& sPath, bool bDryRun,
                              bool bIncludeReadOnly = false);

/// The rewritten bytes of a drawing in memory (what MigrateDrawing, or with
/// bFix FixDrawing, would save); CDxfException for a drawing it cannot read
/// or refuses.
KIVRA_EXPORT std::string MigrateDrawingBytes(const CDxfStandard& standard, std::string_view bytes, DxfMigrationPlan* pPlan = nullptr,
                                bool bFix = false);
