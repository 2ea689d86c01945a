/*
 * Exercises the dialog for the general settings without ever showing it on screen. A test builds
 * the dialog from info and dm, changes its public widgets, clicks one of its buttons and reads
 * back what was stored, with basis() for the database and registry() for the directory entries.
 * The dialog fills its widgets while it is built, so stored values have to be set before that.
 * Questions arrive on two separate ways, in questions with the answer taken from answerYes, or in
 * fragen with answers queued in antworten, and a test has to prepare the one its path uses.
 */
#include "einstellungen_fixture.h"

#include "data/registrystore.h"
#include "ui/einstellungen/allgeinstellungendlg.h"
#include "ui/einstellungen/farbbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace orvik;
using namespace orvik::testing;

namespace {

class AllgEinstellungen : public EinstellungenTest {
protected:
    // Four existing directories below the temporary folder.
    void verzeichnisseSetzen(TAllgEinstellungenDlg& dlg, const QString& stamm)
    {
        // mkpath also makes missing parents and succeeds when the directory is already there, so
        // the order of the names does not matter.
        for (const char* d : {"abfragen", "layouts", "texte", "daten"})
            QDir().mkpath(path(stamm + u'/' + QLatin1String(d)));
        // setText is a change by program: QLineEdit then emits textChanged but not textEdited,
        // unlike the key press in the test of the restart notice.
        dlg.AbfrageVerzEdit->setText(path(stamm + QStringLiteral("/abfragen")));
        dlg.LayoutVerzEdit->setText(path(stamm + QStringLiteral("/layouts")));
        dlg.TextVerzEdit->setText(path(stamm + QStringLiteral("/texte")));
        dlg.AnwendungsdatenVerzEdit->setText(path(stamm + QStringLiteral("/daten")));
    }
    QString registry(const QString& name)
    {
        // Reads through a store object of its own rather than asking dm, so a value kept only in
        // the module would not pass. Numbers are compared as text, for example "21".
        return RegistryStore().read(QStringLiteral("Allgemein"), name).toString();
    }
};

TEST_F(AllgEinstellungen, OpensWithTheDefaults)
{
    TAllgEinstellungenDlg dlg(*info, *dm);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Allgemeine Einstellungen"));
    EXPECT_EQ(dlg.SchulLabel1->text(), QString());
    EXPECT_EQ(dlg.SchulleiterLabel1->text(), QStringLiteral("Der Schulleiter"));
    EXPECT_EQ(dlg.SchulleiterLabel2->text(), QString());
    EXPECT_EQ(dlg.AnSchulleiterEdit->text(), QStringLiteral("den Schulleiter"));
    EXPECT_EQ(dlg.ZeugnSchulformComboBox->currentText(), QString());
    // Six entries are a precondition for reading itemData(5) below, so the test stops here if the
    // list has another length.
    ASSERT_EQ(dlg.SchulArtCombo->count(), 6);
    EXPECT_EQ(dlg.SchulArtCombo->currentText(), QStringLiteral("gymnasiale Zedozerud"));
    EXPECT_EQ(dlg.SchulArtCombo->itemData(5).toInt(), int(saKolleg));
    EXPECT_EQ(dlg.ZeugnSchulformComboBox->count(), 9);
    EXPECT_EQ(dlg.DatenSicherungsZeitRaumUpDown->value(), 14);
    EXPECT_EQ(dlg.DatenSicherungsZeitRaumUpDown->maximum(), 360);
    EXPECT_EQ(dlg.AbfrageVerzEdit->text(), dm->AbfrageVerzeichnis());
    EXPECT_EQ(dlg.AnwendungsdatenVerzEdit->text(), dm->DatenVerzeichnis());
    EXPECT_EQ(dlg.DatenverzEdit->text(), dm->DatenVerzeichnis());
    // isHidden() is used because the dialog is never shown: isVisible() would be false for every
    // child, while isHidden() is true only for widgets hidden on their own.
    EXPECT_TRUE(dlg.DatenverzEdit->isHidden());
    EXPECT_TRUE(dlg.VerzAenderungLabel->isHidden());
    EXPECT_FALSE(dlg.WallPaperCB->isChecked());
    EXPECT_FALSE(dlg.WallPaperCB->isEnabled());
    // Each box is paired with its expected state, and the object name in the failure message tells
    // which pair did not match.
    const std::pair<QCheckBox*, bool> boxes[] = {{dlg.cbAbiDatenLoeschen, true}, {dlg.cbJGBeimStartLaden, true},
                                                 {dlg.cbKWFuerPKurseErzeugen, false}, {dlg.cbUeberpNachUpdate, true},
                                                 {dlg.cbAbiturMenue, true}};
    for (const auto& [box, an] : boxes)
        EXPECT_EQ(box->isChecked(), an) << box->objectName().toStdString();
    // aclUnimportant has a box for ackVG only. For ackHG farbBox() returns null, so a caller going
    // through all combinations has to check the pointer.
    EXPECT_EQ(dlg.farbBox(aclUnimportant, ackVG)->farbe(), 0x808080);
    EXPECT_EQ(dlg.farbBox(aclUnimportant, ackHG), nullptr);
    EXPECT_EQ(dlg.farbBox(aclP12, ackHG)->farbe(), 0xFF00FF);
    EXPECT_EQ(dlg.farbBox(aclPErsatz, ackHG)->farbe(), 0xF0CAA6);
    EXPECT_EQ(dlg.lblP3->text(), QStringLiteral("3. Prüfungsfach"));
    EXPECT_EQ(dlg.lblPErsatz->text(), QStringLiteral("Prüfungsersatzfach"));
    // nothing is written by opening
    EXPECT_EQ(basis(QStringLiteral("SchulleiterBez1")), QStringLiteral("<none>"));
}

TEST_F(AllgEinstellungen, OpensWithTheStoredValues)
{
    info->SetAllgInfoString(QStringLiteral("SchulBez2"), QStringLiteral("Gymnasium Süd"));
    info->SetAllgInfoString(QStringLiteral("ZeugnSchulFormText"), QStringLiteral("der Schule am Markt"));
    info->SetAbiturMenueEinblenden(false);
    info->SetFarben(aclP4, ackHG, 0x123456);
    dm->setDatenSicherungsZeitraum(30);
    // Two kinds from different places in the list are tried, so a dialog that simply leaves one
    // fixed entry selected fails in one of the rounds.
    const std::pair<int, const char*> arten[] = {{saKolleg, "Kolleg"}, {saFGTechnik, "gymnasiale Zedozerud"}};
    for (const auto& [art, text] : arten) {
        info->SetSchulart(art);
        // Built anew in each round, after SetSchulart, because the stored kind is picked up at
        // construction.
        TAllgEinstellungenDlg dlg(*info, *dm);
        EXPECT_EQ(dlg.SchulArtCombo->currentText(), QString::fromUtf8(text));
        EXPECT_EQ(dlg.SchulLabel2->text(), QStringLiteral("Gymnasium Süd"));
        EXPECT_EQ(dlg.ZeugnSchulformComboBox->currentText(), QStringLiteral("der Schule am Markt"));
        EXPECT_FALSE(dlg.cbAbiturMenue->isChecked());
        EXPECT_EQ(dlg.farbBox(aclP4, ackHG)->farbe(), 0x123456);
        EXPECT_EQ(dlg.DatenSicherungsZeitRaumUpDown->value(), 30);
    }
}

TEST_F(AllgEinstellungen, SchoolKindPreselectsItsPhrase)
{
    TAllgEinstellungenDlg dlg(*info, *dm);
    // Neighbouring cases expect different phrases, so a phrase left over from the previous round
    // cannot pass for the new one.
    const std::pair<SchulArten, const char*> faelle[] = {
        {saKGS_JG, "der gymnasialen Zedozerud bei einer Kooperativen Gesamtschule"},
        {saKolleg, "des Kollegs"},
        {saIGS, "der gymnasialen Zedozerud bei einer Integrierten Gesamtschule"},
        {saAbendGymnasium, "des Abendgymnasiums"},
        {saGymnasium, "des Gymnasiums"},
    };
    for (const auto& [art, text] : faelle) {
        // Looks the entry up by its stored code, so the test does not depend on the order of the
        // list. An unknown code would give -1.
        const int i = dlg.SchulArtCombo->findData(int(art));
        dlg.SchulArtCombo->setCurrentIndex(i);
        // QComboBox emits activated only when a user picks an entry. setCurrentIndex alone does
        // not, so the signal is sent by hand to make the dialog choose the phrase.
        emit dlg.SchulArtCombo->activated(i);
        EXPECT_EQ(dlg.ZeugnSchulformComboBox->currentText(), QString::fromUtf8(text)) << int(art);
    }
}

TEST_F(AllgEinstellungen, OkStoresEverySetting)
{
    // The flag is set beforehand so that the "0" expected further down proves a write by OK. The
    // box stays unchecked in spite of the stored flag.
    info->SetShowWallpaper(true);
    TAllgEinstellungenDlg dlg(*info, *dm);
    dlg.SchulLabel1->setText(QStringLiteral("Gymnasium"));
    dlg.SchulLabel2->setText(QStringLiteral("am Ölberg"));
    dlg.SchulleiterLabel2->setText(QStringLiteral("Oberstudiendirektorin"));
    dlg.AnSchulleiterEdit->setText(QStringLiteral("die Schulleiterin"));
    dlg.ZeugnUnterschriftOrtEdit->setText(QStringLiteral("Lüneburg"));
    // The school kind is chosen as a user would do it, which also fills ZeugnSchulformComboBox.
    // Its phrase is therefore expected in the store although the test never sets it.
    const int kgs = dlg.SchulArtCombo->findData(int(saKGS_JG));
    dlg.SchulArtCombo->setCurrentIndex(kgs);
    emit dlg.SchulArtCombo->activated(kgs);
    dlg.DatenSicherungsZeitRaumUpDown->setValue(21);
    verzeichnisseSetzen(dlg, QStringLiteral("neu"));
    dlg.cbAbiDatenLoeschen->setChecked(false);
    dlg.cbKWFuerPKurseErzeugen->setChecked(true);
    dlg.farbBox(aclP3, ackVG)->setFarbe(0x0000FF);
    dlg.OKButton->click();

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(errors.isEmpty());
    // Covers changed and unchanged settings alike, since OK writes "SchulleiterBez1" too, which
    // was left at its default. Booleans are kept in the base store as "-1" for true and "0" for
    // false, so the unchecked cbAbiDatenLoeschen gives "0". Colours are kept as decimal text under
    // a number one below that of the subject: the ackVG colour of aclP3 goes to "FarbeVG2", and
    // 0x0000FF is expected there as "255".
    const std::pair<const char*, QString> werte[] = {
        {"SchulBez1", QStringLiteral("Gymnasium")},
        {"SchulBez2", QStringLiteral("am Ölberg")},
        {"SchulleiterBez1", QStringLiteral("Der Schulleiter")},
        {"SchulleiterBez2", QStringLiteral("Oberstudiendirektorin")},
        {"AnSchulleiter", QStringLiteral("die Schulleiterin")},
        {"ZeugnUnterschriftOrt", QStringLiteral("Lüneburg")},
        {"ZeugnSchulFormText", QStringLiteral("der gymnasialen Zedozerud bei einer Kooperativen Gesamtschule")},
        {"SchulArt", QStringLiteral("7")},
        {"ShowWallpaper", QStringLiteral("0")},
        {"AbiDatenLoeschen", QStringLiteral("0")},
        {"StartJGOeffnen", QStringLiteral("-1")},
        {"KWFuerPKurseErzeugen", QStringLiteral("-1")},
        {"UeberpNachUpdate", QStringLiteral("-1")},
        {"AbiturMenueEinblenden", QStringLiteral("-1")},
        {"FarbeVG2", QString::number(0x0000FF)},
    };
    // basis() queries the database itself, so a value held only in info would not be enough.
    for (const auto& [key, wert] : werte)
        EXPECT_EQ(basis(QString::fromLatin1(key)), wert) << key;
    // an unchanged colour is not written
    EXPECT_EQ(basis(QStringLiteral("FarbeHG1")), QStringLiteral("<none>"));
    EXPECT_FALSE(dlg.WallPaperCB->isChecked());
    // The backup period and the directories have to arrive in two places, in dm for the running
    // program and in the registry. The period 21 is a number in the first and the text "21" in the
    // second.
    EXPECT_EQ(dm->DatenSicherungsZeitraum(), 21);
    EXPECT_EQ(dm->AbfrageVerzeichnis(), path(QStringLiteral("neu/abfragen")));
    EXPECT_EQ(dm->DatenVerzeichnis(), path(QStringLiteral("neu/daten")));
    EXPECT_EQ(registry(QStringLiteral("MySQLAbfrageVerzeichnis")), path(QStringLiteral("neu/abfragen")));
    EXPECT_EQ(registry(QStringLiteral("LayoutVerzeichnis")), path(QStringLiteral("neu/layouts")));
    EXPECT_EQ(registry(QStringLiteral("TextVerzeichnis")), path(QStringLiteral("neu/texte")));
    EXPECT_EQ(registry(QStringLiteral("Datenverzeichnis")), path(QStringLiteral("neu/daten")));
    EXPECT_EQ(registry(QStringLiteral("DatensicherungsZeitraum")), QStringLiteral("21"));
}

TEST_F(AllgEinstellungen, InvalidDirectoryIsRefusedBeforeAnythingIsStored)
{
    // Taken before the dialog exists, as the value dm must still have after the refusal.
    const QString vorher = dm->AbfrageVerzeichnis();
    TAllgEinstellungenDlg dlg(*info, *dm);
    verzeichnisseSetzen(dlg, QStringLiteral("gut"));
    // One bad path among four is enough to refuse everything. Its parent "fehlt" does not exist
    // either, so creating the directory later means making both levels.
    dlg.LayoutVerzEdit->setText(path(QStringLiteral("fehlt/layouts")));
    dlg.SchulLabel1->setText(QStringLiteral("Gymnasium"));
    dlg.DatenSicherungsZeitRaumUpDown->setValue(99);
    dlg.cbAbiturMenue->setChecked(false);
    answerYes = false; // do not create the missing directory
    dlg.OKButton->click();

    // The result of a QDialog starts as 0, which is also the value of Rejected, so this shows only
    // that the dialog was not accepted.
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(), QStringLiteral("Die angegebenen Verzeichnisse sind nicht korrekt.\n\rEntweder die Pfade "
                                             "existieren nicht oder \n\res befinden sich in den Verzeichnissen nicht "
                                             "die erwarteten Daten"));
    // A single missing directory is asked about through questions. With several missing ones the
    // question arrives in fragen instead, as the last test here shows.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(path(QStringLiteral("fehlt/layouts"))));
    EXPECT_FALSE(QDir(path(QStringLiteral("fehlt/layouts"))).exists());
    // SchulLabel1 and cbAbiturMenue hold valid input, yet nothing of it may be stored. The
    // directories therefore have to be checked before the first write, otherwise a refusal would
    // leave half of the settings saved.
    EXPECT_EQ(basis(QStringLiteral("SchulBez1")), QStringLiteral("<none>"));
    EXPECT_EQ(basis(QStringLiteral("AbiturMenueEinblenden")), QStringLiteral("<none>"));
    EXPECT_EQ(dm->DatenSicherungsZeitraum(), 14);
    EXPECT_EQ(dm->AbfrageVerzeichnis(), vorher);
    // Rules out the new path only, whatever else the registry entry may hold at this point.
    EXPECT_NE(registry(QStringLiteral("MySQLAbfrageVerzeichnis")), path(QStringLiteral("gut/abfragen")));

    // answered Yes, the directory is made and everything stored
    answerYes = true;
    // The same dialog is used again: the refusal has to leave it open with all entries kept, so
    // that one more click completes the job.
    dlg.OKButton->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(QDir(path(QStringLiteral("fehlt/layouts"))).exists());
    EXPECT_EQ(basis(QStringLiteral("SchulBez1")), QStringLiteral("Gymnasium"));
    EXPECT_EQ(dm->LayoutVerzeichnis(), path(QStringLiteral("fehlt/layouts")));
}

TEST_F(AllgEinstellungen, CancelStoresNothing)
{
    const QString vorher = dm->TextVerzeichnis();
    TAllgEinstellungenDlg dlg(*info, *dm);
    dlg.SchulLabel1->setText(QStringLiteral("Gymnasium"));
    verzeichnisseSetzen(dlg, QStringLiteral("abbruch"));
    dlg.cbJGBeimStartLaden->setChecked(false);
    // Black is the value 0, so this also covers a colour that could be mistaken for no colour. For
    // aclP5 the key would be "FarbeHG4", one below the subject's number again.
    dlg.farbBox(aclP5, ackHG)->setFarbe(0x000000);
    dlg.CancelButton->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    for (const char* key : {"SchulBez1", "StartJGOeffnen", "FarbeHG4", "SchulArt"})
        EXPECT_EQ(basis(QString::fromLatin1(key)), QStringLiteral("<none>")) << key;
    // The directories are typed into the dialog only, and dm must not take them over before OK.
    EXPECT_EQ(dm->TextVerzeichnis(), vorher);
}

TEST_F(AllgEinstellungen, TypingInADirectoryShowsTheRestartNotice)
{
    TAllgEinstellungenDlg dlg(*info, *dm);
    EXPECT_TRUE(dlg.VerzAenderungLabel->isHidden());
    // A real key event is needed, since it makes QLineEdit emit textEdited, which setText does
    // not.
    QTest::keyClick(dlg.TextVerzEdit, Qt::Key_X);
    EXPECT_FALSE(dlg.VerzAenderungLabel->isHidden());
    EXPECT_EQ(dlg.VerzAenderungLabel->text(), QStringLiteral("Die Änderungen werden erst beim nächsten Start von Sevrano aktiv!"));
}

TEST_F(AllgEinstellungen, DirectoryButtonsChooseAndOpen)
{
    TAllgEinstellungenDlg dlg(*info, *dm);
    const QString alt = dlg.LayoutVerzEdit->text();
    // An empty string is what the directory chooser returns on cancel, and it must not overwrite
    // the path in the edit.
    gewaehlt.clear(); // cancelled
    dlg.SetBerichtLayouts->click();
    EXPECT_EQ(dlg.LayoutVerzEdit->text(), alt);
    gewaehlt = path(QStringLiteral("gewaehlt"));
    dlg.SetBerichtLayouts->click();
    EXPECT_EQ(dlg.LayoutVerzEdit->text(), gewaehlt);
    dlg.cxBerichtOpenDir->click();
    // The list has exactly one entry, so choosing a directory opens nothing and only
    // cxBerichtOpenDir does.
    EXPECT_EQ(geoeffnet, QStringList{gewaehlt});
}

TEST_F(AllgEinstellungen, ResetCopiesIntoTheDefaultDirectoriesAndStoresNothing)
{
    for (const char* d : {"abfragen", "layouts", "texte", "daten"})
        QDir().mkpath(path(QStringLiteral("alt/") + QLatin1String(d)));
    // Has to come before the dialog is built, which fills its edits from dm. The order of the
    // arguments is data, queries, texts, layouts and differs from the list of names above.
    dm->ChangeDirs(path(QStringLiteral("alt/daten")), path(QStringLiteral("alt/abfragen")),
                   path(QStringLiteral("alt/texte")), path(QStringLiteral("alt/layouts")));
    TAllgEinstellungenDlg dlg(*info, *dm);
    {
        // The end of the block destroys f, which flushes and closes it. Without that the content
        // might still be in the buffer when the reset copies the file.
        QFile f(path(QStringLiteral("alt/abfragen/liste.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<abfrage/>");
    }
    // antworten is empty here, so the fixture answers No and the edits keep their paths.
    dlg.btnresetDirs->click(); // answered No
    EXPECT_EQ(dlg.AbfrageVerzEdit->text(), path(QStringLiteral("alt/abfragen")));

    antworten = {true};
    dlg.btnresetDirs->click();
    const QString app = tSevranoInfoData::getApplicationDir();
    EXPECT_EQ(fragen.last(), QString::fromUtf8(TAllgEinstellungenDlg::ResetFrage));
    // The names are appended without a separator of their own, so the application directory has to
    // bring one along.
    EXPECT_EQ(dlg.AbfrageVerzEdit->text(), app + QStringLiteral("MySQLAbfragen"));
    EXPECT_EQ(dlg.LayoutVerzEdit->text(), app + QStringLiteral("Layouts"));
    EXPECT_EQ(dlg.TextVerzEdit->text(), app + QStringLiteral("Texte"));
    EXPECT_EQ(dlg.AnwendungsdatenVerzEdit->text(), app + QStringLiteral("data"));
    // The file made in the old query directory has to be present in the default one: the reset
    // copies the content and does not just switch the paths.
    EXPECT_TRUE(QFile::exists(app + QStringLiteral("MySQLAbfragen/liste.xml")));
    EXPECT_FALSE(dlg.VerzAenderungLabel->isHidden());
    // dm still works with the old directories, as the reset changes the edits and leaves taking
    // them over to OK.
    EXPECT_EQ(dm->AbfrageVerzeichnis(), path(QStringLiteral("alt/abfragen")));
    EXPECT_EQ(dm->DatenVerzeichnis(), path(QStringLiteral("alt/daten")));
}

TEST_F(AllgEinstellungen, ColourOnlyUseShowsOnlyTheColourTab)
{
    TAllgEinstellungenDlg dlg(*info, *dm);
    dlg.NurFarbeinstellungen();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Farbeinstellungen"));
    // Compares each tab's visibility with whether it is the colour page, so one loop finds both a
    // tab left visible and a colour page hidden by mistake.
    for (int i = 0; i < dlg.PageControl->count(); ++i)
        EXPECT_EQ(dlg.PageControl->isTabVisible(i), dlg.PageControl->widget(i) == dlg.tsFarbeinstellungen) << i;
    EXPECT_EQ(dlg.PageControl->tabText(dlg.PageControl->indexOf(dlg.tsFarbeinstellungen)),
              QStringLiteral("Farbeinstellungen"));
}

} // namespace

namespace {

TEST_F(AllgEinstellungen, SeveralMissingFoldersAreAskedAboutOnce)
{
    TAllgEinstellungenDlg dlg(*info, *dm);
    verzeichnisseSetzen(dlg, QStringLiteral("da"));
    // Three of the four directories are replaced by missing ones. The one for the data stays
    // valid, so the question has exactly three paths to name.
    dlg.AbfrageVerzEdit->setText(path(QStringLiteral("neu/abfragen")));
    dlg.LayoutVerzEdit->setText(path(QStringLiteral("neu/layouts")));
    dlg.TextVerzEdit->setText(path(QStringLiteral("neu/texte")));
    // declined: nothing made, no further question, the dialog stays
    antworten = {false};
    dlg.OKButton->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(fragen.size(), 1);
    // The question for a single directory must not follow for each folder once the common one was
    // declined.
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'\n').toStdString();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(QDir(dlg.TextVerzEdit->text()).exists());

    // Emptied so that the count after the second click covers that click alone. The queued answer
    // from the first one is already used up.
    fragen.clear();
    antworten = {true};
    dlg.OKButton->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(fragen.size(), 1);
    // The one question has to name each missing folder, and the single Yes has to create them all.
    for (QLineEdit* e : {dlg.AbfrageVerzEdit, dlg.LayoutVerzEdit, dlg.TextVerzEdit}) {
        EXPECT_TRUE(fragen[0].contains(e->text())) << fragen[0].toStdString();
        EXPECT_TRUE(QDir(e->text()).exists());
    }
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'\n').toStdString();
}

} // namespace
