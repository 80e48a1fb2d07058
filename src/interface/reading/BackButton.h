#pragma once

#include "interface/reading/FooterButton.h"

class Recitation;

namespace Reading {

// Back to a new home screen; ends playback and downloads first.
class BackButton : public FooterButton {
    Q_OBJECT
public:
    explicit BackButton(Recitation& player);
    void init() override;

protected:
    void act() override;

private:
    Recitation& m_player;
};

} // namespace Reading
