/*
 * Rewrites untrusted markup in one pass over its tags, then repairs link targets once the result
 * has become a document. The pass keeps a stack of open elements with a kept flag for each, so an
 * opening tag and its closing tag are kept or dropped together. Link repair works on the parsed
 * document instead, so it needs the markup to be loaded first.
 */
#include "interface/news/NewsMarkup.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QUrlQuery>
#include <QVector>

namespace {
// An element whose closing tag has not been met; dropped ones are recorded too.
struct Open {
    QString name;
    bool kept;
};

bool isVoid(const QString& name) {
    // These have no closing tag, so on the stack they would stay open and use up depth.
    static const QStringList names = {"br",   "img",  "hr",  "meta",   "link",  "input", "col",
                                      "area", "base", "wbr", "source", "param", "embed"};
    return names.contains(name);
}

bool isCell(const QString& name) {
    return name == QLatin1String("td") || name == QLatin1String("th");
}

bool isTablePart(const QString& name) {
    return name == QLatin1String("table") || name == QLatin1String("tr") || isCell(name) ||
           name == QLatin1String("thead") || name == QLatin1String("tbody") ||
           name == QLatin1String("tfoot") || name == QLatin1String("caption");
}

// The lower-case name of the tag at `from` ("<name ..." or "</name"), and whether it closes.
QString tagName(QStringView tag, bool* closing) {
    // Starts after the "<": "</TD >" gives "td" with closing set, while "<!--" gives an empty
    // name.
    qsizetype i = 1;
    *closing = i < tag.size() && tag.at(i) == u'/';
    if (*closing)
        ++i;
    const qsizetype start = i;
    while (i < tag.size() && (tag.at(i).isLetterOrNumber() || tag.at(i) == u'-'))
        ++i;
    return tag.mid(start, i - start).toString().toLower();
}
} // namespace

QString NewsMarkup::bounded(const QString& markup) {
    QString out;
    out.reserve(markup.size());
    QVector<Open> open;
    int depth = 0;      // kept elements open
    int tables = 0;     // kept tables open
    int cells = 0;      // kept cells so far
    qsizetype last = 0; // the text not yet copied starts here
    for (qsizetype i = markup.indexOf(u'<'); i >= 0; i = markup.indexOf(u'<', i + 1)) {
        const qsizetype end = markup.indexOf(u'>', i);
        if (end < 0)
            break;
        const QStringView tag = QStringView(markup).mid(i, end + 1 - i);
        bool closing = false;
        const QString name = tagName(tag, &closing);
        if (name.isEmpty() || isVoid(name) || tag.endsWith(QStringLiteral("/>"))) {
            i = end;
            continue; // a comment, a void element or no element: copied as it is
        }
        // The text before the tag is copied before the tag is judged, so dropping a tag never
        // loses text.
        out += QStringView(markup).mid(last, i - last);
        last = end + 1;
        i = end;
        if (closing) {
            qsizetype at = open.size() - 1;
            while (at >= 0 && open.at(at).name != name)
                --at;
            if (at < 0)
                continue; // closes nothing open
            // Closing an element closes every one opened inside it.
            while (open.size() > at) {
                const Open o = open.takeLast();
                if (!o.kept)
                    continue;
                // Only kept elements were counted on opening, so only they are counted off.
                --depth;
                tables -= o.name == QLatin1String("table");
                out += QStringLiteral("</") + o.name + QLatin1Char('>');
            }
            continue;
        }
        // The seventeenth nested element is dropped, but a sibling opened after one closes is kept
        // again.
        bool keep = depth < MAX_DEPTH;
        if (keep && isTablePart(name)) {
            if (name == QLatin1String("table"))
                keep = tables < MAX_TABLE_DEPTH;
            else
                keep = tables > 0 && (!isCell(name) || cells < MAX_CELLS);
        }
        // Pushed even when dropped, so that its closing tag finds it and is left out as well.
        open.append({name, keep});
        if (!keep)
            continue;
        ++depth;
        tables += name == QLatin1String("table");
        cells += isCell(name);
        out += tag;
    }
    // Also carries a last "<" that has no ">"; elements still open here get no closing tag.
    out += QStringView(markup).mid(last);
    return out;
}

QString NewsMarkup::mendedTarget(const QString& href) {
    const QString target = href.trimmed();
    if (target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        // The address and a subject only: a mail link must not fill in a body, further
        // recipients or attachments.
        const QUrl mail(target);
        QString out = QStringLiteral("mailto:") + mail.path(QUrl::FullyEncoded);
        const QUrlQuery query(mail);
        // Read encoded, so a "%26" inside the subject cannot start another field.
        // "?cc=x&Subject=Hi&body=y" leaves "?subject=Hi"; the first subject wins.
        for (const auto& [key, value] : query.queryItems(QUrl::FullyEncoded)) {
            if (key.compare(QLatin1String("subject"), Qt::CaseInsensitive) == 0) {
                out += QStringLiteral("?subject=") + value;
                break;
            }
        }
        return out;
    }
    // "example.org:8080/x" parses with the scheme "example.org", whose dot gives it away;
    // "tel:123" passes unchanged.
    const QString scheme = QUrl(target).scheme();
    // "example.org/two" or "WWW.example.org": no scheme, or a host that reads as one.
    if (!target.contains(QLatin1String("://")) &&
        (scheme.isEmpty() || scheme.contains(QLatin1Char('.'))))
        return QStringLiteral("http://") + target;
    return target;
}

void NewsMarkup::mendLinks(QTextDocument* document) {
    struct Link {
        int position;
        int length;
        QString href;
    };
    // Collected first, because changing formats while walking the fragments could disturb the
    // iteration. Format changes leave the text's length alone, so the positions stay valid.
    QVector<Link> links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isAnchor())
                continue;
            const QString href = f.charFormat().anchorHref();
            const QString mended = mendedTarget(href);
            if (mended != href)
                links.append({f.position(), f.length(), mended});
        }
    }
    QTextCursor cursor(document);
    for (const Link& link : links) {
        cursor.setPosition(link.position);
        cursor.setPosition(link.position + link.length, QTextCursor::KeepAnchor);
        // Holds the target alone, so merging it leaves the link's other formatting in place.
        QTextCharFormat format;
        format.setAnchorHref(link.href);
        cursor.mergeCharFormat(format);
    }
}
