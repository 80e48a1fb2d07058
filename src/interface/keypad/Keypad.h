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

    void show();

    int res() const { return _res; }
    int maxVal() const { return _maxVal; }
    QString title() const { return _title; }

signals:
    // The keypad left the screen; `number` is what it reported, 0 when the entry was empty.
    void closed(int number);

private:
    void setLanguage();
    void setData();
    void entryEnded() override;
    void start();
    void enableButtons();
    void disableButtons();
    void hide();
    void hideThis();
    void type(int digit);
    void clear();
    void showRes();
    void setFonts();

    QString _title;
    int _initVal = 0;
    int _minVal = 1;
    int _maxVal = 0;
    int _res = 0;

    TextField* m_title = nullptr;
    TextField* m_resTxt = nullptr;
    QList<KeypadKey*> m_keys;
    EntryAnimations::KeypadParts m_parts;
    Node* m_mask = nullptr;
    bool m_closing = false;
};
