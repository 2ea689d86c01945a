#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvik {

class TDM;

// "Klassenliste": the pupils of all classes or of one class.
class TKlassenListeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKlassenListeDlg(TDM& dm, QWidget* parent = nullptr);

    QRadioButton* AlleKlassenRB = nullptr;
    QRadioButton* EineKlasseRB = nullptr;
    QLineEdit* KlasseEdit = nullptr;
    QLabel* WarteLabel = nullptr;
    QPushButton* ReportButton = nullptr;

    void ReportErzeugen();

private:
    TDM& m_dm;
};

} // namespace orvik
