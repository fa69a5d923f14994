/*
 * Builds one shared "C" locale on first use; a scope that could not switch threads' locale
 * restores nothing.
 */
#include "platform/afx/CLocale.h"

locale_t AfxCLocale()
{
    static const locale_t loc = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

CCLocaleScope::CCLocaleScope()
{
    if (const locale_t loc = AfxCLocale())
        m_old = ::uselocale(loc);
}

CCLocaleScope::~CCLocaleScope()
{
    if (m_old != nullptr)
        ::uselocale(m_old);
}
