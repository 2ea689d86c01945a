/*
 * Registers the KolViS import and supplies the import dialogs with what they need from the rest of
 * the program. dienste() packs these services into one structure of functions, used both by the
 * menu entry and by KolvisImportNachCSV. The functions fetch the data modules when they are
 * called, while the schema path is worked out once, when the structure is built.
 */
#include "kolvisimportoeffner.h"

#include "menuopeners.h"
#include "programstart.h"

#include "data/dm.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "exchange/kolvisimport/kolvisdirektexport.h"
#include "ui/kataloge/faecherdlg.h"
#include "ui/kataloge/kataloge.h"
#include "ui/kolvisimport/kolvisimportdlg.h"
#include "ui/main/hauptmenueoeffner.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPointer>

namespace orvik {

namespace {

// Frees an open instance, shows a new one modally and waits until it is gone.
template <class T>
void katalogModal(QWidget*)
{
    // Deleting a null pointer is allowed, so no test for an open instance is needed.
    delete T::FormVar().data();
    QPointer<T> w = T::FormVar() = TFormBase::Create<T>(*DM());
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(w.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    w->Show();
    // If the window is already gone after Show, its destroyed signal came before the loop started,
    // and a loop entered now would wait without end.
    if (w)
        loop.exec();
}

TKolViSImportDienste dienste()
{
    TKolViSImportDienste d;
    d.kolvisVerbindung = [] {
        // The connection is checked first, so that the flag read afterwards reflects that check;
        // without the info module the answer is false.
        if (TGlobalDM* g = GlobalDM())
            g->checkKolvisConnection();
        TInfoDM* info = InfoDM();
        return info && info->GetAllgInfoBoolean(QStringLiteral("KolvisDataConnectionIsActive"), false);
    };
    d.letzterImport = [] { return InfoDM() ? InfoDM()->GetJahrgInfoString(QStringLiteral("LastKolvisImport")) : QString(); };
    d.setzeLetzterImport = [](const QString& datei) {
        if (TInfoDM* info = InfoDM())
            info->SetJahrgInfoString(QStringLiteral("LastKolvisImport"), datei);
    };
    d.direktExport = KolvisDirektExport;
    d.hilfe = [] { TMenuOpeners::HilfeOeffnen(QStringLiteral("Sevr_11.chm")); };
    d.katalogBearbeiten = ImportKatalogBearbeiten;
    // The program folder known to the global module is preferred; when the module is absent or its
    // folder is empty, the folder of the executable is used.
    const QString dir = GlobalDM() && !GlobalDM()->ProgrammVerzeichnis().isEmpty() ? GlobalDM()->ProgrammVerzeichnis()
                                                                                    : QCoreApplication::applicationDirPath();
    d.schemaDatei = QDir(dir).filePath(QStringLiteral("kolvis.xsd"));
    return d;
}

bool offenKolvisimportoeffner() { return DM() && DM()->isOpen() && GlobalDM() && GlobalDM()->isJahrgOffen(); }

} // namespace

void ImportKatalogBearbeiten(QWidget* owner, int katalog)
{
    if (katalog == 0) {
        katalogModal<TNationenDlg>(owner);
    } else if (katalog == 1) {
        katalogModal<TReligionenDlg>(owner);
    } else {
        // Every number other than 0 and 1 ends here, not just 2.
        TFaecherDlg f(*DM(), owner);
        f.Hilfe = [](const QString& datei, int) { TMenuOpeners::HilfeOeffnen(datei); };
        f.exec();
    }
}

void RegistriereKolvisImport()
{
    TMenueOeffner o = TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
        return offenKolvisimportoeffner() ? new TKolViSImportDlg(*DM(), dienste(), owner) : nullptr;
    });
    o.verfuegbar = offenKolvisimportoeffner;
    THauptmenueOeffner::Registriere(QStringLiteral("KolViSImportItem"), std::move(o));
}

void KolvisImportNachCSV(QWidget* owner, const QString& datei)
{
    if (!offenKolvisimportoeffner())
        return;
    TKolViSImportDlg d(*DM(), dienste(), owner);
    // The exchange file is handed over before exec, so the dialog comes up with it in place.
    d.init(datei);
    d.setWindowTitle(QStringLiteral("Schülerkartei-Import"));
    d.exec();
}

} // namespace orvik
