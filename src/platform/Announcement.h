#pragma once

#include <QString>

// A message told to screen readers at once, as news of the control that holds the focus (the
// entry it typed, the page it turned to), while the focus stays where it is.
namespace Announcement {
void say(const QString& message);
}
