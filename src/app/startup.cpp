#include "startup.h"

#include "data/adminconnectionfactory.h"
#include "data/globaldm.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/settings/userregistry.h"
#include "platform/util/exception.h"
#include "ui/server/adminloginform.h"
#include "ui/setup/migrationassistent.h"

#include <QApplication>
#include <QMessageBox>

namespace orvik {

namespace {

void topmostBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace

bool TStartup::ApplyRegKeyArgument(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return false;
    QString first = arguments.first();
    if (first.size() >= 2 && first.startsWith(u'"') && first.endsWith(u'"'))
        first = first.mid(1, first.size() - 2);
    static const QString prefix = QStringLiteral("/RegKey:");
    if (!first.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    TUserRegistry::SetKey(first.mid(prefix.size()));
    return true;
}

void TStartup::InstallWindowHooks()
{
    tSevranoInfoData::SetWarningHandler(
        [](const QString& text) { topmostBox(QMessageBox::Warning, QStringLiteral("Warnung"), text); });
    TAdminConnectionFactory::SetLoginDialog([](QString& user, const QString& schema, QString& password) {
        return TAdminLoginForm::AcquireLoginInformations(QApplication::activeWindow(), user, schema, password);
    });
}

TGlobalDM* TStartup::CreateGlobalDM(QObject* owner)
{
    TGlobalDM::Hooks hooks;
    hooks.setupWizard = [] {
        TfoMigrationAssistent wizard;
        return wizard.exec() == QDialog::Accepted;
    };
    hooks.warning = [](const QString& text) { topmostBox(QMessageBox::Warning, QStringLiteral("Warnung"), text); };
    hooks.error = [](const QString& text) { topmostBox(QMessageBox::Critical, QStringLiteral("Fehler"), text); };
    hooks.question = [](const QString& text) {
        return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Frage"), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    auto* dm = new TGlobalDM(std::move(hooks), owner);
    try {
        if (dm->GlobalDMCreate())
            return dm;
    } catch (const Exception& e) {
        topmostBox(QMessageBox::Critical, QStringLiteral("Fehler"), QStringLiteral("Fehler: ") + e.message());
    }
    delete dm;
    return nullptr;
}

} // namespace orvik
