/*
 * Runs a backup or restore command around the open year group: it is closed first, the command
 * runs, and it is reopened whether or not the command succeeded. If none was open, a restore asks
 * for its target through a hook, and that year group is opened afterwards if it exists. Progress
 * window and data module live only for the duration of one command. Errors of the command go to
 * the caller, errors of reopening are shown here.
 */
#include "ui/backup/datensicherungbefehl.h"

#include "data/datensicherungdm.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/usermessages.h"
#include "platform/util/exception.h"
#include "ui/backup/datensicherungfenster.h"

#include <QDate>
#include <QInputDialog>
#include <QString>

namespace orvik {

namespace {

QString logText(TDatensicherungBefehl befehl)
{
    switch (befehl) {
    case TDatensicherungBefehl::Save: return QStringLiteral("Jahrgang Export");
    case TDatensicherungBefehl::Restore: return QStringLiteral("Jahrgang Import");
    case TDatensicherungBefehl::RestoreAblage: return QStringLiteral("Ablage Import");
    case TDatensicherungBefehl::RestorePlanungsdaten: return QStringLiteral("Planungsdaten Import");
    }
    // Reached only for a value outside the enumeration; the log entry then has no text.
    return {};
}

void ausfuehren(TDatensicherungDM& dm, TDatensicherungBefehl befehl, tMySQLDBToolsSevrano& tools, int jahrgang)
{
    switch (befehl) {
    case TDatensicherungBefehl::Save: dm.Save(tools, jahrgang); break;
    case TDatensicherungBefehl::Restore: dm.Restore(tools, jahrgang); break;
    case TDatensicherungBefehl::RestoreAblage: dm.RestoreAblage(tools, jahrgang); break;
    case TDatensicherungBefehl::RestorePlanungsdaten: dm.RestorePlanungsdaten(tools, jahrgang); break;
    }
}

} // namespace

QString KeinJahrgangText()
{
    return QStringLiteral("Es ist kein Jahrgang geöffnet.\nÖffnen Sie zuerst den Jahrgang, dessen Daten gesichert "
                          "oder wiederhergestellt werden sollen.");
}

void DatensicherungAusfuehren(QWidget* parent, TDatensicherungBefehl befehl)
{
    TGlobalDM* global = GlobalDM();
    if (!global)
        return;
    // 0 stands for no open year group from here on, in the checks, in the call of the command and
    // in the log entry.
    const int jahrgang = global->isJahrgOffen() ? global->AktJahrgang() : 0;
    // only the archive database is not part of a year group; a year-group
    // archive asks for its target
    if (jahrgang <= 0 && befehl != TDatensicherungBefehl::RestoreAblage && befehl != TDatensicherungBefehl::Restore) {
        userMessages().ShowWarning(QString(), KeinJahrgangText());
        return;
    }
    // the names while the year group is still the current one
    TDatensicherungDM::Namen namen = TDatensicherungDM::Namen::ausInstallation();
    // Declared before dm, which holds hooks obtained from the window, so the window is destroyed
    // after it.
    TDatensicherungFenster fenster(parent);
    TDatensicherungDM::Hooks hooks = fenster.Hooks();
    // Stays 0 unless a target is chosen, which tells the reopening step that there is nothing to
    // open.
    int wiederherzustellen = 0;
    // Captures local variables by reference, so the hook must not be called after this function
    // returns. Returning false reports that the user cancelled, with ziel and the names untouched.
    hooks.zielJahrgang = [&](int archivJahrgang, int& ziel, TDatensicherungDM::Namen& zielNamen) {
        if (!JahrgangFuerWiederherstellung(parent, archivJahrgang, ziel))
            return false;
        zielNamen = TDatensicherungDM::Namen::fuerJahrgang(ziel);
        wiederherzustellen = ziel;
        return true;
    };
    TDatensicherungDM dm(std::move(namen), std::move(hooks));
    // Has to follow the reading of the names above and precede the command, which replaces or
    // reads the data of this year group.
    if (jahrgang > 0)
        global->SchliesseJahrgang();
    // also after a failure of the operation; a failure to reopen is shown
    // after the operation's own
    const auto wiederoeffnen = [&] {
        // An empty text means success; a failure is returned and not thrown, so the caller can
        // show it after the command's own result.
        QString fehler;
        try {
            // a year group that is gone is reported by the main window's
            // reopen command inside; a failure to connect comes here
            if (jahrgang > 0)
                global->changeJahrgang(jahrgang);
            else if (wiederherzustellen > 0 && global->existJahrgang(wiederherzustellen))
                global->changeJahrgang(wiederherzustellen);
        } catch (const std::exception& e) {
            // Exception carries its message as a QString; for other exceptions the text of what()
            // is read as UTF-8.
            const auto* ex = dynamic_cast<const Exception*>(&e);
            fehler = ex ? ex->message() : QString::fromUtf8(e.what());
        }
        // nothing goes on against a year group that is not open
        if (!fehler.isEmpty())
            global->setAktJahrgang(0);
        // Logged after success and failure alike, with the year group open at the start: 0 when a
        // restore asked for its target.
        if (TInfoDM* info = InfoDM())
            info->LogActivity(logDatenbase, logAktExport, QString::number(jahrgang), logText(befehl));
        return fehler;
    };
    QString fehler;
    try {
        ausfuehren(dm, befehl, global->GetSevranoDBTools(), jahrgang);
    } catch (...) {
        // Runs while the command's exception is still being handled. It catches its own standard
        // exceptions, so the throw below passes on the original one.
        fehler = wiederoeffnen();
        if (!fehler.isEmpty())
            userMessages().ShowError(WiederoeffnenFehlerText(jahrgang, fehler));
        throw;
    }
    fehler = wiederoeffnen();
    if (!fehler.isEmpty())
        userMessages().ShowError(WiederoeffnenFehlerText(jahrgang, fehler));
}

// A replaceable function object, so the question can be answered without a dialog. On cancel it
// returns false and leaves ziel as it was.
std::function<bool(QWidget* parent, int archivJahrgang, int& ziel)> JahrgangFuerWiederherstellung =
    [](QWidget* parent, int archivJahrgang, int& ziel) {
    bool ok = false;
    // The archive's own year group is suggested if it fits the range 1 to 9998: 2019 suggests
    // 2019, while 0 or 9999 suggests the current year.
    const int n = QInputDialog::getInt(parent, QStringLiteral("Wiederherstellen gesicherter Daten"),
                                       QStringLiteral("Es ist kein Jahrgang geöffnet.\nIn welchen Jahrgang (Eintritt in die "
                                                      "Q-Phase) soll die Sicherung wiederhergestellt werden?"),
                                       archivJahrgang > 0 && archivJahrgang < 9999 ? archivJahrgang : QDate::currentDate().year(),
                                       1, 9998, 1, &ok);
    if (ok)
        ziel = n;
    return ok;
};

QString WiederoeffnenFehlerText(int jahrgang, const QString& fehler)
{
    // The error text is inserted last, so a percent sign followed by a digit in it is not taken
    // for a placeholder.
    return QStringLiteral("Der Jahrgang %1 konnte nach der Datensicherung nicht wieder geöffnet werden:\n%2\n"
                          "Es ist kein Jahrgang geöffnet. Bitte wählen Sie einen Jahrgang aus.")
        .arg(jahrgang)
        .arg(fehler);
}

void DatensicherungVorKonvertierung(QWidget* parent)
{
    // Saves without closing, reopening or logging, and lets exceptions reach the caller. Without
    // global data it returns silently, so returning does not prove that a backup exists.
    TGlobalDM* global = GlobalDM();
    if (!global)
        return;
    TDatensicherungFenster fenster(parent);
    TDatensicherungDM dm(TDatensicherungDM::Namen::ausInstallation(), fenster.Hooks());
    dm.Save(global->GetSevranoDBTools(), global->AktJahrgang());
}

} // namespace orvik
