#include "platform/XmlDoc.h"

#include <QVector>
#include <QXmlStreamReader>

namespace {
// An empty name matches elements of every name.
constexpr qint32 kAnyName = -1;
// A name no element has.
constexpr qint32 kNoName = -2;
} // namespace

struct XmlDoc::Tree {
    struct Element {
        qint32 name;      // index into nameEnds
        qint32 end;       // index after the last element inside this one
        qint32 textBegin; // chars[textBegin, textEnd) is all the text inside the element
        qint32 textEnd;
    };

    // In document order, the root first: an element's first child comes right after it, and
    // where a child ends its next sibling starts.
    QVector<Element> elements;
    // The kept text pieces end to end in document order, so the text of any element, nested
    // elements included, is one slice of it.
    QString chars;
    // The distinct element names end to end; name n ends at nameEnds[n].
    QString nameChars;
    QVector<qint32> nameEnds;
    // The root's children grouped by name, in document order within a name: those named n are
    // rootChildren[byName[n]] up to rootChildren[byName[n + 1]].
    QVector<qint32> rootChildren;
    QVector<qint32> byName;

    QStringView nameAt(qint32 n) const {
        const qint32 begin = n == 0 ? 0 : nameEnds.at(n - 1);
        return QStringView(nameChars).sliced(begin, nameEnds.at(n) - begin);
    }

    qint32 find(QStringView name) const {
        if (name.isEmpty())
            return kAnyName;
        for (qint32 n = 0; n < nameEnds.size(); ++n) {
            if (nameAt(n) == name)
                return n;
        }
        return kNoName;
    }

    // A document has few distinct names, so a scan beats hashing every start tag.
    qint32 intern(QStringView name) {
        const qint32 n = find(name);
        if (n >= 0)
            return n;
        nameChars.append(name);
        nameEnds.append(qint32(nameChars.size()));
        return qint32(nameEnds.size() - 1);
    }

    qint32 firstChild(qint32 parent, qint32 name) const {
        if (name == kNoName)
            return -1;
        for (qint32 c = parent + 1; c < elements.at(parent).end; c = elements.at(c).end) {
            if (name == kAnyName || elements.at(c).name == name)
                return c;
        }
        return -1;
    }

    qint32 rootChildCount(qint32 name) const {
        if (name == kNoName)
            return 0;
        if (name != kAnyName)
            return byName.at(name + 1) - byName.at(name);
        qint32 count = 0;
        for (qint32 c = 1; c < elements.at(0).end; c = elements.at(c).end)
            ++count;
        return count;
    }

    qint32 rootChild(qint32 name, qint32 index) const {
        if (index < 0 || index >= rootChildCount(name))
            return -1;
        if (name != kAnyName)
            return rootChildren.at(byName.at(name) + index);
        qint32 c = 1;
        for (; index > 0; --index)
            c = elements.at(c).end;
        return c;
    }

    // A found element without text reads as an empty string, a missing one as a null string.
    QString textOf(qint32 e) const {
        const Element& el = elements.at(e);
        const QStringView text =
            QStringView(chars).sliced(el.textBegin, el.textEnd - el.textBegin).trimmed();
        return text.isEmpty() ? QStringLiteral("") : text.toString();
    }

    // A counting sort of the root's children by name.
    void groupRootChildren() {
        const qint32 names = qint32(nameEnds.size());
        byName.fill(0, names + 1);
        for (qint32 c = 1; c < elements.at(0).end; c = elements.at(c).end)
            ++byName[elements.at(c).name + 1];
        for (qint32 n = 0; n < names; ++n)
            byName[n + 1] += byName[n];
        rootChildren.resize(byName.at(names));
        // Each start moves up as its name's children are placed, ending at the next name's start.
        for (qint32 c = 1; c < elements.at(0).end; c = elements.at(c).end)
            rootChildren[byName[elements.at(c).name]++] = c;
        for (qint32 n = names; n > 0; --n)
            byName[n] = byName.at(n - 1);
        byName[0] = 0;
    }
};

bool XmlDoc::parse(const QByteArray& bytes, QString* error) {
    QXmlStreamReader reader(bytes);
    // Prefixed names are plain names here, and an undeclared prefix is no error.
    reader.setNamespaceProcessing(false);
    auto tree = std::make_shared<Tree>();
    QVector<qint32> open;
    bool inBody = false;
    bool sawDtd = false;
    QString failure;
    bool failed = false;
    while (!reader.atEnd() && !failed) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            inBody = true;
            open.append(qint32(tree->elements.size()));
            tree->elements.append(
                {tree->intern(reader.qualifiedName()), 0, qint32(tree->chars.size()), 0});
            break;
        case QXmlStreamReader::EndElement: {
            Tree::Element& e = tree->elements[open.takeLast()];
            e.end = qint32(tree->elements.size());
            e.textEnd = qint32(tree->chars.size());
            break;
        }
        case QXmlStreamReader::Characters:
            inBody = true;
            // Pieces of white space only (any Unicode space) are layout and dropped, unless
            // written as CDATA.
            if (!reader.isWhitespace() && (reader.isCDATA() || !reader.text().trimmed().isEmpty()))
                tree->chars.append(reader.text());
            break;
        case QXmlStreamReader::DTD:
            // The reader takes a document type anywhere and more than once; only one, before
            // the root, is allowed.
            if (inBody || sawDtd) {
                failed = true;
                failure = inBody ? QStringLiteral("Unexpected token")
                                 : QStringLiteral("Multiple DTD sections are not allowed");
            }
            sawDtd = true;
            break;
        case QXmlStreamReader::Invalid:
            failed = true;
            failure = reader.errorString();
            break;
        case QXmlStreamReader::EntityReference:
            inBody = true;
            break;
        default:
            break;
        }
    }
    if (failed) {
        if (error)
            *error = QStringLiteral("%1 (line %2, column %3)")
                         .arg(failure)
                         .arg(reader.lineNumber())
                         .arg(reader.columnNumber());
        return false;
    }
    if (tree->elements.isEmpty()) {
        m_tree.reset();
        return true;
    }
    // Documents are kept for the life of the app: the growth slack goes back.
    tree->elements.squeeze();
    tree->chars.squeeze();
    tree->groupRootChildren();
    m_tree = std::move(tree);
    return true;
}

QString XmlDoc::text(const QString& path) const {
    if (!m_tree)
        return QString();
    const Tree& t = *m_tree;
    qint32 e = 0;
    for (const auto part : QStringView(path).tokenize(u'/', Qt::SkipEmptyParts)) {
        e = t.firstChild(e, t.find(part));
        if (e < 0)
            return QString();
    }
    return t.textOf(e);
}

QString XmlDoc::childText(const QString& name, int index, const QString& sub) const {
    if (!m_tree)
        return QString();
    const Tree& t = *m_tree;
    const qint32 e = t.rootChild(t.find(name), index);
    if (e < 0)
        return QString();
    const qint32 s = t.firstChild(e, t.find(sub));
    return s < 0 ? QString() : t.textOf(s);
}

int XmlDoc::childCount(const QString& name) const {
    return m_tree ? m_tree->rootChildCount(m_tree->find(name)) : 0;
}
