#pragma once

// The names, roles and states that screen readers are given for the screens and panels.
namespace AccessibleNames {
void install();
}
