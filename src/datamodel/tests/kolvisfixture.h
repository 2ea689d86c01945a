#pragma once

#include "platform/settings/options.h"
#include "platform/util/exception.h"
#include "testsupport/testserver.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QVariantList>

#include <memory>

namespace orvik::test {

// A scratch KolViS database from the project's schema and seed, with two
// accounts: a writable one and the program's read-only grant (SELECT,
// SHOW VIEW). The model runs on the writable account unless a test
// switches. The context is flushed and reads the test's options.
class KolvisFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The model's connection becomes the read-only account's.
    void useReadOnlyAccount();
    // Root statement on the scratch database (test set-up only).
    void exec(const QString& sql, const QVariantList& binds = {});
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    // The model user of the options.
    void anmelden(const QString& name, const QString& passwort);

    std::unique_ptr<testing::ScratchDatabase> scratch;
    std::unique_ptr<TOptions> options;
    QString writeConnection;
    QString readConnection;

private:
    QStringList m_accounts;
};

// The message of the exception the call raises, empty without one.
template <class F>
QString fehlerVon(F&& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

// Sends the model logger's entries from debug level on, as bare messages,
// into a file in the folder; returns the file's path.
QString ModellLogInDatei(const QString& ordner);

// Registers the model's visitors once per test program.
void EnsureVisitorsRegistered();

} // namespace orvik::test
