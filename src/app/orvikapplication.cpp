/*
 * Catches what event handlers throw before it can unwind through Qt's event loop and passes it on
 * as one message text. Check errors and deliberate aborts end silently here. The German
 * translation is set up on its own and may be requested repeatedly.
 */
#include "orvikapplication.h"

#include "check/checkdm.h"
#include "platform/dataset/datasetexception.h"
#include "platform/util/errortext.h"
#include "rules/echeck.h"
#include "ui/main/kopfform.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orvik {

TOrvikApplication::TOrvikApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TOrvikApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        HandleUnknownException();
    }
    // An event whose handler threw counts as not handled.
    return false;
}

void TOrvikApplication::HandleUnknownException()
{
    TKopfForm::ApplicationEvents1Exception(QStringLiteral("Unbekannter Fehler"));
}

bool TOrvikApplication::InstallGermanTranslations()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Set after a successful load and not before, so a failed attempt is repeated on the next
    // call, while a call after success installs nothing twice.
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* t = new QTranslator(qApp);
    if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

void TOrvikApplication::HandleException(const std::exception& e)
{
    // The test goes by dynamic type, so classes derived from these three stay silent too.
    if (dynamic_cast<const ECheck*>(&e) || dynamic_cast<const ESilentAbort*>(&e)
        || dynamic_cast<const AbortOperation*>(&e))
        return;
    TKopfForm::ApplicationEvents1Exception(ErrorText::of(e));
}

} // namespace orvik
