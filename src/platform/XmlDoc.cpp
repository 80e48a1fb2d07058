#include "platform/XmlDoc.h"

bool XmlDoc::parse(const QByteArray& bytes, QString* error) {
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    // Without namespace processing, white-space-only text nodes are dropped by QDom.
    if (!doc.setContent(bytes, false, &message, &line, &column)) {
        if (error)
            *error = QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
        return false;
    }
    m_doc = doc;
    m_cachedName.clear();
    m_cached.clear();
    return true;
}

QDomElement XmlDoc::find(const QString& path) const {
    QDomElement e = m_doc.documentElement();
    const auto parts = QStringView(path).split(u'/', Qt::SkipEmptyParts);
    for (const auto& part : parts) {
        if (e.isNull())
            break;
        e = e.firstChildElement(part.toString());
    }
    return e;
}

QString XmlDoc::text(const QString& path) const {
    const QDomElement e = find(path);
    return e.isNull() ? QString() : e.text().trimmed();
}

const QVector<QDomElement>& XmlDoc::children(const QString& name) const {
    if (m_cachedName != name || m_cached.isEmpty()) {
        m_cached.clear();
        m_cachedName = name;
        for (QDomElement e = m_doc.documentElement().firstChildElement(name); !e.isNull();
             e = e.nextSiblingElement(name))
            m_cached.append(e);
    }
    return m_cached;
}

QString XmlDoc::childText(const QString& name, int index, const QString& sub) const {
    const auto& list = children(name);
    if (index < 0 || index >= list.size())
        return QString();
    return list.at(index).firstChildElement(sub).text().trimmed();
}

int XmlDoc::childCount(const QString& name) const {
    return children(name).size();
}
