#pragma once

#include "ui/kartei/karteiseite.h"

class QGroupBox;
class QLabel;

namespace orvik {

class TDM;
class TDBSetCheckBox;
class TKarteiEdit;

// The tab "Infos": information texts, the check result and the next exam.
class TInfosSeite : public TKarteiSeite {
    Q_OBJECT
public:
    TInfosSeite(TDM& dm, QWidget* parent = nullptr);
    QString Titel() const override { return QStringLiteral("Infos"); }
    void SchuelerGeaendert(const Field* field) override;

    QWidget* panelNaechstePruefung = nullptr;
    QGroupBox* gbOWP = nullptr;
    TDBSetCheckBox* owp[3] = {};
    QWidget* panelFehler = nullptr;

private:
    TDM& FDM;
};

} // namespace orvik
