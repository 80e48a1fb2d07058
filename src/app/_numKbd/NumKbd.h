#pragma once

#include "ast/EvtListener.h"
#include "platform/Node.h"

#include <QList>
#include <QPointer>

class KbdKey;
class TextField;

// The numeric keypad: an overlay on which one whole number up to a maximum is typed. OK closes
// it; the number goes out as "humKey_Done" after the keypad has left the screen, and only when
// something was typed.
class NumKbd : public Node {
    Q_OBJECT
public:
    NumKbd(Node* stg, const QString& title, int initVal, int minVal, int maxVal);

    void show();

    int res() const { return _res; }
    int maxVal() const { return _maxVal; }
    QString title() const { return _title; }
    bool isOpen() const { return m_open; }
    // The keypad whose "humKey_Done" is being dispatched right now, so that a listener can tell
    // whether the number belongs to the keypad it opened.
    static NumKbd* sending() { return s_sending; }

signals:
    // The keypad left the screen; `number` is what it reported, 0 when the entry was empty.
    void closed(int number);

private:
    void setLng();
    void setData();
    void onAnmDonEvent();
    void start();
    void turnOnBtns();
    void turnOffBtns();
    void hide();
    void hideThis();
    void type(int digit);
    void clear();
    void showRes();
    void setFonts();

    QPointer<Node> _stg;
    QString _title;
    int _initVal = 0;
    int _minVal = 1;
    int _maxVal = 0;
    int _res = 0;

    TextField* m_title = nullptr;
    TextField* m_resTxt = nullptr;
    QList<KbdKey*> m_keys;
    bool m_open = false;
    bool m_closing = false;
    EvtListener m_anmListener;
    static NumKbd* s_sending;
};
