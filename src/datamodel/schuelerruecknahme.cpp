// A pupil's undo of its last group change, admission or leaving.
#include "datamodel/applicationdata.h"
#include "datamodel/gruppe.h"
#include "datamodel/gruppenwechselruecknahme.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/schueler.h"
#include "datamodel/schulform.h"

namespace orvik {

namespace {

enum class TRueckArt { Gruppenwechsel, Abgang, Aufnahme };

QString wort(TRueckArt a)
{
    switch (a) {
    case TRueckArt::Abgang: return QStringLiteral("Abgang");
    case TRueckArt::Aufnahme: return QStringLiteral("Aufnahme");
    default: return QStringLiteral("Gruppenwechsel");
    }
}

// A given list means the caller collects messages: only listenText is stored and nothing is shown.
// Otherwise the text goes to the hook or, if none is set, to the log, where the title is lost.
void melden(QStringList* liste, const QString& titel, const QString& text, const QString& listenText)
{
    if (liste) {
        *liste << listenText;
        return;
    }
    if (GruppenwechselHooks().Meldung)
        GruppenwechselHooks().Meldung(titel, text);
    else
        ApplicationData().Log().info(text);
}

} // namespace

// One shared set of hooks, created on first use. The reference is writable, so handlers are
// installed by assigning to its members.
TGruppenwechselHooks& GruppenwechselHooks()
{
    static TGruppenwechselHooks hooks;
    return hooks;
}

// Works out which kind of change came last, asks for confirmation, undoes it and reports the
// result. Passing strlMessages suppresses the question and collects the messages instead. The
// refresh flag is true on every way out except after an undone leaving, so it says nothing about
// success.
void TSchueler::GruppenwechselZuruecknehmen(TJahrgangsdaten* cJGD, bool& aktualisierenNotwendig, QStringList* strlMessages)
{
    aktualisierenNotwendig = true;
    if (cJGD && (cJGD->ObjectState() == posEmpty || cJGD->ObjectState() == posPK))
        cJGD->Read();
    if (FJahrgangsdaten->ObjectState() == posEmpty || FJahrgangsdaten->ObjectState() == posPK)
        FJahrgangsdaten->Read();
    const QString name = (Namenszusatz() + QLatin1Char(' ') + Nachname()).trimmed() + QStringLiteral(", ") + Rufname();
    TMyJGDList zeilen;
    JahrgangsdatenZeilenLaden(int(OID().AsInteger()), zeilen);

    TRueckArt art = TRueckArt::Gruppenwechsel;
    int letzterIndex = -1;
    const TSchuelerJahrgangsdaten* letzter = FJahrgangsdaten->GetLast(letzterIndex);
    if (letzter) {
        // Only the newest record can be undone. A missing cJGD is refused too as long as the pupil
        // has a last record.
        if (!cJGD || letzter->OID() != cJGD->OID()) {
            const QString m =
                QStringLiteral("Gruppenwechsel-Rücknahme nur aus aktueller Gruppe heraus möglich: \"%1\" bleibt in seiner Gruppe").arg(name);
            melden(strlMessages, QStringLiteral("Gruppenwechsel-Rücknahme nicht möglich"), m, m);
            return;
        }
        int externIndex = -1;
        FJahrgangsdaten->GetLastExternal(externIndex);
        const auto* aktiv = dynamic_cast<const TAktiveJahrgangsdaten*>(cJGD);
        // An active record counts as having a group only if the group exists and its id is not -1;
        // for other records the External flag of the newest one decides.
        const bool mitGruppe = aktiv ? aktiv->Gruppe() && aktiv->Gruppe()->OID().AsInteger() != -1 : !letzter->External;
        // Leaving is tested first, so a departed pupil with a single record is not taken for an
        // admission. An admission is a sole record with a group, or a newest record directly after
        // the last external one: external at index 1 and newest at index 2 qualify, newest at 3
        // does not.
        if (IstAbgegangen())
            art = TRueckArt::Abgang;
        else if ((FJahrgangsdaten->Count() == 1 && mitGruppe && zeilen.MyCount() == 1) || (externIndex >= 0 && letzterIndex == externIndex + 1))
            art = TRueckArt::Aufnahme;
    } else if (zeilen.MyCount() > 0) {
        // Without loaded records the rows decide: it is an admission if the first row has bGruppe0
        // set and no other row does.
        art = zeilen.Items(0)->bGruppe0 && zeilen.CountGruppe0() == 1 ? TRueckArt::Aufnahme : TRueckArt::Gruppenwechsel;
    }

    if (!strlMessages) {
        const QString frage = QStringLiteral("Wollen Sie wirklich %1 %2 von \"%3\" zurücknehmen?")
                                  .arg(art == TRueckArt::Aufnahme ? QStringLiteral("die") : QStringLiteral("den"), wort(art), name);
        // Without a Frage hook nobody can agree, so nothing is undone.
        if (!GruppenwechselHooks().Frage || !GruppenwechselHooks().Frage(QStringLiteral("Bestätigen"), frage))
            return;
    }

    QString text;
    const QString id = QString::number(OID().AsInteger());
    if (art == TRueckArt::Abgang) {
        // The pupil's leaving data and the record go together.
        TPersistenceManager::Instance().RunInTransaction([&] {
            SetAbgangsdatum(QDateTime());
            SetNachSchule(QString());
            if (cJGD) {
                cJGD->SetStatus(jgdsNormal);
                cJGD->SetEndDatum(QDateTime());
            }
            Save();
            // Checked after the pupil's save, so a record already written along with the pupil is
            // not saved a second time.
            if (cJGD && cJGD->Dirty())
                cJGD->Save();
        });
        // Emptied and marked unread so that Read fetches the stored state; the message below takes
        // the group from it, and the caller needs no refresh.
        FJahrgangsdaten->Clear();
        FJahrgangsdaten->SetObjectState(posEmpty);
        FJahrgangsdaten->Read();
        aktualisierenNotwendig = false;
    } else {
        // The mode is 2 for an admission and 0 for a group change. The returned text may be empty
        // or hold "%s" as the place for the name.
        text = GruppenwechselRuecknahmeAusfuehren(id, art == TRueckArt::Aufnahme ? 2 : 0, false);
        if (cJGD && cJGD->Dirty())
            cJGD->Save();
    }

    const QString liste = QStringLiteral("\"%1\" ist nun in der Liste \"Ohne Gruppenzuordnung\"").arg(name);
    // An admission is reported with the fixed list text. A leaving has no text at this point, so
    // its message names the group of the last record, or the list when there is none.
    if (art == TRueckArt::Aufnahme)
        text = liste;
    else if (!text.isEmpty())
        text = QString(text).replace(QStringLiteral("%s"), name);
    else if (const TSchuelerJahrgangsdaten* l = FJahrgangsdaten->GetLast()) {
        const TSchulform* sf = l->Schulform();
        text = QStringLiteral("\"%1\" ist nun in der Gruppe ").arg(name) + l->Gruppenbezeichnung() + QStringLiteral(" [") +
               (sf ? sf->Kuerzel() + QStringLiteral(" - ") : QString()) + l->Schulgliederungbezeichnung() + QLatin1Char(']');
    } else {
        text = liste;
    }
    melden(strlMessages, wort(art) + QStringLiteral(" zurückgenommen"), text, wort(art) + QStringLiteral(" zurückgenommen:") + text);
}

} // namespace orvik
