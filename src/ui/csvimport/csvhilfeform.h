#pragma once

#include <QDialog>

class QLabel;

namespace orvik {

enum THilfeProgramm { hpKolViSKurswahlImport, hpKolViSCSVImport };

// "CSV-Import Hilfe": the steps of the CSV import.
class TfoCSVHilfe : public QDialog {
    Q_OBJECT
public:
    explicit TfoCSVHilfe(QWidget* parent = nullptr);
    // Only the CSV import's text is shown here.
    void SetHilfeProgramm(THilfeProgramm p) { m_programm = p; }
    static QStringList Zeilen();

    QLabel* lbText;

private:
    THilfeProgramm m_programm = hpKolViSCSVImport;
};

} // namespace orvik
