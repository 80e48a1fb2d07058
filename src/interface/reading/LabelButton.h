#pragma once

#include "platform/Node.h"

class DataSet;
class KeypadWait;
class PressAction;
class TextField;

namespace Reading {

// The selector's label: the chapter's name and the page's verse range. A press opens the verse
// keypad.
class LabelButton : public Node {
    Q_OBJECT
public:
    static constexpr QSizeF SIZE{335, 66};
    // The cartouche's gold diamonds stand this far into the label's box on either side; the
    // label's ink keeps MARGIN clear of them.
    static constexpr qreal DIAMOND_START = 14;
    static constexpr qreal DIAMOND_END = 322;
    static constexpr qreal MARGIN = 8;
    // The band of the label's box its ink stands in: the upper part of the cartouche, clear of
    // its top rule and of the page's juz line under the label.
    static constexpr qreal INK_TOP = 7;
    static constexpr qreal INK_BOTTOM = 38;
    static constexpr qreal MIN_FIT_SIZE = 12;

    LabelButton();

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

    Q_INVOKABLE QString text() const;
    TextField* field() const { return m_field; }
    // The label for a chapter page in the current interface language.
    static QString label(const DataSet& data, int chapter, int page, const QString& language);

private:
    void openKeypad();
    void fitInk();

    TextField* m_field = nullptr;
    PressAction* m_press = nullptr;
    KeypadWait* m_wait = nullptr;
};

} // namespace Reading
