/*
 * Gives import dialog tests a scratch database, text sources made on the spot and an error list
 * they can read. A test loads its lines with laden(), which goes through the dialog's own button,
 * then ties targets to columns with zuordnen() and presses OK. Rejected rows arrive through the
 * collector in liste, whose grid listenZeilen() turns into plain strings, while error boxes end up
 * in errors. laden() has to come first, since the columns to click on exist only once a source is
 * loaded.
 */
#pragma once

#include "data/tests/dm_fixture.h"
#include "tablefixtures.h"

#include "platform/ui/errorbox.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/fortschrittanzeige.h"
#include "ui/tabimport/generalimportdlg.h"
#include "ui/tabimport/textimportdlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace orvik::testing {

// The field-mapping imports below pupils and of courses on a scratch copy
// of the example year group: text sources, the error list and the
// error boxes under the test's control.
class TabImportFixture : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // A fatal failure in the base class does not stop this method by itself.
        if (HasFatalFailure())
            return;
        mitFachKategorien(); // the subjects' lookups, as in the program
        QDir().mkpath(shots());
        previous = SetErrorBoxPresenter([this](QWidget*, const QString& t) { errors << t; });
        sammler = std::make_unique<TFehlerBerichtSammler>(&liste);
    }
    void TearDown() override
    {
        // The presenter writes into errors, so it has to be taken out before the fixture's members
        // are destroyed.
        if (tools && tools->server.isConfigured())
            SetErrorBoxPresenter(previous);
        DMTest::TearDown();
    }
    static QString shots() { return QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"); }

    // Loads a text source of the given lines (";" between fields).
    void laden(TGeneralImportDlg& dlg, const QByteArray& zeilen)
    {
        const QString file = dir.filePath(QStringLiteral("quelle%1.txt").arg(++quellen));
        writeBytes(file, zeilen);
        dlg.setFehlerBericht(sammler.get());
        // The hook stays in the dialog after this method returns, so it copies the file name
        // instead of referring to the local.
        dlg.setQuellAuswahl([=](QWidget*, QString& f, int& k) {
            f = file;
            k = 2;
            return true;
        });
        // Leaves the settings of the text dialog as they are preset.
        dlg.setTextDialog([](TTextImportDlg&) {});
        QTest::mouseClick(dlg.NeueTabelleBtn, Qt::LeftButton);
        ASSERT_TRUE(dlg.OKBtn->isEnabled()) << errors.join(u'\n').toStdString();
    }
    // Assigns the text column n (1-based) to target `ziel` by clicking.
    void zuordnen(TGeneralImportDlg& dlg, int ziel, int spalte)
    {
        // Setting the row alone does not count as a click, so the handlers are called directly.
        // The target comes first, then the source: column 3 is row 2 in the list and must show up
        // as "Feld3".
        dlg.ZielListe->setCurrentRow(ziel);
        dlg.ZielListeClick(ziel);
        dlg.QuellListe->setCurrentRow(spalte - 1);
        dlg.QuellListeClick(spalte - 1);
        ASSERT_EQ(dlg.mapping(ziel), QStringLiteral("Feld%1").arg(spalte));
    }
    // Row 0 carries the titles, so entries start at row 1. The table takes over the new items and
    // deletes those they replace.
    static void grid(QTableWidget* g, int row, const QString& eintrag, const QString& ziel)
    {
        g->setItem(row, 0, new QTableWidgetItem(eintrag));
        g->setItem(row, 1, new QTableWidgetItem(ziel));
    }
    QStringList listenZeilen()
    {
        QStringList rows;
        // Skips the title row and leaves out blank rows, so an empty result means that no error
        // was listed.
        for (int r = 1; r < liste.Grid->rowCount(); ++r) {
            QStringList v;
            for (int c = 0; c < liste.Grid->columnCount(); ++c)
                v << (liste.Grid->item(r, c) ? liste.Grid->item(r, c)->text() : QString());
            if (!v.join(QString()).isEmpty())
                rows << v.join(u'|');
        }
        return rows;
    }
    QStringList kopf()
    {
        QStringList h;
        for (int c = 0; c < liste.Grid->columnCount(); ++c)
            if (liste.Grid->item(0, c))
                h << liste.Grid->item(0, c)->text();
        return h;
    }
    // Pupil numbers of the example year group, in order.
    QStringList schuelerNummern()
    {
        QStringList nr;
        QSqlQuery q(ctx.db);
        q.exec(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr"));
        while (q.next())
            nr << q.value(0).toString();
        return nr;
    }
    void bild(QWidget& w, const QString& name)
    {
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(shots() + QLatin1Char('/') + name, "PNG"));
    }

    QTemporaryDir dir;
    // Declared before sammler, which points to it: members are destroyed in reverse order, so the
    // collector goes first.
    TFehlerBericht liste;
    std::unique_ptr<TFehlerBerichtSammler> sammler;
    QStringList errors;
    ErrorBoxPresenter previous;
    int quellen = 0;
};

} // namespace orvik::testing
