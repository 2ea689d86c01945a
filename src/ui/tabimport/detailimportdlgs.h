/*
 * Declares four import dialogs that adapt TSchuelerDetailImportDlg to one table of pupil details
 * each. Their Ziel enums number the target list that the constructor passes to the base, so both
 * must keep the same order and length. Dialogs with translated targets override Grid() to name the
 * grid of a position, and the two settings methods to store it.
 */
#pragma once

#include "ui/tabimport/schuelerdetailimportdlg.h"

class QCheckBox;
class QListWidget;

namespace orvik {

// "Schüler-Wahlen / -Semesternoten importieren": course choices with
// their semester grades into `sld`.
class TSLDImportDlg : public TSchuelerDetailImportDlg {
    Q_OBJECT
public:
    // The blocks for grades, Block and PVFach hold four semesters each: zNote1 is 9, zBlock1 13,
    // zPVFach1 17 and ZielAnzahl 21. Semester s of a block is its start + s - 1, so the grade of
    // semester 3 is 11.
    enum Ziel { zSchuelerNr, zFach, zKennz, zVon, zBis, zTyp, zKurs, zFunktion, zArt, zNote1, zBlock1 = zNote1 + 4,
                zPVFach1 = zBlock1 + 4, ZielAnzahl = zPVFach1 + 4 };
    TSLDImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent = nullptr);

    // Created in the constructor with the dialog as parent, which deletes it.
    QCheckBox* ElferCB;
    QTableWidget* TypGrid;
    QTableWidget* FunktionGrid;
    QTableWidget* ArtGrid;

protected:
    void WriteDlgSettings(SettingsStreamWriter& w) override;
    void ReadDlgSettings(SettingsStreamReader& r) override;
    void Vorpruefung() override;
    void ZeileBeginnen(SqlDataset& t) override;
    QTableWidget* Grid(int position) const override;
};

// "Sprach-Informationen importieren": foreign languages into `sprachen`.
class TSprachenImportDlg : public TSchuelerDetailImportDlg {
    Q_OBJECT
public:
    // zLeer belongs to the target without caption and field at the end of the list; ZielAnzahl
    // counts it too.
    enum Ziel { zSchuelerNr, zFach, zVon, zBis, zTyp, zNote10, zNote111, zNote112, zAnzeige, zLeer, ZielAnzahl };
    TSprachenImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent = nullptr);

    QTableWidget* TypGrid;
    QListWidget* TypListe;

protected:
    void WriteDlgSettings(SettingsStreamWriter& w) override;
    void ReadDlgSettings(SettingsStreamReader& r) override;
    // nullptr tells that a target has no translation grid.
    QTableWidget* Grid(int position) const override { return position == zTyp ? TypGrid : nullptr; }
};

// Subjects taken before the qualification phase into `belfaecher`.
class TBelFaecherImportDlg : public TSchuelerDetailImportDlg {
    Q_OBJECT
public:
    enum Ziel { zSchuelerNr, zFach, ZielAnzahl };
    TBelFaecherImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent = nullptr);
};

// Class-group grades of the introductory phase into `leistg11`; always appends.
class TLeistg11ImportDlg : public TSchuelerDetailImportDlg {
    Q_OBJECT
public:
    enum Ziel { zSchuelerNr, zFach, zVon, zBis, zNote1, zNote2, ZielAnzahl };
    TLeistg11ImportDlg(TDM* dm, const QString& datenVerzeichnis, QWidget* parent = nullptr);
};

} // namespace orvik
