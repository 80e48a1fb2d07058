#pragma once

#include <QEvent>
#include <QPointF>
#include <QString>
#include <QTemporaryDir>

class QGraphicsScene;

// A private storage folder for one test process: XDG_DATA_HOME points into a temporary folder.
class TempStorage {
public:
    TempStorage();
    QString root() const;
    QString path(const QString& relative) const;
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// A mouse press, move or release with the left button at a point of the scene, as the view
// delivers it.
void sendMouse(QGraphicsScene* scene, QEvent::Type type, QPointF at);
