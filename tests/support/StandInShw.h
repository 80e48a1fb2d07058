#pragma once

#include "app/Screen.h"
#include "ast/EvtListener.h"

#include <QStringList>

// The reading screen's player parts with the names and operations the audio engine addresses,
// and the audio button's open and close, for tests of the engine on its own.
class StandInCvr : public Node {
    Q_OBJECT
public:
    StandInCvr();
    void init() override;
    Q_INVOKABLE void setPer(int percent);
    Q_INVOKABLE void setErr();
    Q_INVOKABLE void setText(const QString& text);
    Q_INVOKABLE void show() { setVisible(true); }
    Q_INVOKABLE void hide() { setVisible(false); }
    QString text() const { return m_text; }
    // Every text shown since construction, in order.
    QStringList shown;

private:
    QString m_text;
};

class StandInSwitch : public Node {
    Q_OBJECT
public:
    using Node::Node;
    void activate() override { on = true; }
    void deactivate() override { on = false; }
    bool on = false;
};

class StandInLabel : public Node {
    Q_OBJECT
public:
    using Node::Node;
    Q_INVOKABLE QString text() const { return label; }
    QString label;
};

class StandInBdy : public Node {
    Q_OBJECT
public:
    using Node::Node;
    // The selector follows the selection: the next-page button only below the chapter's last.
    void update() override;
    int updates = 0;
};

class StandInShw : public Screen {
    Q_OBJECT
public:
    StandInShw();
    void entered() override;
    void leaving() override;

    // The audio button's two actions.
    void openPlayer();
    void closePlayer();

    StandInCvr* cvr = nullptr;
    StandInSwitch* bar = nullptr;
    StandInSwitch* btnPly = nullptr;
    StandInSwitch* btnSpd = nullptr;
    Node* btnR = nullptr;
    Node* selPge = nullptr;
    Node* player = nullptr;
    Node* m107 = nullptr;
    StandInBdy* bdy = nullptr;
    StandInLabel* txtMc = nullptr;
    // Payloads of "snd_Event" while the screen is current.
    QStringList sndEvents;

private:
    EvtListener m_snd;
};
