#pragma once

// The two small SIBANK dialogs: languages for pupils already in the year
// group, and the reconciliation of personal data by SIBANK ident.

#include "ui/sibank/sibankdienste.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace orvik {

class TDM;

class TSibWinSprachenImportDlg : public QDialog, public TSibankRueckfragen {
    Q_OBJECT
public:
    explicit TSibWinSprachenImportDlg(TDM& dm, QWidget* parent = nullptr);

    QString Datei() const { return m_datei; }
    void setDatei(const QString& datei) { m_datei = datei; }

    QPushButton* DateiAuswahl;
    QTableWidget* SprachZuordnung; // heading row, then the digits 1 to 8
    QTableWidget* VerfuegbareSprachen;
    QLineEdit* BisEdit;
    QLineEdit* KlassenFilter;
    QPushButton* ImportStart;
    QPushButton* SchliessenButton;
    QProgressBar* Fortschritt;

    void DateiAuswahlClick();
    void ImportStartClick();

private:
    void FormCreate();

    TDM& m_dm;
    QString m_datei;
};

class TSibAbgleichDlg : public QDialog, public TSibankRueckfragen {
    Q_OBJECT
public:
    TSibAbgleichDlg(TDM& dm, TSibankDienste dienste, QWidget* parent = nullptr);

    QString Datei() const { return m_datei; }

    QLabel* DateiLabel;
    QPushButton* Aendern;
    QPushButton* AbgleichStart;
    QPushButton* SchliessenButton;
    QProgressBar* Fortschritt;

    void DateiAuswahlClick();
    void AbgleichStartClick();

private:
    TDM& m_dm;
    TSibankDienste m_dienste;
    QString m_datei;
};

} // namespace orvik
