/*
 * Exercises the dialog for the settings of one year group, using the example database 1612. A test
 * lets oeffnen() build the dialog on info, dm and jgdm, operates its widgets and compares the
 * outcome with the database through jahrg() and jahrgCount(), and in places with the open datasets
 * of jgdm as well. Most settings wait for OK, but the preparation times are written by a button of
 * their own, and the length of schooling needs a further Yes. Where a count is compared, the test
 * first makes sure that there are rows, since 0 equals 0 would prove nothing.
 */
#include "einstellungen_fixture.h"

#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/notifications.h"
#include "platform/ui/abidbgrid.h"
#include "ui/einstellungen/einstellungendlg.h"
#include "ui/einstellungen/radiogruppe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace orvik;
using namespace orvik::testing;

namespace {

class JahrgEinstellungen : public EinstellungenTest {
protected:
    // The caller owns the dialog. Tests that need two of them in turn use blocks, so the first is
    // gone before the second reads its values.
    std::unique_ptr<TEinstellungenDlg> oeffnen()
    {
        auto dlg = std::make_unique<TEinstellungenDlg>(*info, *dm, *jgdm);
        // The dialog gets a pointer to a member of the test, which outlives the local dialog. Its
        // title and lines can still be read after a run.
        dlg->setFehlerSammler(&fehler);
        return dlg;
    }
    QString schema()
    {
        // Joins name, type and default of each column in table order into one text, so an added,
        // moved or altered column changes it. IFNULL is needed because CONCAT gives NULL as soon
        // as one part is NULL, and GROUP_CONCAT skips NULLs: a column without a default would
        // vanish from the text. A column x of type int without default appears as "x int -".
        return rootColumn(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME, ' ', COLUMN_TYPE, ' ', "
                                         "IFNULL(COLUMN_DEFAULT, '-')) ORDER BY ORDINAL_POSITION) FROM "
                                         "information_schema.COLUMNS WHERE TABLE_SCHEMA = '%1' AND TABLE_NAME = "
                                         "'fachvorgaben'")
                              .arg(jgDb(1612)))
            .value(0);
    }
    TFehlerSammler fehler;
};

TEST_F(JahrgEinstellungen, OpensWithTheDefaultsAndLeavesTheSchemaAlone)
{
    const QString vorher = schema();
    // An empty text would mean that the table was not found, and the comparison below would then
    // succeed without having compared anything.
    ASSERT_FALSE(vorher.isEmpty());
    auto dlg = oeffnen();
    EXPECT_EQ(schema(), vorher);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Jahrgangsbezogene Einstellungen"));
    EXPECT_EQ(dlg->PageControl->tabText(2), QStringLiteral("&Varianten"));
    EXPECT_EQ(dlg->PKVorsitzLabel1->text(), QStringLiteral("Der Vorsitz der Prüfungskommission"));
    EXPECT_EQ(dlg->PKVorsitzLabel2->text(), QStringLiteral("Dr. Hinrike Janssen"));
    EXPECT_EQ(dlg->KoordinatorEdit->text(), QStringLiteral("Koordinator"));
    EXPECT_TRUE(dlg->btnBildungsgang12->isChecked());
    EXPECT_EQ(dlg->BelegungEPh->itemIndex(), 2);
    EXPECT_FALSE(dlg->VierzehnFaecherCheck->isChecked());
    EXPECT_EQ(dlg->VersKonferenz->itemIndex(), 1);
    // The defaults are mixed, so a dialog that checks all boxes or none of them cannot pass.
    const std::pair<QCheckBox*, bool> boxes[] = {
        {dlg->FehlenEPhCB, false},       {dlg->Verhalten11CB, false},          {dlg->SportEPhBefreitAnzeigenCB, true},
        {dlg->VSStundenCheck, true},     {dlg->Fremdsprache910CB, true},       {dlg->ZaehlBegonneneFSBelegungCB, false},
        {dlg->SportBefreitAnzeigenCB, false}, {dlg->AutomatischKWAktivierenCB, false}, {dlg->KSStundenCheck, true},
        {dlg->Spaete13Kurse, false}};
    for (const auto& [box, an] : boxes)
        EXPECT_EQ(box->isChecked(), an) << box->objectName().toStdString();
    EXPECT_EQ(dlg->Fremdsprache9Wahl->itemIndex(), 0);
    EXPECT_EQ(dlg->mdlVZEdit->text(), QStringLiteral("30"));
    MemoryTable& pk = dlg->PKKurzTable();
    // The exact count matters, because only the first and the last row are looked at below. IDs 6
    // and 8 with three rows are the ends of P1 to P3.
    ASSERT_EQ(pk.recordCount(), 3);
    pk.first();
    EXPECT_EQ(pk.value(QStringLiteral("ID")).toInt(), 6);
    EXPECT_EQ(pk.value(QStringLiteral("Bezeichnung")).toString(), QStringLiteral("P1"));
    pk.last();
    EXPECT_EQ(pk.value(QStringLiteral("ID")).toInt(), 8);
    EXPECT_EQ(pk.value(QStringLiteral("Bezeichnung")).toString(), QStringLiteral("P3"));
    // The edit shows "Koordinator" although there is no such entry: the default comes from the
    // program, and opening the dialog does not write it down.
    EXPECT_EQ(jahrg(QStringLiteral("Koordinator")), QStringLiteral("<none>"));
}

TEST_F(JahrgEinstellungen, OpensWithTheStoredValues)
{
    // Everything here is stored before oeffnen(), with values that differ from the defaults the
    // test above expects.
    info->SetJahrgInfoString(QStringLiteral("Koordinator"), QStringLiteral("Frau Özdemir"));
    info->SetJahrgInfoInteger(QStringLiteral("AlleSchuelerDauerBildungsgang"), 13);
    info->SetJahrgInfoInteger(QStringLiteral("BelBeruecksichtigung"), belIgnorieren);
    info->SetVorschlagVersKonferenz(vvKein);
    info->SetJahrgInfoBoolean(QStringLiteral("Fremdsprache9Wahl"), false);
    info->SetJahrgInfoBoolean(QStringLiteral("Fehlen11"), true);
    info->SetJahrgInfoInteger(QStringLiteral("StandardMdlVZ"), 20);
    auto dlg = oeffnen();
    EXPECT_EQ(dlg->KoordinatorEdit->text(), QStringLiteral("Frau Özdemir"));
    EXPECT_TRUE(dlg->btnBildungsgang13->isChecked());
    EXPECT_EQ(dlg->BelegungEPh->itemIndex(), 0);
    // Nothing was stored for this box. It follows from belIgnorieren, which also selects the first
    // item of BelegungEPh.
    EXPECT_TRUE(dlg->VierzehnFaecherCheck->isChecked());
    EXPECT_EQ(dlg->VersKonferenz->itemIndex(), 0);
    // The boolean is shown as a pair of options with true first, so false gives index 1.
    EXPECT_EQ(dlg->Fremdsprache9Wahl->itemIndex(), 1);
    EXPECT_TRUE(dlg->FehlenEPhCB->isChecked());
    EXPECT_EQ(dlg->mdlVZEdit->text(), QStringLiteral("20"));
}

TEST_F(JahrgEinstellungen, OkStoresEverySetting)
{
    // Declared ahead of the receiver that writes into it, and so destroyed after it.
    QStringList journal;
    JournalReceiver receiver(QStringLiteral("r"), &journal);
    ApplicationComponents::instance().add(&receiver);
    auto dlg = oeffnen();
    dlg->PKVorsitzLabel2->setText(QStringLiteral("Oberstudiendirektor"));
    dlg->KoordinatorEdit->setText(QStringLiteral("Herr Weiß"));
    // click() on the item goes the way of a user and emits clicked, which setting the state by
    // program would not do.
    dlg->BelegungEPh->item(1)->click();
    dlg->VersKonferenz->item(0)->click();
    dlg->FehlenEPhCB->setChecked(true);
    dlg->KSStundenCheck->setChecked(false);
    dlg->Fremdsprache9Wahl->item(1)->click();
    dlg->Spaete13Kurse->setChecked(true);
    dlg->mdlVZEdit->setText(QStringLiteral("45"));
    dlg->OKButton->click();
    // Has to happen before the assertions below. A failing ASSERT leaves the function at once, and
    // the application list would keep a pointer to a receiver that no longer exists.
    ApplicationComponents::instance().remove(&receiver);

    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // Booleans of the year group are stored as the words WAHR and FALSCH, not as "-1" and "0" like
    // in the base store. Some keys differ from the widget names, as FehlenEPhCB is stored under
    // "Fehlen11". The untouched boxes are listed too, because OK writes them as well.
    const std::pair<const char*, QString> werte[] = {
        {"PKVorsitzBez1", QStringLiteral("Der Vorsitz der Prüfungskommission")},
        {"PKVorsitzBez2", QStringLiteral("Oberstudiendirektor")},
        {"Koordinator", QStringLiteral("Herr Weiß")},
        {"BelBeruecksichtigung", QStringLiteral("1")},
        {"VorschlagVersKonferenz", QStringLiteral("0")},
        {"Fehlen11", QStringLiteral("WAHR")},
        {"Verhalten11", QStringLiteral("FALSCH")},
        {"Sport11BefreitAnzeigen", QStringLiteral("WAHR")},
        {"VSCheckStunden", QStringLiteral("WAHR")},
        {"Fremdsprache910", QStringLiteral("WAHR")},
        {"ZaehlBegonneneFSBelegung", QStringLiteral("FALSCH")},
        {"Fremdsprache9Wahl", QStringLiteral("FALSCH")},
        {"AutomatischKWAktivieren", QStringLiteral("FALSCH")},
        {"SportBefreitAnzeigen", QStringLiteral("FALSCH")},
        {"KSCheckStunden", QStringLiteral("FALSCH")},
        {"StandardMdlVZ", QStringLiteral("45")},
        {"Spaete13Kurse", QStringLiteral("WAHR")},
    };
    for (const auto& [key, wert] : werte)
        EXPECT_EQ(jahrg(QString::fromLatin1(key)), wert) << key;
    // the changed consideration was broadcast and explained
    EXPECT_TRUE(journal.contains(QStringLiteral("r:%1").arg(msgBelBeruecksichtigungChanged))) << journal.join(u' ').toStdString();
    // Exactly one message is expected, so the other changes are stored without comment.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.first().startsWith(QStringLiteral("Sie haben die Art der Berücksichtigung")));
    // the length of schooling was not changed, so nobody was asked
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_EQ(jahrg(QStringLiteral("AlleSchuelerDauerBildungsgang")), QStringLiteral("<none>"));
}

TEST_F(JahrgEinstellungen, NormalProposalShowsNoItemAndStaysStored)
{
    info->SetVorschlagVersKonferenz(vvNormal);
    auto dlg = oeffnen();
    // -1 means that no option is selected, as the group has no item for vvNormal. The stored code
    // is 1, but index 1 is a different choice, the one shown by default. Index and code must
    // therefore not be mixed up, and OK with nothing selected has to leave the 1 in place.
    EXPECT_EQ(dlg->VersKonferenz->itemIndex(), -1);
    dlg->OKButton->click();
    EXPECT_EQ(jahrg(QStringLiteral("VorschlagVersKonferenz")), QStringLiteral("1"));
}

TEST_F(JahrgEinstellungen, NonNumericPreparationTimeStoresNothing)
{
    auto dlg = oeffnen();
    // A valid change next to the bad number. It must not be stored either, so the number has to be
    // converted before the first write.
    dlg->KoordinatorEdit->setText(QStringLiteral("Herr Weiß"));
    dlg->mdlVZEdit->setText(QStringLiteral("dreißig"));
    dlg->OKButton->click();
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(errors, QStringList{QStringLiteral("\"dreißig\" ist kein gültiger Integerwert")});
    EXPECT_EQ(jahrg(QStringLiteral("Koordinator")), QStringLiteral("<none>"));
    // "30" is the value that was there before, not a replacement for the bad input.
    EXPECT_EQ(jahrg(QStringLiteral("StandardMdlVZ")), QStringLiteral("30"));
    // nor does it set preparation times
    dlg->VZAbgleichButton->click();
    EXPECT_EQ(errors.size(), 2);
    // The title is set by a run of the adjustment, so an empty one shows that it was never
    // started. The second error above comes from this button.
    EXPECT_TRUE(fehler.titel.isEmpty());
}

TEST_F(JahrgEinstellungen, CancelStoresNothing)
{
    auto dlg = oeffnen();
    dlg->KoordinatorEdit->setText(QStringLiteral("Herr Weiß"));
    // This change would raise a question on OK. With Cancel fragen has to stay empty.
    dlg->btnBildungsgang13->setChecked(true);
    dlg->BelegungEPh->item(0)->click();
    dlg->CancelButton->click();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    for (const char* key : {"Koordinator", "BelBeruecksichtigung", "AlleSchuelerDauerBildungsgang", "Fehlen11"})
        EXPECT_EQ(jahrg(QString::fromLatin1(key)), QStringLiteral("<none>")) << key;
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(JahrgEinstellungen, ThirteenSubjectCheckAndIntroductoryOptionFollowEachOther)
{
    auto dlg = oeffnen();
    // The starting point for the steps below: VSStundenCheck is on and, as in the test of the
    // defaults, BelegungEPh is at 2.
    ASSERT_TRUE(dlg->VSStundenCheck->isChecked());
    // Checking the box moves BelegungEPh from 2 to 0 and switches VSStundenCheck off.
    dlg->VierzehnFaecherCheck->click();
    EXPECT_EQ(dlg->BelegungEPh->itemIndex(), 0);
    EXPECT_FALSE(dlg->VSStundenCheck->isChecked());
    // Unchecking it leads back to the default 2, not to whatever was selected before.
    dlg->VierzehnFaecherCheck->click();
    EXPECT_EQ(dlg->BelegungEPh->itemIndex(), 2);
    dlg->BelegungEPh->item(0)->click();
    EXPECT_TRUE(dlg->VierzehnFaecherCheck->isChecked());
    dlg->BelegungEPh->item(1)->click();
    EXPECT_FALSE(dlg->VierzehnFaecherCheck->isChecked());
    // Selecting item 1 unchecks the box, and that must not in turn set the group back to 2 as the
    // click on the box did. The two may follow each other for one step only.
    EXPECT_EQ(dlg->BelegungEPh->itemIndex(), 1);
}

TEST_F(JahrgEinstellungen, LengthOfSchoolingGoesToEveryPupilOnlyOnYes)
{
    // Gives every pupil 12, so that the count of those with 13 starts at 0 and any later hit comes
    // from the dialog.
    root(QStringLiteral("UPDATE `%1`.schueler SET DauerBildungsgang = 12").arg(jgDb(1612)));
    // The statement bypassed the open dataset, which would otherwise keep showing the old values.
    jgdm->SchuelerTable()->refresh();
    const QString alle = QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE DauerBildungsgang = 13");
    const int pupils = jahrgCount(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler"));
    ASSERT_GT(pupils, 0);
    {
        auto dlg = oeffnen();
        dlg->btnBildungsgang13->setChecked(true);
        // No refuses only this one setting: neither the entry nor the pupils change.
        dlg->OKButton->click(); // answered No
        EXPECT_EQ(fragen, QStringList{QString::fromUtf8(TEinstellungenDlg::BildungsgangFrage)});
        EXPECT_EQ(jahrg(QStringLiteral("AlleSchuelerDauerBildungsgang")), QStringLiteral("<none>"));
        EXPECT_EQ(jahrgCount(alle), 0);
    }
    {
        auto dlg = oeffnen();
        // The selection starts at 12 again, which shows that the refused 13 was not kept anywhere.
        EXPECT_TRUE(dlg->btnBildungsgang12->isChecked());
        dlg->btnBildungsgang13->setChecked(true);
        antworten = {true};
        dlg->OKButton->click();
        // fragen was not cleared between the blocks, so the count is one question for each dialog.
        EXPECT_EQ(fragen.size(), 2);
        EXPECT_EQ(jahrg(QStringLiteral("AlleSchuelerDauerBildungsgang")), QStringLiteral("13"));
        EXPECT_EQ(jahrgCount(alle), pupils);
        // The open dataset has to show the 13 as well, without a refresh by the test.
        EXPECT_EQ(jgdm->SchuelerTable()->value(QStringLiteral("DauerBildungsgang")).toInt(), 13);
        // Just one entry after both dialogs, so the refused attempt did not ask for a refresh.
        EXPECT_EQ(ctx.refreshed, QStringList{QStringLiteral("SchuelerTable")});
    }
}

TEST_F(JahrgEinstellungen, PreparationTimeIsSetWithoutOk)
{
    auto dlg = oeffnen();
    dlg->mdlVZEdit->setText(QStringLiteral("40"));
    dlg->VZAbgleichButton->click();
    // Counts all rows so that the next comparison can demand that each of them was changed, not
    // merely some.
    const int rows = jahrgCount(QStringLiteral("SELECT COUNT(*) FROM `%1`.pkurse"));
    ASSERT_GT(rows, 0);
    EXPECT_EQ(jahrgCount(QStringLiteral("SELECT COUNT(*) FROM `%1`.pkurse WHERE Vorbereitungszeit = 40")), rows);
    // Checks the dataset of the module in addition to the database, as a write past it would leave
    // the old time on display.
    EXPECT_EQ(jgdm->table(QStringLiteral("PKurseUpdateTable"))->value(QStringLiteral("Vorbereitungszeit")).toInt(), 40);
    EXPECT_EQ(fehler.titel, QStringLiteral("Abgleich der Vorbereitungszeit"));
    // The run leaves its title but no lines, so it had no failure to report.
    EXPECT_TRUE(fehler.zeilen.isEmpty());
    // The button changes the existing rows only. The preset for the year group stays at 30 until
    // OK.
    EXPECT_EQ(jahrg(QStringLiteral("StandardMdlVZ")), QStringLiteral("30"));
    dlg->CancelButton->click();
    // Cancel discards what is in the dialog but does not take back times already written.
    EXPECT_EQ(jahrgCount(QStringLiteral("SELECT COUNT(*) FROM `%1`.pkurse WHERE Vorbereitungszeit = 40")), rows);
}

TEST_F(JahrgEinstellungen, PreparationTimeNeedsAnOpenYearGroup)
{
    auto dlg = oeffnen();
    // Closed only after the dialog was built, so the button itself has to check for an open year
    // group.
    dm->SchliesseJahrgang();
    ASSERT_FALSE(dm->isJahrgOffen());
    dlg->mdlVZEdit->setText(QStringLiteral("40"));
    dlg->VZAbgleichButton->click();
    // This can still be counted, since the statement names its database and goes through
    // rootColumn rather than dm.
    EXPECT_EQ(jahrgCount(QStringLiteral("SELECT COUNT(*) FROM `%1`.pkurse WHERE Vorbereitungszeit = 40")), 0);
    // Without a year group the button does nothing and says nothing: no run is recorded and no
    // error is shown.
    EXPECT_TRUE(fehler.titel.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(JahrgEinstellungen, FocusListNavigatesThePresets)
{
    auto dlg = oeffnen();
    MemoryTable& swp = dm->LookupTable(QStringLiteral("SchwerpunktTable"));
    // Moves away from the first row, so that the call below has something to do. recNo counts from
    // 1.
    swp.last();
    dlg->SchwerpunktAufErstenSetzen();
    EXPECT_EQ(swp.recNo(), 1);
    ASSERT_EQ(dlg->SchwerpunktLookupCombo->count(), 5);
    EXPECT_EQ(dlg->SchwerpunktLookupCombo->currentText(), QStringLiteral("sprachlich"));
    Dataset* fv = jgdm->dataset(QStringLiteral("FachvorgabenTable"));
    // The presets are limited to the current focus. Their number is compared with the database
    // instead of a fixed figure, and the grid has to show the same rows.
    EXPECT_EQ(fv->recordCount(), jahrgCount(QStringLiteral("SELECT COUNT(*) FROM `%1`.fachvorgaben WHERE Schwerpunkt = 1")));
    EXPECT_EQ(dlg->wwDBGrid1->model()->rowCount(), fv->recordCount());
    EXPECT_EQ(dlg->wwDBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Prüfungsfach"));
    // course types and exam codes are drawn by their names, not as codes
    EXPECT_TRUE(dlg->wwDBGrid1->AllowFieldHiding());
    // ComboText gets a field and a code, returns whether it has a name for them and puts that name
    // into its last argument.
    struct Case {
        const char* field;
        int code;
        const char* text;
    };
    for (const Case& c : {Case{"PKennung", int(pkP1), "P1"}, Case{"PKennung", int(pkP3), "P3"}}) {
        QString text;
        EXPECT_TRUE(dlg->wwDBGrid1->ComboText(fv->findField(QString::fromLatin1(c.field)), c.code, text)) << c.field;
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
    auto* kurstypen = dlg->findChild<QComboBox*>(QStringLiteral("Kurstyp2005QPhLookup"));
    // An empty combo box would let the loop below pass without checking a single course type.
    ASSERT_TRUE(kurstypen && kurstypen->count() > 0);
    for (int i = 0; i < kurstypen->count(); ++i) {
        QString kurstyp;
        EXPECT_TRUE(dlg->wwDBGrid1->ComboText(fv->findField(QStringLiteral("KursTyp")), kurstypen->itemData(i), kurstyp));
        EXPECT_EQ(kurstyp, kurstypen->itemText(i));
        // Guards against a grid that returns the code itself as its text.
        EXPECT_NE(kurstyp, kurstypen->itemData(i).toString());
    }
    // The page has to be the current one to appear in the picture. grab() renders the dialog
    // without showing it.
    dlg->PageControl->setCurrentWidget(dlg->findChild<QWidget*>(QStringLiteral("Fachvorgaben")));
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // QPixmap::save does not create directories and would fail without this one.
    QDir().mkpath(shots);
    EXPECT_TRUE(dlg->grab().save(shots + QStringLiteral("/einstellungen_fachvorgaben.png"), "PNG"));

    // Index 1 is the second focus, the one with ID 2. Both the lookup table and the presets below
    // have to follow.
    emit dlg->SchwerpunktLookupCombo->activated(1);
    EXPECT_EQ(swp.value(QStringLiteral("ID")).toInt(), 2);
    EXPECT_EQ(fv->recordCount(), jahrgCount(QStringLiteral("SELECT COUNT(*) FROM `%1`.fachvorgaben WHERE Schwerpunkt = 2")));

    // a new preset: g-level course of two hours, no exam code
    fv->append();
    // Only the subject is filled in. The row is still found under Schwerpunkt = 2, so the focus
    // comes from the current selection.
    fv->setValue(QStringLiteral("Fach"), QStringLiteral("PH"));
    fv->post();
    // IFNULL turns a missing value into "-", as CONCAT would otherwise return NULL for the whole
    // text. "6/-" thus means course type 6 and no exam code.
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT CONCAT(IFNULL(KursTyp, '-'), '/', IFNULL(PKennung, '-')) FROM "
                                        "`%1`.fachvorgaben WHERE Schwerpunkt = 2 AND Fach = 'PH'")
                             .arg(jgDb(1612))),
              QStringList{QStringLiteral("6/-")});
}

} // namespace
