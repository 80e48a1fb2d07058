/*
 * Puts one plain text on the system clipboard, or logs an error and leaves when Qt offers no
 * clipboard.
 */
#include "services/Clipboard.h"

#include "platform/Log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void Clipboard::copy(const QString& txt) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        MLOG << "Error: no clipboard";
        return;
    }
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(txt);
    // The clipboard takes ownership of data, so it is not deleted here.
    clipboard->setMimeData(data);
}
