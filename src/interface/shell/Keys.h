#pragma once

#include <functional>

class Node;
class QKeyEvent;
class Screen;

// The keyboard on the screens and panels. Every key stands for a press on a named control and
// goes through that control's own press, so a key acts only where and when a finger could.
namespace Keys {

// A tap on `control` (a button or a keypad key) as the keyboard gives it; `instead`, when given,
// runs in place of the control's action. False when the control would not take a press.
bool tap(Node* control, std::function<void()> instead = {});

// Acts on a key press for the current screen or the panel open on it. True when the key is one
// that the screen or panel takes, whether or not its control could act at this moment.
bool press(Screen* screen, const QKeyEvent* event);

} // namespace Keys
