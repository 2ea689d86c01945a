#pragma once

#include "platform/ui/generaldlg.h"
#include "ui/konferenz/klassenkonfeinstellungen.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace orvik {

class Dataset;
class TAbiDBGrid;
class TAbiQuery;
class TDM;

// "Klassenkonferenz": the common part of the two class-conference windows of
// the introductory phase. The user picks a class, may defer pupils, and then
// steps through the class pupil by pupil (deferred pupils in a second pass);
// the subclass shows the pupil's grades, the base the absences and the
// behaviour ratings of the conference's half-year.
class TKlassenKonfDlg : public TGeneralDlg {
    Q_OBJECT
public:
    static const char* const KeineSchuelerMessage;
    static const char* const ZurueckgestelltMessage;
    static const char* const KeinWeitererMessage;
    static const char* const KeinVorherigerMessage;

    TKlassenKonfDlg(TDM& dm, const TKlassenKonfEinstellungen& einstellungen, QWidget* parent = nullptr);
    ~TKlassenKonfDlg() override;

    void FormCreate() override;
    // The font step, then every grid fitted to its content.
    void FitGrid(TfsValue v) override;

    // ---- virtual operations of the conference windows
    // Fills the grade overview of the current pupil.
    virtual void ZeigeSchueler() {}
    virtual void AendereSchriftgroesse(int ADelta);
    virtual void SetzeSchriftgroesse(int ASize);
    // The conference's half-year (1 or 2).
    virtual int Halbjahr() const = 0;
    virtual void AktualisiereSchriftHinweise();

    // ---- handlers
    void MitwirkFestlegenClick();
    void KonfBeginnenClick();
    void MitwirkGridDblClick(int row);
    void MitwirkGridDrawCell(int row);
    void NextSchuelerButtonClick();
    void BeforeSchuelerButtonClick();
    void ChangeKlasseClick();
    void NoteAendernClick();
    void KlassenUebersButtonClick();
    void ArbeitsVAuswahlClick();
    void SozialVAuswahlClick();
    void ArbeitsVKFExit();
    void SozialVKFExit();
    bool MitwirkAbfFilterRecord(const QString& schuelerNr) const;
    void NotenUebersichtSheetShow();
    void actVergroessernExecute() { AendereSchriftgroesse(2); }
    void actVerkleinernExecute() { AendereSchriftgroesse(-2); }
    virtual void actResetExecute();

    // Shows an information ("Sie behandeln jetzt ..."); replaceable for tests.
    static std::function<void(QWidget* parent, const QString& text)>& Meldung();

    // The participants: pupil number and whether the pupil is deferred.
    struct TTeilnehmer {
        QString nr;
        bool zurueck = false;
    };
    QList<TTeilnehmer> klassenteiln;
    int aktpos = -1;
    bool ShowZurueck = false;
    int fDefaultSize = 8;

    QTabWidget* PageControl = nullptr;
    QWidget* KlassenAuswahlSheet = nullptr;
    QWidget* MitwirkSheet = nullptr;
    QWidget* NotenUebersichtSheet = nullptr;
    TAbiDBGrid* KlassenGrid = nullptr;
    TAbiQuery* KlassenAbfrage = nullptr;
    QPushButton* MitwirkFestlegen = nullptr;
    QTableWidget* MitwirkGrid = nullptr;
    QPushButton* KonfBeginnen = nullptr;
    QWidget* KopfPanel = nullptr;
    QLabel* KlasseTitel = nullptr;
    QLabel* KlasseLabel = nullptr;
    QLabel* SchuelerTitel = nullptr;
    QLabel* NameLabel = nullptr;
    QLabel* zurueckGestelltLabel = nullptr;
    QGroupBox* FehltageBox = nullptr;
    QLineEdit* Versaeumt = nullptr;
    QLineEdit* Entschuldigt = nullptr;
    QGroupBox* VerhaltenBox = nullptr;
    QPlainTextEdit* ArbeitsV = nullptr;
    QLineEdit* ArbeitsVKF = nullptr;
    QPushButton* ArbeitsVAuswahl = nullptr;
    QPlainTextEdit* SozialV = nullptr;
    QLineEdit* SozialVKF = nullptr;
    QPushButton* SozialVAuswahl = nullptr;
    QPushButton* KlassenUebersButton = nullptr;
    QPushButton* ChangeKlasse = nullptr;
    QPushButton* NoteAendern = nullptr;
    QPushButton* BeforeSchuelerButton = nullptr;
    QPushButton* NextSchuelerButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QAction* actVergroessern = nullptr;
    QAction* actVerkleinern = nullptr;
    QAction* actReset = nullptr;
    QList<QToolButton*> SchriftKnoepfe;

protected:
    TDM& dm() const { return m_dm; }
    const TKlassenKonfEinstellungen& einstellungen() const { return m_einstellungen; }
    // Where the subclasses put their controls.
    QVBoxLayout* KlassenSeiteLayout() const { return m_klassenSeite; }
    QVBoxLayout* UebersichtLayout() const { return m_uebersicht; }
    QVBoxLayout* RechtsLayout() const { return m_rechts; }
    // The grids whose font follows the font actions.
    virtual QList<QTableWidget*> Grids() const { return {MitwirkGrid}; }
    // The pupil row of the year-group module, edited, changed and posted in
    // one unit of work.
    void SchuelerSchreiben(const std::function<void(Dataset&)>& setzen);
    // Runs a handler and shows what it raises in the error box.
    bool Ausfuehren(const std::function<void()>& aktion);

private:
    QWidget* klassenSeiteBauen();
    QWidget* mitwirkSeiteBauen();
    QWidget* uebersichtSeiteBauen();
    QWidget* rechtsBauen(QWidget* parent);
    QWidget* fussBauen();
    void naechster();
    void vorheriger();
    void positionBehalten(void (TKlassenKonfDlg::*schritt)());
    void zeigeAktuellen();
    void anzeigen();
    void zeigeSeite(QWidget* seite);
    void verhaltenAuswaehlen(bool arbeitsV);
    void kurzformVerlassen(bool arbeitsV);
    QString feld(const char* stamm) const;
    void kopfAnordnen();

    TDM& m_dm;
    TKlassenKonfEinstellungen m_einstellungen;
    QVBoxLayout* m_klassenSeite = nullptr;
    QVBoxLayout* m_uebersicht = nullptr;
    QVBoxLayout* m_rechts = nullptr;
    bool m_schriftAn = false;
};

} // namespace orvik
