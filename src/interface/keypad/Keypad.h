#pragma once

#include "interface/shared/EntryAnimations.h"
#include "interface/shared/Panel.h"

#include <QList>
#include <QPointer>

class KeypadKey;
class TextField;

// The numeric keypad: an overlay on which one whole number up to a maximum is typed. OK closes
// it; closed() reports the number after the keypad has left the screen.
class Keypad : public Panel {
    Q_OBJECT
public:
    Keypad(Node* stg, const QString& title, int initVal, int minVal, int maxVal);

    int res() const { return m_entry; }
    int maxVal() const { return m_maximum; }
    QString title() const { return m_titleText; }

signals:
    // The keypad left the screen; `number` is what it reported, 0 when the entry was empty.
    void closed(int number);

private:
    void setLanguage();
    void setData();
    void opening() override;
    Timeline* entry() override;
    void entryEnded() override;
    void start();
    void enableButtons();
    void disableButtons();
    void close();
    void hideThis();
    void type(int digit);
    void clear();
    void showRes();
    // Screen readers hear the entry a key has changed.
    void tellEntry();
    void setFonts();

    QString m_titleText;
    int m_initial = 0;
    int m_minimum = 1;
    int m_maximum = 0;
    int m_entry = 0;

    TextField* m_title = nullptr;
    TextField* m_entryText = nullptr;
    QList<KeypadKey*> m_keys;
    EntryAnimations::KeypadParts m_parts;
    bool m_closing = false;
};
