/*
 * Declares a modal-style print dialog whose texts, questions and help can be redirected through
 * callbacks, so that it can be driven without message boxes. Both data modules are held by
 * reference and must outlive the dialog.
 */
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvik {

class TAbiFrxHelper;
class TFHRDM;
class TFHRZeugnisDaten;
class TGlobalDM;
class TSchuelerAuswahl;

// Recalculates the Fachhochschulreife of every pupil and prints the
// certificate of its school part for the pupils who passed.
class TFHReifeDlg : public QDialog {
    Q_OBJECT
public:
    TFHReifeDlg(TFHRDM& fhr, TGlobalDM& global, QWidget* parent = nullptr);
    // Defined in the source file, where the types behind the unique_ptr members are complete.
    ~TFHReifeDlg() override;

    static constexpr int HilfeThema = 63;

    // Questions and messages (null: message boxes) and the help.
    std::function<bool(const QString&)> Frage;
    // Also receives the advice to recalculate that precedes every print run.
    std::function<void(const QString&)> Meldung;
    // Has no fallback, unlike the two callbacks above.
    std::function<void(const QString& datei, int thema)> Hilfe;

    QLineEdit* OrtUndDatumEdit;
    // This button and the next two controls are created by FAuswahl.
    QRadioButton* AlleSchuelerButton;
    QRadioButton* EinSchuelerButton;
    QComboBox* EinSchuelerLookup;
    QRadioButton* rbFormatA4;
    QRadioButton* rbFormatA3;
    QPushButton* btnCalcFHRAllSchueler;
    QPushButton* ReportBitBtn1;
    QPushButton* btnHelp;
    QProgressBar* ProgressBar1;
    QLabel* WaitLabel1;
    QLabel* WaitLabel2;

    // The reference is valid only as long as the dialog lives.
    TFHRZeugnisDaten& Daten() const { return *FDaten; }

    // Already called by the constructor; a further call replaces unsaved text.
    void FormShow();
    void btnCalcFHRAllSchuelerClick();
    void ReportBitBtn1Click();
    void btnHelpClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool frage(const QString& text);
    void meldung(const QString& text);
    void drucke();

    TFHRDM& FFHR;
    TGlobalDM& FGlobal;
    std::unique_ptr<TSchuelerAuswahl> FAuswahl;
    std::unique_ptr<TFHRZeugnisDaten> FDaten;
    TAbiFrxHelper* FFront;
};

} // namespace orvik
