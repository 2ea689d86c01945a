/*
 * Answers the year-group module's questions by forwarding them to the program's global modules,
 * which are looked up afresh on each call. A missing global data module is an error, whereas a
 * missing settings module gives a default value or makes the call do nothing. Questions to the
 * user run through replaceable functions, and check requests through hooks that are filled from
 * outside after construction.
 */
#include "programdmcontext.h"

#include "check/checkdm.h"
#include "data/ablagedm.h"
#include "datamodel/persistencemanager.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/zeqloginmodel.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/dataset/memorytable.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "platform/util/exception.h"
#include "ui/main/dialogparent.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace orvik {

namespace {

// Throws instead of returning null, so the forwarding methods below can use the result without a
// test of their own.
TGlobalDM& global()
{
    TGlobalDM* g = GlobalDM();
    if (!g)
        throw Exception(QStringLiteral("Das globale Datenmodul fehlt."));
    return *g;
}

// Built by hand rather than through MessageDlgDefaultButton: the three
// buttons carry texts of their own, which the standard buttons cannot.
int loeschenFenster()
{
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(TProgramDMContext::LoeschenTitel),
                    QString::fromUtf8(TProgramDMContext::LoeschenWarnung), QMessageBox::NoButton,
                    TDialogParent::Get());
    box.setInformativeText(QString::fromUtf8(TProgramDMContext::LoeschenFrage));
    QPushButton* endgueltig =
        box.addButton(QString::fromUtf8(TProgramDMContext::LoeschenEndgueltig), QMessageBox::YesRole);
    QPushButton* ablage = box.addButton(QString::fromUtf8(TProgramDMContext::LoeschenAblage), QMessageBox::NoRole);
    QPushButton* abbrechen =
        box.addButton(QString::fromUtf8(TProgramDMContext::LoeschenAbbrechen), QMessageBox::RejectRole);
    // Enter on the freshly opened box, Escape and closing it all lead to 2, the answer that leaves
    // the pupil's record untouched.
    box.setDefaultButton(abbrechen);
    box.setEscapeButton(abbrechen);
    box.exec();
    // Compared by pointer, since buttons with texts of their own have no standard button code that
    // exec() could return.
    if (box.clickedButton() == endgueltig)
        return 0;
    if (box.clickedButton() == ablage)
        return 1;
    return 2;
}

} // namespace

const char* const TProgramDMContext::NeuerDatensatzFrage = "Wollen Sie einen neuen Datensatz anfügen?";
const char* const TProgramDMContext::LoeschenTitel = "Schüler löschen";
const char* const TProgramDMContext::LoeschenWarnung =
    "Vorsicht: Sie sind im Begriff, den\r\nvollständigen Schüler-Datensatz zu entfernen.";
const char* const TProgramDMContext::LoeschenFrage = "Wie wollen Sie fortfahren?";
const char* const TProgramDMContext::LoeschenEndgueltig = "Schülerdatensatz unwiderruflich löschen";
const char* const TProgramDMContext::LoeschenAblage = "Schülerdatensatz in Ablage überführen und löschen";
const char* const TProgramDMContext::LoeschenAbbrechen = "Operation abbrechen -> Keine Änderung";

// Each function can be replaced on its own, because a message box is put in just where the caller
// left one empty. After the constructor none of the five is empty, which is why the methods below
// call them without a test.
TProgramDMContext::TProgramDMContext(Fragen fragen) : m_fragen(std::move(fragen))
{
    // The link keeps the addresses of two members of this object. Both are declared before the
    // link in the class and therefore outlive it on destruction; keep that order when adding
    // members.
    m_kwLink.setFortschritt(&m_kwLade);
    m_kwLink.setFehlerBericht(&m_kwFehler);
    if (!m_fragen.neuerDatensatz)
        m_fragen.neuerDatensatz = [] {
            // Cancel counts like No here: a new record is added on Yes alone.
            return QMessageBox::question(TDialogParent::Get(), QString(),
                                         QString::fromUtf8(NeuerDatensatzFrage),
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                   == QMessageBox::Yes;
        };
    if (!m_fragen.schuelerLoeschen)
        m_fragen.schuelerLoeschen = loeschenFenster;
    if (!m_fragen.frage)
        m_fragen.frage = [](const QString& text) {
            return QMessageBox::question(TDialogParent::Get(), QString(), text,
                                         QMessageBox::Yes | QMessageBox::No)
                   == QMessageBox::Yes;
        };
    if (!m_fragen.warnung)
        m_fragen.warnung = [](const QString& text) {
            QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, TDialogParent::Get());
            // Keeps the warning above the program's other windows, unlike the plain information
            // box below.
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
            box.exec();
        };
    if (!m_fragen.information)
        m_fragen.information = [](const QString& text) {
            QMessageBox::information(TDialogParent::Get(), QString(), text);
        };
}

QSqlDatabase TProgramDMContext::connectionJahrgangDB() { return global().connectionJahrgangDB(); }
int TProgramDMContext::AktJahrgang() { return global().AktJahrgang(); }

int TProgramDMContext::AktZeitpunkt()
{
    TInfoDM* info = InfoDM();
    // Without a settings module the point in time is 0.
    return info ? info->Zeitpunkt() : 0;
}

void TProgramDMContext::ExklusivZugriff()
{
    if (TInfoDM* info = InfoDM())
        info->ExklusivZugriff();
}

void TProgramDMContext::KeinExklusivZugriff()
{
    if (TInfoDM* info = InfoDM())
        info->KeinExklusivZugriff();
}

// Goes out as a broadcast to the registered application components, so the sender need not know
// who reacts to the code.
void TProgramDMContext::SendeKWNachricht(int code) { ApplicationComponents::instance().broadcast(code); }

bool TProgramDMContext::AutomatischKWAktivieren()
{
    TInfoDM* info = InfoDM();
    // False both without a settings module and, through the fallback passed along, when the year
    // group has no such entry.
    return info && info->GetJahrgInfoBoolean(QStringLiteral("AutomatischKWAktivieren"), false);
}

bool TProgramDMContext::istJahrgang2019Ab2018() { return global().istJahrgang2019Ab2018(); }

int TProgramDMContext::GetSchulart()
{
    TInfoDM* info = InfoDM();
    return info ? info->GetSchulart() : 0;
}

// A filter counts as set as soon as the global module holds a filter object; what the filter
// contains is not looked at.
bool TProgramDMContext::SchuelerFilterGesetzt() { return global().SchuelerFilter() != nullptr; }
bool TProgramDMContext::IsSchuelerInFilter(const QString& schuelerNr) { return global().IsSchuelerInFilter(schuelerNr); }

bool TProgramDMContext::DirekteUeberp()
{
    TInfoDM* info = InfoDM();
    // The answer without a settings module is true here, the opposite of AutomatischKWAktivieren.
    return info ? info->DirekteUeberp() : true;
}

int TProgramDMContext::StandardMdlVZ()
{
    TInfoDM* info = InfoDM();
    // The 30 stands twice on purpose of agreement: a missing entry and a missing module have to
    // give the same value, so change both together.
    return info ? info->GetJahrgInfoInteger(QStringLiteral("StandardMdlVZ"), 30) : 30;
}

bool TProgramDMContext::Fremdsprache9Wahl()
{
    TInfoDM* info = InfoDM();
    return info ? info->GetJahrgInfoBoolean(QStringLiteral("Fremdsprache9Wahl"), true) : true;
}

int TProgramDMContext::BelBeruecksichtigung()
{
    TInfoDM* info = InfoDM();
    return info ? info->GetBelBeruecksichtigung() : 0;
}

QString TProgramDMContext::AVStandard()
{
    TInfoDM* info = InfoDM();
    return info ? info->getAVStandard() : QString();
}

QString TProgramDMContext::SVStandard()
{
    TInfoDM* info = InfoDM();
    return info ? info->getSVStandard() : QString();
}

bool TProgramDMContext::KWFuerPKurseErzeugen()
{
    TInfoDM* info = InfoDM();
    return info && info->KWFuerPKurseErzeugen();
}

QString TProgramDMContext::SchulBez1()
{
    TInfoDM* info = InfoDM();
    return info ? info->GetAllgInfoString(QStringLiteral("SchulBez1")) : QString();
}

QString TProgramDMContext::SchulBez2()
{
    TInfoDM* info = InfoDM();
    return info ? info->GetAllgInfoString(QStringLiteral("SchulBez2")) : QString();
}

void TProgramDMContext::EinSchuelerCheck(const QString& schuelerNr)
{
    // The hook is still empty between the construction of this context and the creation of the
    // check module; a request in that time is dropped without an error.
    if (pruefung.einSchuelerCheck)
        pruefung.einSchuelerCheck(schuelerNr);
}

void TProgramDMContext::RefreshCheckTable(const QString& table)
{
    if (pruefung.refreshCheckTable)
        pruefung.refreshCheckTable(table);
}

void TProgramDMContext::AktualisiereSchuelerData()
{
    ApplicationComponents::instance().broadcast(msgSchuelerDataChanged);
}

Dataset* TProgramDMContext::GlobalLookupTable(const QString& name)
{
    TGlobalDM& g = global();
    // The name is looked up in the list first, so an unknown table gives null and LookupTable is
    // asked just for names the module knows. The table stays with the global module; the caller
    // must not free it.
    if (!g.LookupTableNames().contains(name))
        return nullptr;
    return &g.LookupTable(name);
}

QString TProgramDMContext::KTTextLang(int kursTyp) { return global().getKTTextLang(kursTyp); }

void TProgramDMContext::FitPKursToVOGO(const QString& schuelerNr, int schwerpunkt, int vogo)
{
    global().FitPKursToVOGO(schuelerNr, schwerpunkt, vogo);
}

void TProgramDMContext::LogActivity(int aktion, const QString& wert, const QString& text)
{
    // The caller has to pass the number of a TLogAktion value, as the cast does not test it.
    // Without a settings module the entry is dropped.
    if (TInfoDM* info = InfoDM())
        info->LogActivity(logDataset, TLogAktion(aktion), wert, text);
}

bool TProgramDMContext::FrageNeuerDatensatz() { return m_fragen.neuerDatensatz(); }
int TProgramDMContext::FrageSchuelerLoeschen() { return m_fragen.schuelerLoeschen(); }
bool TProgramDMContext::Frage(const QString& text) { return m_fragen.frage(text); }
void TProgramDMContext::Information(const QString& text) { m_fragen.information(text); }

void TProgramDMContext::SchuelerToAblage(const QString& schuelerNr)
{
    TAblageDM* ablage = AblageDM();
    // Missing archive module: an exception and not a quiet return, because the caller would
    // otherwise take the pupil for archived and could go on to delete the record.
    if (!ablage)
        throw Exception(QStringLiteral("Das Ablage-Datenmodul fehlt."));
    ablage->SchuelerToAblage(schuelerNr);
}

} // namespace orvik

namespace orvik {

void TProgramDMContext::Warnung(const QString& text) { m_fragen.warnung(text); }

void TProgramDMContext::SendeHauptfenster(int command, const QString& text, int param)
{
    // Text and number travel in one list, the text first. A receiver has to unpack them in this
    // order.
    ApplicationComponents::instance().sendCommand(command, QVariantList{text, param});
}

int TProgramDMContext::LoggedInUserID() { return GetZeqLoginModel().LoggedInUserID(); }

bool TProgramDMContext::GetAllgInfoBoolean(const QString& key, bool def)
{
    TInfoDM* info = InfoDM();
    // Without a settings module the caller's own default comes back, the same answer as for a key
    // that was not stored.
    return info ? info->GetAllgInfoBoolean(key, def) : def;
}

void TProgramDMContext::SetAllgInfoBoolean(const QString& key, bool value)
{
    // Without a settings module the value is not kept, and a later read gives the reader's
    // default.
    if (TInfoDM* info = InfoDM())
        info->SetAllgInfoBoolean(key, value);
}

QSqlDatabase TProgramDMContext::connectionKolvisDB() { return global().connectionKolvisDB(); }

QString TProgramDMContext::KolvisDBName() { return GetSevranoInfoData().getDBPrefix(dbRootUserKolvis); }

QString TProgramDMContext::JahrgangDBName() { return GetSevranoInfoData().getAktuellerJahrgangAlsMySQLDBName(); }

// The administration-system model runs on the connection the persistence link opens.
void TProgramDMContext::tiopfConnect()
{
    // The order matters: the persistence manager receives just the name of the connection, so the
    // global module has to set the connection up before the name is read.
    global().tiopfConnect();
    TPersistenceManager::Instance().SetConnectionName(global().connectionZeqDB().connectionName());
}

bool TProgramDMContext::PlanungFuerVS()
{
    // Asked on each call, since the check module is created after this context. Until then, and
    // after its release, the base class's answer applies.
    if (TCheckDM* check = CheckDM())
        return check->PlanungFuerVS();
    return TDMContext::PlanungFuerVS();
}

} // namespace orvik
