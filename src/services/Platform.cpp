/*
 * Fills the stored name from PlatformNames, replacing one set earlier with setName().
 */
#include "services/Platform.h"

#include "services/PlatformNames.h"

void Platform::detect() {
    m_name = PlatformNames::running();
}
