#pragma once
// What the two libraries export. They are built with hidden visibility, so a
// class or function is part of a library's interface only when its
// declaration carries KIVRA_EXPORT; everything else (the window layer's
// helpers, the grid's model and view, Qt's template instances) stays inside.
// Inline members are not exported either: a host compiles its own copy.
// The libraries bind their own calls to their own functions when they are
// linked, so a host's class of the same name (a CString of its own) never
// takes over a call made inside a library.
#if defined(__GNUC__) || defined(__clang__)
#define KIVRA_EXPORT __attribute__((visibility("default")))
#else
#define KIVRA_EXPORT
#endif
