/*
 * Replaces the class-taught subjects of the current pupil's classmates with copies of that pupil's
 * own rows. Kopieren sets up the run, with its error list, and calls uebertragen, which works in
 * one transaction and two passes: first it deletes the old rows of all the pupils concerned, then
 * it adds the new ones. Each row change runs in its own savepoint, so a failing row is reported
 * through fehler while the rest goes on. Other exceptions leave before the commit and are passed
 * on to the caller.
 */
#include "ui/ephase/leistg11musterdlg.h"

#include "data/dm.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/ephase/musterlauf.h"
#include "ui/ephase/zeileimsavepoint.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/util/exception.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace orvik {

namespace {

const char* const kBericht = "Unterricht im Klassenverband-Muster übertragen";

} // namespace

TLeistg11MusterDlg::TLeistg11MusterDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("Leistg11MusterDlg"));
    setWindowTitle(QStringLiteral("Wahl-Muster des Unterrichts im Klassenverband übertragen"));
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("aktuelle Klasse:"), this));
    KlasseLabel = new QLabel(m_dm.SchuelerTable()->value(QStringLiteral("Klasse11")).toString(), this);
    QFont fett = KlasseLabel->font();
    fett.setBold(true);
    KlasseLabel->setFont(fett);
    kopf->addWidget(KlasseLabel, 1);
    layout->addLayout(kopf);
    auto* warnung = new QLabel(QStringLiteral("Mit der Durchführung dieser Operation überschreiben Sie de Angaben zum "
                                              "Unterricht im Klassenverband aller Schüler der aktuellen Klasse"),
                               this);
    warnung->setWordWrap(true);
    layout->addWidget(warnung);
    auto* achtung = new QLabel(QStringLiteral("Achtung: Alle bereits eingegebenen Noten werden gelöscht."), this);
    achtung->setFont(fett);
    layout->addWidget(achtung);
    Fortschritt = new QProgressBar(this);
    layout->addWidget(Fortschritt);
    InfoLabel = new QLabel(this);
    InfoLabel->hide();
    layout->addWidget(InfoLabel);
    auto* knoepfe = new QDialogButtonBox(this);
    OKButton = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    AbbrechenButton = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(knoepfe);
    connect(AbbrechenButton, &QPushButton::clicked, this, &QDialog::reject);
    // a failure reaches the application-wide handler
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // Rows that were listed as failed do not throw, so the dialog still closes after them. An
        // exception skips accept() and leaves the dialog open.
        Kopieren();
        accept();
    });
}

// Goes through the running copy if there is one, otherwise straight into the list.
void TLeistg11MusterDlg::fehler(const QStringList& zeile)
{
    if (m_lauf)
        m_lauf->Fehler(zeile);
    else
        Fehler << zeile;
}

void TLeistg11MusterDlg::Kopieren()
{
    // The headings fix the layout of an error row: pupil number, name, subject, message. The calls
    // of fehler in uebertragen use the same order.
    TMusterLauf lauf(m_dm, Fehler, QString::fromUtf8(kBericht),
                     {QStringLiteral("Schüler-Nr."), QStringLiteral("Name"), QStringLiteral("Fach"), QStringLiteral("Fehler")});
    // Points to a local object, so it must be reset on both ways out before `lauf` is destroyed.
    m_lauf = &lauf;
    try {
        SqlDataset* s = m_dm.SchuelerTable();
        // Number and class are read once as strings, so the copy does not depend on the pupil
        // table staying on this row.
        uebertragen(s->value(QStringLiteral("SchuelerNr")).toString(), s->value(QStringLiteral("Klasse11")).toString());
    } catch (...) {
        m_lauf = nullptr;
        // By now uebertragen has been left and its transaction object destroyed, so the clean-up
        // runs outside that transaction.
        lauf.NachFehler();
        throw;
    }
    m_lauf = nullptr;
    lauf.Abschliessen();
}

// `musterNr` is the pupil whose rows serve as the pattern, `klasse` the class whose other pupils
// receive them.
void TLeistg11MusterDlg::uebertragen(const QString& musterNr, const QString& klasse)
{
    const QSqlDatabase db = m_dm.context().connectionJahrgangDB();
    Transaction t(db);
    SqlDataset muster(db, QStringLiteral("SELECT * FROM leistg11 WHERE SchuelerNr = :nr ORDER BY ID"));
    muster.setParam(QStringLiteral("nr"), musterNr);
    muster.open();
    SqlDataset schueler(db, QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, Ueberprueft, Klasse11 FROM schueler "
                                           "WHERE Klasse11 = :klasse ORDER BY SchuelerNr"));
    schueler.setUpdateTable(QStringLiteral("schueler"));
    schueler.setParam(QStringLiteral("klasse"), klasse);
    const auto imFilter = SchuelerImFilter(m_dm.context());
    // Pupils of the class outside the active filter are skipped by both passes and keep their
    // rows.
    schueler.onFilterRecord = [&imFilter](Dataset& d) { return imFilter(d.value(QStringLiteral("SchuelerNr")).toString()); };
    schueler.setFiltered(true);
    schueler.open();
    SqlDataset zeilen(db, QStringLiteral("SELECT * FROM leistg11 WHERE SchuelerNr = :nr ORDER BY ID"));
    zeilen.setUpdateTable(QStringLiteral("leistg11"));

    // Reads the current row of `schueler`, so it names the right pupil only while the loop stands
    // on that pupil.
    auto name = [&] {
        return schueler.value(QStringLiteral("Vorname")).toString() + u' '
            + schueler.value(QStringLiteral("Nachname")).toString();
    };
    // One dataset serves all the pupils in turn; it is closed and reopened so that the new number
    // takes effect.
    auto zeilenVon = [&](const QString& nr) {
        zeilen.close();
        zeilen.setParam(QStringLiteral("nr"), nr);
        zeilen.open();
    };

    // The count includes the pattern pupil, who is skipped but still advances the bar. With 25
    // pupils, 24 are changed and each pass makes 25 steps.
    Fortschritt->setRange(0, schueler.recordCount());
    Fortschritt->setValue(0);
    InfoLabel->setText(QStringLiteral("Alte Fach-Wahlen löschen"));
    InfoLabel->show();
    for (schueler.first(); !schueler.eof(); schueler.next()) {
        const QString nr = schueler.value(QStringLiteral("SchuelerNr")).toString();
        if (nr != musterNr) {
            zeilenVon(nr);
            QString meldung;
            // a row that cannot go ends this pupil's deletion, so nothing is retried
            for (zeilen.first(); !zeilen.isEmpty();) {
                // The loop has no step of its own: remove() takes away the current row, and the
                // loop ends once none is left.
                const QString fach = zeilen.value(QStringLiteral("Fach")).toString();
                if (!ZeileImSavepoint(db, [&] { zeilen.remove(); }, meldung)) {
                    fehler({nr, name(), fach, meldung});
                    break;
                }
            }
            // Clears Ueberprueft to NULL because the pupil's choices change. This also happens
            // after a failed deletion. It runs outside a savepoint, so a failure here ends the
            // whole copy.
            schueler.edit();
            schueler.setValue(QStringLiteral("Ueberprueft"), QVariant());
            schueler.post();
        }
        Fortschritt->setValue(Fortschritt->value() + 1);
    }

    InfoLabel->setText(QStringLiteral("Muster auf alle Schüler kopieren"));
    Fortschritt->setValue(0);
    for (schueler.first(); !schueler.eof(); schueler.next()) {
        const QString nr = schueler.value(QStringLiteral("SchuelerNr")).toString();
        if (nr != musterNr) {
            zeilenVon(nr);
            // The pattern is rewound for each pupil. If it has no rows, the pupils end up without
            // entries.
            for (muster.first(); !muster.eof(); muster.next()) {
                const QString fach = muster.value(QStringLiteral("Fach")).toString();
                QString meldung;
                const bool ok = ZeileImSavepoint(db, [&] {
                    zeilen.append();
                    try {
                        zeilen.setValue(QStringLiteral("SchuelerNr"), nr);
                        // Only these fields are copied from the pattern, so its grades and its ID
                        // do not reach the new row.
                        for (const char* f : {"Fach", "Von", "Bis", "SortKey"})
                            zeilen.setValue(QString::fromLatin1(f), muster.value(QString::fromLatin1(f)));
                        zeilen.post();
                    } catch (...) {
                        // Drops the half-filled row so that the next append starts afresh. The
                        // rethrow lets ZeileImSavepoint report the failure as false.
                        zeilen.cancel();
                        throw;
                    }
                }, meldung);
                // Unlike in the deletion, the pupil's remaining rows are still tried.
                if (!ok)
                    fehler({nr, name(), fach, meldung});
            }
        }
        Fortschritt->setValue(Fortschritt->value() + 1);
    }
    zeilen.close();
    schueler.close();
    muster.close();
    // Reached also when single rows failed: what succeeded is kept.
    t.commit();
}

} // namespace orvik
