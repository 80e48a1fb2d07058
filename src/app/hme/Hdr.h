#pragma once

#include "platform/Node.h"

namespace hme {

class BtnLng;
class BtnNws;
class Ttl;

// The header: title, language button and news button.
class Hdr : public Node {
    Q_OBJECT
public:
    Hdr();
    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;
    BtnNws* btnNws() const { return m_btnNws; }

private:
    Ttl* m_ttl = nullptr;
    BtnLng* m_btnLng = nullptr;
    BtnNws* m_btnNws = nullptr;
};

} // namespace hme
