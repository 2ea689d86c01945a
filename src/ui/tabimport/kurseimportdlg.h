#pragma once

#include "ui/tabimport/generalimportdlg.h"

class QRadioButton;

namespace orvik {

class SqlDataset;

// "Kurs-Kartei importieren": one new course per source row, from its
// course code or from subject and number; in replace mode every course
// is deleted first. Courses are made and deleted only while the course
// planner is active (the year-group module refuses otherwise).
class TKurseImportDlg : public TGeneralImportDlg {
    Q_OBJECT
public:
    enum Ziel {
        zKuerzel, zFach, zNummer, zKennz, zLehrer, zAnfang, zEnde, zLK, zP3, zP4, zGK, zArt, zLeiste1, zLeiste2,
        zMaxSchueler12, zMaxSchueler13, zStunden12, zStunden13, zGew1, zGew2, zGew3, zGew4, ZielAnzahl
    };

    TKurseImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent = nullptr);

    // 0 "Datensätze &anfügen", 1 "Datensätze &ersetzen".
    int TransferMode() const;

    QRadioButton* AnfuegenBtn;
    QRadioButton* ErsetzenBtn;
    QTableWidget* KursartGrid;
    QTableWidget* KursniveauGrid;

protected:
    void WriteDlgSettings(SettingsStreamWriter& w) override;
    void ReadDlgSettings(SettingsStreamReader& r) override;
    void DoImport() override;

private:
    void alleKurseLoeschen();
    void zeileImportieren();
    void kursAnlegen(SqlDataset& k, const QString& fach, int nummer);
    void schreibeZiele(SqlDataset& k);
    QString kuerzelText() const;
};

} // namespace orvik
