#pragma once

#include "ui/kartei/karteinotenseite.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace orvik {

// The tab "besondere Lernleistung": whether the pupil brought one, its
// subject, written part, colloquium and result.
class TBesondereLernleistungSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    static const char* const Regeltext;

    TBesondereLernleistungSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("besondere Lernleistung"); }
    void SchuelerGeaendert(const Field* field) override;
    void ZeitpunktGeaendert() override;

    QLabel* Hinweis = nullptr;
    QCheckBox* BesondLL = nullptr;
    QGroupBox* Gruppe = nullptr;
    QLineEdit* BLLFach = nullptr;
    QWidget* Einzelheiten = nullptr; // everything of the group but the subject
    QLineEdit* BLLSchriftl = nullptr;
    QLineEdit* BLLKolloqium = nullptr;
    QLineEdit* BLLKollDatum = nullptr;
    QLineEdit* BLLKollZeit = nullptr;
    QLineEdit* BLLMehrfach = nullptr;

private:
    void gruppeZeigen();
};

} // namespace orvik
