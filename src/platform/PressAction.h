#pragma once

#include <functional>
#include <QObject>
#include <QPointer>
#include <QPointF>

class Node;
class QTimer;
class QSequentialAnimationGroup;

// The shared behaviour of a button. On press the owner's pressed-look layer "btnMsk" goes to
// the state named after the button (when the layer has one); release, or the pointer leaving
// the button, which counts as a release, puts the layer back into its first state and runs the
// action 100 ms later. A press taken away before its release (the button hidden under the
// finger) only restores the layer. Controls that act on the press itself run the action at once.
class PressAction : public QObject {
    Q_OBJECT
public:
    enum Mode { OnRelease, OnPress };
    static constexpr int DELAY_MS = 100;

    PressAction(Node* button, std::function<void()> action, Mode mode = OnRelease);

    // Takes presses (and shows the hand cursor) or not; a new action starts switched off.
    void activate();
    void deactivate();
    bool isActive() const { return m_active; }

    // The pressed-look state to use instead of the button's name.
    void setMaskState(const QString& state) { m_maskState = state; }
    QString maskState() const;
    // The layer to use instead of the nearest "btnMsk" above the button.
    void setMask(Node* mask) { m_mask = mask; }
    // The shrink-and-grow look on press: down to `scale` and back, each way in `seconds`.
    void setShrinkLook(bool on, qreal scale = 0.8, qreal seconds = 0.11);

    void setAction(std::function<void()> action) { m_action = std::move(action); }
    bool isPending() const;

    // A key standing for a tap: the press and the release at once, through the same checks and
    // with the same delay as a finger's. `instead`, when given, runs in place of the action.
    // False when a finger's press would not be taken (switched off, or not shown).
    bool key(std::function<void()> instead = {});
    bool takesPresses() const;
    // The action of the button `node`, or null for a node without one.
    static PressAction* of(const QObject* node);
    Node* button() const { return m_button; }

signals:
    void pressed();
    void triggered();

private:
    void onPressed();
    void onUp();
    void onCancel();
    void run();
    Node* findMask() const;
    void playShrink();

    QPointer<Node> m_button;
    std::function<void()> m_action;
    // What a key's press runs in place of the action: the press waiting on its delay, and the
    // press being made.
    std::function<void()> m_keyAction;
    std::function<void()> m_nextKeyAction;
    Mode m_mode;
    bool m_active = false;
    bool m_down = false;
    QString m_maskState;
    QPointer<Node> m_mask;
    QTimer* m_timer = nullptr;
    bool m_shrink = false;
    qreal m_shrinkScale = 0.8;
    qreal m_shrinkSeconds = 0.11;
    QSequentialAnimationGroup* m_shrinkAnim = nullptr;
};
