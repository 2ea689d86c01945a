/*
 * Answers the pages' questions from the program's global data modules and dialogs. Where a module
 * can be absent, the methods mostly fall back to a fixed default or do nothing; dm() throws
 * instead, so whatever is built on it needs an open year group. Pages obtain their context through
 * von(), which prefers an implementing parent widget to the one program-wide object.
 */
#include "ui/kartei/karteinotenkontext.h"

#include "check/checkdm.h"
#include "data/dm.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "platform/util/exception.h"
#include "ui/ephase/leistg11musterdlg.h"
#include "ui/kartei/zeugnisbemerkungdlg.h"
#include "ui/main/kopfform.h"
#include "ui/noten/sldmusterdlg.h"

#include <QAction>
#include <QDate>

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace orvik {

TDM& TKarteiNotenKontext::dm()
{
    if (!DM())
        throw Exception(QStringLiteral("Es ist kein Jahrgang geöffnet."));
    return *DM();
}

ZeitPunkte TKarteiNotenKontext::AktZP() { return CheckDM() ? CheckDM()->AktZP() : zpJahrgAng; }

AktSemester TKarteiNotenKontext::AktSem() { return CheckDM() ? CheckDM()->AktSem() : asVorkurs; }

void TKarteiNotenKontext::EinSchuelerCheck(const QString& schuelerNr, bool valenzOptimierung, int kurseEinzubringen)
{
    if (CheckDM())
        CheckDM()->EinSchuelerCheck(schuelerNr, valenzOptimierung, kurseEinzubringen);
}

QStringList TKarteiNotenKontext::SportKuerzel()
{
    // read from the subject table without moving it
    QStringList kuerzel;
    Dataset* f = dm().FaecherTable();
    // A closed table gives an empty list, whereas a year group that is not open already ended in
    // the exception of dm().
    if (!f || !f->isActive())
        return kuerzel;
    Field& kat = f->fieldByName(QStringLiteral("Kategorie"));
    Field& kz = f->fieldByName(QStringLiteral("Kuerzel"));
    for (int r = 0; r < f->recordCount(); ++r)
        if (f->valueAt(r, kat.index()).toInt() == fkSport)
            kuerzel << f->valueAt(r, kz.index()).toString();
    return kuerzel;
}

int TKarteiNotenKontext::Schulart() { return InfoDM() ? InfoDM()->GetSchulart() : saGymnasium; }

QColor TKarteiNotenKontext::Farbe(TAbiColors rolle, TAbiColorKind art)
{
    // stored as 0x00BBGGRR
    const int c = InfoDM() ? InfoDM()->GetFarben(rolle, art) : TInfoDM::DefaultFarbe(rolle, art);
    // Tested before the split into bytes, which would turn this marker into a real colour.
    if (c == clDefault)
        return {};
    // The lowest byte is red: 0x000080FF gives red 255, green 128 and blue 0.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QMessageBox::StandardButton TKarteiNotenKontext::Frage(QWidget* parent, const QString& text)
{
    const TModalResult r = MessageDlgDefaultButton(
        text, mtWarning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, 2, 0, parent);
    // Every result other than Yes and No counts as Cancel, so callers have just three cases to
    // handle.
    return r == mrYes ? QMessageBox::Yes : r == mrNo ? QMessageBox::No : QMessageBox::Cancel;
}

std::optional<QString> TKarteiNotenKontext::ZeugnisBemerkungWaehlen(QWidget* parent)
{
    if (!GlobalDM())
        return std::nullopt;
    TZeugnisBemerkungDlg dlg(GlobalDM()->ZeugnBemerkTable(), parent);
    // A cancelled dialog gives no value, as does the absent module above; an accepted entry comes
    // back as a value even if its text is empty.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.Eintrag();
}

void TKarteiNotenKontext::Hilfe(const QString& datei, int thema)
{
    (void)thema; // the help viewer opens the file at its start page
    QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
}

// The check driver's answer comes first; without it the year group's own context decides, and dm()
// throws when none is open.
bool TKarteiNotenKontext::PlanungFuerVS() { return CheckDM() ? CheckDM()->PlanungFuerVS() : dm().context().PlanungFuerVS(); }

int TKarteiNotenKontext::AllgInfoInteger(const QString& key, int def)
{
    return InfoDM() ? InfoDM()->GetAllgInfoInteger(key, def) : def;
}

void TKarteiNotenKontext::SetAllgInfoInteger(const QString& key, int value)
{
    if (InfoDM())
        InfoDM()->SetAllgInfoInteger(key, value);
}

bool TKarteiNotenKontext::JahrgInfoBoolean(const QString& key, bool def)
{
    return InfoDM() ? InfoDM()->GetJahrgInfoBoolean(key, def) : def;
}

QAction* TKarteiNotenKontext::Menuepunkt(const QString& name) { return KopfForm() ? KopfForm()->item(name) : nullptr; }

void TKarteiNotenKontext::Leistg11MusterZeigen(QWidget* parent)
{
    TLeistg11MusterDlg dlg(dm(), parent);
    dlg.exec();
}

void TKarteiNotenKontext::SLDMusterZeigen(QWidget* parent) { TSLDMusterDlg::Zeige(dm(), parent); }

QDate TKarteiNotenKontext::Heute() { return QDate::currentDate(); }

TKarteiNotenKontext& TKarteiNotenKontext::von(QWidget* w)
{
    // The search starts at w itself and the nearest match wins. The parents must already be linked
    // at the time of the call, otherwise the program's context is returned, as it is for a null w.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* k = dynamic_cast<TKarteiNotenKontext*>(p))
            return *k;
    // Created on first use and shared by all callers without a card, including its course lists.
    static TKarteiNotenKontext programm;
    return programm;
}

} // namespace orvik
