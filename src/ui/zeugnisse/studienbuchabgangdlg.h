#pragma once

#include "platform/ui/formbase.h"
#include "ui/zeugnisse/zeugnisdruckbasis.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvik {

class Dataset;
class TGlobalDM;

// "Abgangszeugnis/Studienbuch drucken": the leaving certificates and study
// books of both phases, the kinds that fit the time point.
class TStudienbuchAbgangszeugnisDruckenDlg : public TFormBase {
    Q_OBJECT
public:
    TStudienbuchAbgangszeugnisDruckenDlg(TGlobalDM& global, Dataset* schueler, int aktZP, QWidget* parent = nullptr);
    ~TStudienbuchAbgangszeugnisDruckenDlg() override;

    static TStudienbuchAbgangszeugnisDruckenDlg* Instance();
    void setFormVar(TFormBase* window) override;

    enum Art { AbgangEPhase, StudienbuchEPhase, AbgangQPhase, StudienbuchQPhase };
    static QString ArtText(Art a);

    // Chooses the kind of item `index` (as the menu's preselection does).
    void rgZeugnisartClick(int index);
    void rgSemesterClick();
    // The main menu's preselection: kind item `index`, "2. Seite".
    void MenueVorauswahl(int index);
    void ReportBitBtn1Click();
    // The kind of the chosen item, -1 for none.
    int GewaehlteArt() const;

    std::unique_ptr<TSchuelerAuswahl> Auswahl;
    TRadioGruppe *SortiertRG, *rgZeugnisart, *rgSemester, *rgSeite;
    QCheckBox* Verfuegung;
    QLabel* lblAbgangsdatum;
    QLineEdit* AbgangsdatumEdit;
    QLabel* OrtUndDatumLabel;
    QLineEdit* OrtUndDatumEdit;
    QLabel* KeineArtLabel;
    QPushButton* ReportBitBtn1;
    QPushButton* btnHelp;
    QPushButton* CloseButton;
    QLabel* WaitLabel;

protected:
    // Activation shows the year group's current pupil in the pick list.
    void changeEvent(QEvent* event) override;

private:
    void textLaden();
    void verbinden(TRadioGruppe& g, void (TStudienbuchAbgangszeugnisDruckenDlg::*slot)());
    QString ortKey() const;
    QString abgangKey() const;

    TGlobalDM& m_global;
    int m_aktZP;
    QList<Art> m_arten;
};

} // namespace orvik
