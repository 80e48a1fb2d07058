#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes the desktop's place, for its lifetime, as the opener of the URLs of `schemes` that reach
// QDesktopServices, and records what it is given instead of opening a real browser.
class DesktopUrls : public QObject {
    Q_OBJECT
public:
    explicit DesktopUrls(const QStringList& schemes);
    ~DesktopUrls() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url);

private:
    QStringList m_schemes;
};
