#include "check/checkdaten.h"

#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

TCheckDaten::TCheckDaten()
    : schueler(QStringLiteral("schueler"), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"),
               QStringLiteral("`SchuelerNr`")),
      schuelerPunkte(QStringLiteral("schueler_punkte"), QStringLiteral("id"), QStringLiteral("SchuelerNr"),
                     QStringLiteral("`SchuelerNr`, `KurseEingebracht`, `id`")),
      pkurse(QStringLiteral("pkurse"), QStringLiteral("id"), QStringLiteral("SchuelerNr"),
             QStringLiteral("`SchuelerNr`, `Kennung`, `id`")),
      sprachen(QStringLiteral("sprachen"), QStringLiteral("id"), QStringLiteral("SchuelerNr"),
               QStringLiteral("`SchuelerNr`, `id`")),
      sld(QStringLiteral("sld"), QStringLiteral("ID"), QStringLiteral("SchuelerNr"),
          QStringLiteral("`SchuelerNr`, `SortKey`, `ID`")),
      wahlinfo(QStringLiteral("wahlinfo"), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"),
               QStringLiteral("`SchuelerNr`")),
      kurse(QStringLiteral("kurse"), QStringLiteral("Kuerzel"), {}, QStringLiteral("`Kuerzel`")),
      valenzen(QStringLiteral("valenzen"), QStringLiteral("KursID"), QStringLiteral("KursID"),
               QStringLiteral("`KursID`, `SortKey`, `Anfang`")),
      faecher(QStringLiteral("faecher"), QStringLiteral("Kuerzel"), {}, QStringLiteral("`Kuerzel`")),
      themen(QStringLiteral("themen"), QStringLiteral("Kuerzel"), {}, QStringLiteral("`Kuerzel`")),
      sportarten(QStringLiteral("sportarten"), QStringLiteral("Kuerzel"), {}, QStringLiteral("`Kuerzel`")),
      belfaecher(QStringLiteral("belfaecher"), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"),
                 QStringLiteral("`SchuelerNr`, `SortKey`")),
      tzr(QStringLiteral("tzr"), QStringLiteral("TagZeitRaum"), {}, QStringLiteral("`TagZeitRaum`")),
      leistg11(QStringLiteral("leistg11"), QStringLiteral("ID"), QStringLiteral("SchuelerNr"),
               QStringLiteral("`SchuelerNr`, `ID`")),
      leistvorkurse(QStringLiteral("leistvorkurse"), QStringLiteral("ID"), QStringLiteral("SchuelerNr"),
                    QStringLiteral("`SchuelerNr`, `ID`")),
      leisten(QStringLiteral("leisten"), QStringLiteral("Kuerzel"), {}, QStringLiteral("`Kuerzel`"))
{
}

std::vector<TCheckTabelle*> TCheckDaten::alleTabellen()
{
    return {&schueler, &schuelerPunkte, &pkurse,  &sprachen, &sld,        &wahlinfo, &kurse,        &valenzen,
            &faecher,  &themen,         &sportarten, &belfaecher, &tzr, &leistg11, &leistvorkurse, &leisten};
}

void TCheckDaten::exec(QSqlQuery& query)
{
    ++anzahlStatements;
    if (!query.exec())
        throw Exception(query.lastError().text());
}

TCheckTabelle::Ausfuehren TCheckDaten::ausfuehren()
{
    return [this](QSqlQuery& query) { exec(query); };
}

void TCheckDaten::oeffnen(QSqlDatabase db)
{
    for (TCheckTabelle* t : alleTabellen())
        t->laden(db, ausfuehren());
    m_offen = true;
}

void TCheckDaten::schliessen()
{
    auto tabellen = alleTabellen();
    for (auto it = tabellen.rbegin(); it != tabellen.rend(); ++it)
        (*it)->schliessen();
    m_offen = false;
}

void TCheckDaten::refresh(QSqlDatabase db)
{
    for (TCheckTabelle* t : alleTabellen())
        if (t->istGeladen())
            t->laden(db, ausfuehren());
}

void TCheckDaten::refresh(QSqlDatabase db, const QString& tabelle)
{
    for (TCheckTabelle* t : alleTabellen())
        if (t->istGeladen() && t->name().compare(tabelle, Qt::CaseInsensitive) == 0)
            t->laden(db, ausfuehren());
}

void TCheckDaten::schreibeSchueler(QSqlDatabase db, const QString& schuelerNr)
{
    std::vector<TCheckTabelle*> geaendert;
    for (TCheckTabelle* t : {&schueler, &schuelerPunkte, &pkurse, &sld, &sprachen})
        if (t->hatAenderungen())
            geaendert.push_back(t);
    if (geaendert.empty())
        return;
    try {
        Transaction tr(db);
        ++anzahlStatements;
        for (TCheckTabelle* t : geaendert)
            t->schreibeFuer(db, ausfuehren(), schuelerNr);
        tr.commit();
        ++anzahlStatements;
    } catch (...) {
        for (TCheckTabelle* t : geaendert) {
            t->vergiss();
            try {
                t->ladenFuer(db, ausfuehren(), schuelerNr);
            } catch (...) {
            }
        }
        throw;
    }
}

} // namespace orvik
