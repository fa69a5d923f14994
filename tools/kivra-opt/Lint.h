#pragma once
// The checks of a drawing standard that a reviewer would otherwise do by eye:
// indexes outside their tables, names a drawing cannot tell apart, text
// styles that do not exist, sizes that cannot be drawn.
#include <string>
#include <vector>

class CKivraOptionStd;

struct LintProblem {
    enum Severity { Error, Warning };
    Severity severity = Error;
    // An index outside its table: what convert and apply refuse.
    bool bOutOfTable = false;
    std::string sPath;  // "m_lstLayer[3].m_nLineType"
    std::string sLabel; // "m_lstLayer[3] CZ-TEXT (공통문자)", or the path for a member outside the rows
    std::string sLayer; // the row's layer name; empty outside the rows
    std::string sWhat;  // "m_nLineType 99 is outside the line type table (0 to 24)"
};

// Every problem of the store, in list and row order.
std::vector<LintProblem> LintStore(const CKivraOptionStd& store);

// "error: m_lstLayer[3] CZ-TEXT (공통문자): m_nLineType 99 is ..."
std::string LintLine(const LintProblem& problem);

// convert into an option file and apply: a store with indexes outside their
// tables is refused (the lines on stderr, exit status 1) unless bForce.
void RefuseOutOfTableIndexes(const CKivraOptionStd& store, bool bForce);

// What an option file would not keep of the store (m_bShow false, the layer
// prefix, ...), found by writing the store to option file bytes and reading
// them back: one line a member, "warning: ...".
std::vector<std::string> MembersOptionFilesDrop(CKivraOptionStd& store);
