#include "qvzzeilen.h"

namespace orvik {

TQVZZeilen::TQVZZeilen(std::function<bool(const QString&)> frage, TQVZLog log)
    : m_frage(std::move(frage)), m_log(std::move(log))
{
}

QString TQVZZeilen::Text(const QString& s, int breite) { return s.left(breite).leftJustified(breite, u' '); }

QString TQVZZeilen::Zahl(qint64 n, int stellen)
{
    if (n < 0)
        return u'-' + QString::number(-n).rightJustified(stellen, u'0');
    return QString::number(n).rightJustified(stellen, u'0');
}

QString TQVZZeilen::SC(const TSCData& r) const
{
    const int g = r.Jahrgang();
    QString z = QStringLiteral("SC") + Zahl(g, 2) + Text(r.Bezeichnung, 10);
    struct Luecke { int jahrgang; const char* a; const char* b; const char* frage; int code; };
    static const Luecke luecken[] = {
        {10, "2017", "2018", "Es existiert für das Schuljahr 2017/2018 der 10. Schuljahrgang. Soll dieser Jahrgang als "
                             "Lückenschuljahrgang exportiert werden?", 81},
        {11, "2018", "2019", "Es existiert für das Schuljahr 2018/2019 der 11. Schuljahrgang. Soll dieser Jahrgang als "
                             "Lückenschuljahrgang exportiert werden?", 82},
        {12, "2019", "2020", "Es existiert für das Schuljahr 2019/2020 der 12. Schuljahrgang. Soll dieser Jahrgang als "
                             "Lückenschuljahrgang exportiert werden?", 83}};
    for (const Luecke& l : luecken) {
        if (g != l.jahrgang || (r.Bezeichnung != QLatin1String(l.a) && r.Bezeichnung != QLatin1String(l.b)))
            continue;
        if (m_frage && m_frage(QString::fromUtf8(l.frage)))
            z += QStringLiteral("LS") + Zahl(l.code, 2) + Text(r.Bezeichnung, 10);
        break;
    }
    for (int n : r.Anzahlen)
        z += Zahl(n, 4);
    for (const TZBSData& d : r.ZBSListe)
        z += QStringLiteral("ZBS") + Zahl(d.Schluessel, 2) + Zahl(d.Gesamt(), 4) + Zahl(d.AnzWeiblich, 4);
    for (const TSTAData& d : r.STAListe)
        z += QStringLiteral("STA") + Zahl(d.Schluessel, 3) + Zahl(d.Gesamt(), 4) + Zahl(d.AnzWeiblich, 4);
    for (const TFSPData& d : r.FSPListe)
        if (d.Schluessel != 0)
            z += QStringLiteral("FSP") + Zahl(d.Schluessel, 2) + Zahl(d.Anzahl, 4) + Zahl(d.AnzNeuBeginnFS, 4) +
                 Zahl(d.AnzNeuBegFS2EPh, 4);
    for (const TGEBData& d : r.GEBListe)
        z += QStringLiteral("GEB") + Zahl(d.Schluessel, 4) + Zahl(d.Gesamt(), 4) + Zahl(d.AnzWeiblich, 4);
    return z;
}

bool TQVZZeilen::verworfen(const QString& kennung, FachKategorien k, const QString& warnung) const
{
    if (!kennung.isEmpty())
        return false;
    if (m_log)
        m_log(eltWarn, warnung.arg(abiText(FachKategorienText[k])));
    return true;
}

QString TQVZZeilen::QS(const TQSData& r) const
{
    if (verworfen(r.FachKennung(), r.FachKategorie,
                  QStringLiteral("QS-Daten für ein Fach mit der Kategorie %1 wurden verworfen, da QVZ-Stabil das Fach "
                                 "nicht vorsieht.")))
        return {};
    QString z = QStringLiteral("QS") + Zahl(r.Jahrgang(), 2) + Text(r.FachKennung(), 2) + Zahl(r.Schwerpunkt, 1);
    for (int n : r.Anzahlen)
        z += Zahl(n, 4);
    return z;
}

QString TQVZZeilen::BS(const TBSData& r) const
{
    if (verworfen(r.FachKennung(), r.FachKategorie,
                  QStringLiteral("BS-Daten für ein Fach mit der Kategorie %1 wurden verworfen, da QVZ-Stabil das Fach "
                                 "für bilingualen Unterricht nicht vorsieht.")))
        return {};
    return QStringLiteral("BS") + Zahl(r.Jahrgang, 2) + Text(r.FachKennung(), 2) + Zahl(r.AnzEN, 4) +
           Zahl(r.AnzFR, 4) + Zahl(r.AnzSN, 4) + Zahl(r.AnzNL, 4) + Zahl(r.AnzIT, 4);
}

QString TQVZZeilen::paare(const TREData& r) const
{
    QString z;
    for (int b = 0; b < TREData::BekenntnisCount; ++b)
        z += Zahl(r.AnzLG[b], 2) + Zahl(RundeGerade(r.AnzStd[b] * 10, 10000), 4);
    return z + QStringLiteral("000000");
}

QString TQVZZeilen::RE(const TREData& r) const { return QStringLiteral("RE") + Zahl(r.Jahrgang, 2) + paare(r); }

QString TQVZZeilen::REL(const TREData& r, int schulgliederung) const
{
    return Zahl(schulgliederung, 2) + Zahl(r.Jahrgang, 2) + paare(r);
}

QString TQVZZeilen::AA(const TAAData& r) const
{
    QString z = QStringLiteral("AA") + Zahl(r.AnzAbiGes, 4) + Zahl(r.AnzAbiGesWeibl, 4) + Zahl(r.AnzAbiAusl, 4) +
                Zahl(r.AnzAbiAuslWeibl, 4);
    for (const TGEBData& d : r.GEBListe)
        z += QStringLiteral("GEB") + Zahl(d.Schluessel, 4) + Zahl(d.Gesamt(), 4) + Zahl(d.AnzWeiblich, 4);
    for (const TDNOData& d : r.DNOListe)
        z += QStringLiteral("DNO") + Zahl(d.Durchschnitt / 1000, 2) + Zahl(d.AnzMaennlich + d.AnzWeiblich, 4) +
             Zahl(d.AnzWeiblich, 4);
    for (const TSASData& d : r.SASListe) {
        z += QStringLiteral("SAS");
        for (int n : d.Anzahlen)
            z += Zahl(n, 4);
    }
    return z;
}

QStringList TQVZZeilen::Sek2(const TJGDataList& liste) const
{
    QStringList out;
    auto add = [&out](const QString& z) {
        if (!z.isEmpty())
            out << z;
    };
    for (const auto& jg : liste) {
        for (const TSCData& r : jg->SCDataList)
            add(SC(r));
        for (const TQSData& r : jg->QSDataList)
            add(QS(r));
        for (const TBSData& r : jg->BSDataList)
            add(BS(r));
        for (const TREData& r : jg->REDataList)
            add(RE(r));
        for (const TAAData& r : jg->AADataList)
            add(AA(r));
    }
    return out;
}

QStringList TQVZZeilen::Rel(const TJGDataList& liste, int schulgliederung) const
{
    QStringList out;
    for (const auto& jg : liste)
        for (const TREData& r : jg->REDataList)
            out << REL(r, schulgliederung);
    return out;
}

} // namespace orvik
