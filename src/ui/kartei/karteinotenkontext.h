#pragma once

#include "domain/abitypes.h"
#include "ui/kartei/karteiseiten.h"

#include <QColor>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

class QAction;
class QDate;
class QWidget;

namespace orvik {

class TDM;
class TKWKurs;

// What the grade and Abitur pages of the record card ask of the card and
// of the program. The card implements it (the pages find it among their
// parent widgets); without one the pages use the program's data modules.
class TKarteiNotenKontext {
public:
    virtual ~TKarteiNotenKontext() = default;

    virtual TDM& dm();
    // Current time point and half-year of the check driver.
    virtual ZeitPunkte AktZP();
    virtual AktSemester AktSem();
    // The check of one pupil at the current time point.
    virtual void EinSchuelerCheck(const QString& schuelerNr, bool valenzOptimierung, int kurseEinzubringen);
    // Abbreviations of the subjects of category Sport.
    virtual QStringList SportKuerzel();
    virtual int Schulart();
    // The user's colour of an exam-subject kind; invalid: the control's own.
    virtual QColor Farbe(TAbiColors rolle, TAbiColorKind art);
    // A warning with Yes, No and Cancel, No as default.
    virtual QMessageBox::StandardButton Frage(QWidget* parent, const QString& text);
    // The lookup "Zeugnisbemerkungen": the chosen remark's `Eintrag`.
    virtual std::optional<QString> ZeugnisBemerkungWaehlen(QWidget* parent);
    virtual void Hilfe(const QString& datei, int thema);
    // Whether the course planning concerns the introductory phase.
    virtual bool PlanungFuerVS();
    // Settings of the program and of the open year group.
    virtual int AllgInfoInteger(const QString& key, int def);
    virtual void SetAllgInfoInteger(const QString& key, int value);
    virtual bool JahrgInfoBoolean(const QString& key, bool def);
    // The main window's menu entry of that name (null: none).
    virtual QAction* Menuepunkt(const QString& name);
    // The modal pattern copies of the class teaching and of the course choices.
    virtual void Leistg11MusterZeigen(QWidget* parent);
    virtual void SLDMusterZeigen(QWidget* parent);
    // Today (the printouts' school year).
    virtual QDate Heute();
    // The planner courses of the card: possible for and compatible with the
    // current choice, and those of the current pupil. Views, owning nothing.
    enum TKursListe { MoeglKurse, KompKurse, GesKurse };
    virtual QList<TKWKurs*>& KursListe(TKursListe welche) { return m_kursListen[welche]; }

    // The kontext of the card that holds w, else the program's.
    static TKarteiNotenKontext& von(QWidget* w);

private:
    QList<TKWKurs*> m_kursListen[3];
};

// Registers a card page that asks the card through its context.
template <class Seite>
void RegistriereKontextSeite(TKarteiSeiten::Position position)
{
    TKarteiSeiten::registriere(position, [](QWidget* parent) -> TKarteiSeite* {
        return new Seite(TKarteiNotenKontext::von(parent), parent);
    });
}

} // namespace orvik
