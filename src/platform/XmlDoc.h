#pragma once

#include <QString>

#include <memory>

// A parsed data document. Elements are found by name along a path below the root element
// (the root's own name does not count); a missing element reads as the empty text.
// Copies share the parsed tree, which never changes once built, so a document parsed on one
// thread can be read on another.
class XmlDoc {
public:
    XmlDoc() = default;
    // False, with the parser's message in `error`, when the bytes are not well-formed XML; the
    // document is then left as it was.
    bool parse(const QByteArray& bytes, QString* error = nullptr);
    bool isEmpty() const { return !m_tree; }

    // Text of the element at "a/b/c" (all the text inside it, nested elements included), white
    // space at both ends ignored.
    QString text(const QString& path) const;
    // Text of `sub` below the index-th (0-based) child element named `name` of the root.
    QString childText(const QString& name, int index, const QString& sub) const;
    int childCount(const QString& name) const;

private:
    struct Tree;
    std::shared_ptr<const Tree> m_tree;
};
