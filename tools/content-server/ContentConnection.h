#pragma once

#include "ContentServer.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;
class QUrlQuery;

// One client connection: reads a single request, answers it (with the fault that matches its
// path, if any) and closes.
class ContentConnection : public QObject {
    Q_OBJECT
public:
    ContentConnection(QTcpSocket* socket, ContentServer* server);

private:
    void onReadyRead();
    void handleRequest(const QByteArray& method, const QByteArray& target);
    void handleControl(const QString& path, const QUrlQuery& query);
    void respond(int status, const QByteArray& contentType, const QByteArray& body,
                 const QByteArray& extraHeaders = {});
    void sendHeadersAndBody();
    void pump();
    // The next n bytes of the body from m_sent, framed as a chunk when the body is chunked.
    void writeBody(qint64 n);
    void finish();

    QTcpSocket* m_socket;
    ContentServer* m_server;
    QByteArray m_request;
    QTimer m_idle;
    bool m_answered = false;

    Fault m_fault; // a copy: the switches may change while this response is under way
    bool m_headOnly = false;
    QByteArray m_head;
    QByteArray m_body;
    qint64 m_sent = 0;
    qint64 m_limit = 0;
    bool m_stallPending = false;
    bool m_stalled = false;
    bool m_sliceWait = false;
    bool m_finished = false;
    bool m_chunked = false;
    bool m_dropped = false; // the body is cut short
};
