#pragma once

#include "domain/abitypes.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace orvik {

class TFarbBox;
class TGlobalDM;
class TInfoDM;

// "Allgemeine Einstellungen": school names and signatures, school kind,
// working directories, start and check options and the colours of the exam
// subjects, kept in the base settings store and the per-user registry.
class TAllgEinstellungenDlg : public QDialog {
    Q_OBJECT
public:
    static const char* const VerzeichnisFehler;
    static const char* const ResetFrage;

    TAllgEinstellungenDlg(TInfoDM& info, TGlobalDM& global, QWidget* parent = nullptr);
    ~TAllgEinstellungenDlg() override;

    // The colour-only use: the other tabs hidden, caption "Farbeinstellungen".
    void NurFarbeinstellungen();

    void FormCreate();
    // Stores every setting and closes with OK; false (nothing stored, the
    // dialog stays open) when the directories are refused.
    bool OKButtonClick();
    void SchulArtComboChange();
    void btnresetDirsClick();
    // "..." and "Öffnen" of a directory edit.
    void VerzeichnisWaehlen(QLineEdit* edit);
    void VerzeichnisOeffnen(const QLineEdit* edit);

    // The colour box of a role and kind (null: the role has none of that kind).
    TFarbBox* farbBox(TAbiColors role, TAbiColorKind kind) const;

    QTabWidget* PageControl;
    QWidget* TabAllgemein;
    QWidget* TabListenEinstellungen;
    QWidget* TabVerzeichnisse;
    QWidget* TabSonstiges;
    QWidget* tsFarbeinstellungen;

    QLineEdit* SchulLabel1;
    QLineEdit* SchulLabel2;
    QLineEdit* SchulleiterLabel1;
    QLineEdit* SchulleiterLabel2;
    QLineEdit* SchulleiterLabel3;
    QLineEdit* AnSchulleiterEdit;
    QLineEdit* ZeugnUnterschriftOrtEdit;
    QComboBox* ZeugnSchulformComboBox;
    QComboBox* SchulArtCombo;

    QSpinBox* DatenSicherungsZeitRaumUpDown;
    QLineEdit* AbfrageVerzEdit;
    QLineEdit* LayoutVerzEdit;
    QLineEdit* TextVerzEdit;
    QLineEdit* AnwendungsdatenVerzEdit;
    QLineEdit* DatenverzEdit;
    QPushButton* SetAbfrage;
    QPushButton* SetBerichtLayouts;
    QPushButton* SetTexteDir;
    QPushButton* btnSelectTextAnwendungsdaten;
    QPushButton* SetBDE;
    QPushButton* cxAbfrageOpenDir;
    QPushButton* cxBerichtOpenDir;
    QPushButton* cxTexteOpenDir;
    QPushButton* cxAnwendungsdatenOpenDir;
    QPushButton* btnresetDirs;
    QLabel* VerzAenderungLabel;

    QCheckBox* WallPaperCB;
    QCheckBox* cbAbiDatenLoeschen;
    QCheckBox* cbJGBeimStartLaden;
    QCheckBox* cbKWFuerPKurseErzeugen;
    QCheckBox* cbUeberpNachUpdate;
    QCheckBox* cbAbiturMenue;

    QLabel* lblP3;
    QLabel* lblP4;
    QLabel* lblP5;
    QLabel* lblPErsatz;

    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    // Creates the missing query, layout and text folders after one
    // question when more than one is missing; false when declined.
    bool fehlendeVerzeichnisseAnlegen();
    QWidget* buildAllgemein();
    QWidget* buildListen();
    QWidget* buildVerzeichnisse();
    QWidget* buildSonstiges();
    QWidget* buildFarben();
    void VerzEditChange();
    // Every colour box with its role and kind.
    void jedeFarbBox(const std::function<void(TAbiColors, TAbiColorKind, TFarbBox*)>& f) const;

    TInfoDM& m_info;
    TGlobalDM& m_global;
    std::array<TFarbBox*, TAbiColorsCount * 2> m_farben{};
};

} // namespace orvik
