#pragma once

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class DataSet;

// Finds verses by their words in the Arabic text and its two translations. Text and query are
// brought to one plain form (see normalise()), and a query matches where a word of the verse
// begins with it. Each text's index is built once per run: on a worker thread when it is asked
// for ahead (prepareAhead()), or else when it is first searched.
class Search : public QObject {
    Q_OBJECT
public:
    // Queries shorter than this, after normalising, find nothing and cost nothing.
    static constexpr int SHORTEST_QUERY = 2;

    struct Verse {
        int chapter = 0;
        int verse = 0;
        QString text; // as the data file gives it, without the chapter's opening basmala line
    };
    struct Hit {
        int chapter = 0;
        int verse = 0;
        QString text;
        // The first match, in characters of `text`, marks included.
        int start = 0;
        int length = 0;
    };
    struct Results {
        int count = 0;     // verses matched
        QVector<Hit> hits; // the first ones, in the order of the Quran
    };

    explicit Search(const DataSet& data, QObject* parent = nullptr);

    // The verses matching `query` in the text of `language` ("ar", "fa" or "en"), at most
    // `limit` of them with their marks; the count covers all.
    Results find(const QString& language, const QString& query, int limit = 100);
    // Builds the index of `language` now, when it has not been built.
    void prepare(const QString& language);
    // Builds the index of `language` on a worker thread, when it is neither built nor being
    // built; prepared() tells when it is ready. A search before then waits for it.
    void prepareAhead(const QString& language);
    bool isPrepared(const QString& language) const { return m_indexes.contains(language); }

    // The plain form: diacritics, small letters, tatweel, pause signs and joiners go; alef,
    // ya, kaf and ha forms become one; an alef inside a word goes (the Uthmani text often writes
    // it as a mark); other scripts are case- and accent-folded; anything not a letter or digit
    // becomes one space. `origins`, when given, gets the index in `text` of every character
    // of the result.
    static QString normalise(const QString& text, QVector<int>* origins = nullptr);
    // The verses of a text file's "@" pieces, chapter by chapter.
    static QVector<Verse> verses(const QStringList& pieces, const QString& language);

    // The same matching as find() done as a plain scan of every verse's normalised text, for
    // comparison in the benchmark.
    int scanCount(const QString& language, const QString& query);

signals:
    void prepared(const QString& language);

private:
    struct Index {
        QVector<Verse> verses;
        QStringList plain;   // each verse's normalised text, with a space in front
        QString joined;      // the plain texts, each closed with a line feed
        QVector<int> starts; // where each verse's plain text begins in `joined`
    };
    const Index* index(const QString& language);
    const Index* keep(const QString& language, Index built);
    // The text's pieces as loaded, or empty when they are not: read() then reads the file.
    QStringList loadedPieces(const QString& language) const;
    static QStringList read(const QString& language);
    static Index build(const QStringList& pieces, const QString& language);

    const DataSet& m_data;
    QHash<QString, Index> m_indexes;
    QHash<QString, QFuture<Index>> m_building;
};
