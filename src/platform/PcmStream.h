#pragma once

#include <QIODevice>

class PcmPipeline;

// The sink's source: reads on from the end of one recording into the next without a break.
class PcmStream : public QIODevice {
    Q_OBJECT
public:
    explicit PcmStream(PcmPipeline* pipeline, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;
    // More has been made after a read came up short.
    void more() { emit readyRead(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    PcmPipeline* m_pipeline;
};
