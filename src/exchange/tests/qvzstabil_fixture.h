/*
 * Builds year groups on the test server and runs the statistics export on them. makeYearGroup
 * creates and fills a group; exportFor returns an export whose callbacks write to the fixture's
 * log and questions, and whose output is read back through file(). Exports of one test share these
 * members and the preview tree, and the log keeps growing until a test clears it.
 */
#pragma once

#include "data/tests/lifecycle_fixture.h"
#include "exchange/statistik/tqvzstabilexport.h"
#include "exchange/testing/qvzjahrgang.h"

#include <QDir>
#include <QFile>

namespace orvik::testing {

// Year groups of the statistics return made empty on the test server and
// filled with the given rows; the export writes into a temporary folder.
class QvzStabilTest : public LifecycleTest {
protected:
    void makeYearGroup(int n, const QvzJahrgang& rows)
    {
        tSevranoInfoData& i = GetSevranoInfoData();
        TSevranoInfoDatabaseNames names(i);
        {
            // The block destroys tools before its connection qvz_tools is removed below; Qt
            // expects a connection to be out of use by then.
            tMySQLDBToolsSevrano tools(names, QStringLiteral("qvz_tools"), true, server().port, server().host,
                                       server().rootPassword, server().rootUser);
            ASSERT_TRUE(tools.createNewJahrgang(n));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("qvz_tools"));
        for (const QString& sql : rows.Anweisungen(jgDb(n)))
            root(sql);
    }
    // An export of the school year into folder `ordner` below the test's folder.
    std::unique_ptr<TQVZStabilExport> exportFor(int schuljahr, const QString& ordner = QStringLiteral("out"))
    {
        QDir().mkpath(path(ordner));
        auto e = std::make_unique<TQVZStabilExport>(*dm);
        e->FSchuljahr = schuljahr;
        e->FFilePath = path(ordner);
        e->FResultTree = &tree;
        // The callbacks hold this, so the export must not outlive the fixture.
        e->FRichEdit = [this](TExportLogType t, const QString& s) {
            log << (t == eltError ? QStringLiteral("E:") : t == eltWarn ? QStringLiteral("W:") : QStringLiteral("I:")) + s;
        };
        e->schulart = [this] { return schulart; };
        e->schulnummer = [] { return QStringLiteral("4711"); };
        e->heute = [] { return QDate(2026, 5, 12); };
        e->frage = [this](const QString& q) {
            lsQuestions << q;
            return lsYes;
        };
        return e;
    }
    QByteArray file(const QString& name, const QString& ordner = QStringLiteral("out"))
    {
        QFile f(path(ordner) + u'/' + name);
        // A missing file and an empty one both give an empty array; a test that cares has to check
        // existence separately.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList warnings() const { return log.filter(QRegularExpression(QStringLiteral("^[WE]:"))); }

    TQVZKnoten tree;
    QStringList log;
    QStringList lsQuestions;
    bool lsYes = false;
    int schulart = 0;
};

} // namespace orvik::testing
