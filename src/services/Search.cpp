#include "services/Search.h"

#include "platform/Log.h"
#include "services/DataSet.h"
#include "services/StorageFiles.h"

#include <QFile>
#include <QFutureWatcher>
#include <QPromise>
#include <QRegularExpression>
#include <QStringMatcher>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace {
constexpr char16_t ALEF = u'\u0627';
constexpr char16_t YA = u'\u064A';
constexpr char16_t KAF = u'\u0643';
constexpr char16_t WAW = u'\u0648';
constexpr char16_t HA = u'\u0647';
constexpr char16_t DROP = 0;
constexpr char16_t SPACE = u' ';

// What one character becomes in the plain form: a character, DROP, or SPACE.
char16_t fold(char16_t c) {
    if (c < 0x80) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            return c;
        if (c >= u'A' && c <= u'Z')
            return char16_t(c + 32);
        return SPACE;
    }
    switch (c) {
    case u'\u0622': // alef with madda, hamza above or below, wasla, wavy hamza
    case u'\u0623':
    case u'\u0625':
    case u'\u0671':
    case u'\u0672':
    case u'\u0673':
        return ALEF;
    case u'\u0649': // alef maqsura, Persian ya, ya with hamza
    case u'\u06CC':
    case u'\u0626':
    case u'\u06D0':
        return YA;
    case u'\u06A9': // Persian kaf
        return KAF;
    case u'\u0624':
        return WAW;
    case u'\u0629': // ta marbuta, ha with hamza, ae
    case u'\u06C0':
    case u'\u06D5':
        return HA;
    case u'\u0621': // standalone hamza
    case u'\u0640': // tatweel
    case u'\u200C': // joiners and direction marks
    case u'\u200D':
    case u'\u200E':
    case u'\u200F':
    case u'\u061C':
    case u'\u00AD':
        return DROP;
    default:
        break;
    }
    // Harakat, superscript alef, Quranic small letters, pause and verse signs.
    if ((c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED))
        return DROP;
    const QChar ch(c);
    if (ch.isDigit())
        return char16_t(u'0' + ch.digitValue());
    if (ch.isMark())
        return DROP;
    if (!ch.isLetter())
        return SPACE;
    // Latin and other letters: the base letter of a decomposition, case folded.
    const QString decomposed = ch.decomposition();
    const QChar base = decomposed.isEmpty() ? ch : decomposed.at(0);
    return base.toCaseFolded().unicode();
}

bool isArabicLetter(char16_t c) {
    return c >= 0x0600 && c <= 0x06FF;
}

QStringList readPieces(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('@'));
}
} // namespace

Search::Search(const DataSet& data, QObject* parent)
    : QObject(parent)
    , m_data(data) {}

QString Search::normalise(const QString& text, QVector<int>* origins) {
    QString out;
    out.reserve(text.size());
    if (origins) {
        origins->clear();
        origins->reserve(text.size());
    }
    bool space = true; // no space at the front
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t raw = text.at(i).unicode();
        const char16_t c = QChar::isSurrogate(raw) ? raw : fold(raw);
        if (c == DROP)
            continue;
        if (c == SPACE) {
            space = true;
            continue;
        }
        // An alef after a letter of the same word goes: the Uthmani text writes many of them
        // as a superscript alef or leaves them out.
        if (c == ALEF && !space && !out.isEmpty() && isArabicLetter(out.back().unicode()))
            continue;
        if (space && !out.isEmpty()) {
            out += QChar(SPACE);
            if (origins)
                origins->append(int(i));
        }
        space = false;
        out += QChar(c);
        if (origins)
            origins->append(int(i));
    }
    return out;
}

QVector<Search::Verse> Search::verses(const QStringList& pieces, const QString& language) {
    QVector<Verse> all;
    static const QRegularExpression arabicEnd(QStringLiteral("\\s*\u06DD[0-9\u0660-\u0669]+\\s*"));
    static const QRegularExpression numbered(QStringLiteral("^\\(([0-9\u06F0-\u06F9]+)\\)\\s?"));
    for (int chapter = 1; chapter < pieces.size() && chapter <= 114; ++chapter) {
        const QString piece =
            QString(pieces.at(chapter))
                .replace(QLatin1Char('#'),
                         QLatin1Char(language == QLatin1String("ar") ? ' ' : '\n'));
        QStringList texts;
        if (language == QLatin1String("ar")) {
            texts = piece.split(arabicEnd, Qt::SkipEmptyParts);
        } else {
            for (const QString& line : piece.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch m = numbered.match(line);
                if (m.hasMatch())
                    texts.append(line.mid(m.capturedLength()));
                else if (!texts.isEmpty())
                    texts.last() += QLatin1Char(' ') + line; // a verse over two lines
            }
        }
        for (int v = 0; v < texts.size(); ++v) {
            QString text = texts.at(v).trimmed();
            // The basmala on a line of its own opens the chapter; it is not the verse's words.
            if (v == 0 && chapter != 1 && language == QLatin1String("ar")) {
                const qsizetype line = text.indexOf(QLatin1Char('\n'));
                if (line >= 0)
                    text = text.mid(line + 1);
            }
            all.append({chapter, v + 1, text});
        }
    }
    return all;
}

QStringList Search::loadedPieces(const QString& language) const {
    const QStringList* loaded = language == QLatin1String("ar")   ? &m_data.qrnTxtAr
                                : language == QLatin1String("fa") ? &m_data.qrnTxtFa
                                                                  : &m_data.qrnTxtEn;
    return loaded->size() > 114 ? *loaded : QStringList();
}

QStringList Search::read(const QString& language) {
    const QString name = language == QLatin1String("ar")   ? QStringLiteral("qrnTxtAr.txt")
                         : language == QLatin1String("fa") ? QStringLiteral("qrnTxtFa.txt")
                                                           : QStringLiteral("qrnTxtEn.txt");
    QStringList read = readPieces(StorageFiles::dta(name));
    if (read.size() <= 114) {
        MLOG << "Search: " << name << " unreadable, the shipped copy is searched";
        read = readPieces(StorageFiles::shippedDataFile(name));
    }
    return read;
}

Search::Index Search::build(const QStringList& loaded, const QString& language) {
    Index built;
    built.verses = verses(loaded.isEmpty() ? read(language) : loaded, language);
    built.plain.reserve(built.verses.size());
    built.starts.reserve(built.verses.size());
    for (const Verse& verse : std::as_const(built.verses)) {
        const QString plain = QLatin1Char(' ') + normalise(verse.text);
        built.starts.append(int(built.joined.size()));
        built.joined += plain;
        built.joined += QLatin1Char('\n');
        built.plain.append(plain);
    }
    return built;
}

void Search::prepare(const QString& language) {
    index(language);
}

void Search::prepareAhead(const QString& language) {
    if (m_indexes.contains(language) || m_building.contains(language))
        return;
    // The worker gets its own copy of the text (shared until written), nothing of this object.
    auto promise = std::make_shared<QPromise<Index>>();
    QFuture<Index> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, loaded = loadedPieces(language), language] {
        promise->addResult(build(loaded, language));
        promise->finish();
    });
    m_building.insert(language, future);
    auto* watcher = new QFutureWatcher<Index>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, language] {
        watcher->deleteLater();
        // A search may have waited for it and kept it already.
        if (m_building.contains(language))
            keep(language, watcher->result());
    });
    watcher->setFuture(future);
}

const Search::Index* Search::keep(const QString& language, Index built) {
    m_building.remove(language);
    const Index* made = &m_indexes.insert(language, std::move(built)).value();
    emit prepared(language);
    return made;
}

const Search::Index* Search::index(const QString& language) {
    auto found = m_indexes.constFind(language);
    if (found != m_indexes.constEnd())
        return &found.value();
    if (auto building = m_building.constFind(language); building != m_building.constEnd()) {
        QFuture<Index> future = building.value();
        future.waitForFinished();
        return keep(language, future.result());
    }
    return keep(language, build(loadedPieces(language), language));
}

Search::Results Search::find(const QString& language, const QString& query, int limit) {
    Results results;
    const QString plain = normalise(query);
    if (plain.size() < SHORTEST_QUERY)
        return results;
    const Index* idx = index(language);
    // The query starts a word: the space in front of every word is part of the pattern.
    const QString pattern = QLatin1Char(' ') + plain;
    const QStringMatcher matcher(pattern);
    const QString& joined = idx->joined;
    qsizetype from = 0;
    while ((from = matcher.indexIn(joined, from)) >= 0) {
        const int at = int(from);
        const auto next = std::upper_bound(idx->starts.cbegin(), idx->starts.cend(), at);
        const int n = int(next - idx->starts.cbegin()) - 1;
        ++results.count;
        if (results.hits.size() < limit) {
            const Verse& verse = idx->verses.at(n);
            QVector<int> origins;
            const QString own = normalise(verse.text, &origins);
            // In `own` (no leading space) the match starts one character earlier.
            const int first = at - idx->starts.at(n);
            const int last = first + int(plain.size()) - 1;
            Hit hit{verse.chapter, verse.verse, verse.text, 0, 0};
            if (first >= 0 && last < origins.size()) {
                hit.start = origins.at(first);
                int end = origins.at(last) + 1;
                // The marks over the last letter belong to the match.
                while (end < verse.text.size() && fold(verse.text.at(end).unicode()) == DROP &&
                       !verse.text.at(end).isSpace())
                    ++end;
                hit.length = end - hit.start;
            }
            results.hits.append(hit);
        }
        // One count per verse: go on from the next verse.
        from = next == idx->starts.cend() ? joined.size() : *next;
    }
    return results;
}

int Search::scanCount(const QString& language, const QString& query) {
    const QString pattern = QLatin1Char(' ') + normalise(query);
    if (pattern.size() - 1 < SHORTEST_QUERY)
        return 0;
    const Index* idx = index(language);
    int count = 0;
    for (const QString& plain : idx->plain) {
        if (plain.contains(pattern))
            ++count;
    }
    return count;
}
