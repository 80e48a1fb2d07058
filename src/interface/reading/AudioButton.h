#pragma once

#include "interface/reading/FooterButton.h"

class Recitation;

namespace Reading {

// Opens the player on the page shown ("ply") and closes it again ("stp").
class AudioButton : public FooterButton {
    Q_OBJECT
public:
    explicit AudioButton(Recitation& player);
    void init() override;
    // There is no English recording: hidden while the text is English and the player closed.
    void update() override;

protected:
    void act() override;

private:
    void open();
    void close();
    Recitation& m_player;
};

} // namespace Reading
