#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvik {

class TDM;
class TFehlerSammler;
class TFortschritt;

// The operations of these windows write many rows: each confirmed one runs
// in one unit of work; rows that fail are listed in its error list, any
// other failure undoes it all and reaches the caller.
void PGROperation(TDM& dm, TFehlerSammler* fehlerliste, const std::function<void()>& arbeit);

// "Erstellen der Prüfungsgruppen": one exam group per course that pupils
// take as an exam subject.
class TPGRErstellenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPGRErstellenDlg(TDM& dm, QWidget* parent = nullptr);

    QCheckBox* LoeschenCB = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QLabel* InfoLabel = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* AbbrechenButton = nullptr;
    TFehlerSammler* Fehlerliste = nullptr; // null: the program's error list

    void OK();

private:
    TDM& m_dm;
};

// "Setzen der Prüfungsgruppen aller Schüler".
class TPGRSetzenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPGRSetzenDlg(TDM& dm, QWidget* parent = nullptr);

    QProgressBar* Fortschritt = nullptr;
    QPushButton* OKButton = nullptr;
    TFehlerSammler* Fehlerliste = nullptr;

    void OK();

private:
    TDM& m_dm;
};

// "Automatisches Setzen des Tutors": the teacher of the first or second LK.
class TTutorSetzenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTutorSetzenDlg(TDM& dm, QWidget* parent = nullptr);

    QRadioButton* LK1RB = nullptr;
    QRadioButton* LK2RB = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QPushButton* OKButton = nullptr;
    TFehlerSammler* Fehlerliste = nullptr;

    // The exam kind of the chosen item (PLK1 or PLK2).
    int Kennung() const;
    void OK();

private:
    TDM& m_dm;
};

} // namespace orvik
