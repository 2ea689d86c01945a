// The course card: hidden cells, colours, information panel and actions.

#include "ui/kursplaner/kwkursedlg.h"

#include "data/dm.h"
#include "data/infodm.h"
#include "domain/abitypes.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/dataset/datasetmodel.h"
#include "ui/abiimport/pruefungsfarben.h"
#include "ui/kartei/farbdelegate.h"
#include "ui/kursplaner/kwkartenhilfen.h"
#include "ui/kursplaner/kwkurskopierendlg.h"
#include "ui/kursplaner/kwkursstaerkendlg.h"
#include "ui/kursplaner/kwteilndlg.h"
#include "ui/kursplaner/kwwahlenzumkursdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvik {

namespace {

// Wraps the literals of this unit, all field names and display texts, as UTF-8.
QString SKwkursedlginfo(const char* s) { return QString::fromUtf8(s); }

// Field names are compared without regard to case; a name that is not in the list gives false.
bool istEins(const QString& feld, std::initializer_list<const char*> namen)
{
    for (const char* n : namen)
        if (feld.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Half-year fields hidden outside the range anfang..ende.
bool halbjahrVersteckt(int h, int anfang, int ende)
{
    // Example with anfang 2 and ende 3: half-years 1 and 4 are hidden, 2 and 3 are shown.
    // Half-year 1 is tested only against anfang and half-year 4 only against ende, because the
    // range lies within 1..4.
    switch (h) {
    case 1: return anfang > 1;
    case 2: return anfang > 2 || ende < 2;
    case 3: return anfang > 3 || ende < 3;
    case 4: return ende < 4;
    default: return false;
    }
}

} // namespace

// The first rule that matches the field decides, and a field without a rule stays visible. Row
// values arrive through the callback, so the rules need no dataset of their own.
bool KursFeldVersteckt(const QString& feld, const std::function<QVariant(const QString&)>& wert, bool ab2016)
{
    const bool elfer = wert(SKwkursedlginfo("Elfer")).toBool();
    const int anfang = wert(SKwkursedlginfo("Anfang")).toInt();
    const int ende = wert(SKwkursedlginfo("Ende")).toInt();
    // Has to come before the general list below, which names GN2Kurs too. For these year groups
    // the subject category alone decides, so a sport course with Elfer set still shows the field.
    if (ab2016 && istEins(feld, {"GN2Kurs"})) {
        const int kategorie = wert(SKwkursedlginfo("FachKategorie")).toInt();
        return kategorie != fkSport && kategorie != fkSeminar;
    }
    if (istEins(feld, {"Leistungskurs", "P3Kurs", "P4Kurs", "GK", "ENKurs", "GN4Kurs", "GN2Kurs", "Pruefungsgruppe"}))
        return elfer;
    // These fields cover half-years 1 and 2, so a course that starts in 3 or later has no use for
    // them. The next rule is its mirror image for half-years 3 and 4: a course running 1-2 hides
    // Leiste2, Stunden13 and MaxSchueler13.
    if (istEins(feld, {"Leiste1", "Stunden12", "MaxSchueler12"}))
        return anfang > 2;
    if (istEins(feld, {"Leiste2", "Stunden13", "MaxSchueler13"}))
        return ende < 3;
    for (int h = 1; h <= 4; ++h)
        if (feld.compare(QStringLiteral("Gew%1").arg(h), Qt::CaseInsensitive) == 0)
            return halbjahrVersteckt(h, anfang, ende);
    return false;
}

bool ValenzFeldVersteckt(const QString& feld, int anfang, int ende)
{
    // The three fields of a half-year are hidden together. With anfang 1 and ende 2, Thema3,
    // Verwend3 and Verwend3Bez disappear, and likewise those of half-year 4.
    for (int h = 1; h <= 4; ++h)
        if (feld.compare(QStringLiteral("Thema%1").arg(h), Qt::CaseInsensitive) == 0
            || feld.compare(QStringLiteral("Verwend%1").arg(h), Qt::CaseInsensitive) == 0
            || feld.compare(QStringLiteral("Verwend%1Bez").arg(h), Qt::CaseInsensitive) == 0)
            return halbjahrVersteckt(h, anfang, ende);
    return false;
}

// Joins the table row to the planner object through the abbreviation. The lookup runs again on
// each call, so callers should fetch the course when they need it and not keep the pointer across
// a copy or a removal.
TKWKurs* TKWKurseDlg::AktKurs() const
{
    // The table is tested before its value is read; a closed or empty table counts as having no
    // course.
    if (!m_dm.aktkw || !m_kurse->isActive() || m_kurse->isEmpty())
        return nullptr;
    return m_dm.aktkw->kursliste.FindKurs(m_kurse->value(SKwkursedlginfo("Kuerzel")).toString());
}

void TKWKurseDlg::UpdateKW() { InfoAktualisieren(); }

void TKWKurseDlg::CheckStaendeChanged() { EmpfehlungLabel->setVisible(m_dm.UeberPruefEmpf); }

// Without a current course the method returns early and the panel keeps what it showed last.
void TKWKurseDlg::InfoAktualisieren()
{
    TKWKurs* k = AktKurs();
    if (!k)
        return;
    const bool elfer = k->elfer;
    // A course with elfer set is shown with half-years 1 and 2 only. The label arrays count from
    // 0, so indexes 2 and 3 are half-years 3 and 4.
    for (int i = 2; i < 4; ++i)
        for (QLabel* l : {SemLabel[i], TeilnLabel[i], AnwLabel[i]})
            l->setVisible(!elfer);
    LegendeLabel->setVisible(!elfer);
    KategorieLabel->setVisible(elfer);
    KategorieCombo->setVisible(elfer);
    // The choice counts are calculated only while the box is ticked; otherwise info stays zeroed
    // and the labels show "--" instead of misleading zeros.
    const bool anwahlen = AnwahlenCB->isChecked();
    TKWWahlAnzInfo info{};
    if (anwahlen)
        info = k->CalcWahlAnzInfo();
    // The result is one flat array with seven entries per half-year, starting at half-year 1: h =
    // 2 and i = 3 read entry 10.
    auto anw = [&](int h, int i) { return info[std::size_t((h - 1) * 7 + i)]; };
    for (int h = 1; h <= (elfer ? 2 : 4); ++h) {
        QLabel* t = TeilnLabel[h - 1];
        QLabel* a = AnwLabel[h - 1];
        if (elfer) {
            t->setText(QString::number(k->anzSchueler[h]));
            a->setText(anwahlen ? QString::number(anw(h, 0)) : SKwkursedlginfo("--"));
        } else {
            // Four figures in the order all participants, P3, P4, P5. The planner's arrays are
            // indexed by half-year from 1, the labels from 0. The choice counts below use the same
            // order, so both labels can be compared position by position.
            t->setText(QString::asprintf("%d/%d/%d/%d", k->anzSchueler[h], k->anzP3[h], k->anzP4[h], k->anzP5[h]));
            a->setText(anwahlen ? QString::asprintf("%d/%d/%d/%d", anw(h, 0), anw(h, 1), anw(h, 2), anw(h, 3))
                                : SKwkursedlginfo("--"));
        }
    }
}

void TKWKurseDlg::themenZeigen()
{
    // Without a valence row the range becomes 5..0, which no half-year satisfies, so the loop
    // hides all four lines without a special case.
    const bool leer = !m_valenzen->isActive() || m_valenzen->isEmpty();
    const int anfang = leer ? 5 : m_valenzen->value(SKwkursedlginfo("Anfang")).toInt();
    const int ende = leer ? 0 : m_valenzen->value(SKwkursedlginfo("Ende")).toInt();
    for (int i = 1; i <= 4; ++i) {
        const bool sichtbar = anfang <= i && i <= ende;
        ThemaLabel[i - 1]->setVisible(sichtbar);
        ThemaTextEdit[i - 1]->setVisible(sichtbar);
        ThemaButton[i - 1]->setVisible(sichtbar);
        ThemaBezLabel[i - 1]->setVisible(sichtbar);
        ThemaBezLabel[i - 1]->setText(leer ? QString() : m_valenzen->value(QStringLiteral("Thema%1Bez").arg(i)).toString());
    }
}

void TKWKurseDlg::SortierungClick(int i)
{
    // The position in this list is the button's id, so the order has to match the sort choices of
    // the window.
    static const char* const ordnungen[] = {"Kuerzel;Nummer", "Fach;Nummer", "Lehrer;Fach;Nummer", "SortKey;Kuerzel"};
    // An index outside the list, such as -1 for no button, leaves the sort order as it is.
    if (i < 0 || i >= int(std::size(ordnungen)))
        return;
    m_kurse->setIndexFieldNames(SKwkursedlginfo(ordnungen[i]));
}

void TKWKurseDlg::KursZurOptimierung()
{
    TKWKurs* k = AktKurs();
    // AktKurs returns a course only when there is a planner, so aktkw may be used from here on.
    // The Contains test keeps a course from entering the list twice.
    if (!k || m_dm.aktkw->optkurse.Contains(k))
        return;
    m_dm.aktkw->optkurse.Add(k);
    m_dm.UpdateKW();
}

void TKWKurseDlg::ThemaUebernehmen(int i)
{
    if (m_valenzen->isEmpty())
        return;
    m_valenzen->edit();
    // The half-year i runs from 1 to 4 and forms part of both field names, as in ThemaText2 and
    // Thema2Bez.
    m_valenzen->setValue(QStringLiteral("ThemaText%1").arg(i), m_valenzen->value(QStringLiteral("Thema%1Bez").arg(i)));
    m_valenzen->post();
    // the valence's edit put the course into edit mode too
    if (m_kurse->isEditing())
        m_kurse->post();
}

void TKWKurseDlg::WahllisteClick()
{
    if (TKWKurs* k = AktKurs())
        TFormBase::Create<TKWWahlenZumKursDlg>(m_dm, k)->show();
}

void TKWKurseDlg::ListeClick()
{
    if (TKWKurs* k = AktKurs())
        TFormBase::Create<TKWTeilnDlg>(m_dm, k)->show();
}

void TKWKurseDlg::KursstaerkenClick()
{
    if (!m_dm.aktkw)
        return;
    TKWKursstaerkenDlg dlg(m_dm, *m_dm.aktkw, this);
    dlg.exec();
}

void TKWKurseDlg::KopierenClick()
{
    TKWKurs* k = AktKurs();
    if (!k)
        return;
    TKWKursKopierenDlg dlg(m_dm, k, this);
    dlg.exec();
    // Refreshed after a cancelled dialog as well; after a copy the counts of this course may have
    // dropped, because choices moved to the new one.
    InfoAktualisieren();
}

bool TKWKurseDlg::DragStart()
{
    TKWKurs* k = AktKurs();
    if (!k)
        return false;
    // Mode and object list belong together: the mode tells the drop target what kind of objects
    // the list holds. assign replaces whatever an earlier drag left there.
    m_dm.dragModus = dmKurs;
    m_dm.dragObj.assign(1, k);
    return true;
}

void TKWKurseDlg::DragDrop()
{
    // Only choices and Leisten can be dropped on a course; a dragged course is ignored here.
    if (m_dm.dragModus != dmWahl && m_dm.dragModus != dmLeiste)
        return;
    if (TKWKurs* k = AktKurs())
        KWAufKursAblegen(m_dm, *k);
    InfoAktualisieren();
}

// The colour depends on the row alone, so a row is coloured evenly. The deferral colour takes
// precedence over the highlighting, and a default TZellFarbe means no colour of its own.
TZellFarbe TKWKurseDlg::Zellfarbe(int row, int)
{
    TZellFarbe z;
    if (!m_kurse->isActive() || row < 0 || row >= m_kurse->recordCount())
        return z;
    // Reads the flag from the row being painted, not from the current record.
    auto wert = [&](const char* n) { return m_kurse->valueAt(row, m_kurse->fieldByName(SKwkursedlginfo(n)).index()).toBool(); };
    auto setze = [&](const TPruefungsFarben::Farben& f) {
        z.schrift = f.first;
        z.hintergrund = f.second;
    };
    // The row is deferred when it belongs to the other phase than the one being planned: Elfer
    // rows outside the PlanungFuerVS mode, the remaining rows within it.
    if (ZurueckstellenCB->isChecked() && wert("Elfer") != m_dm.context().PlanungFuerVS()) {
        setze(TPruefungsFarben::SetForUnimportant(InfoDM()));
        return z;
    }
    if (!HervorhebenCB->isChecked())
        return z;
    // The first match wins: a course with both P3Kurs and P4Kurs set gets the P3 colour.
    if (wert("Leistungskurs") || wert("ENKurs"))
        setze(TPruefungsFarben::SetForLK(InfoDM()));
    else if (wert("P3Kurs"))
        setze(TPruefungsFarben::SetForP3(InfoDM()));
    else if (wert("P4Kurs") || wert("GN4Kurs"))
        setze(TPruefungsFarben::SetForP4(InfoDM()));
    return z;
}

} // namespace orvik
