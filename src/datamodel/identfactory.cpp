/*
 * Composes a new pupil's ident number and checks the form of given ones. GetUniqueIdent runs the
 * IdentTask_ReadNext task on a temporary factory, then joins the prefix with the factory's year
 * and count.
 */
#include "datamodel/identfactory.h"

#include "datamodel/applicationdata.h"
#include "datamodel/persistencemanager.h"
#include "platform/settings/options.h"

#include <QDate>

#include <memory>

namespace orvik {

TIdentFactory::TIdentFactory() : FJahr(QDate::currentDate().toString(QStringLiteral("yy"))) {}

bool TIdentFactory::IsValidIdentNummer(const QString& text)
{
    if (text.size() != 14 && text.size() != 16)
        return false;
    // Compared with 0 to 9 directly, so digits of other scripts are refused.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString TIdentFactory::IdentPraefix()
{
    return QStringLiteral("1000") + ApplicationData().Options().Schulnummer().rightJustified(5, QLatin1Char('0'));
}

QString TIdentFactory::GetUniqueIdent()
{
    auto factory = std::make_unique<TIdentFactory>();
    TPersistenceManager::Instance().Execute(QStringLiteral("IdentTask_ReadNext"), *factory);
    return IdentPraefix() + factory->Jahr() + factory->IdentCount();
}

} // namespace orvik
