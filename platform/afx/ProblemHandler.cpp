#include "platform/afx/ProblemHandler.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<AFX_PROBLEM_HANDLER> s_pfnHandler{nullptr};

} // namespace

AFX_PROBLEM_HANDLER AfxSetProblemHandler(AFX_PROBLEM_HANDLER pfnHandler) { return s_pfnHandler.exchange(pfnHandler); }

AFX_PROBLEM_HANDLER AfxGetProblemHandler() { return s_pfnHandler.load(); }

void AfxReportProblem(const char* pszText)
{
    if (const AFX_PROBLEM_HANDLER pfn = s_pfnHandler.load())
        pfn(pszText != nullptr ? pszText : "");
}

void AfxProblemToStderr(const char* pszText) { std::fprintf(stderr, "KivraConfig: %s\n", pszText); }
