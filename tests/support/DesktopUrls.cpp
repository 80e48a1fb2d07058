/*
 * Registers one object for each scheme given; QDesktopServices calls open by its name, so it must
 * remain a slot.
 */
#include "DesktopUrls.h"

#include <QDesktopServices>

DesktopUrls::DesktopUrls(const QStringList& schemes)
    : m_schemes(schemes) {
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

DesktopUrls::~DesktopUrls() {
    for (const QString& scheme : std::as_const(m_schemes))
        QDesktopServices::unsetUrlHandler(scheme);
}

void DesktopUrls::open(const QUrl& url) {
    opened.append(url);
}
