#pragma once

#include "domain/abitypes.h"
#include "ui/kursplaner/generalkwdlg.h"

#include <QList>
#include <QVariant>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orvik {

class TAbiFrxHelper;
class TDM;
class TfrxUserDataSet;
class TKWFaecherWahlListeDlg;

// "Fächer-Wahl-Übersicht": for one half-year and the chosen exam kinds,
// course types and focuses, how many pupils chose each subject (diagonal)
// and each pair of subjects together.
class TKWFaecherWahlUebersDlg : public TGeneralKWDlg {
    Q_OBJECT
public:
    explicit TKWFaecherWahlUebersDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKWFaecherWahlUebersDlg() override;
    static TKWFaecherWahlUebersDlg* Instance();
    void setFormVar(TFormBase* window) override;

    void UpdateKW() override { Neuaufbau(); }

    // The matrix from the filters.
    void Neuaufbau();
    // "Schüler-&Liste": the list of the selected cell (null on a row without heading).
    TKWFaecherWahlListeDlg* SchuelerListe();
    void Drucken();
    // Report values for the records of "HorzDS" and "VertDS".
    bool BerichtWert(const QString& name, int horz, int vert, QVariant& value) const;

    int Semester() const;
    PKennungenSet GewaehltePK() const;
    KursTypenSet GewaehlteTypen() const;
    TSchwerpunktSet GewaehlteSchwerpunkte() const;
    QString Klasse() const;

    QButtonGroup* SemGruppe = nullptr;
    QList<QCheckBox*> PKBoxen;
    QList<QCheckBox*> TypBoxen;
    QList<QCheckBox*> SchwerpunktBoxen;
    QCheckBox* EPhWahlenCB = nullptr;
    QLabel* KlasseLabel = nullptr;
    QLineEdit* KlasseEdit = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* ListeButton = nullptr;
    QPushButton* DruckButton = nullptr;
    TAbiFrxHelper* Helper = nullptr;

private:
    QWidget* filterPanel();
    void setzeZelle(int row, int col, const QString& text);
    QString zelle(int row, int col) const;
    void ausfuehren(const std::function<void()>& aktion);

    TDM& m_dm;
    TfrxUserDataSet* m_horz = nullptr;
    TfrxUserDataSet* m_vert = nullptr;
    TfrxUserDataSet* m_bericht = nullptr;
};

} // namespace orvik
