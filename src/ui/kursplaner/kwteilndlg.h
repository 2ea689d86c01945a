#pragma once

#include "platform/ui/modalresult.h"
#include "ui/kursplaner/kwgeneralwahldlg.h"

#include <functional>

class QLabel;

namespace orvik {

class TFehlerBericht;

// "Kurs-Teilnehmer": the choices set on one course. Insert opens the
// pupil-into-course wizard, Delete removes the selected pupils.
class TKWTeilnDlg : public TKWGeneralWahlDlg {
    Q_OBJECT
public:
    TKWTeilnDlg(TDM& dm, TKWKurs* kurs, QWidget* parent = nullptr);
    TKWTeilnDlg(TDM& dm, TKWKurs* kurs, const QString& reportID, QWidget* parent);

    void FillWahlListe() override;
    void ShowWahl(TKWKursWahl* w) override;
    void UpdateKW() override;

    TKWKurs* Kurs() const { return m_kurs; }
    // Insert: the wizard for this course, modally.
    void Einfuegen();
    // Delete: asks whether the choices stay, then takes the course off or
    // deletes the choices of the selected rows.
    void Entfernen();

    QLabel* KursLabel = nullptr;
    // Where the failures of three or more rows go (null: the program's list).
    TFehlerBericht* Fehlerliste = nullptr;

    // Replaces the removal question (tests); empty restores it.
    using Frage = std::function<TModalResult(const QString&)>;
    static void setFrage(Frage f);

protected:
    bool Taste(int key) override;
    // The course, found again by its abbreviation after a reload of the
    // planner; null once it is gone.
    TKWKurs* m_kurs;
    QString m_kuerzel;
};

} // namespace orvik
