#include "app/Screen.h"

Screen::Screen(const QString& key)
    : Node(key) {
    setSize({600, 1000});
}
