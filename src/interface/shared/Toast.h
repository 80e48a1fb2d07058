#pragma once

#include "platform/Node.h"

#include <QPointer>

class QSequentialAnimationGroup;
class TextField;

// A short message that fades in over a container, holds, fades out and removes itself.
// Created afresh for every message; the caller keeps no reference to it.
class Toast : public Node {
    Q_OBJECT
public:
    static constexpr qreal FIELD_W = 353.25;
    static constexpr qreal FIELD_H = 82.95;
    static constexpr int FADE_MS = 1000;
    static inline const QPointF CENTRE = QPointF(300, 850);

    Toast();

    void display(Node* container, const QString& text, qreal seconds = 2.5);

    QSequentialAnimationGroup* animation() const { return m_anim; }
    TextField* field(const QString& state) const;
    qreal duration() const { return m_duration; }
    Node* stage() const { return m_stg; }

signals:
    void finished();

private:
    void remove();

    QPointer<Node> m_stg;
    qreal m_duration = 0;
    QSequentialAnimationGroup* m_anim = nullptr;
};
