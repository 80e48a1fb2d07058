#pragma once

#include <QColor>
#include <QLocale>
#include <QString>

// The base format of a whole text field, in design units.
struct TextFormat {
    QString family; // logical family of FontRegistry ("Naskh", "B Zar", ...)
    qreal size = 20;
    qreal shift = 0; // baseline shift; positive raises the text
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignJustify;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates);
    qreal lineHeight = 0; // 0: the engine's own spacing
    qreal indent = 0;     // paragraph start and end indents
    qreal margin = 0;     // inner margin on all four sides
    QString digitFamily;  // the family of the digits 0 to 9, when not the text's own

    // The alignment to lay out with: "R" and "L" are edges, whatever the direction, and the
    // engine justifies nothing that also carries the absolute flag.
    Qt::Alignment layoutAlignment() const {
        return alignment & Qt::AlignJustify ? alignment : alignment | Qt::AlignAbsolute;
    }
};
