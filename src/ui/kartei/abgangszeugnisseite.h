#pragma once

#include "ui/kartei/karteinotenseite.h"

namespace orvik {

class TAbiDBGrid;
class TDatensatzNavigator;

// The tab "Abgangszeugnis": subjects finished before the current phase,
// for the leaving certificate.
class TAbgangszeugnisSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    TAbgangszeugnisSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("Abgangszeugnis"); }
    void SeiteVerlassen() override;

    TAbiDBGrid* Grid = nullptr;
    TDatensatzNavigator* Navigator = nullptr;
};

} // namespace orvik
