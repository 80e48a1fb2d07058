/*
 * Lends m_urls to Dwn, withdrawing it only if still set there.
 */
#include "ast/Services.h"

#include "ast/Dwn.h"

Services::Services(QObject* parent)
    : QObject(parent) {
    Dwn::urls = &m_urls;
}

Services::~Services() {
    if (Dwn::urls == &m_urls)
        Dwn::urls = nullptr;
}
