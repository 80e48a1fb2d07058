#pragma once

#include "platform/Node.h"

class TextField;

namespace Reading {

// The player's status cover: connecting, the download's percentage, or the failure. It lies
// over the seek bar until the recording plays.
class PlayerStatus : public Node {
    Q_OBJECT
public:
    static constexpr QSizeF SIZE{540, 60};

    PlayerStatus();

    void init() override;
    Q_INVOKABLE void setPer(int percent);
    Q_INVOKABLE void setErr();
    Q_INVOKABLE void setText(const QString& text);

    Q_INVOKABLE QString text() const;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void setFont();
    TextField* m_field = nullptr;
};

} // namespace Reading
