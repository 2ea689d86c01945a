/*
 * Writes one preparation time into the pkurse rows of the open year group and keeps the module's
 * datasets in step. Abgleichen edits row by row inside a single transaction, passes refused rows
 * to the error list if there is one, and commits at the end. Datasets are refreshed and errors
 * shown only after the commit, so they reflect stored data.
 */
#include "data/vorbereitungszeit.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"

namespace orvik {

const char* const TVorbereitungszeit::Operation = "Abgleich der Vorbereitungszeit";

namespace {

QString kennungKurz(const QVariant& kennung)
{
    bool ok = false;
    const int k = kennung.toInt(&ok);
    // Valid codes run from 0 to PKennungenCount - 1. Anything else is shown as it stands, which
    // keeps the table access in range and the bad value visible.
    if (!ok || k < 0 || k >= PKennungenCount)
        return kennung.toString();
    return abiText(PKennungenKurzText[std::size_t(k)]);
}

// Errors after which the server has undone the transaction or lost the
// connection: the run cannot go on row by row.
bool beendetLauf(const Exception& e)
{
    const auto* d = dynamic_cast<const DatasetError*>(&e);
    if (!d)
        return false;
    // The codes are compared as text, the form in which nativeCode() delivers them.
    for (const char* code : {"1205", "1213", "2006", "2013"})
        if (d->nativeCode() == QLatin1String(code))
            return true;
    return false;
}

} // namespace

int TVorbereitungszeit::Minuten(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are accepted, so " 15 " gives 15, but the message quotes the text as
    // typed. Negative numbers pass as well.
    const int minuten = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("\"%1\" ist kein gültiger Integerwert").arg(text));
    return minuten;
}

int TVorbereitungszeit::Abgleichen(int minuten)
{
    if (!m_dm.isOpen())
        return 0;
    const QSqlDatabase db = m_dm.context().connectionJahrgangDB();
    if (m_fehler)
        m_fehler->NewBericht(QString::fromUtf8(Operation),
                             {QStringLiteral("Schüler-Nr."), QStringLiteral("Kurs-Typ"), QStringLiteral("Fehlermeldung")});

    int geaendert = 0;
    {
        // An exception that leaves this block skips the commit, and the rows written so far are
        // undone.
        Transaction tx(db);
        SqlDataset t(db, QString());
        t.setTable(QStringLiteral("pkurse"), QStringLiteral("id"));
        t.setKeyFields(QStringLiteral("id"));
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            try {
                t.edit();
                t.setValue(QStringLiteral("Vorbereitungszeit"), minuten);
                t.post();
                // Counts stored rows, including those that held the same value before.
                ++geaendert;
            } catch (const Exception& e) {
                // The failed edit must be dropped before the loop can move on and before the row's
                // values are read for the error list.
                if (t.isEditing())
                    t.cancel();
                if (!m_fehler || beendetLauf(e))
                    throw;
                m_fehler->AddFehler({t.value(QStringLiteral("SchuelerNr")).toString(),
                                     kennungKurz(t.value(QStringLiteral("Kennung"))), e.message()});
            }
        }
        t.close();
        tx.commit();
    }
    datasetsAktualisieren();
    if (m_fehler)
        m_fehler->AktiviereBeiFehler();
    return geaendert;
}

void TVorbereitungszeit::datasetsAktualisieren()
{
    for (const char* name : {"PKurseTable", "PKurseLookupTable", "PKurseUpdateTable"}) {
        SqlDataset* t = m_dm.table(QString::fromLatin1(name));
        // A dataset in the middle of an edit is left alone, since a refresh would disturb the
        // unsaved input.
        if (t && t->isActive() && !t->isEditing())
            t->refresh();
    }
}

} // namespace orvik
