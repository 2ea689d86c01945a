/*
 * Shared helpers for the dialogs that save, load and delete planning states.
 * MitGeschlossenemJahrgang puts work between closing and reopening the year group and turns
 * exceptions into text for the caller to show. The list helpers belong together: filling stores
 * each database name under Qt::UserRole, and GewaehlterKWPlan reads it back from there.
 */
#include "ui/kursplaner/kwplankontext.h"

#include "data/usermessages.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "platform/util/exception.h"
#include "plannerlink/kwplanungsstand.h"

#include <QListWidget>

namespace orvik {

namespace {

QString text(const std::exception& e)
{
    const auto* ex = dynamic_cast<const Exception*>(&e);
    return ex ? ex->message() : QString::fromUtf8(e.what());
}

} // namespace

QString MitGeschlossenemJahrgang(const TKWPlanKontext& ctx, const std::function<void()>& arbeit,
                                 const std::function<void()>& vorOeffnen)
{
    QStringList fehler;
    // Asked before the close, since closing may switch the planner off.
    const bool kwWar = ctx.kursplanerAktiv && ctx.kursplanerAktiv();
    bool geschlossen = false;
    try {
        if (ctx.schliessen)
            ctx.schliessen();
        geschlossen = true;
    } catch (const std::exception& e) {
        fehler << text(e);
    }
    if (geschlossen) {
        try {
            arbeit();
        } catch (const std::exception& e) {
            fehler << text(e);
        }
    }
    // A separate try block, so the reopening is attempted even after a refused close or failed
    // work; errors of several stages end up joined in one text.
    try {
        if (vorOeffnen)
            vorOeffnen();
        if (ctx.oeffnen)
            ctx.oeffnen();
        // Switches the planner on only if it was on before, the close went through and the
        // reopening has not already done so.
        if (geschlossen && kwWar && ctx.kursplanerAktiv && !ctx.kursplanerAktiv() && ctx.kursplanerAktivieren)
            ctx.kursplanerAktivieren();
    } catch (const std::exception& e) {
        fehler << text(e);
    }
    return fehler.join(QStringLiteral("\r\n"));
}

bool KWPlanFrage(const TKWPlanKontext& ctx, const QString& text, QWidget* parent)
{
    if (ctx.frage)
        return ctx.frage(text);
    return MessageDlgDefaultButton(text, mtConfirmation, QMessageBox::Yes | QMessageBox::No, 2, 0, parent) == mrYes;
}

void FuelleKWPlanListe(QListWidget* lb, const QList<TKWPlanungsstandEintrag>& staende)
{
    lb->clear();
    for (const TKWPlanungsstandEintrag& e : staende) {
        // Passing lb as parent appends the item and gives the list its ownership.
        auto* item = new QListWidgetItem(e.Anzeige, lb);
        item->setData(Qt::UserRole, e.Datenbank);
    }
}

void FuelleKWPlanListe(const TKWPlanKontext& ctx, QListWidget* lb)
{
    try {
        TKWPlanungsstand stand(ctx.jahrgangVerbindung, ctx.prefix);
        FuelleKWPlanListe(lb, stand.Staende());
    } catch (const Exception& e) {
        userMessages().ShowError(e.message());
    }
}

QString GewaehlterKWPlan(const QListWidget* lb)
{
    const QListWidgetItem* item = lb->currentItem();
    // An item can stay current after it is deselected, so both conditions are checked.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace orvik
