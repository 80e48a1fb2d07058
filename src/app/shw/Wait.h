#pragma once

#include "platform/Node.h"

class Settings;

namespace shw {

// The wait cover over the text board while a page step is pending.
class Wait : public Node {
    Q_OBJECT
public:
    explicit Wait(const Settings& settings);
    Q_INVOKABLE void show();
    Q_INVOKABLE void hide();
};

} // namespace shw
