#pragma once

#include "ui/tabimport/generalimportdlg.h"

class QRadioButton;

namespace orvik {

// "Schüler-Kartei importieren": one new pupil per source row, with the
// sex translated through its grid and religion and nation through their
// translation tables; in replace mode every pupil is deleted first.
class TSchuelerImportDlg : public TGeneralImportDlg {
    Q_OBJECT
public:
    enum Ziel {
        zSchuelerNr, zVorname, zZeugnisVorname, zNachname, zGeschlecht, zGeburtsdatum, zGeburtsort, zStrasse, zPLZ,
        zWohnort, zTelefon, zReligion, zNation, zBemerkungen, zAttribut, zLehrerKind, zKlasse11, zErzGanz, zErzVorname,
        zErzNachname, zVollJaehrig, zErwerbSchule, zErwerbKlasse, zEintrittSchule, zEintrittDatum, ZielAnzahl
    };

    TSchuelerImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent = nullptr);
    ~TSchuelerImportDlg() override;

    // 0 "Datensätze &anfügen", 1 "Datensätze &ersetzen".
    int TransferMode() const;
    void KonfessionenAuflistenClick();
    void NationalitaetenAuflistenClick();
    // The code a source value translates to through a translation table
    // (found without regard to case; "" when it has no row).
    QString Uebersetzung(MemoryTable& uebers, const QString& original) const;

    QRadioButton* AnfuegenBtn;
    QRadioButton* ErsetzenBtn;
    QTableWidget* GeschlechtGrid;
    QTableWidget* ReligionGrid;
    QTableWidget* NationGrid;
    QPushButton* KonfessionenAuflistenBtn;
    QPushButton* NationalitaetenAuflistenBtn;
    QPushButton* KonfessionenBearbeitenBtn;
    QPushButton* NationalitaetenBearbeitenBtn;
    std::unique_ptr<MemoryTable> ReligionUebers;
    std::unique_ptr<MemoryTable> NationUebers;

protected:
    void WriteDlgSettings(SettingsStreamWriter& w) override;
    void ReadDlgSettings(SettingsStreamReader& r) override;
    void DoImport() override;

private:
    void auflisten(int position, MemoryTable& uebers, QTableWidget* grid, const QString& katalog);
    void alleSchuelerLoeschen();
    void zeileImportieren();
    void schreibeZiele();
};

} // namespace orvik
