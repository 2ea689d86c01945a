/*
 * Declares two print dialogs whose options are public widgets, so that other code can preset or
 * read them before it calls ReportErzeugen.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace orvik {

class TAbiPersistableMemo;
class TDM;
class TInfoDM;

// "Schülerlisten (prüfungsgruppenweise)".
class TPGRListeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPGRListeDlg(TDM& dm, QWidget* parent = nullptr);

    // The constructor creates all these widgets. They belong to the dialog through Qt's parent
    // chain, so callers must not delete them or use them after the dialog is gone.
    QRadioButton* AlleRB = nullptr;
    QRadioButton* GruppeRB = nullptr;
    QComboBox* GruppeCB = nullptr;
    QLabel* GruppeLabel = nullptr;
    QLabel* PrueferLabel = nullptr;
    QCheckBox* NurLKP4CB = nullptr;
    QCheckBox* ErsatzCB = nullptr;
    QRadioButton* AbiturSpaltenRB = nullptr;
    QRadioButton* KlausurSpaltenRB = nullptr;
    TAbiPersistableMemo* InfoGB = nullptr;
    QPlainTextEdit* InfoMemo = nullptr;
    QLabel* WarteLabel = nullptr;
    QPushButton* ReportButton = nullptr;

    void ReportErzeugen();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Must run after each change of GruppeRB or of the current PGRTable record.
    void gruppeZeigen();

    TDM& m_dm;
};

// "Prüfungsgremien-Liste drucken".
class TPGRAnzListeDlg : public QDialog {
    Q_OBJECT
public:
    // Both modules are kept as references and must outlive the dialog.
    TPGRAnzListeDlg(TDM& dm, TInfoDM& info, QWidget* parent = nullptr);

    QRadioButton* SchriftlRB = nullptr;
    QRadioButton* MdlRB = nullptr;
    QLineEdit* VorsitzEdit = nullptr;
    QLineEdit* Mitglied2Edit = nullptr;
    QLineEdit* Mitglied3Edit = nullptr;
    QLabel* WarteLabel = nullptr;
    QPushButton* ReportButton = nullptr;

    void ReportErzeugen();

private:
    TDM& m_dm;
    TInfoDM& m_info;
};

} // namespace orvik
