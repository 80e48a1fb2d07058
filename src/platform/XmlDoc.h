#pragma once

#include <QDomDocument>
#include <QString>
#include <QVector>

// A parsed data document. Elements are found by name along a path below the root element
// (the root's own name does not count); a missing element reads as the empty text.
class XmlDoc {
public:
    XmlDoc() = default;
    // False, with the parser's message in `error`, when the bytes are not well-formed XML.
    bool parse(const QByteArray& bytes, QString* error = nullptr);
    bool isEmpty() const { return m_doc.isNull() || m_doc.documentElement().isNull(); }

    // Text of the element at "a/b/c", white space at both ends ignored.
    QString text(const QString& path) const;
    // Text of `sub` below the index-th (0-based) child element named `name` of the root.
    QString childText(const QString& name, int index, const QString& sub) const;
    int childCount(const QString& name) const;

private:
    QDomElement find(const QString& path) const;
    const QVector<QDomElement>& children(const QString& name) const;

    QDomDocument m_doc;
    // Positional lookups of the chapter table run often; the list is built once per name.
    mutable QString m_cachedName;
    mutable QVector<QDomElement> m_cached;
};
