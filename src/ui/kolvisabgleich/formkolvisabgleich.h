#pragma once

#include "ui/kursplaner/generalkwdlg.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace orvik {

class Field;
class SqlDataset;
class TDM;
class TVertikalGrid;

// The window "KolViS Datenabgleich": a pupil of the year group whose master
// data differ from its KolViS person beside that person, the differences in
// red; takes the KolViS values over and links the pupil by its guid. It
// keeps the main window's reconciliation timer off while it is open.
class TFormKolvisAbgleich : public TGeneralKWDlg {
    Q_OBJECT
public:
    static const char* const AktuellText;
    static const char* const AbgeglichenText;
    static const char* const MehrereText;
    static const char* const VerbindenText;
    static const char* const AbgleichenText;

    TFormKolvisAbgleich(TDM& dm, QTimer* aTimer, QWidget* parent = nullptr);
    ~TFormKolvisAbgleich() override;
    static TFormKolvisAbgleich* Instance();
    void setFormVar(TFormBase* window) override;
    void AfterConstruction() override;

    void FormShow();
    // The current program row changed: partner link, button, marks.
    void DiffDataSevranoSourceDataChange();
    void btnConnectSchuelerClick();
    void chkAutoKolvisAbgleichClick();

    QPointer<QTimer> fTimer;
    TVertikalGrid* gridSevrano = nullptr;
    TVertikalGrid* gridKolvis = nullptr;
    QWidget* navKolvis = nullptr;
    QToolButton* navPrior = nullptr;
    QToolButton* navNext = nullptr;
    QToolButton* navRefresh = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btnConnectSchueler = nullptr;
    QPushButton* btnAlleVerbinden = nullptr;
    QCheckBox* chkAutoKolvisAbgleich = nullptr;
    SqlDataset* GUIDUpdateScript = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose() override;

private:
    // Button and marks for the KolViS row shown.
    void vergleichen();
    void setLink(const QString& felder);
    // The KolViS row may be taken over: it links an unlinked pupil or has
    // the pupil's own guid.
    bool verbindbar() const;
    void uebernehmen();
    void schliessenSpaeter();

    TDM& m_dm;
    SqlDataset* m_sevrano;
    SqlDataset* m_kolvis;
    bool m_waehlt = false;
};

} // namespace orvik
