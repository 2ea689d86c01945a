/*
 * Ties five dataset objects to the year-group and archive databases and chains them by key: moving
 * the pupil table narrows the course rows, and moving to a course row narrows the archive table to
 * its counterpart. The constructor describes tables, lookups and links without a connection;
 * OpenJahrgang supplies the connections and opens the tables, CloseJahrgang closes them again. The
 * archive is optional, and HatAblage tells whether its rows are there. A file-level pointer hands
 * one registered instance to the rest of the program.
 */
#include "check/fhrdm.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"

namespace orvik {

namespace {

// Not owned here: SetFHRDM stores a bare pointer, so whoever created the module also has to
// destroy it.
TFHRDM* g_fhrDM = nullptr;

std::unique_ptr<SqlDataset> tabelle(const QString& name, const QString& table, const QString& order,
                                    const QString& keys)
{
    auto t = std::make_unique<SqlDataset>();
    t->setObjectName(name);
    t->setTable(table, order);
    t->setKeyFields(keys);
    return t;
}

} // namespace

TFHRDM* FHRDM() { return g_fhrDM; }
void SetFHRDM(TFHRDM* dm) { g_fhrDM = dm; }

TFHRDM::TFHRDM(TDM& dm, std::function<QSqlDatabase()> ablageDB, NotificationComponent* owner, QObject* parent)
    : TGeneralDM(owner, parent)
    , FDM(dm)
    , FAblageDB(std::move(ablageDB))
    , FSchueler(tabelle(QStringLiteral("_SchuelerTable"), QStringLiteral("schueler"), QStringLiteral("SchuelerNr"),
                        QStringLiteral("SchuelerNr")))
    , FFaecher(tabelle(QStringLiteral("FaecherTable"), QStringLiteral("faecher"), QStringLiteral("Kuerzel"),
                       QStringLiteral("Kuerzel")))
    , FPKurse(tabelle(QStringLiteral("PKurseTable"), QStringLiteral("pkurse"), QStringLiteral("SchuelerNr;Kennung"),
                      QStringLiteral("id")))
    , FSLD(tabelle(QStringLiteral("SLDTable"), QStringLiteral("sld"), QStringLiteral("SchuelerNr;ID"),
                   QStringLiteral("SchuelerNr;ID")))
    , FSLDAblage(tabelle(QStringLiteral("SLDAblageTable"), QStringLiteral("sld"), QStringLiteral("SchuelerNr;ID"),
                         QStringLiteral("SchuelerNr;ID")))
{
    // The exam role is looked up by pupil and subject together, since the same subject can be a
    // different exam for another pupil; category and field depend on the subject alone.
    FSLD->addLookupField(QStringLiteral("FachKategorie"), FFaecher.get(), QStringLiteral("Kuerzel"),
                         QStringLiteral("Kategorie"), QStringLiteral("Fach"), QMetaType::Int);
    FSLD->addLookupField(QStringLiteral("FachAufgabenfeld"), FFaecher.get(), QStringLiteral("Kuerzel"),
                         QStringLiteral("Aufgabenfeld"), QStringLiteral("Fach"));
    FSLD->addLookupField(QStringLiteral("PKurseKennung"), FPKurse.get(), QStringLiteral("SchuelerNr;Fach"),
                         QStringLiteral("Kennung"), QStringLiteral("SchuelerNr;Fach"), QMetaType::Int);
    FSLD->setMaster(FSchueler.get(), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"));
    // The link compares pupil, type, half-year range, subject and course instead of the ID, so an
    // archive row is matched by what it describes.
    FSLDAblage->setMaster(FSLD.get(), QStringLiteral("SchuelerNr;Typ;Von;Bis;Fach;Kurs"),
                          QStringLiteral("SchuelerNr;Typ;Von;Bis;Fach;Kurs"));
}

TFHRDM::~TFHRDM()
{
    // Another instance may have been registered meanwhile, and its pointer must survive this
    // destructor.
    if (g_fhrDM == this)
        g_fhrDM = nullptr;
}

QSqlDatabase TFHRDM::JahrgangDB() const { return FDM.context().connectionJahrgangDB(); }

// Without a function the answer is a default-constructed connection, which is not open, so
// OpenJahrgang skips the archive table.
QSqlDatabase TFHRDM::AblageDB() const { return FAblageDB ? FAblageDB() : QSqlDatabase(); }

bool TFHRDM::HatAblage() const { return FSLDAblage->isActive(); }

void TFHRDM::OpenJahrgang()
{
    // Closing first makes a repeated call possible and keeps an archive table of the previous year
    // group from staying active when the new one has no open archive.
    CloseJahrgang();
    const QSqlDatabase jg = JahrgangDB();
    // FSLD comes last because its master and both lookup sources have to be open before it.
    for (SqlDataset* t : {FSchueler.get(), FPKurse.get(), FFaecher.get(), FSLD.get()}) {
        t->setDatabase(jg);
        t->open();
    }
    const QSqlDatabase ablage = AblageDB();
    if (ablage.isOpen()) {
        FSLDAblage->setDatabase(ablage);
        FSLDAblage->open();
    }
}

void TFHRDM::CloseJahrgang()
{
    for (SqlDataset* t : {FSLDAblage.get(), FSLD.get(), FFaecher.get(), FPKurse.get(), FSchueler.get()})
        t->close();
}

void TFHRDM::SchuelerDataChanged()
{
    // Masters and lookup sources are refreshed before the tables that depend on them; closed
    // tables, such as a missing archive, are passed over.
    for (SqlDataset* t : {FSchueler.get(), FPKurse.get(), FFaecher.get(), FSLD.get(), FSLDAblage.get()}) {
        if (t->isActive())
            t->refresh();
    }
}

void TFHRDM::RefreshAllTables() { SchuelerDataChanged(); }

} // namespace orvik
