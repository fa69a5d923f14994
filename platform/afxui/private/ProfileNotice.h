#pragma once
// Tells the user, once, what the core noted about the program's profile (a
// settings file that cannot be read, one kept aside): a message box after the
// outermost handler that read it, so the window that first read the file is
// the one that tells it.
namespace afxui {

void ShowProfileNotice();

} // namespace afxui
