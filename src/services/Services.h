#pragma once

#include "services/Bookmarks.h"
#include "services/Clipboard.h"
#include "services/ContentUrls.h"
#include "services/DataSet.h"
#include "services/LastPosition.h"
#include "services/NewsFeed.h"
#include "services/OfflineRecordings.h"
#include "services/Platform.h"
#include "services/Recitation.h"
#include "services/Search.h"
#include "services/Selection.h"
#include "services/Settings.h"
#include "services/Updater.h"

#include <QObject>

// The app's services, made once at start by the entry object and handed to the shell, which
// hands them on to the screens and panels that need them. Each service is a member object
// owned here; nothing of a service lives in static state.
class Services : public QObject {
    Q_OBJECT
public:
    explicit Services(QObject* parent = nullptr);
    ~Services() override;

    DataSet& data() { return m_data; }
    Platform& platform() { return m_platform; }
    ContentUrls& urls() { return m_urls; }
    Updater& updater() { return m_updater; }
    NewsFeed& news() { return m_news; }
    Clipboard& clipboard() { return m_clipboard; }
    Settings& settings() { return m_settings; }
    Selection& selection() { return m_selection; }
    LastPosition& lastPosition() { return m_lastPosition; }
    // The recitation player, with its recordings' downloader.
    Recitation& player() { return m_player; }
    // Finds verses by their words.
    Search& search() { return m_search; }
    // The reader's kept pages.
    Bookmarks& bookmarks() { return m_bookmarks; }
    // Recordings kept for listening without a connection, and the reader's own folders.
    OfflineRecordings& offline() { return m_offline; }

private:
    Settings m_settings;
    Selection m_selection;
    LastPosition m_lastPosition{m_selection};
    DataSet m_data;
    Platform m_platform;
    ContentUrls m_urls;
    Updater m_updater{m_urls};
    NewsFeed m_news{m_urls, m_platform, m_settings};
    Clipboard m_clipboard;
    Recitation m_player{m_settings, m_selection, m_data, m_urls, m_platform};
    Search m_search{m_data};
    Bookmarks m_bookmarks;
    OfflineRecordings m_offline{m_urls, m_data};
};
