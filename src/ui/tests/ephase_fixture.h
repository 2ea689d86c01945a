/*
 * Puts the numbers of the pupils in the database into the context's filter, so a test starts with
 * nobody excluded and narrows the filter itself. The helpers run SQL on the context's connection
 * and turn results into lines joined by ';', which tests compare directly or through golden.
 */
#pragma once

// The example year group for the introductory-phase lists and windows,
// with helpers to change it and to read lists as text.

#include "dm_fixture.h"
#include "platform/dataset/dataset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QWidget>

namespace orvik::testing {

class EPhaseTest : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // A failed ASSERT in the base returns only from the base, so it is checked before the
        // connection is used.
        if (HasFatalFailure())
            return;
        for (const QString& nr : spalte(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr")))
            ctx.filter << nr;
    }
    // Values are bound by position to the question marks. A failed statement ends this helper, not
    // the calling test.
    void exec(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(ctx.db);
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }
    // It returns a value, so it can only use EXPECT; after a failed query the result is an empty
    // list. NULL is written out as a word to differ from an empty text, as in "DE;1;NULL".
    QStringList spalte(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(ctx.db);
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList z;
            for (int i = 0; i < q.record().count(); ++i)
                z << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            out << z.join(u';');
        }
        return out;
    }
    QStringList klasse(const QString& k)
    {
        return spalte(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Klasse11 = ? ORDER BY SchuelerNr"), {k});
    }
    bool imFilter(const QString& nr) const { return ctx.filter.contains(nr); }
    // The rows of a dataset as it shows them, the named fields joined by ';'.
    static QStringList zeilen(Dataset& d, const QStringList& felder)
    {
        QStringList out;
        // Moves the dataset's own cursor and leaves it at the end.
        for (d.first(); !d.eof(); d.next()) {
            QStringList z;
            for (const QString& f : felder)
                z << d.value(f).toString();
            out << z.join(u';');
        }
        return out;
    }
    // Compares with the golden file (written anew with ORVIK_UPDATE_GOLDEN).
    static void golden(const QString& name, const QStringList& lines)
    {
        const QString path = QStringLiteral(ORVIK_UI_GOLDEN_DIR) + u'/' + name;
        const QString text = lines.join(u'\n') + u'\n';
        // In this mode the file is overwritten and nothing is compared.
        if (qEnvironmentVariableIsSet("ORVIK_UPDATE_GOLDEN")) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
            return;
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), text.toStdString()) << name.toStdString();
    }
    static void screenshot(QWidget& w, const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + u'/' + name + QStringLiteral(".png"), "PNG"));
    }
};

} // namespace orvik::testing
