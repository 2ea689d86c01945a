#pragma once

#include <QDialog>

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace orvik {

class Dataset;
class MemoryTable;
class TAbiDBGrid;
class TDM;
class TFehlerSammler;
class TGlobalDM;
class TInfoDM;
class TRadioGruppe;

// "Jahrgangsbezogene Einstellungen": the settings of the open year group,
// the subject presets per focus and the default preparation time of the
// oral exams.
class TEinstellungenDlg : public QDialog {
    Q_OBJECT
public:
    static const char* const BildungsgangFrage;

    TEinstellungenDlg(TInfoDM& info, TGlobalDM& global, TDM& dm, QWidget* parent = nullptr);
    ~TEinstellungenDlg() override;

    // Positions the focus table on its first row first.
    int exec() override;
    void SchwerpunktAufErstenSetzen();

    void FormCreate();
    // Stores every setting and closes with OK; false (nothing stored) when
    // the preparation time is no number.
    bool OKButtonClick();
    void BelegungEPhClick(int index);
    void VierzehnFaecherCheckClick();
    void VZAbgleichButtonClick();
    void SchwerpunktLookupComboChange(int index);

    // Where "&Daten abgleichen" lists refused rows (default: the error list).
    void setFehlerSammler(TFehlerSammler* fehler) { m_fehler = fehler; }
    MemoryTable& PKKurzTable() const { return *m_pkKurz; }

    QTabWidget* PageControl;

    QLineEdit* PKVorsitzLabel1;
    QLineEdit* PKVorsitzLabel2;
    QLineEdit* PKVorsitzLabel3;
    QLineEdit* KoordinatorEdit;

    QRadioButton* btnBildungsgang12;
    QRadioButton* btnBildungsgang13;
    TRadioGruppe* BelegungEPh;
    QCheckBox* VierzehnFaecherCheck;
    TRadioGruppe* VersKonferenz;
    QCheckBox* FehlenEPhCB;
    QCheckBox* Verhalten11CB;
    QCheckBox* SportEPhBefreitAnzeigenCB;
    QCheckBox* VSStundenCheck;

    QCheckBox* Fremdsprache910CB;
    QCheckBox* ZaehlBegonneneFSBelegungCB;
    TRadioGruppe* Fremdsprache9Wahl;
    QCheckBox* SportBefreitAnzeigenCB;
    QCheckBox* AutomatischKWAktivierenCB;
    QCheckBox* KSStundenCheck;
    QLineEdit* mdlVZEdit;
    QPushButton* VZAbgleichButton;
    QCheckBox* Spaete13Kurse;

    QComboBox* SchwerpunktLookupCombo;
    TAbiDBGrid* wwDBGrid1;

    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* btnHelp;

private:
    QWidget* buildNamen();
    QWidget* buildEPhase();
    QWidget* buildVarianten();
    QWidget* buildFachvorgaben();
    void btnHelpClick();

    TInfoDM& m_info;
    TGlobalDM& m_global;
    TDM& m_dm;
    TFehlerSammler* m_fehler = nullptr;
    std::unique_ptr<MemoryTable> m_pkKurz;
    QPointer<Dataset> m_fachvorgaben;
    std::function<void(Dataset&)> m_altNewRecord;
};

} // namespace orvik
