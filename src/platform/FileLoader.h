#pragma once

#include "platform/XmlDoc.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <functional>

// A queue of data files read off the UI thread. Every item is read, decoded (UTF-8 text, the
// "@"-separated pieces or the lines of a UTF-8 text, or parsed XML) and kept by its item name;
// `completed` is emitted once, on the UI thread, after the last item. Items that could not be read
// or parsed are listed by `failures()`.
class FileLoader : public QObject {
    Q_OBJECT
public:
    enum Kind { Text, Pieces, Lines, Xml };

    // A second copy of an item, read in place of the first when that one is unusable: it cannot
    // be read or parsed, or it holds less than any usable copy does.
    struct Fallback {
        QString location;
        QString name;  // the file's name in the log
        int parts = 0; // pieces or lines a usable copy has at least
        // A further check of a copy's pieces or lines, run on the loading thread: what is wrong
        // with them, or an empty text when they are usable.
        std::function<QString(const QStringList& pieces)> check;
    };

    // Larger files are refused unread, as damage is.
    static constexpr qint64 DEFAULT_MAX_BYTES = 16 << 20;

    explicit FileLoader(const QString& name, QObject* parent = nullptr);
    ~FileLoader() override;

    void add(const QString& item, const QString& location, Kind kind);
    // The same, with a copy to fall back on; the exchange is logged.
    void add(const QString& item, const QString& location, Kind kind, const Fallback& fallback);
    // The same, with the largest size either copy may have.
    void add(const QString& item, const QString& location, Kind kind, const Fallback& fallback,
             qint64 maxBytes);
    void start();
    bool isDone() const { return m_done; }

    QString text(const QString& item) const { return m_texts.value(item); }
    QStringList pieces(const QString& item) const { return m_pieces.value(item); }
    // The text split at every line feed.
    QStringList lines(const QString& item) const { return m_pieces.value(item); }
    XmlDoc xml(const QString& item) const { return m_docs.value(item); }
    // Item name to reason, for every item that failed.
    const QHash<QString, QString>& failures() const { return m_failures; }

signals:
    void completed();

private:
    struct Item {
        QString name;
        QString location;
        Kind kind;
        Fallback fallback;
        qint64 maxBytes = DEFAULT_MAX_BYTES;
    };
    struct Result {
        QString name;
        QString text;
        QStringList pieces;
        XmlDoc doc;
        QString error;
        QString fellBack; // why the first copy was not used
        QString fileName; // of a fallback, for the log
    };
    static Result load(const Item& item);
    static Result read(const QString& name, const QString& location, Kind kind, qint64 maxBytes);
    static QString shortOf(const Result& r, const Fallback& expected);
    void finish(const QVector<Result>& results);

    QVector<Item> m_items;
    QHash<QString, QString> m_texts;
    QHash<QString, QStringList> m_pieces;
    QHash<QString, XmlDoc> m_docs;
    QHash<QString, QString> m_failures;
    bool m_started = false;
    bool m_done = false;
};
