#pragma once

#include "platform/ui/generaldlg.h"

#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

namespace orvik {

class Dataset;
class TDM;
class TKlassenUebersAbfragen;

// "Notenübersicht einer Klasse": the grades of one class of the
// introductory phase for one half-year, pupils against subjects. Follows the
// class of the current pupil of the year group; one instance, non-modal.
class TKlassenUebersDlg : public TGeneralDlg {
    Q_OBJECT
public:
    ~TKlassenUebersDlg() override;

    // Creates the window for half-year ahj (1 or 2) on the program's
    // year-group module; it becomes the one instance. The caller shows it.
    static TKlassenUebersDlg* CreateFuerHalbjahr(QWidget* owner, int ahj);
    // The open window, or null.
    static TKlassenUebersDlg* Instanz();

    int hj() const { return m_hj; }
    QString aktKlasse() const { return m_aktKlasse; }
    // The regulation index of a pupil row of the grid (row 1 is the first pupil).
    int ZeilenVOGO(int row) const;

    void FitGrid(TfsValue v) override;
    // Font step: a positive step enlarges, otherwise shrinks.
    virtual void SchriftSchritt(int schritt);

    // Refills the grid for the current pupil's class.
    void Fuellen();
    void DruckenClick();
    void SchriftResetClick();

    QLabel* KlasseLabel = nullptr;
    QLabel* HJLabel = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* DruckenButton = nullptr;
    QPushButton* SchriftPlusButton = nullptr;
    QPushButton* SchriftMinusButton = nullptr;
    QPushButton* SchriftResetButton = nullptr;
    QPushButton* AktualisierenButton = nullptr;

protected:
    TKlassenUebersDlg(int ahj, TDM* dm, QWidget* parent = nullptr);

private:
    void SchuelerGeaendert();
    void fuellen(const QString& klasse);
    void spaltenFuellen();
    void zeilenFuellen();
    void notenEintragen(Dataset& noten, bool mitArt, bool ab2019);
    void zusatzSpalten(const QString& titel1, const QString& feld1, const QString& titel2, const QString& feld2);
    void setzeZelle(int row, int col, const QString& text);
    void fixeZellenFaerben();
    int zeileVon(const QString& schuelerNr) const;
    int spalteVon(const QString& kopf) const;

    int m_hj = 1;
    QString m_aktKlasse;
    TDM* m_dm = nullptr;
    TKlassenUebersAbfragen* m_abfragen = nullptr;
    QList<int> m_vogo;
};

} // namespace orvik
