#pragma once
// The C library's "C" locale as an object, for the conversions that go through
// printf or strtod: numbers are written and read with a point whatever locale
// the host program runs in, without ever changing the host's own locale.
#include <locale.h>

// Made once for the process; null only when the C library cannot make it.
locale_t AfxCLocale();

// Puts the "C" locale in force on the calling thread while it lives (uselocale),
// and gives the thread back the locale it had. Other threads are not touched.
class CCLocaleScope {
public:
    CCLocaleScope();
    ~CCLocaleScope();
    CCLocaleScope(const CCLocaleScope&) = delete;
    CCLocaleScope& operator=(const CCLocaleScope&) = delete;

private:
    locale_t m_old = nullptr;
};
