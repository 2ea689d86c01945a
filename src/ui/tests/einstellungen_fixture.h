/*
 * Sets up the modules and recorded message hooks that the tests of both settings dialogs share.
 * SetUp opens the year-group module on top of the base fixture's global one and replaces the hooks
 * for questions, choosing and opening directories by lambdas working on members of the test. A
 * test queues answers before it clicks and reads the recorded lists afterwards. TearDown undoes
 * this in reverse dependency, ahead of the base class.
 */
#pragma once

#include "beispieljahrgang_fixture.h"
#include "data/dm.h"
#include "data/tests/dm_fixture.h"
#include "platform/dataset/memorytable.h"
#include "platform/util/fehlersammler.h"
#include "ui/einstellungen/einstellungenmessages.h"

#include <memory>

namespace orvik::testing {

// The year-group module's view of the global module's lookup lists.
class GlobalLookupDMContext : public RecordingDMContext {
public:
    // Hands out a pointer to a table the global module keeps, or null as long as global is not
    // set.
    Dataset* GlobalLookupTable(const QString& name) override { return global ? &global->LookupTable(name) : nullptr; }
    void RefreshCheckTable(const QString& table) override { refreshed << table; }
    TGlobalDM* global = nullptr;
    QStringList refreshed;
};

// The example year group 1612 open in the global, info and year-group
// modules, with the boxes of the settings dialogs recorded.
class EinstellungenTest : public BeispielJahrgangTest {
protected:
    void SetUp() override
    {
        BeispielJahrgangTest::SetUp();
        // jgdm stays null in this case, which TearDown copes with.
        if (!bereit())
            return;
        // The context has to be complete before TDM is built on it and opens its tables.
        ctx.global = dm.get();
        ctx.db = dm->connectionJahrgangDB();
        jgdm = std::make_unique<TDM>(ctx);
        jgdm->OpenTables();
        messages.texts.clear();
        questions.clear();
        // Takes one queued answer per question and says No once the queue is empty: {true} means
        // Yes, then No.
        TEinstellungenMessages::SetQuestion([this](QWidget*, const QString& t, bool) {
            fragen << t;
            return antworten.isEmpty() ? false : antworten.takeFirst();
        });
        TEinstellungenMessages::SetChooseDirectory([this](QWidget*, const QString&) { return gewaehlt; });
        TEinstellungenMessages::SetOpenDirectory([this](const QString& p) { geoeffnet << p; });
    }
    void TearDown() override
    {
        // The lambdas captured this test object and must not outlive it.
        TEinstellungenMessages::SetQuestion({});
        TEinstellungenMessages::SetChooseDirectory({});
        TEinstellungenMessages::SetOpenDirectory({});
        jgdm.reset();
        // A remaining copy would keep the connection in use.
        ctx.db = QSqlDatabase();
        BeispielJahrgangTest::TearDown();
    }

    // Memo1 of a base-store entry ("<none>" when missing).
    QString basis(const QString& key)
    {
        const QStringList v = rootColumn(QStringLiteral("SELECT Memo1 FROM `sevrano_%1_basedata`.info WHERE KeyValue = '%2'")
                                             .arg(schoolNumber, key));
        return v.isEmpty() ? QStringLiteral("<none>") : v.first();
    }
    QString jahrg(const QString& key)
    {
        const QStringList v = rootColumn(
            QStringLiteral("SELECT Memo1 FROM `%1`.info WHERE KeyValue = '%2'").arg(jgDb(1612), key));
        return v.isEmpty() ? QStringLiteral("<none>") : v.first();
    }
    // sql needs a %1 for the database name. An empty result counts as 0.
    int jahrgCount(const QString& sql) { return rootColumn(sql.arg(jgDb(1612))).value(0).toInt(); }

    GlobalLookupDMContext ctx;
    std::unique_ptr<TDM> jgdm;
    QStringList fragen;
    QList<bool> antworten;
    QString gewaehlt;
    QStringList geoeffnet;
};

} // namespace orvik::testing
