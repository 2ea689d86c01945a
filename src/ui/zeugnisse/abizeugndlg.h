#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvik {

class Dataset;
class TGlobalDM;
class TSchuelerAuswahl;

// "Druck der Abitur-Zeugnisse": all pupils of the filter or one pupil, the
// paper format, and the print run by regulation group.
class TAbiZeugnDlg : public QDialog {
    Q_OBJECT
public:
    // `schueler`: the year group's pupil table that the pick list lists and
    // positions (none: the year-group module's).
    explicit TAbiZeugnDlg(TGlobalDM& global, Dataset* schueler = nullptr, QWidget* parent = nullptr);
    ~TAbiZeugnDlg() override;

    // The question before each group (a warning box with Yes and No).
    std::function<bool(const QString&)> Frage;
    // Opens the certificate-date window (modal).
    std::function<void(QWidget*)> ZeugnisDatumOeffnen;

    void ReportBitBtn1Click();
    QString Format() const;

    QRadioButton* AlleSchuelerButton;
    QRadioButton* EinSchuelerButton;
    QComboBox* EinSchuelerLookup;
    QGroupBox* FormatGroup;
    QRadioButton* rbFormatA4;
    QRadioButton* rbFormatA3;
    QRadioButton* rbFormatA2;
    QCheckBox* DirektDruck;
    QPushButton* btnZeugDatumsetzen;
    QPushButton* ReportBitBtn1;
    QPushButton* btnHelp;
    QPushButton* CloseButton;
    QLabel* InfoLabel;
    QLabel* HinweisLabel;
    QLabel* WartenLabel;
    QLabel* ListeLabel;
    QProgressBar* ProgressBar;

private:
    void showWaiting(bool on);
    TGlobalDM& m_global;
    std::unique_ptr<TSchuelerAuswahl> m_auswahl;
};

} // namespace orvik
