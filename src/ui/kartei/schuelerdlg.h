#pragma once

#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/karteiseiten.h"
#include "ui/kursplaner/generalkwdlg.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <map>

class QAbstractButton;
class QCheckBox;
class QEventLoop;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QUrl;

namespace orvik {

class Field;
class TDM;
class TKarteiDatenquelle;
class TKarteiSeite;
class TKWKurs;

// The pupil record card "Personen-Kartei": the tabs of the registry on the
// current pupil of TDM's pupil table, the navigator, the check panel, the
// counts and the quick searches. One card per program run. Its pages ask
// it for the module, the time point and the sport subjects.
class TSchuelerDlg : public TGeneralKWDlg, public TKarteiNotenKontext {
    Q_OBJECT
public:
    // What the card asks of the rest of the program; set once at start.
    struct Dienste {
        std::function<QString()> version;
        // ID and size of the active pupil filter.
        std::function<QString()> filterID;
        std::function<int()> filterGroesse;
        // The desktop's character map (empty: none installed).
        std::function<QString()> zeichentabelle;
        std::function<void(const QString& programm)> starte;
        // The desktop's handler of an address ("mailto:").
        std::function<void(const QUrl& adresse)> oeffneUrl;
    };
    static Dienste& dienste();

    // modal: for the class conference, never docked.
    TSchuelerDlg(TDM& dm, QWidget* owner = nullptr, bool modal = false);
    ~TSchuelerDlg() override;
    static TSchuelerDlg* Instance();
    void setFormVar(TFormBase* window) override;
    void AfterConstruction() override;

    void ShowElfer();
    void ShowKurswahlen();
    void ShowWahlUebers();
    void ShowSemesterNoten();
    void ShowPruefungsfach();
    void ShowAbiturDaten();
    // Shows the card modally with "Editieren beenden" instead of the
    // navigator; returns the modal result.
    int ShowEphaseModal();
    void chkSchuelerLegendePropertiesChange();
    // The check boxes behind the main window's "Personenkartei" actions.
    enum TKarteiSchalter { UnterkurseRot, BlockverteilungGelb, PersonenEinfaerben };
    bool Schalter(TKarteiSchalter s) const;
    void Umschalten(TKarteiSchalter s);
    void InvalidateSemNotenGrid();

    // Hooks of the notifications.
    void ZeitpunktChanged() override;
    void BelBeruecksichtigungChanged() override;
    void KWStateChanged() override;
    void QueryCloseKW() override {}
    void CloseKW() override {}
    void UpdateKW() override;

    // "Überprüfen".
    void UeberpButtonClick();
    void FormActivate() override;
    void FormDeactivate() override;
    // The tab visibility of the rules.
    void TabSichtbarkeit();
    void PageControlChange();

    TDM& dm() override { return FDM; }
    ZeitPunkte AktZP() override;
    QStringList SportKuerzel() override { return FSportKuerzel; }
    int Schulart() override;
    QList<TKWKurs*>& KursListe(TKursListe welche) override
    {
        return welche == MoeglKurse ? moeglKurse : welche == KompKurse ? kompKurse : gesKurse;
    }
    TKarteiSeite* Seite(TKarteiSeiten::Position p) const;
    // The tab is in the page control and shown.
    bool TabGezeigt(TKarteiSeiten::Position p) const;
    TKarteiSeiten::Position AktiveSeite() const;
    // Whether the page missed pupil changes while it was hidden.
    bool SeiteVeraltet(TKarteiSeiten::Position p) const { return m_veraltet.contains(p); }

    QList<TKWKurs*> moeglKurse, kompKurse, gesKurse;
    QStringList FSportKuerzel;
    int savedSLDID = -1;
    bool FSportPanelVisible = false;
    bool FModal = false;

    QTabWidget* PageControl = nullptr;
    QWidget* panelTop = nullptr;
    QWidget* panelBottom = nullptr;
    QWidget* SchuelerNavigator = nullptr;
    QPushButton* btnEditierenBeenden = nullptr;
    QWidget* panelUeberpruefung = nullptr;
    QLabel* lblUeberprueft = nullptr;
    QLabel* imgUeberprueft = nullptr;
    QLabel* lblFehlertext = nullptr;
    QLabel* lblFehlercode = nullptr;
    QLabel* lblFehlerart = nullptr;
    QPushButton* UeberpButton = nullptr;
    QGroupBox* gbInfobox = nullptr;
    QLabel* lblMaennlich = nullptr;
    QLabel* lblWeiblich = nullptr;
    QLabel* lblSchuelerNr = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblSportGesamt = nullptr;
    QLineEdit* edSucheNr = nullptr;
    QLineEdit* edSucheName = nullptr;
    QToolButton* btnDrucken = nullptr;
    QToolButton* btnZeichentabelle = nullptr;
    TKarteiDatenquelle* SLDNotifyDS = nullptr;
    TKarteiDatenquelle* PKurseNotifyDS = nullptr;
    TKarteiDatenquelle* SchuelerNotifyDS = nullptr;
    // The picture of the check panel ("warnung", "laecheln", "desktop", ...).
    QString UeberpruefungsBild() const { return m_bild; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void FormClose() override;

private:
    void aufbauen();
    QWidget* kopfBauen();
    QWidget* pruefPanelBauen();
    QWidget* fussBauen();
    void datenquellenVerbinden();
    QAbstractButton* schalterKnopf(TKarteiSchalter s) const;
    QGroupBox* legende() const;
    QWidget* navigatorBauen();
    void SchuelerNotifyDSDataChange(Field* field);
    void SLDNotifyDSDataChange(Field* field);
    void pruefPanel();
    void setzeBild(const QString& name);
    void namensFarbe();
    void zaehlen();
    void kurswahlFilter();
    bool tasten(int key, Qt::KeyboardModifiers mods);
    void seitenMelden(const std::function<void(TKarteiSeite*)>& f);
    int indexVon(TKarteiSeiten::Position p) const;
    void zeigeTab(TKarteiSeiten::Position p, bool nurWennGezeigt);

    TDM& FDM;
    std::map<TKarteiSeiten::Position, TKarteiSeite*> m_seiten;
    QSet<TKarteiSeiten::Position> m_rechteVersteckt;
    QSet<TKarteiSeiten::Position> m_veraltet;
    QString m_bild;
    bool m_aktiv = false;
    int m_modalErgebnis = 0;
    QEventLoop* m_modalLoop = nullptr;
};

} // namespace orvik
