// The pupil filter windows on the example year group: the stored filters,
// their operator trees, the preview, files, activation and the operator
// window.
#include "beispieljahrgang_fixture.h"
#include "data/schuelerfilter.h"
#include "data/sfcomparison.h"
#include "data/sfjunction.h"
#include "data/sfquery.h"
#include "domain/abiconsts.h"
#include "platform/dataset/field.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/applicationcomponents.h"
#include "platform/ui/abidbgrid.h"
#include "ui/filter/schuelerfilterdlg.h"
#include "ui/filter/sfoperatordlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// The name is added to the failure message because several tests save pictures through this
// helper.
void screenshotSchuelerfilterDlg(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + u'/' + name + QStringLiteral(".png"), "PNG")) << name.toStdString();
}

QString orZweierVergleiche()
{
    // Reads as: Geschlecht = "w" OR Nachname < "C". Relation 0 is shown as "=" and 2 as "<". The
    // quotes belong to the values. Tests also compare this text with what is stored, so it has to
    // match the written form character by character.
    return QStringLiteral("<SchuelerFilter version=\"1\"><TSFOR>"
                          "<TSFComparison><FieldName>Geschlecht</FieldName><Relation>0</Relation><Value>\"w\"</Value></TSFComparison>"
                          "<TSFComparison><FieldName>Nachname</FieldName><Relation>2</Relation><Value>\"C\"</Value></TSFComparison>"
                          "</TSFOR></SchuelerFilter>");
}

// Gives the filter window a pupil table, rows in sfilter and replacements for its dialogs. What
// the window did is read from its widgets and, separately, from the database.
class SchuelerFilterDlgTest : public BeispielJahrgangTest {
protected:
    void SetUp() override
    {
        BeispielJahrgangTest::SetUp();
        // When this fails, SetUp() ends with `schueler` still empty. TearDown() runs nevertheless
        // and copes with that.
        ASSERT_TRUE(bereit());
        schueler = std::make_unique<SqlDataset>(dm->connectionJahrgangDB(), QString());
        schueler->setTable(QStringLiteral("schueler"));
        schueler->open();
        ApplicationComponents::instance().add(&probe);
    }
    void TearDown() override
    {
        // The list of components outlives the test, so the probe must leave it before the fixture
        // is destroyed.
        ApplicationComponents::instance().remove(&probe);
        schueler.reset();
        BeispielJahrgangTest::TearDown();
    }
    // Stores a filter past the window. The tests call it before fenster(), so the row is there
    // when the window opens. LastUsed is left out and stays NULL unless the table has a default.
    void filter(const QString& id, const QString& description, const QString& xml)
    {
        SqlDataset q(dm->connectionBaseDataDB(),
                     QStringLiteral("INSERT INTO sfilter (ID, Description, XMLContent) VALUES (:id, :d, :x)"));
        q.setParam(QStringLiteral("id"), id);
        q.setParam(QStringLiteral("d"), description);
        q.setParam(QStringLiteral("x"), xml);
        q.execSql();
    }
    QString gespeichert(const QString& id, const QString& spalte = QStringLiteral("XMLContent"))
    {
        const QStringList v = rootColumn(QStringLiteral("SELECT IFNULL(%1, '<null>') FROM `sevrano_%2_basedata`.sfilter WHERE ID = '%3'")
                                             .arg(spalte, schoolNumber, id));
        return v.isEmpty() ? QStringLiteral("<none>") : v.first();
    }
    // Writes the tree as lines, parents before children, with two blanks for each level. An OR
    // with one comparison gives "ODER" and "  Geschlecht = "w"".
    QStringList baum(const QTreeWidget* t)
    {
        QStringList out;
        // A std::function, because the lambda has to call itself by name for the children.
        std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* i, int tiefe) {
            out << QString(tiefe * 2, u' ') + i->text(0);
            for (int c = 0; c < i->childCount(); ++c)
                walk(i->child(c), tiefe + 1);
        };
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            walk(t->topLevelItem(i), 0);
        return out;
    }
    std::unique_ptr<TSchuelerFilterDlg> fenster()
    {
        auto d = std::make_unique<TSchuelerFilterDlg>(*dm, *schueler);
        // Replaces the question box: the text is recorded and `antwort` is returned, so no test
        // waits for a user.
        d->frage = [this](QWidget*, const QString& t) {
            fragen << t;
            return antwort;
        };
        return d;
    }
    // Finds the expected pupils by plain SQL, independent of the filter code, so the two results
    // can be compared.
    QStringList pupils(const QString& where)
    {
        return rootColumn(QStringLiteral("SELECT SchuelerNr FROM `%1`.schueler WHERE %2").arg(jgDb(1612), where));
    }

    std::unique_ptr<SqlDataset> schueler;
    QStringList fragen;
    // False is "no", so a deletion goes through only in a test that sets this to true.
    bool antwort = false;
    // Declared before the probe, which holds its address. Members are destroyed in reverse order,
    // so the list outlives the probe.
    QStringList journal;
    JournalReceiver probe{QStringLiteral("p"), &journal};
};

} // namespace

TEST_F(SchuelerFilterDlgTest, ListsTheFiltersAndMakesTheFirstFreeKey)
{
    {
        // The first window is opened with no filter stored and is gone before the rows are added.
        auto d = fenster();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Schüler-Filter bearbeiten"));
        EXPECT_FALSE(d->EditPanel->isVisibleTo(d.get())) << "no filter, no panel";
        EXPECT_EQ(d->AnzahlLabel->text(), QStringLiteral("kein Knoten ausgewählt"));
    }
    filter(QStringLiteral("Filter1"), QStringLiteral("erster"), orZweierVergleiche());
    // Leaves a gap on purpose: with Filter1 and Filter3 taken, the first free key is Filter2 and
    // not Filter4.
    filter(QStringLiteral("Filter3"), QStringLiteral("dritter"), QString());
    auto d = fenster();
    const QAbstractItemModel* m = d->FilterGrid->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kürzel"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Beschreibung"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("zuletzt verwendet"));
    EXPECT_TRUE(d->FilterGrid->columnReadOnly(2));
    // No row was chosen by the test, so this is the tree of the filter that is current on opening.
    EXPECT_EQ(baum(d->OperatorTree), (QStringList{"ODER", "  Geschlecht = \"w\"", "  Nachname < \"C\""}));
    QStringList erwartet = pupils(QStringLiteral("Geschlecht = 'w' OR Nachname < 'C'"));
    EXPECT_EQ(d->AnzahlLabel->text(), QString::number(erwartet.size()) + QStringLiteral(" Schüler"));
    // Label and preview query are checked separately, since the text could be right while the rows
    // are not.
    EXPECT_EQ(d->SchuelerQuery->recordCount(), erwartet.size());
    // the preview's columns of the introductory phase
    Field* klasse11 = d->SchuelerQuery->findField(QStringLiteral("Klasse11"));
    ASSERT_NE(klasse11, nullptr);
    // The field keeps its database name Klasse11, and only the label shown to the user differs.
    EXPECT_EQ(klasse11->displayLabel(), QStringLiteral("KlasseEPh"));
    screenshotSchuelerfilterDlg(*d, QStringLiteral("schuelerfilterdlg"));

    d->NeuBtn->click();
    // The new row exists only in the table's edit buffer so far. It comes with a ready-made
    // comparison as its tree, so the root is not empty.
    EXPECT_EQ(d->SFilterTable->value(QStringLiteral("ID")).toString(), QStringLiteral("Filter2"));
    EXPECT_EQ(baum(d->OperatorTree), QStringList{"SchuelerNr = \"95000\""});
    // the next post stores the row with the tree
    d->SFilterTable->post();
    // A second filter object parses the stored XML, which shows that the text can be read back and
    // not only that it was written.
    TSchuelerFilter back(QStringLiteral("x"), QString());
    back.setXMLContent(gespeichert(QStringLiteral("Filter2")));
    EXPECT_EQ(back.Root()->getDisplayText(), QStringLiteral("SchuelerNr = \"95000\""));
    // No description was entered, so the key has been used for it.
    EXPECT_EQ(gespeichert(QStringLiteral("Filter2"), QStringLiteral("Description")), QStringLiteral("Filter2"));
}

TEST_F(SchuelerFilterDlgTest, DuplicatesTheTreeAndAsksBeforeDeleting)
{
    filter(QStringLiteral("Filter1"), QStringLiteral("Mädchen oder A/B"), orZweierVergleiche());
    auto d = fenster();
    d->DuplizierenBtn->click();
    EXPECT_EQ(d->SFilterTable->value(QStringLiteral("ID")).toString(), QStringLiteral("Filter2"));
    // Read from the database without a post() in the test, so duplicating stores the row at once,
    // unlike the button for a new filter.
    EXPECT_EQ(gespeichert(QStringLiteral("Filter2")), orZweierVergleiche());
    EXPECT_EQ(gespeichert(QStringLiteral("Filter2"), QStringLiteral("Description")), QStringLiteral("Mädchen oder A/B"));
    EXPECT_EQ(baum(d->OperatorTree).value(0), QStringLiteral("ODER"));
    // Must be on when duplicating is done, or later posts would go without their reaction.
    EXPECT_TRUE(d->enablePostReaction);

    antwort = false;
    d->LoeschenBtn->click();
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Soll der Filter \"Filter2\" gelöscht werden?")});
    EXPECT_EQ(gespeichert(QStringLiteral("Filter2"), QStringLiteral("ID")), QStringLiteral("Filter2"));
    antwort = true;
    d->LoeschenBtn->click();
    EXPECT_EQ(gespeichert(QStringLiteral("Filter2"), QStringLiteral("ID")), QStringLiteral("<none>"));
    EXPECT_EQ(gespeichert(QStringLiteral("Filter1"), QStringLiteral("ID")), QStringLiteral("Filter1"));
}

TEST_F(SchuelerFilterDlgTest, TreeButtonsFollowTheSelectedNode)
{
    filter(QStringLiteral("F"), QStringLiteral("F"), orZweierVergleiche());
    auto d = fenster();
    d->show();
    // With no node selected there is nothing to edit and no place for a child.
    EXPECT_FALSE(d->NeuesKindBtn->isEnabled());
    EXPECT_FALSE(d->BearbeitenBtn->isEnabled());
    QTreeWidgetItem* root = d->OperatorTree->topLevelItem(0);
    d->OperatorTree->setCurrentItem(root);
    EXPECT_TRUE(d->NeuesKindBtn->isEnabled());
    EXPECT_TRUE(d->BearbeitenBtn->isEnabled());
    EXPECT_FALSE(d->KnotenLoeschenBtn->isEnabled()) << "the root cannot be deleted";
    // The second child is the comparison on Nachname. A comparison takes no children, but it may
    // be deleted, just the reverse of the root.
    d->OperatorTree->setCurrentItem(root->child(1));
    EXPECT_FALSE(d->NeuesKindBtn->isEnabled());
    EXPECT_TRUE(d->KnotenLoeschenBtn->isEnabled());
    // The preview counts the selected node alone, so the condition on Geschlecht plays no part in
    // the expected number.
    EXPECT_EQ(d->AnzahlLabel->text(), QString::number(pupils(QStringLiteral("Nachname < 'C'")).size()) + QStringLiteral(" Schüler"));

    d->KnotenLoeschenBtn->click();
    EXPECT_EQ(baum(d->OperatorTree), (QStringList{"ODER", "  Geschlecht = \"w\""}));
    // Deleting a node changes the tree and puts the row into edit mode. Nothing is stored yet,
    // which the cancel step below relies on.
    EXPECT_TRUE(d->SFilterTable->isEditing());
    // The root item is fetched anew instead of using `root`, because the tree widget may have been
    // filled again after the change.
    d->OperatorTree->setCurrentItem(d->OperatorTree->topLevelItem(0));
    d->NeuesKindBtn->click();
    EXPECT_EQ(baum(d->OperatorTree), (QStringList{"ODER", "  Geschlecht = \"w\"", "  SchuelerNr = \"95000\""}));
    // cancelling drops the edit
    d->AbbrechenBtn->click();
    // Neither the deleted nor the added node reached the database.
    EXPECT_EQ(gespeichert(QStringLiteral("F")), orZweierVergleiche());
}

TEST_F(SchuelerFilterDlgTest, EditReplacesTheNodeAtItsPlace)
{
    filter(QStringLiteral("F"), QStringLiteral("F"), orZweierVergleiche());
    auto d = fenster();
    // Takes the place of the operator window and keeps its contract: null means the operator was
    // changed in place, anything else is a new operator to put in its stead. The comparison on
    // Geschlecht takes the first way, every other node the second.
    d->operatorBearbeiten = [](TSFOperator* op) -> std::unique_ptr<TSFOperator> {
        if (auto* c = dynamic_cast<TSFComparison*>(op)) {
            if (c->FieldName == QLatin1String("Geschlecht")) {
                c->Value = QStringLiteral("\"m\"");
                return nullptr;
            }
        }
        return std::make_unique<TSFAND>();
    };
    QTreeWidgetItem* root = d->OperatorTree->topLevelItem(0);
    d->OperatorTree->setCurrentItem(root->child(1));
    d->BearbeitenClick();
    // The replacement stands where the comparison on Nachname stood, after its sibling and not at
    // another level.
    EXPECT_EQ(baum(d->OperatorTree), (QStringList{"ODER", "  Geschlecht = \"w\"", "  UND"}));
    d->OperatorTree->setCurrentItem(d->OperatorTree->topLevelItem(0)->child(0));
    d->BearbeitenClick();
    // Null was returned, yet the line is new, so the window has to redraw the node in this case
    // too.
    EXPECT_EQ(baum(d->OperatorTree), (QStringList{"ODER", "  Geschlecht = \"m\"", "  UND"}));
    d->OperatorTree->setCurrentItem(d->OperatorTree->topLevelItem(0));
    d->BearbeitenClick(); // the root becomes an AND without children
    EXPECT_EQ(baum(d->OperatorTree), QStringList{"UND"});
    d->SFilterTable->post();
    // An operator without children is written as an empty element. The two comparisons went with
    // the old root.
    EXPECT_TRUE(gespeichert(QStringLiteral("F")).contains(QStringLiteral("<TSFAND/>")));
}

TEST_F(SchuelerFilterDlgTest, ExportAndImportThroughFiles)
{
    QTemporaryDir dir;
    // The umlaut checks that file names outside ASCII work.
    const QString file = dir.filePath(QStringLiteral("mädchen.xml"));
    filter(QStringLiteral("A"), QStringLiteral("A"), orZweierVergleiche());
    filter(QStringLiteral("B"), QStringLiteral("B"), QString());
    auto d = fenster();
    // Both dialogs answer with the same path, so the import reads just what the export wrote.
    d->speichernDialog = [&](QWidget*) { return file; };
    d->oeffnenDialog = [&](QWidget*) { return file; };
    d->ExportierenBtn->click();
    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_TRUE(d->SFilterTable->locate(QStringLiteral("ID"), QStringLiteral("B")));
    // Filter B was stored without XML and shows the ready-made comparison, so the tree seen after
    // the import can only come from the file.
    EXPECT_EQ(baum(d->OperatorTree), QStringList{"SchuelerNr = \"95000\""});
    d->ImportierenBtn->click();
    EXPECT_EQ(baum(d->OperatorTree), (QStringList{"ODER", "  Geschlecht = \"w\"", "  Nachname < \"C\""}));
    // The import brings in the tree only. The filter keeps its own key, although the file was
    // written from filter A.
    EXPECT_EQ(d->aktSchuelerFilter->ID(), QStringLiteral("B"));
    d->SFilterTable->post();
    TSchuelerFilter b(QStringLiteral("B"), QString());
    b.setXMLContent(gespeichert(QStringLiteral("B")));
    // Checks the stored XML after the post: the OR arrived with both comparisons.
    EXPECT_EQ(b.Root()->childCount(), 2);

    // a file of another kind leaves the tree as it was, with the message
    QFile other(file);
    // The same path is reused with well-formed XML whose root element is a different one.
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    other.write("<Filter/>\r\n");
    other.close();
    d->ImportierenBtn->click();
    // value(0) gives an empty string for an empty list, so a missing message fails the check
    // instead of crashing.
    EXPECT_EQ(errors.value(0), QStringLiteral("SchuelerFilter-Element erwartet"));
    // Three lines are the OR and its two comparisons, so the failed import has not touched the
    // tree.
    EXPECT_EQ(baum(d->OperatorTree).size(), 3);
}

TEST_F(SchuelerFilterDlgTest, ActivatesAndDeactivatesTheFilter)
{
    filter(QStringLiteral("M"), QStringLiteral("Mädchen"), orZweierVergleiche());
    // Well-formed XML with a field that the pupil table does not have. The error therefore comes
    // from evaluating the filter, not from parsing it.
    filter(QStringLiteral("Kaputt"), QStringLiteral("kaputt"),
           QStringLiteral("<SchuelerFilter><TSFComparison><FieldName>Gibtsnicht</FieldName></TSFComparison></SchuelerFilter>"));
    {
        auto d = fenster();
        ASSERT_TRUE(d->SFilterTable->locate(QStringLiteral("ID"), QStringLiteral("M")));
        // Cleared just before the click, so the single entry below must come from the activation.
        // An entry is the receiver's name, a colon and the message number.
        journal.clear();
        d->AktivierenBtn->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(journal, QStringList{QStringLiteral("p:2038")});
        EXPECT_EQ(dm->SchuelerFilterID(), QStringLiteral("M"));
        // The number of matching pupils is kept with the active filter. Without a filter it is -1,
        // as the last block shows, which keeps "no filter" apart from "no match".
        EXPECT_EQ(dm->SchuelerFilterSize(), pupils(QStringLiteral("Geschlecht = 'w' OR Nachname < 'C'")).size());
        // filter() did not set LastUsed, so a value here was written by the activation.
        EXPECT_NE(gespeichert(QStringLiteral("M"), QStringLiteral("LastUsed")), QStringLiteral("<null>"));
    }
    {
        // opened again, the active filter's row is selected
        auto d = fenster();
        EXPECT_EQ(d->SFilterTable->value(QStringLiteral("ID")).toString(), QStringLiteral("M"));
        ASSERT_TRUE(d->SFilterTable->locate(QStringLiteral("ID"), QStringLiteral("Kaputt")));
        // Moving to the broken filter may already have reported an error in its preview. Only
        // errors from the click shall count.
        errors.clear();
        d->AktivierenBtn->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_FALSE(errors.isEmpty());
        // The failed activation does not fall back to M, which was active before: afterwards no
        // filter is set.
        EXPECT_EQ(dm->SchuelerFilterID(), QString());
    }
    {
        auto d = fenster();
        journal.clear();
        // No filter key is set at this point, yet the button still closes the window with OK and
        // sends the notice.
        d->DeaktivierenBtn->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(dm->SchuelerFilterSize(), -1);
        EXPECT_EQ(journal, QStringList{QStringLiteral("p:2038")});
    }
}

// ---------------------------------------------------------------- operator window

class SFOperatorDlgTest : public SchuelerFilterDlgTest {
protected:
    // Hides the base class's function of the same name, so the tests below get the operator
    // window. The function passed in is the trial evaluation that runs the edited operator on the
    // year group's database.
    std::unique_ptr<TSFOperatorDlg> fenster()
    {
        return std::make_unique<TSFOperatorDlg>(*schueler, [this](const TSFOperator& op, QStringList& l) {
            op.calcFilterResult(l, dm->connectionJahrgangDB());
        });
    }
    // Runs `schritte` while the window is shown, then returns what it returned.
    std::unique_ptr<TSFOperator> bearbeiten(TSFOperatorDlg& d, TSFOperator* op, std::function<void()> schritte)
    {
        // Queued before EditOperator(), which blocks while the window is open, so the steps run
        // inside its event loop. The references stay valid because this function returns only
        // after that.
        QTimer::singleShot(0, &d, [&] {
            schritte();
            // a window that still refuses to close is hidden, which ends its run
            if (d.isVisible()) {
                // A window left open would block the test run for good, so it is reported and then
                // hidden.
                ADD_FAILURE() << "the window is still open";
                d.hide();
            }
        });
        // Null means `op` itself was edited. Otherwise the caller owns the new operator and has to
        // put it in the old one's place.
        return d.EditOperator(op);
    }
};

TEST_F(SFOperatorDlgTest, ComparisonPageQuotesTextAndRefusesUnknownFields)
{
    auto d = fenster();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Filter-Operator bearbeiten"));
    TSFComparison c;
    std::unique_ptr<TSFOperator> neu = bearbeiten(*d, &c, [&] {
        // Page 0 belongs to comparisons, pages 1 and 2 to queries, and only the pages for the
        // current kind are visible.
        EXPECT_TRUE(d->PageControl->isTabVisible(0));
        EXPECT_FALSE(d->PageControl->isTabVisible(1));
        EXPECT_EQ(d->OperatorButtons->checkedId(), 0);
        // The list offers the label KlasseEPh and not the database name Klasse11.
        EXPECT_NE(d->FeldCombo->findText(QStringLiteral("KlasseEPh")), -1);
        d->FeldCombo->setCurrentText(QStringLiteral("Gibtsnicht"));
        // Emptied so that the list compared below holds only the refusal.
        errors.clear();
        d->accept();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(errors, QStringList{QStringLiteral("Geben Sie einen gültigen Feld-Bezeichner an!")});
        screenshotSchuelerfilterDlg(*d, QStringLiteral("sfoperatordlg_vergleich"));
        d->FeldCombo->setCurrentText(QStringLiteral("Nachname"));
        // The buttons carry the relation constants as their ids, so the id can go into Relation
        // unchanged.
        d->RelationButtons->button(crNotEquals)->click();
        d->WertEdit->setText(QStringLiteral("Meier"));
        d->accept();
        EXPECT_FALSE(d->isVisible());
    });
    // The kind stayed the same, so the existing object was changed and no replacement came back.
    EXPECT_EQ(neu, nullptr);
    EXPECT_EQ(c.FieldName, QStringLiteral("Nachname"));
    EXPECT_EQ(c.Relation, int(crNotEquals));
    // Meier was typed without quotes, and the window added them because the field holds text.
    EXPECT_EQ(c.Value, QStringLiteral("\"Meier\""));

    // a value that begins with a quote stays as typed; EPh fields keep their real name
    TSFComparison k;
    bearbeiten(*d, &k, [&] {
        d->FeldCombo->setCurrentText(QStringLiteral("KlasseEPh"));
        d->WertEdit->setText(QStringLiteral("\"11a\""));
        d->accept();
    });
    // The label chosen in the list is turned back into the field's real name. Stored as KlasseEPh,
    // the filter would name a column that does not exist.
    EXPECT_EQ(k.FieldName, QStringLiteral("Klasse11"));
    EXPECT_EQ(k.Value, QStringLiteral("\"11a\""));
}

TEST_F(SFOperatorDlgTest, ChangingTheKindReplacesTheOperator)
{
    TSFOR parent;
    auto* first = new TSFComparison;
    auto* second = new TSFComparison;
    parent.AddChild(first);
    parent.AddChild(second);
    auto d = fenster();
    std::unique_ptr<TSFOperator> neu = bearbeiten(*d, first, [&] {
        // Button 2 is the AND. It has nothing to fill in, so the pages disappear altogether.
        d->OperatorButtons->button(2)->click();
        EXPECT_FALSE(d->PageControl->isVisible());
        d->accept();
    });
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->getDisplayText(), QStringLiteral("UND"));
    // release() hands the new operator to the parent. ReplaceChild() does not free the old one, so
    // it is deleted by hand afterwards.
    parent.ReplaceChild(first, neu.release());
    delete first;
    EXPECT_EQ(parent.getChild(0)->getDisplayText(), QStringLiteral("UND"));
    // The sibling is still the same object at the same index.
    EXPECT_EQ(parent.getChild(1), second);

    // an AND with children turned into a comparison leaves them with the old node
    TSFOperator* und = parent.getChild(0);
    und->AddChild(new TSFComparison);
    und->AddChild(new TSFComparison);
    auto d2 = fenster();
    // `neu` was emptied by release() above and can be used again.
    neu = bearbeiten(*d2, und, [&] {
        d2->OperatorButtons->button(0)->click();
        d2->accept();
    });
    ASSERT_NE(neu, nullptr);
    // The new comparison starts without children. The two added above still belong to `und`, which
    // stays in the parent because nothing is replaced here.
    EXPECT_EQ(neu->childCount(), 0);
    EXPECT_EQ(neu->getDisplayText(), QStringLiteral("SchuelerNr = \"95000\""));
}

TEST_F(SFOperatorDlgTest, QueryPagesShowMacrosAndConstants)
{
    auto d = fenster();
    // The constants are listed as soon as the window is made, before any operator is edited.
    ASSERT_GT(d->KonstantenList->count(), 0);
    EXPECT_EQ(d->KonstantenList->item(0)->text(),
              u':' + AbiConsts().getID(0) + QStringLiteral(" (") + AbiConsts().getDesc(0) + u')');
    TSFQuery q;
    // The text has two macros, but only one value is given. The grid must therefore show two rows,
    // the second with an empty value.
    q.QueryText = QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Klasse11 = &Klasse AND YEAR(Geburtsdatum) > &Jahr");
    q.Parameters = {QStringLiteral("\"11a\"")};
    bearbeiten(*d, &q, [&] {
        EXPECT_FALSE(d->PageControl->isTabVisible(0));
        EXPECT_TRUE(d->PageControl->isTabVisible(1));
        EXPECT_TRUE(d->PageControl->isTabVisible(2));
        // A failing ASSERT leaves only this lambda. The window is then still open and bearbeiten()
        // reports and hides it.
        ASSERT_EQ(d->ParamGrid->rowCount(), 2);
        EXPECT_EQ(d->ParamGrid->item(0, 0)->text(), QStringLiteral("Klasse"));
        EXPECT_EQ(d->ParamGrid->item(0, 1)->text(), QStringLiteral("\"11a\""));
        EXPECT_EQ(d->ParamGrid->item(1, 0)->text(), QStringLiteral("Jahr"));
        EXPECT_EQ(d->ParamGrid->item(1, 1)->text(), QString());
        EXPECT_EQ(d->ParamGrid->horizontalHeaderItem(0)->text(), QStringLiteral("Parameter-Name"));
        d->PageControl->setCurrentIndex(2);
        screenshotSchuelerfilterDlg(*d, QStringLiteral("sfoperatordlg_anfrage"));
        // an edit empties the parameters; the next page change fills the grid again
        d->SQLMemo->setPlainText(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Klasse11 = &Klasse"));
        // The edit works on the operator at once, not only on accepting, since the old values may
        // no longer fit the macros.
        EXPECT_TRUE(q.Parameters.isEmpty());
        // The grid is out of date for the moment: it still has two rows although the text now has
        // one macro.
        EXPECT_EQ(d->ParamGrid->rowCount(), 2);
        d->PageControl->setCurrentIndex(1);
        // Changing to the parameter page reads the macros again, and only &Klasse is left.
        EXPECT_EQ(d->ParamGrid->rowCount(), 1);
        d->ParamGrid->item(0, 1)->setText(QStringLiteral("\"11b\""));
        d->NameEdit->setText(QStringLiteral("Klasse 11b"));
        d->accept();
    });
    // The value comes from the grid on accepting, which fills the list that the edit had emptied.
    EXPECT_EQ(q.Parameters, QStringList{QStringLiteral("\"11b\"")});
    EXPECT_EQ(q.QueryName, QStringLiteral("Klasse 11b"));
    EXPECT_EQ(q.getDisplayText(), QStringLiteral("Abfrage Klasse 11b"));
}

TEST_F(SFOperatorDlgTest, AFailingTrialEvaluationKeepsTheWindowOpen)
{
    auto d = fenster();
    TSFQuery q;
    bearbeiten(*d, &q, [&] {
        // Valid SQL, but the result lacks the column SchuelerNr, without which no pupil can be
        // picked. Only running the query brings this to light.
        d->SQLMemo->setPlainText(QStringLiteral("SELECT Nachname FROM schueler"));
        errors.clear();
        d->accept();
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(errors.size(), 1);
        // The line break is "\n\r", in this unusual order, and the comparison is exact.
        EXPECT_EQ(errors[0], QStringLiteral("Fehler bei Filterauswertung:\n\rFeld 'SchuelerNr' nicht gefunden"));
        // A second statement could change data during the trial, so a text with two statements is
        // refused and the window stays open.
        d->SQLMemo->setPlainText(QStringLiteral("SELECT SchuelerNr FROM schueler; DELETE FROM schueler"));
        errors.clear();
        d->accept();
        EXPECT_TRUE(errors.value(0).endsWith(QStringLiteral("Eine Abfrage darf nur eine SQL-Anweisung enthalten.")));
        d->SQLMemo->setPlainText(QStringLiteral("SELECT SchuelerNr FROM schueler"));
        // The same window accepts a proper query after two refusals, so a failure leaves no lock
        // behind.
        d->accept();
        EXPECT_FALSE(d->isVisible());
    });
    // The operator ends up with the accepted text and with neither of the refused ones.
    EXPECT_EQ(q.QueryText, QStringLiteral("SELECT SchuelerNr FROM schueler"));
}

} // namespace orvik::testing
