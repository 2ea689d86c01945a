#pragma once

#include "platform/util/fehlersammler.h"

class QLabel;
class QProgressBar;

namespace orvik {

class TFehlerBericht;

// Progress of non-window code shown on an info label and a bar of a
// window (either may be null). Every change repaints at once.
class TFortschrittBalken : public TFortschritt {
public:
    TFortschrittBalken(QLabel* info, QProgressBar* bar) : m_info(info), m_bar(bar) {}
    ~TFortschrittBalken() override;

    void setInfo(const QString& text) override;
    void start(int maximum) override;
    void step() override;
    void setPosition(int position) override;
    // The hourglass cursor; restored when this object goes.
    void beschaeftigt(bool an) override;

private:
    QLabel* m_info;
    QProgressBar* m_bar;
    int m_busy = 0;
};

// Rows of non-window code collected and passed on to the error list; with
// no list given, to the program's one error list as it is at each call.
class TFehlerBerichtSammler : public TFehlerSammler {
public:
    // modal: how the list is shown at the end
    explicit TFehlerBerichtSammler(TFehlerBericht* bericht = nullptr, bool modal = false)
        : m_bericht(bericht), m_modal(modal) {}

    void NewBericht(const QString& atitel, const QStringList& aspalten) override;
    void AddFehler(const QStringList& zeile) override;
    void AktiviereBeiFehler() override;

private:
    TFehlerBericht* bericht() const;

    TFehlerBericht* m_bericht;
    bool m_modal;
};

} // namespace orvik
