/*
 * Hands exceptions directly to the application's static exception handler and compares the texts
 * that arrive at the main form's error box hook. One test settles which errors produce a box and
 * which texts are reworded, the other goes through types derived from Exception, among them one
 * that ends without a box. The hook is static and shared, so both tests install their own and
 * remove it again before comparing.
 */
#include "app/orvikapplication.h"
#include "platform/dataset/datasetexception.h"
#include "platform/image/jpegerror.h"
#include "platform/ui/objectawareerror.h"
#include "rules/echeck.h"
#include "ui/main/kopfform.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

TEST(ProgramStart, ErrorsReachingTheLoopAreShownCheckErrorsAreNot)
{
    QStringList shown;
    TKopfForm::SetErrorBoxHook([&](const QString& t) { shown << t; });
    TOrvikApplication::HandleException(Exception(QStringLiteral("Verbindung weg")));
    // The word is found regardless of case and position: this text and "the DUPLICATE key" both
    // become the same German sentence.
    TOrvikApplication::HandleException(Exception(QStringLiteral("Duplicate entry '4' for key 'PRIMARY'")));
    TOrvikApplication::HandleException(Exception(QStringLiteral("the DUPLICATE key")));
    // This type and EZulassung leave nothing in the list, so seven calls give five expected texts.
    TOrvikApplication::HandleException(EFalscheDaten(QStringLiteral("kein Fach")));
    TOrvikApplication::HandleException(EZulassung(QStringLiteral("nicht zugelassen")));
    // Exceptions outside the program's own family are shown by their what() text; for bad_alloc
    // that text only follows in brackets after a German explanation.
    TOrvikApplication::HandleException(std::runtime_error("plain"));
    TOrvikApplication::HandleException(std::bad_alloc());
    // The hook refers to the local list, so it must be gone before the list is.
    TKopfForm::SetErrorBoxHook({});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Fehler: Verbindung weg"),
                                  QStringLiteral("Fehler: Doppelter Eintrag, bitte Prüfen Sie Ihre Eingabe."),
                                  QStringLiteral("Fehler: Doppelter Eintrag, bitte Prüfen Sie Ihre Eingabe."),
                                  QStringLiteral("Fehler: plain"),
                                  QStringLiteral("Fehler: Für diese Aktion reicht der Arbeitsspeicher nicht aus. Die "
                                                 "Aktion wurde abgebrochen; schließen Sie andere Programme oder "
                                                 "wählen Sie weniger Daten aus und versuchen Sie es erneut. "
                                                 "(std::bad_alloc)")}));
}

TEST(ProgramStart, EveryErrorOfTheFamilyShowsItsGermanText)
{
    QStringList shown;
    TKopfForm::SetErrorBoxHook([&](const QString& t) { shown << t; });
    TOrvikApplication::HandleException(JpegError("JPEG-Bild kann nicht gelesen werden: keine Daten"));
    TOrvikApplication::HandleException(TObjectAwareError(QStringLiteral("Eigenschaft Größe fehlt")));
    // Only the message is expected in the box; the second argument, "1146", does not appear there.
    TOrvikApplication::HandleException(DatasetError(QStringLiteral("Tabelle weg"), QStringLiteral("1146")));
    TOrvikApplication::HandleException(AbortOperation());
    TKopfForm::SetErrorBoxHook({});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Fehler: JPEG-Bild kann nicht gelesen werden: keine Daten"),
                                  QStringLiteral("Fehler: Eigenschaft Größe fehlt"),
                                  QStringLiteral("Fehler: Tabelle weg")}))
        << "an aborted operation ends silently";
    // Checked while compiling, so a type that leaves the family breaks the build instead of a run.
    static_assert(std::is_base_of_v<Exception, JpegError> && std::is_base_of_v<Exception, TObjectAwareError>
                  && std::is_base_of_v<Exception, DatasetError> && std::is_base_of_v<Exception, AbortOperation>);
}

} // namespace
