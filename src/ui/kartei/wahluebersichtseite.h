#pragma once

#include "ui/kartei/karteinotenseite.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;

namespace orvik {

class TKursUebersGrid;
class TKWKurs;

// The tab "Wahlübersicht": the planner's course overview with the current
// pupil's choices against the bars of parallel courses; a double click on
// a course places or takes off a choice through the planner model.
class TWahluebersichtSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    static const char* const KursGroesseMeldung;
    static const char* const KompatibelMeldung;
    static const char* const KeineWahlMeldung;
    static const char* const MehrereWahlenMeldung;

    TWahluebersichtSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("Wahlübersicht"); }
    void SchuelerGeaendert(const Field* field) override;
    void KurswahlGeaendert(const Field* field) override;
    void SeiteAktiviert() override;
    void ZeitpunktGeaendert() override;
    void KWStatusGeaendert() override { KWAktualisiert(); }
    void KWAktualisiert() override;

    // "Kurse anzeigen in:" item 0 "EPh1" .. 8 "QPh34".
    void KursUebersSemFilterClick(int item);
    // The course lists of the card: all of the pupil, and possible for and
    // compatible with the current choice.
    void GesKurseNeu();
    void WahlKurseNeu();
    void KursUebersGridDblClick(TKWKurs* c);
    // Colours of a course cell and the strips of a bar label.
    QColor KursSchrift(TKWKurs* k);
    bool KursFett(TKWKurs* k);

    QComboBox* InhaltCB = nullptr;
    QLabel* AktWahlLabel = nullptr;
    QCheckBox* mehrfachCB = nullptr;
    QPushButton* LoesenButton = nullptr;
    QPushButton* ArretierenButton = nullptr;
    QCheckBox* UnterbelegungCB = nullptr;
    QSpinBox* UnterbelegungEdit = nullptr;
    QButtonGroup* KursUebersSemFilter = nullptr;
    QCheckBox* MitziehenCB = nullptr;
    TKursUebersGrid* Grid = nullptr;
    QStatusBar* StatusBar = nullptr;

private:
    void filterVoreinstellen();
    void unterbelegung();
    void neuZeichnen();
    QList<TKWKurs*>& liste(int welche);
    bool m_fuellt = false;
};

} // namespace orvik
