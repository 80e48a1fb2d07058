/*
 * Stores the result of Ops::running() as the name.
 */
#include "ast/Platform.h"

#include "ast/Ops.h"

void Platform::detect() {
    m_name = Ops::running();
}
