#include "qvzvorschau.h"

#include "qvzzeilen.h"

#include <QLocale>

namespace orvik {

namespace {

QString z(qint64 n, int stellen) { return TQVZZeilen::Zahl(n, stellen); }
QString kat(FachKategorien k) { return abiText(FachKategorienText[k]); }
QString dezimal(qint64 wert10000) { return QLocale().toString(double(wert10000) / 10000.0, 'f', 1); }

TQVZKnoten* knoten(TQVZKnoten& eltern, const QString& tag)
{
    TQVZKnoten* k = eltern.Neu(tag);
    k->aufgeklappt = true;
    return k;
}

void feld(TQVZKnoten& k, const QString& name, const QString& wert)
{
    TQVZKnoten* f = k.Neu(name);
    f->Setze(1, wert);
}

} // namespace

TQVZKnoten* TQVZKnoten::Neu(const QString& text)
{
    kinder.push_back(std::make_unique<TQVZKnoten>());
    TQVZKnoten* k = kinder.back().get();
    k->Setze(0, text);
    return k;
}

void TQVZKnoten::Setze(int spalte, const QString& text, Stil stil)
{
    while (texte.size() <= spalte) {
        texte << QString();
        stile << Normal;
    }
    texte[spalte] = text;
    stile[spalte] = stil;
}

void TQVZVorschau::Schreibe(const TJGDataList& liste, TQVZKnoten& wurzel)
{
    for (const auto& jg : liste) {
        TQVZKnoten* k = wurzel.Neu(QStringLiteral("Schuljahr ") + QString::number(jg->Schuljahr));
        for (const TSCData& r : jg->SCDataList)
            SC(r, *k);
        QS(jg->QSDataList, *k);
        BS(jg->BSDataList, *k);
        for (const TREData& r : jg->REDataList)
            RE(r, *k);
        for (const TAAData& r : jg->AADataList)
            AA(r, *k);
    }
}

void TQVZVorschau::Tabelle(TQVZKnoten& eltern, const QString& tag, const QStringList& kopf,
                           const std::vector<std::pair<QStringList, bool>>& zeilen)
{
    if (zeilen.empty())
        return;
    TQVZKnoten* h = eltern.Neu(tag);
    for (int i = 0; i < kopf.size(); ++i)
        h->Setze(i + 1, kopf[i], TQVZKnoten::Kopf);
    for (const auto& [werte, warn] : zeilen) {
        TQVZKnoten* k = eltern.Neu();
        if (warn)
            k->Setze(0, QString(), TQVZKnoten::Warnung);
        for (int i = 0; i < werte.size(); ++i)
            k->Setze(i + 1, werte[i], warn ? TQVZKnoten::Warnung : TQVZKnoten::Normal);
    }
}

void TQVZVorschau::GEB(const std::vector<TGEBData>& liste, TQVZKnoten& eltern)
{
    std::vector<std::pair<QStringList, bool>> zeilen;
    for (const TGEBData& d : liste)
        zeilen.push_back({{z(d.Schluessel, 2), z(d.Gesamt(), 4), z(d.AnzWeiblich, 4)}, false});
    Tabelle(eltern, QStringLiteral("GEB"), {QStringLiteral("Jahrgang"), QStringLiteral("AnzahlInsgesamt"), QStringLiteral("AnzahlWeibl")},
            zeilen);
}

void TQVZVorschau::SC(const TSCData& r, TQVZKnoten& eltern)
{
    TQVZKnoten* k = knoten(eltern, QStringLiteral("SC"));
    feld(*k, QStringLiteral("Jahrgang"), z(r.Jahrgang(), 2));
    feld(*k, QStringLiteral("Bezeichnung"), TQVZZeilen::Text(r.Bezeichnung, 10));
    for (int i = 0; i < TSCData::AnzahlCount; ++i)
        feld(*k, QString::fromLatin1(TSCData::AnzahlNamen[i]), z(r.Anzahlen[i], 4));
    const QStringList kopf{QStringLiteral("Schluessel"), QStringLiteral("AnzahlInsgesamt"), QStringLiteral("AnzahlWeibl")};
    std::vector<std::pair<QStringList, bool>> zbs, sta, fsp;
    for (const TZBSData& d : r.ZBSListe)
        zbs.push_back({{z(d.Schluessel, 2), z(d.Gesamt(), 4), z(d.AnzWeiblich, 4)}, false});
    for (const TSTAData& d : r.STAListe)
        sta.push_back({{z(d.Schluessel, 3), z(d.Gesamt(), 4), z(d.AnzWeiblich, 4)}, false});
    for (const TFSPData& d : r.FSPListe)
        fsp.push_back({{z(d.Schluessel, 3), kat(d.Kategorie), z(d.Anzahl, 4), z(d.AnzNeuBeginnFS, 4), z(d.AnzNeuBegFS2EPh, 4)},
                       d.Schluessel == 0});
    Tabelle(*k, QStringLiteral("ZBS"), kopf, zbs);
    Tabelle(*k, QStringLiteral("STA"), kopf, sta);
    Tabelle(*k, QStringLiteral("FSP"),
            {QStringLiteral("Schluessel"), QStringLiteral("Kategorie"), QStringLiteral("Anzahl"), QStringLiteral("AnzNeuBeginnFS"),
             QStringLiteral("AnzNeuBegFS2EPh")},
            fsp);
    GEB(r.GEBListe, *k);
}

void TQVZVorschau::QS(const std::vector<TQSData>& liste, TQVZKnoten& eltern)
{
    QStringList kopf{QStringLiteral("Jahrgang"), QStringLiteral("FachKennung"), QStringLiteral("Kategorie"), QStringLiteral("Schwerpunkt")};
    for (const char* n : TQSData::AnzahlNamen)
        kopf << QString::fromLatin1(n);
    std::vector<std::pair<QStringList, bool>> zeilen;
    for (const TQSData& r : liste) {
        QStringList w{z(r.Jahrgang(), 2), TQVZZeilen::Text(r.FachKennung(), 2), kat(r.FachKategorie), z(r.Schwerpunkt, 1)};
        for (int n : r.Anzahlen)
            w << z(n, 4);
        zeilen.push_back({w, r.FachKennung().isEmpty()});
    }
    Tabelle(eltern, QStringLiteral("QS"), kopf, zeilen);
}

void TQVZVorschau::BS(const std::vector<TBSData>& liste, TQVZKnoten& eltern)
{
    std::vector<std::pair<QStringList, bool>> zeilen;
    for (const TBSData& r : liste)
        zeilen.push_back({{z(r.Jahrgang, 2), TQVZZeilen::Text(r.FachKennung(), 2), kat(r.FachKategorie), z(r.AnzEN, 4),
                           z(r.AnzFR, 4), z(r.AnzSN, 4), z(r.AnzNL, 4), z(r.AnzIT, 4)},
                          r.FachKennung().isEmpty()});
    Tabelle(eltern, QStringLiteral("BS"),
            {QStringLiteral("Jahrgang"), QStringLiteral("FachKennung"), QStringLiteral("Kategorie"), QStringLiteral("AnzEN"),
             QStringLiteral("AnzFR"), QStringLiteral("AnzSN"), QStringLiteral("AnzNL"), QStringLiteral("AnzIT")},
            zeilen);
}

void TQVZVorschau::RE(const TREData& r, TQVZKnoten& eltern)
{
    TQVZKnoten* k = knoten(eltern, QStringLiteral("RE"));
    feld(*k, QStringLiteral("Jahrgang"), z(r.Jahrgang, 2));
    for (int b = 0; b < TREData::BekenntnisCount; ++b) {
        const QString n = QString::fromLatin1(TREData::BekenntnisNamen[b]);
        feld(*k, QStringLiteral("AnzLG") + n, z(r.AnzLG[b], 2));
        feld(*k, QStringLiteral("AnzStd") + n, dezimal(r.AnzStd[b]));
    }
}

void TQVZVorschau::AA(const TAAData& r, TQVZKnoten& eltern)
{
    TQVZKnoten* k = knoten(eltern, QStringLiteral("AA"));
    feld(*k, QStringLiteral("AnzAbiGes"), z(r.AnzAbiGes, 4));
    feld(*k, QStringLiteral("AnzAbiGesWeibl"), z(r.AnzAbiGesWeibl, 4));
    feld(*k, QStringLiteral("AnzAbiAusl"), z(r.AnzAbiAusl, 4));
    feld(*k, QStringLiteral("AnzAbiAuslWeibl"), z(r.AnzAbiAuslWeibl, 4));
    GEB(r.GEBListe, *k);
    std::vector<std::pair<QStringList, bool>> dno;
    for (const TDNOData& d : r.DNOListe)
        dno.push_back({{dezimal(d.Durchschnitt), z(d.AnzMaennlich + d.AnzWeiblich, 4), z(d.AnzWeiblich, 4)}, false});
    Tabelle(*k, QStringLiteral("DNO"), {QStringLiteral("DurchSchnitt"), QStringLiteral("AnzahlInsgesamt"), QStringLiteral("AnzWeiblich")},
            dno);
    for (const TSASData& s : r.SASListe) {
        TQVZKnoten* sk = knoten(*k, QStringLiteral("SAS"));
        for (int i = 0; i < TSASData::AnzahlCount; ++i)
            feld(*sk, QString::fromLatin1(TSASData::AnzahlNamen[i]), z(s.Anzahlen[i], 4));
    }
}

} // namespace orvik
