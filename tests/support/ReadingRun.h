#pragma once

#include "AppHarness.h"

#include <cstdint>
#include <memory>

class Node;
namespace Reading {
class ReadingScreen;
}

// One run of the app for the reading screen's tests: started in a private storage folder with
// the entry animations at no duration (tests that look at one set it), the home screen live.
class ReadingRun {
public:
    ReadingRun();
    ~ReadingRun();

    bool started() const { return m_started; }
    AppHarness& app() { return *m_app; }

    bool waitForHome();
    // Presses the home OK button on the selection given; the reading screen as it is added.
    Reading::ReadingScreen* openFromHome(uint32_t chapter, uint32_t page);
    // The same, once the reading screen is live.
    Reading::ReadingScreen* enter(uint32_t chapter, uint32_t page);
    // A part of the current screen by name, or null.
    Node* part(const QString& name) const;
    // Taps a shown part; false when it is missing or hidden.
    bool tapPart(const QString& name);

private:
    std::unique_ptr<AppHarness> m_app;
    bool m_started = false;
};
