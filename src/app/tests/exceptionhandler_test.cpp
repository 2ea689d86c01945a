#include "app/orvikapplication.h"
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
    TOrvikApplication::HandleException(Exception(QStringLiteral("Duplicate entry '4' for key 'PRIMARY'")));
    TOrvikApplication::HandleException(Exception(QStringLiteral("the DUPLICATE key")));
    TOrvikApplication::HandleException(EFalscheDaten(QStringLiteral("kein Fach")));
    TOrvikApplication::HandleException(EZulassung(QStringLiteral("nicht zugelassen")));
    TOrvikApplication::HandleException(std::runtime_error("plain"));
    TKopfForm::SetErrorBoxHook({});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Fehler: Verbindung weg"),
                                  QStringLiteral("Fehler: Doppelter Eintrag, bitte Prüfen Sie Ihre Eingabe."),
                                  QStringLiteral("Fehler: Doppelter Eintrag, bitte Prüfen Sie Ihre Eingabe."),
                                  QStringLiteral("Fehler: plain")}));
}

} // namespace
