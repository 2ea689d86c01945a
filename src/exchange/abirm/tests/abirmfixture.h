/*
 * Common ground for the tests of this folder: file helpers, helpers that fill a group table and
 * print it as text, and a fixture with its own connection to the example year group. Table
 * contents are compared as strings, with cells in the order of TDNotenGruppen::Spalten(). The
 * fixture keeps the connection, its name and the pupil numbers for derived classes, which have to
 * call its SetUp first and its TearDown last.
 */
#pragma once

#include "exchange/abirm/dnotengruppen.h"
#include "platform/dataset/memorytable.h"
#include "platform/db/dbconnection.h"
#include "testnames.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace orvik::testing {

inline QByteArray dateiInhalt(const QString& pfad)
{
    QFile f(pfad);
    // A file that cannot be opened gives the same empty result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void schreibeDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Write-protects a folder, also against root (immutable flag).
inline void schreibschutz(const QString& ordner, bool an)
{
    const auto rwx = QFileDevice::ReadOwner | QFileDevice::ExeOwner | (an ? QFileDevice::Permissions() : QFileDevice::WriteOwner);
    QFile::setPermissions(ordner, rwx);
    // Root ignores permission bits, hence the flag. It must be taken off again, or the temporary
    // folder cannot be deleted.
    if (::geteuid() == 0) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("chattr"), {an ? QStringLiteral("+i") : QStringLiteral("-i"), ordner}), 0);
    }
}

// The namespace host of the build in place of the placeholder "@HOST@".
inline QByteArray mitHost(QByteArray text)
{
    return text.replace("@HOST@", ORVIK_LAND_NAMESPACE_HOST);
}

// The fields stand in the order of the table's columns, because fuegeAn assigns them by position.
// Left as {}, a field is stored as an empty cell.
struct GruppenZeile {
    QVariant gruppe, name, fach, kurs, schueler, schueler_w, schueler_m, quali, vorabi, abi, abi_w, abi_m;
};

// Goes through setValue and post like any other edit, so the table's own checks apply and may
// throw.
inline void fuegeAn(MemoryTable& t, const GruppenZeile& z)
{
    t.append();
    const QVariant werte[] = {z.gruppe, z.name, z.fach, z.kurs, z.schueler, z.schueler_w,
                              z.schueler_m, z.quali, z.vorabi, z.abi, z.abi_w, z.abi_m};
    int i = 0;
    for (const QString& s : TDNotenGruppen::Spalten())
        t.setValue(s, werte[i++]);
    t.post();
}

// A row of the table as "gruppe|name|...", empty cells empty, points with one digit.
inline QString zeile(MemoryTable& t)
{
    QStringList out;
    for (const QString& s : TDNotenGruppen::Spalten()) {
        const QVariant v = t.value(s);
        // An empty cell prints as nothing and a zero average as "0.0", so the two remain
        // distinguishable.
        out << (v.isNull() ? QString()
                           : TDNotenGruppen::IstPunkteSpalte(s) ? QString::number(v.toDouble(), 'f', 1) : v.toString());
    }
    return out.join(u'|');
}

// Moves the current row to the end of the table; a test that needs the position must check it
// first.
inline QStringList alleZeilen(MemoryTable& t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << zeile(t);
    return out;
}

// The example year group 1612 on a connection of its own.
class AbiRMDBTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tools = std::make_unique<ToolsFixture>();
        ORVIK_REQUIRE_TEST_SERVER(tools->server);
        ASSERT_TRUE(tools->beispielJahrgang());
        const DbServer s = rootDbServer(tools->server);
        conn = tools->names.stem() + QStringLiteral("_abirm");
        db = DbConnection::add(conn, s, tools->names.jahrgangDBName(1612));
        QString error;
        ASSERT_TRUE(DbConnection::open(db, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        db.close();
        // The order matters: close, let go of the last handle, remove the connection by name, and
        // give up the server tools last. Removing a connection while a handle exists makes Qt
        // warn.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(conn);
        tools.reset();
    }
    void sql(const QString& text)
    {
        QSqlQuery q(db);
        // A failure ends only this helper; the calling test runs on.
        ASSERT_TRUE(q.exec(text)) << q.lastError().text().toStdString() << "\n" << text.toStdString();
    }
    // The numbers of the first n pupils of the example, in number order, into `nr`.
    void ersteSchueler(int n)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr LIMIT %1").arg(n)));
        while (q.next())
            nr << q.value(0).toString();
        // Guards the later nr[i] accesses. The numbers are appended, so a second call in the same
        // test fails here.
        ASSERT_EQ(nr.size(), n);
    }
    QString wert(const QString& text)
    {
        QSqlQuery q(db);
        // EXPECT instead of ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(q.exec(text)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toString() : QString();
    }

    std::unique_ptr<ToolsFixture> tools;
    QString conn;
    QSqlDatabase db;
    QStringList nr;
};

} // namespace orvik::testing
