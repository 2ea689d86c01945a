#pragma once

#include "reports/mdlergebnissereport.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace orvik {

class TDM;
class TListenSchuelerAuswahl;

// "Tagesabschluß": the span of slots of one plan whose oral results the
// day overview prints.
class TmdlErgebnisseDlg : public QDialog {
    Q_OBJECT
public:
    TmdlErgebnisseDlg(TDM& dm, int planTyp, QWidget* parent = nullptr);

    QLineEdit* BeginnSuche = nullptr;
    QLineEdit* EndeSuche = nullptr;
    QTableWidget* BeginnGrid = nullptr;
    QTableWidget* EndeGrid = nullptr;
    TListenSchuelerAuswahl* Auswahl = nullptr;
    QPushButton* ReportBitBtn1 = nullptr;
    QProgressBar* Fortschritt = nullptr;

    // The bounds and texts the report gets from the current rows.
    QString Unten() const;
    QString Oben() const;
    QString BeginnText() const;
    QString EndeText() const;
    void ReportErzeugen();

private:
    void beginnSuchen(const QString& text);
    void endeSuchen(const QString& text);

    TDM& m_dm;
    int m_planTyp;
    std::vector<TmdlErgebnisseReport::Termin> m_termine;
};

} // namespace orvik
