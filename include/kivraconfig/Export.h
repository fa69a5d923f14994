#pragma once
/// \file
/// What the two libraries export. They are built with hidden visibility, so a
/// class or function is part of a library's interface only when its
/// declaration carries KIVRA_EXPORT; everything else (the window layer's
/// helpers, the grid's model and view, Qt's template instances) stays inside.
/// Inline members are not exported either: a host compiles its own copy.
/// The libraries bind their own calls to their own functions when they are
/// linked, so a host's class of the same name (a CString of its own) never
/// takes over a call made inside a library.
/// KIVRA_HIDDEN keeps a nested class of an exported one (a pimpl) inside,
/// which would otherwise take its outer class's visibility.
#if defined(__GNUC__) || defined(__clang__)
#define KIVRA_EXPORT __attribute__((visibility("default")))
#define KIVRA_HIDDEN __attribute__((visibility("hidden")))
#else
#define KIVRA_EXPORT
#define KIVRA_HIDDEN
#endif
