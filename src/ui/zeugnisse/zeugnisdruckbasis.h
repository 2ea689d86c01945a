#pragma once

#include <QDialog>
#include <QStringList>

#include "ui/einstellungen/radiogruppe.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace orvik {

class Dataset;
class TGlobalDM;

// A radio group with its first item chosen.
TRadioGruppe* NeueRadioGruppe(const char* name, const QString& caption, const QStringList& items, QWidget* parent);

// "alle ... im Filter" or one pupil from the year group's pupils.
class TSchuelerAuswahl {
public:
    TSchuelerAuswahl(Dataset* schueler, const QString& alleText, const QString& einerText, QWidget* parent);
    // The chosen pupil's number, empty for every pupil of the filter.
    QString SchuelerNr() const;
    // The pick list shows the year group's current pupil.
    void ZeigeAktuellenSchueler();
    QRadioButton* AlleSchuelerButton;
    QRadioButton* EinSchuelerButton;
    QComboBox* EinSchuelerLookup;
    QWidget* Box;

private:
    Dataset* m_schueler;
};

// The stored place-and-date text of `key`, else "ZeugnUnterschriftOrt"
// ("Ort???") + ", den " + today.
QString GespeichertesOrtUndDatum(const QString& key);

// The frame of the small certificate dialogs: the controls the subclass
// adds, the waiting label, "&Report erzeugen", help and close.
class TZeugnisDruckDlg : public QDialog {
    Q_OBJECT
public:
    TZeugnisDruckDlg(TGlobalDM& global, Dataset* schueler, const QString& titel, QWidget* parent);

    TGlobalDM& Global() const { return m_global; }
    QLabel* WaitLabel;
    QPushButton* ReportBitBtn1;
    QPushButton* btnHelp;
    QPushButton* CloseButton;

protected:
    // The dialog's own print; errors are shown by the frame.
    virtual void Drucke() = 0;
    void ReportBitBtn1Click();
    QVBoxLayout* Inhalt;
    Dataset* m_schueler;

private:
    TGlobalDM& m_global;
};

} // namespace orvik
