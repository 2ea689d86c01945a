#pragma once

#include "ui/kartei/karteiseite.h"

class QPushButton;

namespace orvik {

class TDM;
class TKarteiCheckBox;
class TKarteiLookupCombo;

// The tab "Allgemein 2": guardian, entitlement to and entry into the upper
// school, tutor, origin and the participation flags, with the transfers of
// the current pupil's values to all pupils.
class TAllgemein2Seite : public TKarteiSeite {
    Q_OBJECT
public:
    TAllgemein2Seite(TDM& dm, QWidget* parent = nullptr);
    QString Titel() const override { return QStringLiteral("Allgemein 2"); }
    void SchuelerGeaendert(const Field* field) override;

    void ErwerbUebertragen();
    void EintrittUebertragen();
    void HerkunftUebertragen();

    QPushButton* btnErwerbUebertragen = nullptr;
    QPushButton* btnEintrittUebertragen = nullptr;
    QPushButton* btnHerkunftUebertragen = nullptr;
    TKarteiLookupCombo* cbHerkunft = nullptr;
    TKarteiLookupCombo* cbTutor = nullptr;
    TKarteiCheckBox* cbVorkurs = nullptr;

private:
    TDM& FDM;
    QString m_herkunftFilter;
    bool m_herkunftGefiltert = false;
};

} // namespace orvik
