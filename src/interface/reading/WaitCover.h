#pragma once

#include "platform/Node.h"

class Settings;

namespace Reading {

// The wait cover over the text board while a page step is pending.
class WaitCover : public Node {
    Q_OBJECT
public:
    explicit WaitCover(const Settings& settings);
};

} // namespace Reading
