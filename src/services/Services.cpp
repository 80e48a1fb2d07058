/*
 * Links the player to the offline recordings once both members are constructed.
 */
#include "services/Services.h"

Services::Services(QObject* parent)
    : QObject(parent) {
    m_player.setOfflineRecordings(&m_offline);
}

Services::~Services() = default;
