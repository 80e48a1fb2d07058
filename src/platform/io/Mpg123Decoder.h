#pragma once

#include "platform/PcmDecoder.h"

struct mpg123_handle_struct;

// PcmDecoder over libmpg123: decodes frame by frame on demand, trims the encoder's delay and
// padding from the LAME header, and seeks to the exact sample through the frame index that
// opening builds.
class Mpg123Decoder : public PcmDecoder {
public:
    Mpg123Decoder();
    ~Mpg123Decoder() override;

    bool open(const QString& file) override;
    qint64 frames() const override { return m_frames; }
    bool seek(qint64 frame) override;
    qint64 read(qint16* out, qint64 frames) override;
    QString error() const override { return m_error; }

private:
    bool fail(const QString& what);

    mpg123_handle_struct* m_handle = nullptr;
    qint64 m_frames = 0;
    QString m_error;
};
