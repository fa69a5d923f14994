#pragma once
// A shell launcher that records what the shell would have started (the
// argument vector, and whether the program is searched on PATH) instead of
// starting it; bSucceed is what it tells the caller.
#include "platform/afx/String.h"
#include "platform/win/Shell.h"

#include <string>
#include <vector>

class RecordingLauncher : public CShellLauncher {
public:
    BOOL Spawn(const std::vector<CString>& argv, BOOL bSearchPath) override
    {
        std::vector<std::string> v;
        for (const CString& s : argv)
            v.push_back(s.str());
        started.push_back(v);
        searched.push_back(bSearchPath);
        return bSucceed;
    }
    std::vector<std::vector<std::string>> started;
    std::vector<BOOL> searched;
    BOOL bSucceed = TRUE;
};
