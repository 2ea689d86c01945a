#pragma once

#include "exams/setzfortschritt.h"

#include <memory>

class QProgressDialog;
class QWidget;

namespace orvik {

// The progress window of automatic placement: the bundle being placed, a
// bar over the bundles and a cancel button that stops after the current one.
class TPPSetzFortschritt : public TSetzFortschritt {
public:
    explicit TPPSetzFortschritt(QWidget* parent);
    ~TPPSetzFortschritt() override;

    void Beginne(int anzahlVerbindungen) override;
    void AktuellePruefung(const QString& text) override;
    void Schritt() override;
    void Ereignisse() override;
    bool Abgebrochen() const override;
    void Finished() override;

    QProgressDialog* Dialog() const { return m_dlg.get(); }

private:
    std::unique_ptr<QProgressDialog> m_dlg;
};

} // namespace orvik
