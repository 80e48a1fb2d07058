#pragma once

#include "interface/shared/Panel.h"

#include <functional>
#include <QList>
#include <QSet>
#include <QTimer>

class OfflineRecordings;
class PressAction;
class QGraphicsRectItem;
class QGraphicsTextItem;
class ScrollArea;

// The downloads panel: for one voice (the Persian reader or the Arabic reciter chosen in the
// settings) which chapters are kept in storage, partly or not; chosen chapters or the whole Quran
// to keep, the progress of the fetching with pause, resume and cancel, the storage kept
// recordings take, removal of chapters or of the voice, and a folder of the reader's own files as
// the voice's source. OK closes it and reports closed().
class DownloadsPanel : public Panel {
    Q_OBJECT
public:
    static constexpr int CHAPTERS = 114;
    static constexpr qreal ROW_HEIGHT = 52;
    // The panel repaints its figures at most this often.
    static constexpr int REPAINT_MS = 250;

    explicit DownloadsPanel(Node* stg);

    // The voice the panel shows: "fa" and the reader or "ar" and the reciter.
    QString voice() const { return m_voice; }
    // Whether chapter `chapter`'s row is chosen.
    bool isChosen(int chapter) const { return m_chosen.contains(chapter); }
    // What the row of `chapter` reads: number, name and whether it is kept.
    QString rowText(int chapter) const;
    // The shown lines: progress, storage, the own folder's result.
    QString progressText() const;
    QString storageText() const;
    QString folderText() const;
    // The share of the bar that is filled, 0 to 1, and the bar.
    qreal barShare() const { return m_barShare; }
    QGraphicsRectItem* bar() const { return m_bar; }
    // How often the figures were painted anew since the panel opened.
    int repaints() const { return m_repaints; }
    // The path entry of the own folder.
    QGraphicsTextItem* folderEntry() const { return m_folderEntry; }
    ScrollArea* list() const { return m_scroller; }

signals:
    void closed();

private:
    struct Row {
        Node* node = nullptr;
        QGraphicsRectItem* marker = nullptr;
        QGraphicsTextItem* number = nullptr;
        QGraphicsTextItem* name = nullptr;
        QGraphicsTextItem* held = nullptr;
    };

    void build();
    void buildRows();
    Node* addKey(const QString& name, QRectF box, const QString& fa, const QString& en,
                 std::function<void()> action);
    QGraphicsTextItem* addLine(QGraphicsItem* parent, QRectF box, qreal size, Qt::Alignment align,
                               const QColor& colour);
    void close();

    void switchVoice();
    void choose(int chapter);
    void keepChosen();
    void keepAll();
    void removeChosen();
    void removeVoice();
    void pauseOrResume();
    void cancel();
    void useFolder();

    void refreshSoon();
    void refresh();
    void setKeyCaption(Node* key, const QString& fa, const QString& en);

    QString say(const QString& fa, const QString& en) const;
    QString megabytes(qint64 bytes) const;
    qreal mirrored(qreal x, qreal width) const;

    OfflineRecordings& offline() const;

    bool m_rtl = true;
    QString m_voice;
    QSet<int> m_chosen;
    QList<Row> m_rows;
    ScrollArea* m_scroller = nullptr;
    Node* m_voiceKey = nullptr;
    Node* m_pauseKey = nullptr;
    QGraphicsTextItem* m_progress = nullptr;
    QGraphicsTextItem* m_storage = nullptr;
    QGraphicsTextItem* m_folder = nullptr;
    QGraphicsTextItem* m_folderEntry = nullptr;
    QGraphicsRectItem* m_bar = nullptr;
    QGraphicsRectItem* m_barFill = nullptr;
    QString m_folderResult;
    qreal m_barShare = 0;
    int m_repaints = 0;
    QTimer m_repaint;
};
