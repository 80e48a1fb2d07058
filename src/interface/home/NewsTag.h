#pragma once

#include "platform/Node.h"

class QPropertyAnimation;

namespace Home {

// The news cover: a tag beside the news button that reads "Announcement" in the interface
// language while news is offered.
class NewsTag : public Node {
    Q_OBJECT
public:
    NewsTag();
    // Fades in over `seconds`.
    void appear(qreal seconds);
    void disappear();
    // Shows the tag in the interface language.
    void setLanguage();

private:
    Node* m_label = nullptr;
    QPropertyAnimation* m_fade = nullptr;
};

} // namespace Home
