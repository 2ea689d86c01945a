/*
 * Builds and runs the datasets of one year-group database: base tables, in-memory choice lists,
 * master-detail links, filters and lookup fields, held by name and in creation order. The
 * constructor wires everything up without opening a base table; OpenTables then attaches the
 * connection taken from the context and opens sources before their dependents, and CloseTables
 * works backwards. On top of that sit the number generators for new students and courses, the
 * cursor navigation, the switchable student filter and the refresh calls. Connection, filter
 * state, global lists and user messages come from the context, which has to outlive the object.
 */
#include "data/dm.h"
#include "data/dmkursplanerlink.h"
#include "data/dmtext.h"

#include "domain/abitypes.h"
#include "domain/exception.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/scopedrestore.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {
// Plain pointer without ownership. SetDM neither deletes the old object nor takes over the new
// one, so whoever ends the object's life must also replace or clear this pointer.
TDM* g_dm = nullptr;

using dmtext::S;

} // namespace

// Null until SetDM has been called, so callers that can run early have to check the result.
TDM* DM()
{
    return g_dm;
}

void SetDM(TDM* dm)
{
    g_dm = dm;
}

// A type outside 0 to KursTypenCount - 1 gives an empty string instead of reading past the text
// array; -1, for example, gives "".
QString TDMContext::KTTextLang(int kursTyp)
{
    return kursTyp >= 0 && kursTyp < KursTypenCount ? S(KursTypenText[size_t(kursTyp)]) : QString();
}

// The order of the calls matters. Lookups read from the memory lists as well as from the tables,
// for example SLDTable from KursTypenTable, so both must be registered by name before
// createLookups runs.
TDM::TDM(TDMContext& context, NotificationComponent* owner, QObject* parent)
    : TGeneralDM(owner, parent), FContext(context)
{
    createMemoryLists();
    createDatasets();
    createDiffQueries();
    createLookups();
    createCalcFields();
    createRecordRules();
}

TDM::~TDM()
{
    // A planner that is still attached is released first, while the tables and the connection are
    // still usable. The exclusive access is given back even when releasing the lock fails, because
    // the exception ends in the inner handler; letting it leave a destructor would terminate the
    // program.
    if (aktkw) {
        // No broadcasts on the way out; the planner and its locks go.
        if (TDMKursplanerLink* link = FContext.KursplanerLink()) {
            link->Freigeben(aktkw);
            try {
                link->SperreFreigeben(*this);
            } catch (...) {
                // the server releases the lock with the connection at the latest
            }
        }
        aktkw = nullptr;
        FContext.KeinExklusivZugriff();
    }
    // The pending delete transaction is dropped before the tables it may concern are closed.
    FDeleteTx.reset();
    CloseTables();
}

// Gives null for a name that was not registered. Most callers here dereference the result at once,
// so names in the definition lists must match exactly, including case.
Dataset* TDM::dataset(const QString& name) const
{
    return FDatasets.value(name);
}

// Also null when the name belongs to a dataset that is not an SqlDataset. The open, close and
// refresh loops rely on this to pass over the memory lists, which share FDatasets and FOrder with
// the tables.
SqlDataset* TDM::table(const QString& name) const
{
    return qobject_cast<SqlDataset*>(FDatasets.value(name));
}

// Creates the dataset as a child of this module, so Qt deletes it together with the module. The
// position in FOrder is significant: OpenTables takes the tables it does not name itself in this
// order, and CloseTables runs through it backwards.
SqlDataset* TDM::addTable(const QString& name, const QString& tableName, const QString& order,
                          const QString& keyFields)
{
    auto* t = new SqlDataset(this);
    t->setObjectName(name);
    t->setTable(tableName, order);
    t->setTrimStrings(true);
    t->setEmptyAsNull(true);
    t->setRefreshAfterInsert(true);
    // Without key fields the dataset keeps its own default; an empty string in the definition list
    // therefore means "not set here", not "no key".
    if (!keyFields.isEmpty())
        t->setKeyFields(keyFields);
    FDatasets.insert(name, t);
    FOrder << name;
    return t;
}

// The field lists are given master first, then detail. Both datasets must already be registered.
// With LehrerSperrenTable and LehrerTable, the detail shows the rows whose Lehrer equals the
// Kuerzel of the current teacher.
void TDM::link(const QString& detail, const QString& master, const QString& masterFields,
               const QString& detailFields)
{
    dataset(detail)->setMaster(dataset(master), masterFields, detailFields);
}

// Fills small ID and text lists that need no database. They are opened here, once, and stay
// available when the year-group tables are closed and opened again.
void TDM::createMemoryLists()
{
    auto make = [this](const QString& name, const QList<QPair<int, QString>>& rows) {
        auto* m = new MemoryTable(this);
        m->setObjectName(name);
        m->addField(QStringLiteral("ID"), QMetaType::Int);
        m->addField(QStringLiteral("Bezeichnung"), QMetaType::QString, 20);
        m->open();
        for (const auto& r : rows)
            m->appendRecord({r.first, r.second});
        FDatasets.insert(name, m);
        FOrder << name;
    };
    // Both ends are included, so kt(ktGNiv2, ktGNiv2) gives a list with exactly one row. The IDs
    // are the enum values themselves, which means the lists depend on the order of the course
    // types in the enum.
    auto kt = [this](int from, int to) {
        QList<QPair<int, QString>> rows;
        for (int i = from; i <= to; ++i)
            rows.append({i, FContext.KTTextLang(i)});
        return rows;
    };
    make(QStringLiteral("KursTypenTable"), kt(ktLK, ktGNiv2));
    make(QStringLiteral("KT2002Table"), kt(ktLK, ktGK));
    make(QStringLiteral("KT2005QPhTable"), kt(ktENiv, ktGNiv2));
    make(QStringLiteral("KT2005EPhTable"), kt(ktGNiv2, ktGNiv2));
    make(QStringLiteral("JahrgangsstufenTable"), {{0, QStringLiteral("EPh")}, {1, QStringLiteral("QPh1")}, {2, QStringLiteral("QPh2")}});
}

void TDM::createDatasets()
{
    struct Def {
        const char* name;
        const char* table;
        const char* order;
        const char* keys;
    };
    // Several names stand for the same database table, for example SchuelerTable,
    // SchuelerLookupTable and SchuelerUpdateTable. Each has its own cursor, so a lookup or an
    // update can move to another record without disturbing the position that the user sees.
    static const Def defs[] = {
        {"FaecherTable", "faecher", "Kuerzel", ""},
        {"FaecherLookupTable", "faecher", "Kuerzel", ""},
        {"LehrerTable", "lehrer", "Kuerzel", ""},
        {"LehrerSperrenTable", "lehrersperren", "Lehrer", ""},
        {"PGRTable", "pgr", "Fach", "Kuerzel"},
        {"KurseTable", "kurse", "Kuerzel", "ID"},
        {"ValenzenTable", "valenzen", "KursID;SortKey;Anfang", "KursID;Fach;Anfang;Ende"},
        {"LeistenTable", "leisten", "Kuerzel", ""},
        {"StundenTable", "stunden", "Leiste", "Leiste;Tag;Stunde"},
        {"ThemenTable", "themen", "Kuerzel", ""},
        {"SportartenTable", "sportarten", "Kuerzel", "Kuerzel"},
        {"SchuelerTable", "schueler", "Nachname;Vorname;SchuelerNr", "SchuelerNr"},
        {"SchuelerLookupTable", "schueler", "Nachname;Vorname;SchuelerNr", "SchuelerNr"},
        {"SchuelerTableRecordCount", "schueler", "Nachname;Vorname;SchuelerNr", "SchuelerNr"},
        {"SchuelerPunkteTable", "schueler_punkte", "SchuelerNr;KurseEingebracht", "id"},
        {"PKurseTable", "pkurse", "SchuelerNr;Kennung", "id"},
        {"PKurseLookupTable", "pkurse", "SchuelerNr;Kennung", "SchuelerNr;Kennung"},
        {"SLDTable", "sld", "SchuelerNr;SortKey", "SchuelerNr;ID"},
        {"SprachenTable", "sprachen", "SchuelerNr", "id"},
        {"BelFaecherTable", "belfaecher", "SchuelerNr", "SchuelerNr;Fach"},
        {"WahlInfoTable", "wahlinfo", "SchuelerNr", "SchuelerNr"},
        {"Leistg11Table", "leistg11", "SchuelerNr;ID", "ID"},
        {"LeistVorkurseTable", "leistvorkurse", "fachart;Fach", "ID"},
        {"AbgeschlFaecherTable", "abgeschlfaecher", "SchuelerNr", "Kennung"},
        {"TZRTable", "tzr", "", "TagZeitRaum"},
        {"MFPTable", "mfp", "", ""},
        {"RaeumeTable", "raeume", "Kuerzel", "Kuerzel"},
        {"NationenTable", "nationen", "Kuerzel", "Kuerzel"},
        {"ReligionenTable", "religionen", "Kuerzel", "Kuerzel"},
        {"HerkunftTable", "herkunft", "Schluessel", ""},
        {"ArbeitsVTable", "arbeitsv", "", "Kurzform"},
        {"SozialVTable", "sozialv", "", ""},
        {"KlassenLehrerTable", "klassenlehrer", "Klasse", ""},
        {"Leistg11LehrerTable", "leistg11lehrer", "Klasse", ""},
        {"LeistVorkurseLehrerTable", "leistvorkurselehrer", "Klasse", ""},
        {"FachvorgabenTable", "fachvorgaben", "Schwerpunkt", ""},
        {"SessionsTable", "sessions", "id", ""},
        {"SLDUpdateTable", "sld", "SchuelerNr", "SchuelerNr;ID"},
        {"KurseUpdateTable", "kurse", "Kuerzel", ""},
        {"SchuelerUpdateTable", "schueler", "SchuelerNr", "SchuelerNr"},
        {"PKurseUpdateTable", "pkurse", "SchuelerNr;Kennung", "SchuelerNr;Kennung"},
    };
    for (const Def& d : defs)
        addTable(S(d.name), S(d.table), S(d.order), S(d.keys));
    // This second view of pkurse only serves as lookup source for SLDTable.PFachKennung; edits
    // belong in PKurseTable or PKurseUpdateTable.
    table(QStringLiteral("PKurseLookupTable"))->setReadOnly(true);

    link(QStringLiteral("LehrerSperrenTable"), QStringLiteral("LehrerTable"), QStringLiteral("Kuerzel"), QStringLiteral("Lehrer"));
    link(QStringLiteral("ValenzenTable"), QStringLiteral("KurseTable"), QStringLiteral("ID"), QStringLiteral("KursID"));
    link(QStringLiteral("StundenTable"), QStringLiteral("LeistenTable"), QStringLiteral("Kuerzel"), QStringLiteral("Leiste"));
    for (const char* d : {"SchuelerPunkteTable", "PKurseTable", "SLDTable", "SprachenTable", "BelFaecherTable",
                          "WahlInfoTable", "Leistg11Table", "LeistVorkurseTable", "AbgeschlFaecherTable"})
        link(S(d), QStringLiteral("SchuelerTable"), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"));
    // The focus list of the global module is the master of the subject defaults.
    if (Dataset* swp = FContext.GlobalLookupTable(QStringLiteral("SchwerpunktTable")))
        dataset(QStringLiteral("FachvorgabenTable"))->setMaster(swp, QStringLiteral("ID"), QStringLiteral("Schwerpunkt"));

    for (const char* f : {"SchuelerTable", "SchuelerTableRecordCount"}) {
        Dataset* s = dataset(S(f));
        // Returning true keeps the record. The flag and the context are asked at the time of
        // filtering, so a change of either has no effect on rows already filtered until refilter
        // runs. SchuelerLookupTable has no such handler and still finds students that the filter
        // hides.
        s->onFilterRecord = [this](Dataset& d) {
            if (!FFilterActivatable || !FContext.SchuelerFilterGesetzt())
                return true;
            return FContext.IsSchuelerInFilter(d.value(QStringLiteral("SchuelerNr")).toString());
        };
        s->setFiltered(true);
    }
}

void TDM::createLookups()
{
    // One row describes one lookup field: the value of "result" is taken from the "source" record
    // whose "sourceKeys" equal the "keys" of the dataset "ds". KurseTable.LehrerName, for
    // instance, is the Darstellname of the LehrerTable record whose Kuerzel equals
    // KurseTable.Lehrer. Composite keys are separated by semicolons and must be in the same order
    // on both sides, as with "SchuelerNr;Fach".
    struct Lk {
        const char* ds;
        const char* field;
        const char* source; // "g:" = lookup list of the global module
        const char* sourceKeys;
        const char* result;
        const char* keys;
        QMetaType::Type type;
    };
    const auto T = QMetaType::QString;
    const auto I = QMetaType::Int;
    // A result may itself be a lookup or calculated field: BelFaecherTable.KatText reads
    // FaecherTable.KategorieText, which in turn comes from a global list. Removing or renaming a
    // field therefore means searching the result column here too. The type has to fit the source
    // field, not the key.
    static const Lk lks[] = {
        {"FaecherTable", "KategorieText", "g:FachKategorienTable", "ID", "Bezeichnung", "Kategorie", T},
        {"LehrerSperrenTable", "LeisteJahrg", "LeistenTable", "Kuerzel", "Jahrg", "Leiste", I},
        {"PGRTable", "FachText", "FaecherTable", "Kuerzel", "Name", "Fach", T},
        {"PGRTable", "Aufgabenfeld", "FaecherTable", "Kuerzel", "Aufgabenfeld", "Fach", T},
        {"PGRTable", "ZeugnisPos", "FaecherTable", "Kuerzel", "ZeugnisPos", "Fach", I},
        {"PGRTable", "PrueferName", "LehrerTable", "Kuerzel", "Darstellname", "Pruefer", T},
        {"PGRTable", "ProtokollantName", "LehrerTable", "Kuerzel", "Darstellname", "Protokollant", T},
        {"PGRTable", "FPLName", "LehrerTable", "Kuerzel", "Darstellname", "FPL", T},
        {"KurseTable", "LehrerName", "LehrerTable", "Kuerzel", "Darstellname", "Lehrer", T},
        {"KurseTable", "Pruefer", "PGRTable", "Kuerzel", "Pruefer", "Pruefungsgruppe", T},
        {"KurseTable", "Proto", "PGRTable", "Kuerzel", "Protokollant", "Pruefungsgruppe", T},
        {"KurseTable", "FPL", "PGRTable", "Kuerzel", "FPL", "Pruefungsgruppe", T},
        {"KurseTable", "FachKategorie", "FaecherTable", "Kuerzel", "Kategorie", "Fach", I},
        {"KurseTable", "Aufgabenfeld", "FaecherTable", "Kuerzel", "Aufgabenfeld", "Fach", T},
        {"KurseTable", "ZeugnisPos", "FaecherTable", "Kuerzel", "ZeugnisPos", "Fach", I},
        {"KurseTable", "ArtText", "g:KursArtenTable", "ID", "Bezeichnung", "Art", T},
        {"KurseTable", "Zeugnis11KategorieText", "g:Zeugnis11KategorienTable", "ID", "Bezeichnung", "Zeugnis11Kategorie", T},
        {"SchuelerTable", "TutorName", "LehrerTable", "Kuerzel", "Darstellname", "Tutor", T},
        {"SchuelerTable", "NationBez", "NationenTable", "Kuerzel", "Bez", "Nation", T},
        {"SchuelerTable", "ReligionBez", "ReligionenTable", "Kuerzel", "Bez", "Religion", T},
        {"SchuelerTable", "LatinumBez", "g:LatinumArtenTable", "ID", "Bezeichnung", "Latinum", T},
        {"SchuelerTable", "FehlercodeText", "g:FehlercodesTable", "ID", "Bezeichnung", "Fehlercode", T},
        {"SchuelerTable", "KlassenLehrer", "KlassenLehrerTable", "Klasse", "Lehrer", "Klasse11", T},
        {"SchuelerTable", "KlassenLehrerName", "KlassenLehrerTable", "Klasse", "LehrerName", "Klasse11", T},
        {"SchuelerTable", "KlassenLehrerVorkurs", "KlassenLehrerTable", "Klasse", "Lehrer", "KlasseVorkurs", T},
        {"SchuelerTable", "KlassenLehrerNameVorkurs", "KlassenLehrerTable", "Klasse", "LehrerName", "KlasseVorkurs", T},
        {"SchuelerTable", "HerkunftText", "HerkunftTable", "Schluessel", "Bezeichnung", "Herkunft", T},
        {"PKurseTable", "mdlPruefungsArtText", "g:MdlPruefungsArtenTable", "ID", "Bezeichnung", "MdlPruefungsArt", T},
        {"PKurseTable", "Tag", "TZRTable", "TagZeitRaum", "Tag", "TagZeitRaum", QMetaType::QDate},
        {"PKurseTable", "Zeit", "TZRTable", "TagZeitRaum", "Zeit", "TagZeitRaum", QMetaType::QTime},
        {"PKurseTable", "Raum", "TZRTable", "TagZeitRaum", "Raum", "TagZeitRaum", T},
        {"SprachenTable", "FachName", "FaecherTable", "Kuerzel", "Name", "Fach", T},
        {"SprachenTable", "TypBezeichnung", "g:SprachTypenTable", "ID", "Bezeichnung", "Typ", T},
        {"WahlInfoTable", "SA1Bez", "ThemenTable", "Kuerzel", "Bez", "SA1", T},
        {"WahlInfoTable", "SA2Bez", "ThemenTable", "Kuerzel", "Bez", "SA2", T},
        {"WahlInfoTable", "SA3Bez", "ThemenTable", "Kuerzel", "Bez", "SA3", T},
        {"WahlInfoTable", "SA4Bez", "ThemenTable", "Kuerzel", "Bez", "SA4", T},
        {"SLDTable", "FachKategorie", "FaecherTable", "Kuerzel", "Kategorie", "Fach", I},
        {"SLDTable", "FachAufgabenfeld", "FaecherTable", "Kuerzel", "Aufgabenfeld", "Fach", T},
        {"SLDTable", "FachZeugnisPos", "FaecherTable", "Kuerzel", "ZeugnisPos", "Fach", I},
        {"SLDTable", "TypText", "KursTypenTable", "ID", "Bezeichnung", "Typ", T},
        {"SLDTable", "FunktionText", "g:WahlFunktionenTable", "ID", "Bezeichnung", "Funktion", T},
        {"SLDTable", "ArtText", "g:KursArtenTable", "ID", "Bezeichnung", "Art", T},
        {"SLDTable", "Kurslehrer", "KurseTable", "Kuerzel", "Lehrer", "Kurs", T},
        {"SLDTable", "PFachKennung", "PKurseLookupTable", "SchuelerNr;Fach", "Kennung", "SchuelerNr;Fach", I},
        {"BelFaecherTable", "Aufgabenfeld", "FaecherTable", "Kuerzel", "Aufgabenfeld", "Fach", T},
        {"BelFaecherTable", "ZeugnisPos", "FaecherTable", "Kuerzel", "ZeugnisPos", "Fach", I},
        {"BelFaecherTable", "KatText", "FaecherTable", "Kuerzel", "KategorieText", "Fach", T},
        {"MFPTable", "PGRSortKey", "PGRTable", "Kuerzel", "SortKey", "Pruefungsgruppe", T},
        {"ValenzenTable", "Aufgabenfeld", "FaecherTable", "Kuerzel", "Aufgabenfeld", "Fach", T},
        {"ValenzenTable", "ZeugnisPos", "FaecherTable", "Kuerzel", "ZeugnisPos", "Fach", I},
        {"ValenzenTable", "FachKategorie", "FaecherTable", "Kuerzel", "Kategorie", "Fach", I},
        {"ValenzenTable", "Thema1Bez", "ThemenTable", "Kuerzel", "Bez", "Thema1", T},
        {"ValenzenTable", "Thema2Bez", "ThemenTable", "Kuerzel", "Bez", "Thema2", T},
        {"ValenzenTable", "Thema3Bez", "ThemenTable", "Kuerzel", "Bez", "Thema3", T},
        {"ValenzenTable", "Thema4Bez", "ThemenTable", "Kuerzel", "Bez", "Thema4", T},
        {"ValenzenTable", "Verwend1Bez", "g:VerwendungenTable", "ID", "Bezeichnung", "Verwend1", T},
        {"ValenzenTable", "Verwend2Bez", "g:VerwendungenTable", "ID", "Bezeichnung", "Verwend2", T},
        {"ValenzenTable", "Verwend3Bez", "g:VerwendungenTable", "ID", "Bezeichnung", "Verwend3", T},
        {"ValenzenTable", "Verwend4Bez", "g:VerwendungenTable", "ID", "Bezeichnung", "Verwend4", T},
        {"LeistenTable", "OptGruppeText", "g:OptGruppenTable", "ID", "Bezeichnung", "OptGruppe", T},
        {"LeistenTable", "JahrgText", "JahrgangsstufenTable", "ID", "Bezeichnung", "Jahrg", T},
        {"ThemenTable", "FachKategorie", "FaecherTable", "Kuerzel", "Kategorie", "Fach", I},
        {"ThemenTable", "Aufgabenfeld", "FaecherTable", "Kuerzel", "Aufgabenfeld", "Fach", T},
        {"ThemenTable", "ZeugnisPos", "FaecherTable", "Kuerzel", "ZeugnisPos", "Fach", I},
        {"ThemenTable", "SportartBez", "SportartenTable", "Kuerzel", "Bezeichnung", "Sportart", T},
        {"StundenTable", "TagText", "g:WochentageTable", "ID", "Bezeichnung", "Tag", T},
        {"Leistg11Table", "Aufgabenfeld", "FaecherTable", "Kuerzel", "Aufgabenfeld", "Fach", T},
        {"Leistg11Table", "ZeugnisPos", "FaecherTable", "Kuerzel", "ZeugnisPos", "Fach", I},
        {"LeistVorkurseTable", "Aufgabenfeld", "FaecherTable", "Kuerzel", "Aufgabenfeld", "Fach", T},
        {"LeistVorkurseTable", "ZeugnisPos", "FaecherTable", "Kuerzel", "ZeugnisPos", "Fach", I},
        {"LeistVorkurseTable", "fachartBezeichnung", "g:WahlFunktionenMinimalTable", "ID", "Bezeichnung", "fachart", T},
        {"KlassenLehrerTable", "LehrerName", "LehrerTable", "Kuerzel", "Darstellname", "Lehrer", T},
        {"Leistg11LehrerTable", "Aufgabenfeld", "FaecherTable", "Kuerzel", "Aufgabenfeld", "Fach", T},
        {"Leistg11LehrerTable", "ZeugnisPos", "FaecherTable", "Kuerzel", "ZeugnisPos", "Fach", I},
        {"LeistVorkurseLehrerTable", "Aufgabenfeld", "FaecherTable", "Kuerzel", "Aufgabenfeld", "Fach", T},
        {"LeistVorkurseLehrerTable", "ZeugnisPos", "FaecherTable", "Kuerzel", "ZeugnisPos", "Fach", I},
        {"FachvorgabenTable", "KursTypText", "KursTypenTable", "ID", "Bezeichnung", "KursTyp", T},
        {"FachvorgabenTable", "PKennungText", "g:PKKurzTable", "ID", "Bezeichnung", "PKennung", T},
    };
    // Calculated columns that lookups read must exist first.
    dataset(QStringLiteral("LehrerTable"))->addCalcField(QStringLiteral("Darstellname"));
    dataset(QStringLiteral("LehrerTable"))->addCalcField(QStringLiteral("AnredeNachname"));
    for (const Lk& l : lks) {
        const QString src = S(l.source);
        // "g:KursArtenTable" is cut to "KursArtenTable" and fetched from the global module; a name
        // without the prefix is looked up among the datasets of this module.
        Dataset* source = src.startsWith(QLatin1String("g:")) ? FContext.GlobalLookupTable(src.mid(2)) : dataset(src);
        if (!source)
            continue; // the global list is not there (tests without the global module)
        dataset(S(l.ds))->addLookupField(S(l.field), source, S(l.sourceKeys), S(l.result), S(l.keys), l.type);
    }
    // These tables have two teacher columns, so the same two results are attached twice, once
    // through Lehrer1 and once through Lehrer2. Darstellname and AnredeNachname are the calculated
    // fields added to LehrerTable above.
    for (const char* ds : {"Leistg11LehrerTable", "LeistVorkurseLehrerTable"}) {
        Dataset* d = dataset(S(ds));
        Dataset* lehrer = dataset(QStringLiteral("LehrerTable"));
        d->addLookupField(QStringLiteral("Lehrer1Name"), lehrer, QStringLiteral("Kuerzel"), QStringLiteral("Darstellname"), QStringLiteral("Lehrer1"));
        d->addLookupField(QStringLiteral("Lehrer1AnredeNachname"), lehrer, QStringLiteral("Kuerzel"), QStringLiteral("AnredeNachname"), QStringLiteral("Lehrer1"));
        d->addLookupField(QStringLiteral("Lehrer2Name"), lehrer, QStringLiteral("Kuerzel"), QStringLiteral("Darstellname"), QStringLiteral("Lehrer2"));
        d->addLookupField(QStringLiteral("Lehrer2AnredeNachname"), lehrer, QStringLiteral("Kuerzel"), QStringLiteral("AnredeNachname"), QStringLiteral("Lehrer2"));
    }
}

// Does nothing when the tables are already open; to change to another connection, call CloseTables
// first. The connection is fetched anew on each real opening.
void TDM::OpenTables()
{
    if (FOpen)
        return;
    const QSqlDatabase db = FContext.connectionJahrgangDB();
    // Sources before the datasets that look up in them; details after their masters.
    static const char* const firstOrder[] = {"FaecherTable", "LehrerTable", "LeistenTable", "ThemenTable",
                                             "SportartenTable", "TZRTable", "PGRTable", "KlassenLehrerTable",
                                             "Leistg11LehrerTable", "LeistVorkurseLehrerTable", "NationenTable",
                                             "ReligionenTable", "HerkunftTable", "KurseTable",
                                             "PKurseLookupTable", "SchuelerTable"};
    QStringList order;
    for (const char* n : firstOrder)
        order << S(n);
    // Appends the names not placed above in creation order. Details such as StundenTable,
    // ValenzenTable and SLDTable end up here, behind LeistenTable, KurseTable and SchuelerTable,
    // which are their masters. A new table that others look up in or depend on as master belongs
    // in the list above.
    for (const QString& n : FOrder)
        if (!order.contains(n))
            order << n;
    try {
        for (const QString& n : order) {
            if (SqlDataset* t = table(n)) {
                t->setDatabase(db);
                t->open();
            }
        }
    } catch (...) {
        // If one table fails, those opened before it are closed again, so callers see either a
        // fully opened module or a closed one. FOpen is still false here, which lets a later call
        // try again.
        CloseTables();
        throw;
    }
    FOpen = true;
    // Marks the best points value as unknown, because the one remembered may come from another
    // database.
    FBestPunkteEingebracht = -1;
}

// Must not return early when FOpen is false: OpenTables calls it after a partial opening, and the
// destructor calls it in any state. The two comparison queries may be null and are closed before
// the tables.
void TDM::CloseTables()
{
    for (SqlDataset* d : {FDiffKolvis, FDiffSevrano})
        if (d)
            d->close();
    for (auto it = FOrder.crbegin(); it != FOrder.crend(); ++it)
        if (SqlDataset* t = table(*it))
            t->close();
    FOpen = false;
}

// ---------------------------------------------------------------- numbers

QString TDM::NextSchuelerNr()
{
    // One statement that counts up on the server: two programs inserting at
    // the same time never get the same number.
    const QSqlDatabase db = FContext.connectionJahrgangDB();
    // The first call inserts 1. Later calls hit the existing row, which requires a unique key on
    // KeyValue, and raise it: a Memo1 of '41' becomes 42, and a NULL counts as 0 and becomes 1.
    // Wrapping the value in LAST_INSERT_ID makes the server remember it for this connection.
    execBound(db, QStringLiteral("INSERT INTO info (KeyValue, Memo1) VALUES ('LastSchuelerNr', LAST_INSERT_ID(1)) "
                           "ON DUPLICATE KEY UPDATE Memo1 = LAST_INSERT_ID(CAST(COALESCE(Memo1, '0') AS UNSIGNED) + 1)"));
    // Has to use the same connection as the statement before it, since MySQL keeps this value per
    // connection. That is why another program counting up in between does not change the result.
    QSqlQuery q = execBound(db, QStringLiteral("SELECT LAST_INSERT_ID()"));
    const int n = q.next() ? q.value(0).toInt() : 1;
    // Two digits of the year group, then the counter padded to at least three places: year group
    // 2027 and counter 7 give "27007". Three is a minimum width, so counter 1000 gives "271000",
    // one character longer.
    return QString::number(FContext.AktJahrgang()).mid(2, 2) + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Goes one above the highest ID and leaves gaps alone: 1, 2 and 7 give 8. On an empty table MAX
// yields a row with NULL, hence the isNull check and the start value 1.
int TDM::NextKursID()
{
    QSqlQuery q = execBound(FContext.connectionJahrgangDB(), QStringLiteral("SELECT MAX(ID)+1 as ID FROM kurse k"));
    return q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 1;
}

// Finds the lowest free number that follows a used one of the same subject. With 1, 2 and 4 the
// candidates are 2, 3 and 5; 2 is taken, so the result is 3. A gap before the first used number is
// not filled: 3 and 4 give 5. The subject is bound twice because the placeholders are positional.
int TDM::NextKursNummer(const QString& fach)
{
    QSqlQuery q = execBound(FContext.connectionJahrgangDB(),
                      QStringLiteral("SELECT Nummer+1 AS nummer FROM kurse WHERE Nummer+1 NOT IN "
                                     "(SELECT Nummer FROM kurse WHERE Fach = ?) AND Fach = ? "
                                     "ORDER BY nummer ASC LIMIT 0,1"),
                      {fach, fach});
    if (q.next() && !q.value(0).isNull())
        return q.value(0).toInt();
    return 1; // no course of the subject yet
}

// ---------------------------------------------------------------- navigation

bool TDM::GotoSchueler(const QString& schuelerNr)
{
    // A student hidden by the filter could not be located anyway; the exception tells the user
    // why, whereas a number that does not exist just gives false.
    if (IsSchuelerFilterActive() && !FContext.IsSchuelerInFilter(schuelerNr))
        throw Exception(QStringLiteral("Schüler ") + schuelerNr + QStringLiteral(" ist nicht im aktuellen Schüler-Filter"));
    Dataset* s = SchuelerTable();
    // Already on the right student: skipping the locate avoids moving the cursor and with it the
    // detail tables.
    if (!s->isEmpty() && s->value(QStringLiteral("SchuelerNr")).toString() == schuelerNr)
        return true;
    return s->locate(QStringLiteral("SchuelerNr"), schuelerNr);
}

bool TDM::GotoKurs(const QString& kuerzel)
{
    return KurseTable()->locate(QStringLiteral("Kuerzel"), kuerzel);
}

bool TDM::KursTableGotoAltKurs(int jahrgang, const QString& kuerzel)
{
    return KurseTable()->locate(QStringLiteral("AltKursJahrg;AltKursKuerzel"), {jahrgang, kuerzel});
}

// Brings SLDTable to one choice of a student in one of two ways. With AutoSldPos the student table
// is moved and SLDTable follows as its detail, so an active filter can make this throw. Otherwise
// the student table stays where it is.
void TDM::GotoKurswahl(const QString& schuelerNr, int id)
{
    Dataset* sld = SLDTable();
    if (!sld->isEmpty() && sld->value(QStringLiteral("SchuelerNr")).toString() == schuelerNr
        && sld->value(QStringLiteral("ID")).toInt() == id)
        return;
    if (AutoSldPos) {
        GotoSchueler(schuelerNr);
    } else if (sld->isEmpty() || sld->value(QStringLiteral("SchuelerNr")).toString() != schuelerNr) {
        // Cuts the link to SchuelerTable and limits SLDTable to the one student by a range. The
        // link is not restored here, so afterwards SLDTable no longer follows the student table
        // until it is switched on again elsewhere.
        sld->setMasterEnabled(false);
        sld->setRange(QStringLiteral("SchuelerNr"), {schuelerNr}, {schuelerNr});
    }
    sld->locate(QStringLiteral("ID"), id);
}

bool TDM::GotoPK(int kennung)
{
    return PKurseTable()->locate(QStringLiteral("Kennung"), kennung);
}

bool TDM::GotoLeiste(const QString& kuerzel)
{
    return table(QStringLiteral("LeistenTable"))->locate(QStringLiteral("Kuerzel"), kuerzel);
}

namespace {
// Steps record by record in the current sort order until Klasse11 matches that of the starting
// record. On success the cursor stays on the match; at the end of the table or on an error it
// returns to the start. Each way out enables the controls again, otherwise the connected views
// would stay frozen.
void gleicheKlasse(Dataset* s, bool vor, const QString& fehler)
{
    s->checkBrowseMode();
    if (s->isEmpty())
        throw Exception(fehler);
    const QString klasse = s->value(QStringLiteral("Klasse11")).toString();
    const Bookmark start = s->bookmark();
    s->disableControls();
    try {
        for (;;) {
            vor ? s->next() : s->prior();
            if (vor ? s->eof() : s->bof())
                break;
            if (s->value(QStringLiteral("Klasse11")).toString() == klasse) {
                s->enableControls();
                return;
            }
        }
        s->gotoBookmark(start);
    } catch (...) {
        s->gotoBookmark(start);
        s->enableControls();
        throw;
    }
    s->enableControls();
    // Thrown outside the try block on purpose: inside it, the handler would restore the position
    // and enable the controls a second time.
    throw Exception(fehler);
}
} // namespace

void TDM::SchuelerGleicherKlasseDanach()
{
    gleicheKlasse(SchuelerTable(), true, QStringLiteral("kein weiterer Schüler der gleichen Klasse vorhanden"));
}

void TDM::SchuelerGleicherKlasseDavor()
{
    gleicheKlasse(SchuelerTable(), false, QStringLiteral("kein vorheriger Schüler der gleichen Klasse vorhanden"));
}

// ---------------------------------------------------------------- filter

bool TDM::IsSchuelerFilterActive()
{
    return FFilterActivatable && FContext.SchuelerFilterGesetzt();
}

// The filter set in the context is kept and merely ignored until ReactivateSchuelerFilter. When a
// filter is set and the table is open, both calls move to the first record, so a caller that needs
// the old student must remember the number and go back to it.
void TDM::DeactivateSchuelerFilter()
{
    FFilterActivatable = false;
    if (FContext.SchuelerFilterGesetzt() && SchuelerTable()->isActive()) {
        SchuelerTable()->refilter();
        SchuelerTable()->first();
    }
}

void TDM::ReactivateSchuelerFilter()
{
    FFilterActivatable = true;
    if (FContext.SchuelerFilterGesetzt() && SchuelerTable()->isActive()) {
        SchuelerTable()->refilter();
        SchuelerTable()->first();
    }
}

// ---------------------------------------------------------------- others

void TDM::SchuelerDataChanged()
{
    // SchuelerTable comes before its details so that they are read for the current master record.
    // Tables being edited are left out, because a refresh would collide with the unsaved input.
    for (const char* n : {"SchuelerTable", "SchuelerLookupTable", "SchuelerPunkteTable", "PKurseTable", "SLDTable",
                          "SprachenTable", "BelFaecherTable", "WahlInfoTable", "Leistg11Table", "LeistVorkurseTable",
                          "SessionsTable"})
        if (SqlDataset* t = table(QLatin1String(n)); t && t->isActive() && !t->isEditing())
            t->refresh();
    Dataset* s = SchuelerTable();
    Dataset* punkte = table(QStringLiteral("SchuelerPunkteTable"));
    // After the refresh the points table need not stand on the row that counts. It is moved to the
    // one whose KurseEingebracht equals the student's kurse_eingebracht.
    if (s && s->isActive() && !s->isEmpty() && punkte && punkte->isActive())
        punkte->locate(QStringLiteral("SchuelerNr;KurseEingebracht"),
                       {s->value(QStringLiteral("SchuelerNr")), s->value(QStringLiteral("kurse_eingebracht"))});
}

void TDM::RefreshAllTables()
{
    for (const QString& n : FOrder)
        if (SqlDataset* t = table(n); t && t->isActive())
            t->refresh();
}

int TDM::GetBestPunkteEingebracht()
{
    Dataset* s = SchuelerTable();
    // Values below 1 count as not yet determined, so a stored 0 is queried again. With no student
    // available the remembered value is returned, which is -1 right after opening.
    if (s->isActive() && !s->isEmpty() && FBestPunkteEingebracht < 1) {
        QSqlQuery q = execBound(FContext.connectionJahrgangDB(),
                          QStringLiteral("SELECT MAX(Block1) as Block1 FROM schueler_punkte WHERE SchuelerNr = ?"),
                          {s->value(QStringLiteral("SchuelerNr"))});
        // MAX over no rows gives NULL, in which case the remembered value stays as it is.
        if (q.next() && !q.value(0).isNull())
            FBestPunkteEingebracht = q.value(0).toInt();
    }
    return FBestPunkteEingebracht;
}

int TDM::GetStundenFromLeisten(const QString& kuerzel)
{
    try {
        // Joins through Leiste1 only; hours of any further Leiste of the course are not included.
        QSqlQuery q = execBound(FContext.connectionJahrgangDB(),
                          QStringLiteral("SELECT Stunden FROM leisten INNER JOIN kurse ON leisten.Kuerzel = kurse.Leiste1 "
                                         "WHERE kurse.kuerzel = ?"),
                          {kuerzel});
        if (q.next())
            return q.value(0).toInt();
        // The empty exception sends a course without a matching Leiste into the same handler as a
        // database error, so both end in the message and -1. Callers must test for -1 before
        // calculating with the result.
        throw Exception(QString());
    } catch (const std::exception&) {
        FContext.Information(QStringLiteral("Stunden aus den Leisten für Kurs ") + kuerzel
                          + QStringLiteral(" konnte nicht ermittelt werden."));
        return -1;
    }
}

} // namespace orvik
