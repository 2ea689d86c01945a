/*
 * Copies the sld rows of the current pupil onto the other pupils of the active filter. OK runs
 * Kopieren, which sets up a TMusterLauf over the error list, makes sure a pupil is current and
 * hands its number and the chosen phase to uebertragen. There one transaction spans two passes:
 * the old rows of the target pupils are deleted first, then the pattern rows are inserted. Each
 * sld row is deleted or inserted in its own savepoint, so a failure is listed through fehler and
 * the work goes on, but the commit needs an empty error list.
 */
#include "ui/noten/sldmusterdlg.h"

#include "data/dm.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/util/exception.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/ephase/musterlauf.h"
#include "ui/ephase/zeileimsavepoint.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace orvik {

namespace {

const char* const kBericht = "Kurswahl-Muster übertragen";
// Columns taken over unchanged from the pattern row. SchuelerNr and Elfer are set separately for
// the target and ID is not copied; a new sld column reaches the copies only if it is added here.
const char* const kSldFelder[] = {"Fach", "Kennz", "Von", "Bis", "Typ", "Art", "Funktion", "SortKey"};

} // namespace

TSLDMusterDlg::TSLDMusterDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("SLDMusterDlg"));
    setWindowTitle(QStringLiteral("Wahl-Muster auf alle Schüler überspielen"));
    auto* layout = new QVBoxLayout(this);
    auto* warnung = new QLabel(QStringLiteral("Mit der Durchführung dieser Operation überschreiben Sie die Kurswahlen "
                                              "aller Schüler mit den Kurswahlen des aktuellen Schülers."),
                               this);
    warnung->setWordWrap(true);
    layout->addWidget(warnung);
    auto* kurswahlen = new QGroupBox(QStringLiteral("Kurswahlen der"), this);
    auto* kl = new QVBoxLayout(kurswahlen);
    // The choice becomes the Elfer value of the rows: 1 when EPhaseRB is checked, otherwise 0.
    // Only rows of that phase are deleted and copied.
    EPhaseRB = new QRadioButton(QStringLiteral("Einführungsphase"), kurswahlen);
    QPhaseRB = new QRadioButton(QStringLiteral("Qualifikationsphase"), kurswahlen);
    kl->addWidget(EPhaseRB);
    kl->addWidget(QPhaseRB);
    (m_dm.context().PlanungFuerVS() ? EPhaseRB : QPhaseRB)->setChecked(true);
    layout->addWidget(kurswahlen);
    Progress = new QProgressBar(this);
    layout->addWidget(Progress);
    Info = new QLabel(this);
    layout->addWidget(Info);
    auto* knoepfe = new QDialogButtonBox(this);
    OKButton = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    CancelButton = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(knoepfe);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // a failure reaches the application-wide handler
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // accept() is reached whenever Kopieren returns normally, even if rows failed and nothing
        // was kept. An exception skips it, so the dialog stays open.
        Kopieren();
        accept();
    });
}

int TSLDMusterDlg::Zeige(TDM& dm, QWidget* parent)
{
    TSLDMusterDlg d(dm, parent);
    return d.exec();
}

// During a run the row goes through the TMusterLauf, which was given the same list in Kopieren;
// otherwise it is appended to Fehler directly.
void TSLDMusterDlg::fehler(const QStringList& zeile)
{
    if (m_lauf)
        m_lauf->Fehler(zeile);
    else
        Fehler << zeile;
}

void TSLDMusterDlg::Kopieren()
{
    TMusterLauf lauf(m_dm, Fehler, QString::fromUtf8(kBericht),
                     {QStringLiteral("Schüler-Nr."), QStringLiteral("Name"), QStringLiteral("Kurswahl"), QStringLiteral("Fehler")});
    // lauf lives on the stack, so m_lauf is reset on the exception path as well as on the normal
    // one before lauf goes out of scope.
    m_lauf = &lauf;
    bool geschrieben = false;
    try {
        SqlDataset* s = m_dm.SchuelerTable();
        // Thrown inside the try block so that NachFehler also runs when there is no current pupil.
        if (s->isEmpty())
            throw Exception(QStringLiteral("Es ist kein Schüler ausgewählt."));
        geschrieben = uebertragen(s->value(QStringLiteral("SchuelerNr")).toString(), EPhaseRB->isChecked());
    } catch (...) {
        m_lauf = nullptr;
        lauf.NachFehler();
        throw;
    }
    if (geschrieben) {
        // The copy wrote through its own datasets, so the tables of the data module have to reread
        // their rows. After a rollback there is nothing new to read.
        m_dm.SchuelerTable()->refresh();
        m_dm.SLDTable()->refresh();
    }
    m_lauf = nullptr;
    lauf.Abschliessen();
    if (!Fehler.isEmpty())
        if (TFehlerBericht* b = FehlerBericht())
            b->AktiviereBeiFehler(false);
}

// True when the copy was kept.
bool TSLDMusterDlg::uebertragen(const QString& musterNr, bool elfer)
{
    const QSqlDatabase db = m_dm.context().connectionJahrgangDB();
    Transaction t(db);
    // The pattern rows are read once and walked again from the start for each target pupil.
    SqlDataset org(db, QStringLiteral("SELECT * FROM sld WHERE SchuelerNr = :nr AND Elfer = :elfer ORDER BY ID"));
    org.setParam(QStringLiteral("nr"), musterNr);
    org.setParam(QStringLiteral("elfer"), elfer ? 1 : 0);
    org.open();
    // Leaving out the pattern pupil keeps the first pass from deleting the very rows that are to
    // be copied.
    SqlDataset schueler(db, QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, Ueberprueft FROM schueler "
                                           "WHERE SchuelerNr <> :nr ORDER BY SchuelerNr"));
    schueler.setUpdateTable(QStringLiteral("schueler"));
    schueler.setParam(QStringLiteral("nr"), musterNr);
    const auto imFilter = SchuelerImFilter(m_dm.context());
    schueler.onFilterRecord = [&imFilter](Dataset& d) { return imFilter(d.value(QStringLiteral("SchuelerNr")).toString()); };
    schueler.setFiltered(true);
    schueler.open();
    SqlDataset sld(db, QStringLiteral("SELECT * FROM sld WHERE SchuelerNr = :nr AND Elfer = :elfer ORDER BY ID"));
    sld.setUpdateTable(QStringLiteral("sld"));
    sld.setParam(QStringLiteral("elfer"), elfer ? 1 : 0);

    // Reads the current row of schueler, so it gives the right name only while the loop stands on
    // the affected pupil.
    auto name = [&] {
        return schueler.value(QStringLiteral("Vorname")).toString() + u' '
            + schueler.value(QStringLiteral("Nachname")).toString();
    };
    // Reopens sld on the rows of one pupil. The elfer parameter set above stays in force, so both
    // passes see only the chosen phase.
    auto wahlenVon = [&](const QString& nr) {
        sld.close();
        sld.setParam(QStringLiteral("nr"), nr);
        sld.open();
    };

    // Without target pupils the range is 0 to 0, which Qt draws as a busy bar; both loops are then
    // skipped.
    Progress->setRange(0, schueler.recordCount());
    Progress->setValue(0);
    Info->setText(QStringLiteral("Alte Kurswahlen löschen"));
    for (schueler.first(); !schueler.eof(); schueler.next()) {
        const QString nr = schueler.value(QStringLiteral("SchuelerNr")).toString();
        wahlenVon(nr);
        // There is no next() in the loop header because a successful remove() leaves the dataset
        // on the following row. Only a failed row is stepped over by hand, or the loop would try
        // it forever. With rows A, B, C and B failing, A goes, B is listed and skipped, C goes.
        for (sld.first(); !sld.eof();) {
            const QString fach = sld.value(QStringLiteral("Fach")).toString();
            QString meldung;
            if (!ZeileImSavepoint(db, [&] { sld.remove(); }, meldung)) {
                fehler({nr, name(), fach, meldung});
                sld.next();
            }
        }
        // Ueberprueft is cleared for each target pupil, even one that had no old rows. This write
        // has no savepoint: an exception here ends the whole copy instead of being listed.
        schueler.edit();
        schueler.setValue(QStringLiteral("Ueberprueft"), QVariant());
        schueler.post();
        Progress->setValue(Progress->value() + 1);
    }

    Info->setText(QStringLiteral("Muster auf alle Schüler kopieren"));
    Progress->setValue(0);
    for (schueler.first(); !schueler.eof(); schueler.next()) {
        const QString nr = schueler.value(QStringLiteral("SchuelerNr")).toString();
        wahlenVon(nr);
        for (org.first(); !org.eof(); org.next()) {
            const QString fach = org.value(QStringLiteral("Fach")).toString();
            QString meldung;
            const bool ok = ZeileImSavepoint(db, [&] {
                sld.append();
                try {
                    sld.setValue(QStringLiteral("SchuelerNr"), nr);
                    for (const char* f : kSldFelder)
                        sld.setValue(QString::fromLatin1(f), org.value(QString::fromLatin1(f)));
                    sld.setValue(QStringLiteral("Elfer"), elfer ? 1 : 0);
                    sld.post();
                } catch (...) {
                    // A failed post would leave the dataset in insert state, so the row is
                    // discarded before the next append. Rethrowing lets ZeileImSavepoint report
                    // the failure and fill meldung.
                    sld.cancel();
                    throw;
                }
            }, meldung);
            if (!ok)
                fehler({nr, name(), fach, meldung});
        }
        Progress->setValue(Progress->value() + 1);
    }
    sld.close();
    schueler.close();
    org.close();
    // One listed row is enough: with 3 target pupils and 10 pattern rows, all 30 inserts are
    // tried, but a single failure makes the result false.
    if (!Fehler.isEmpty())
        return false; // the unit of work rolls everything back
    t.commit();
    return true;
}

} // namespace orvik
