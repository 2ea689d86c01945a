/*
 * Turns the clauses of a report filter into SQL condition text and a store of named values.
 * TFilter::GetFeldConditions empties the store, asks each clause for its piece through
 * GetOriginalFilter and links the pieces with AND or OR. GetOriginalFilter looks the field up in
 * the catalogue and hands over to the builder for attributes, the formula, dates or ordinary
 * fields. The builders put typed content into the store through TFilterWerte::Neu and write only
 * its marker into the text, so text and store belong together until the next build.
 */
#include "datamodel/filter.h"

#include "datamodel/applicationdata.h"
#include "datamodel/filterfelder.h"
#include "datamodel/modelerrors.h"
#include "datamodel/sonderpaedliste.h"

#include <QDate>
#include <QLocale>

namespace orvik {

namespace {

const QString kCrlf = QStringLiteral("\r\n");
const QString kNullDatum = QStringLiteral("'1900-01-01'");

// Indexed by the TOperation value, so the entries must stand in the order of the enum.
// SaveToStream writes these names to the XML, and a changed name would make stored clauses load as
// opOhne.
const char* const kOpNamen[] = {"opOhne", "opGleich", "opBeginntMit", "opEnthaelt", "opGroesserAls", "opKleinerAls",
                                "opGroesserGleich", "opKleinerGleich", "opUngleich", "opLeer", "opNichtLeer"};
const char* const kTypNamen[] = {"fftUnbekannt", "fftString", "fftBoolean", "fftInteger", "fftDezimal",
                                 "fftDatum", "fftAufzaehlung", "fftReferenz", "fftRefUndString"};

// The comparison operator of the general form (blank-padded).
QString operatorStueck(TOperation op)
{
    switch (op) {
    case opGleich: return QStringLiteral(" = ");
    case opBeginntMit:
    case opEnthaelt: return QStringLiteral(" LIKE ");
    case opGroesserAls: return QStringLiteral(" > ");
    case opKleinerAls: return QStringLiteral(" < ");
    case opGroesserGleich: return QStringLiteral(" >= ");
    case opKleinerGleich: return QStringLiteral(" <= ");
    case opUngleich: return QStringLiteral(" <> ");
    default: return {};
    }
}

bool istLike(TOperation op) { return op == opBeginntMit || op == opEnthaelt; }

// Backslash, "%" and "_" escaped for LIKE (backslash is the server's escape).
QString likeMaskiert(const QString& text)
{
    QString s = text;
    // The backslash has to go first, since the later steps add backslashes that would otherwise be
    // doubled. For example 50%_a becomes 50\%\_a.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return s;
}

QString likeMuster(const QString& text, TOperation op)
{
    const QString m = likeMaskiert(text);
    return op == opBeginntMit ? m + QLatin1Char('%') : QLatin1Char('%') + m + QLatin1Char('%');
}

// The condition on the first profile joined with its twin on the second.
QString beideProfile(const QString& c, const char* verknuepfung)
{
    // The twin is made on a copy by swapping the column name, so a marker such as :fw0 stands in
    // both halves and one stored value has to serve both places.
    return QStringLiteral(" (%1 ) %2 ( %3 )").arg(c, QLatin1String(verknuepfung), QString(c).replace(QStringLiteral("ProfilID"), QStringLiteral("Profil2ID")));
}

bool istTextTyp(TFilterFeldTyp t) { return t == fftString || t == fftReferenz || t == fftRefUndString; }

QDate datumAusText(const QString& text)
{
    const QLocale l;
    const QString t = text.trimmed();
    // The first format that gives a valid date wins. Text that fits none yields an invalid QDate,
    // which GetSQLWert turns into an EModelError.
    for (const QString& f : {l.dateFormat(QLocale::ShortFormat), l.dateFormat(QLocale::ShortFormat).replace(QStringLiteral("yy"), QStringLiteral("yyyy")),
                             l.dateFormat(QLocale::LongFormat), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = l.toDate(t, f);
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

const TFilterFormatSettings& FilterFormatSettings()
{
    static const TFilterFormatSettings s;
    return s;
}

QString OperationName(TOperation op) { return op >= opOhne && op <= opNichtLeer ? QString::fromLatin1(kOpNamen[op]) : QString(); }

QString FeldTypName(TFilterFeldTyp typ)
{
    return typ >= fftUnbekannt && typ <= fftRefUndString ? QString::fromLatin1(kTypNamen[typ]) : QString();
}

int OperationAusName(const QString& name)
{
    for (int i = 0; i <= opNichtLeer; ++i)
        if (name == QLatin1String(kOpNamen[i]))
            return i;
    return -1;
}

int FeldTypAusName(const QString& name)
{
    for (int i = 0; i <= fftRefUndString; ++i)
        if (name == QLatin1String(kTypNamen[i]))
            return i;
    return -1;
}

QString TFilterWerte::Neu(const QVariant& wert)
{
    // The current size is the next free number: the first value becomes fw0 and is returned as
    // :fw0, the second fw1. This holds only while values are not removed singly.
    const QString name = QStringLiteral("fw%1").arg(m_werte.size());
    m_werte.insert(name, wert);
    return QLatin1Char(':') + name;
}

void TFilterKlausel::Clear()
{
    FFeldname.clear();
    FInhalt.clear();
    FVergleich = opOhne;
}

QVariant TFilterKlausel::GetSQLWert() const
{
    const QLocale l;
    // The type decides how the typed text is read, and text that does not fit throws EModelError
    // up through the SQL builders. Types not listed pass their content on as it is.
    switch (FFeldTyp) {
    case fftBoolean:
        if (FInhalt == QLatin1String("1") || FInhalt == QLatin1String("Ja"))
            return true;
        if (FInhalt == QLatin1String("0") || FInhalt == QLatin1String("Nein"))
            return false;
        throw EModelError(QStringLiteral("\"%1\" ist kein gültiger Wahrheitswert.").arg(FInhalt));
    case fftDezimal: {
        bool ok = false;
        const double d = l.toDouble(FInhalt.trimmed(), &ok);
        if (!ok)
            throw EModelError(QStringLiteral("\"%1\" ist keine gültige Dezimalzahl.").arg(FInhalt));
        return d;
    }
    case fftDatum: {
        const QDate d = datumAusText(FInhalt);
        if (!d.isValid())
            throw EModelError(QStringLiteral("\"%1\" ist kein gültiges Datum.").arg(FInhalt));
        return d.toString(FilterFormatSettings().ShortDateFormat);
    }
    case fftInteger:
    case fftAufzaehlung:
    case fftReferenz: {
        bool ok = false;
        qint64 v = l.toLongLong(FInhalt.trimmed(), &ok);
        if (!ok)
            v = FInhalt.trimmed().toLongLong(&ok);
        if (!ok)
            throw EModelError(QStringLiteral("\"%1\" ist keine gültige Ganzzahl.").arg(FInhalt));
        return v;
    }
    default: return FInhalt;
    }
}

// An empty result means no condition, and GetFeldConditions skips the clause. cFilterIx is the
// clause's position and must be the one TFilter::attributJoins counts with, since both derive the
// attribute aliases from it.
QString TFilterKlausel::GetOriginalFilter(int cFilterIx, bool cIsFilter, TFilterWerte& werte) const
{
    if (IsEmpty())
        return {};
    const QString e = TFilter::FldInOrigFld(FFeldname);
    const QString w = TFilter::GetSQLWhere(FFeldname);
    const QString a = TFilter::FindEigenschaftsWert(FFeldname);
    if (!a.isEmpty())
        return attributBedingung(a, cFilterIx, cIsFilter, werte);
    if (e.isEmpty())
        return {};
    if (e == QLatin1String("_formel1_"))
        return formelBedingung(werte);
    if (e.startsWith(QLatin1Char('_')))
        return {};
    QString c = FFeldTyp == fftDatum ? datumBedingung(e, werte) : feldBedingung(e, werte);
    // The catalogue's extra text follows the inner bracket directly, so it has to bring its own
    // AND or OR. opLeer goes without it.
    if (!c.isEmpty() && !w.isEmpty() && FVergleich != opLeer)
        c = QStringLiteral("(( %1 ) %2)").arg(c, w);
    return c;
}

QString TFilterKlausel::attributBedingung(const QString& attribut, int ix, bool cIsFilter, TFilterWerte& werte) const
{
    const QString n = ix == 0 ? QString() : QString::number(ix);
    const QString t = QStringLiteral("at") + n, v = QStringLiteral("atw") + n;
    const QString plain = FFeldTyp == fftBoolean ? (FInhalt == QLatin1String("1") ? QStringLiteral("True") : QStringLiteral("False")) : FInhalt;
    QString op, wert;
    switch (FVergleich) {
    case opLeer:
    case opNichtLeer:
        if (FFeldTyp != fftString) {
            if (cIsFilter)
                return {};
            op = FVergleich == opLeer ? QStringLiteral(" is Null ") : QStringLiteral(" is not null ");
            break;
        }
        op = FVergleich == opLeer ? QStringLiteral("=") : QStringLiteral("<>");
        wert = werte.Neu(QString());
        break;
    default:
        op = istLike(FVergleich) ? QStringLiteral("Like") : operatorStueck(FVergleich).trimmed();
        wert = werte.Neu(istLike(FVergleich) ? likeMuster(plain, FVergleich) : plain);
    }
    // In the joined form the pupil's own value comes first and the attribute's default fills in
    // when there is none. Clause 1 with opGleich gives IF(not atw1.Wert is null, atw1.Wert,
    // at1.VorgabeWert ) = :fw0 if its value is the first stored.
    if (cIsFilter)
        return QStringLiteral("IF(not %1.Wert is null, %1.Wert, %2.VorgabeWert ) %3 %4").arg(v, t, op, wert);
    // The attribute is looked for under its name and under the name with # added. Each use
    // registers a value of its own: after a comparison value :fw0 the names take :fw1 to :fw4.
    const QString name = werte.Neu(attribut), nameRaute = werte.Neu(attribut + QLatin1Char('#'));
    const QString name2 = werte.Neu(attribut), nameRaute2 = werte.Neu(attribut + QLatin1Char('#'));
    const QString tail = wert.isEmpty() ? op : QStringLiteral(" %1 %2").arg(op, wert);
    return QStringLiteral(" ( /*Select*/ IfNull(  (Select Wert from attributwert aw left outer join attributtyp at on at.id = aw.typID "
                          "where (at.Deleted = false) and  (at.Bezeichnung = %1 or at.Bezeichnung = %2 ) and SchuelerID = p.id), "
                          " (Select vorgabewert from attributtyp where (Deleted = false) and (Bezeichnung = %3 or Bezeichnung = %4) ) ) %5 ) ")
        .arg(name, nameRaute, name2, nameRaute2, tail);
}

QString TFilterKlausel::datumBedingung(const QString& e, TFilterWerte& werte) const
{
    switch (FVergleich) {
    case opLeer: return QStringLiteral(" ( %1 IS NULL OR %1 <= %2) ").arg(e, kNullDatum);
    case opNichtLeer: return QStringLiteral("(NOT ( %1 IS NULL OR %1 <= %2))").arg(e, kNullDatum);
    case opBeginntMit:
    case opEnthaelt: return {};
    case opGleich:
    case opGroesserAls:
    case opGroesserGleich: {
        const QString x = werte.Neu(GetSQLWert());
        return QStringLiteral(" (%1%2%3 AND %1 IS NOT NULL) ").arg(e, operatorStueck(FVergleich), x);
    }
    // Without the last test the placeholder date and anything before it would count as smaller
    // than or unequal to the given date.
    default: {
        const QString x = werte.Neu(GetSQLWert());
        return QStringLiteral(" (%1%2%3 AND ( %1 IS NOT NULL) AND (%1 > %4)) ").arg(e, operatorStueck(FVergleich), x, kNullDatum);
    }
    }
}

QString TFilterKlausel::feldBedingung(const QString& e, TFilterWerte& werte) const
{
    if (FVergleich == opLeer || FVergleich == opNichtLeer) {
        QString c;
        if (FVergleich == opLeer)
            c = istTextTyp(FFeldTyp) ? QStringLiteral("( %1 IS NULL OR %1 = '')").arg(e) : QStringLiteral(" ( %1 IS NULL) ").arg(e);
        else
            c = istTextTyp(FFeldTyp) ? QStringLiteral("(NOT ( %1 IS NULL OR %1 = ''))").arg(e) : QStringLiteral(" (NOT ( %1 IS NULL)) ").arg(e);
        // There are two profile columns: empty means that both are empty, not empty that at least
        // one is filled, hence AND and OR.
        return e == QLatin1String("ja.ProfilID") ? beideProfile(c, FVergleich == opLeer ? "AND" : "OR") : c;
    }
    if (e == QLatin1String("spae.SonderpaedBedarf")) {
        const QString c = sonderpaedBedingung(e, werte);
        if (!c.isEmpty())
            return c;
    }
    const QVariant wert = istLike(FVergleich) ? QVariant(likeMuster(FInhalt, FVergleich)) : GetSQLWert();
    const QString x = werte.Neu(wert);
    if (e == QLatin1String("ja.ProfilID")) {
        // Unequal to 3 accepts a record with the profiles 5 and NULL, but neither one with 3 and 5
        // nor one with none. NULL needs its own test because a comparison with it is never true in
        // SQL.
        if (FVergleich == opUngleich)
            return QStringLiteral("(  ((ja.ProfilID <> %1) OR ja.ProfilID IS NULL) AND\r\n ((ja.Profil2ID <> %1) OR ja.Profil2ID IS NULL) AND\r\n"
                                  " NOT (ja.ProfilID IS NULL AND ja.Profil2ID IS NULL) ) ")
                .arg(x);
        const QString c = QStringLiteral(" (%1%2%3 AND %1 IS NOT NULL) ").arg(e, operatorStueck(FVergleich), x);
        if (FVergleich == opGleich)
            return beideProfile(c, "OR");
        return c;
    }
    // The blank before the second field name matters: joins and temporary tables are chosen by
    // searching for texts such as " skt.", and the first field name stands right after a bracket.
    return QStringLiteral(" (%1%2%3 AND %1 IS NOT NULL) ").arg(e, operatorStueck(FVergleich), x);
}

QString TFilterKlausel::sonderpaedBedingung(const QString& e, TFilterWerte& werte) const
{
    if (FVergleich != opGleich && FVergleich != opEnthaelt && FVergleich != opUngleich)
        return {};
    bool ok = false;
    const int id = FInhalt.trimmed().toInt(&ok);
    // The content is the id of an entry, but the joined table is searched by name. A content that
    // is no number, a missing list or an unknown id leads to the general comparison.
    TSonderpaedListe* liste = ok ? ApplicationData().SonderpaedListe() : nullptr;
    const TSonderpaed* sp = liste ? liste->Find(id) : nullptr;
    if (!sp)
        return {};
    const QString n = sp->Bezeichnung();
    if (FVergleich == opEnthaelt)
        return QStringLiteral(" (spae.SonderpaedBedarf LIKE %1 AND %2 IS NOT NULL) ").arg(werte.Neu(likeMuster(n, opEnthaelt)), e);
    // Each name in this column is in quotes, so the pattern fits whole entries only: "Sehen" finds
    // 'Sehen','Lernen' but not 'Sehen und Lernen'.
    const QString p = werte.Neu(QStringLiteral("%'") + likeMaskiert(n) + QStringLiteral("'%"));
    if (FVergleich == opGleich)
        return QStringLiteral(" (spae.QuotedSonderpaedBedarf LIKE %1 AND %2 IS NOT NULL) ").arg(p, e);
    // NOT LIKE on NULL is not true, so records without an entry need the second test to count as
    // unequal.
    return QStringLiteral(" (spae.QuotedSonderpaedBedarf not LIKE %1 OR %2 IS NULL) ").arg(p, e);
}

// Years since 1 August of the first enrolment year; the month number
// decides which branch applies.
QString TFilterKlausel::formelBedingung(TFilterWerte& werte) const
{
    QString op = operatorStueck(FVergleich).trimmed();
    if (op.isEmpty())
        return {};
    const QString x = werte.Neu(istLike(FVergleich) ? QVariant(likeMuster(FInhalt, FVergleich)) : GetSQLWert());
    // With 2020 as first year the result is 4 in March 2024 (2024-2020+0) and 5 in September 2024
    // (2024-2020+1). Rows without a year above 0 fall out.
    return QStringLiteral(" ((EXTRACT(YEAR from CURDATE())-s.ErstEinschuljahr+IF(EXTRACT(MONTH from CURDATE()) >= 8, 1, 0)) %1 %2 AND (s.ErstEinschuljahr > 0)) ")
        .arg(op, x);
}

QString TFilter::GetOpName(int op)
{
    static const char* const namen[] = {"", "ist gleich", "beginnt mit", "enthält", "ist größer als", "ist kleiner als",
                                        "ist größer gleich", "ist kleiner gleich", "ist ungleich", "ist leer", "ist nicht leer"};
    if (op < opOhne || op > opNichtLeer)
        throw EModelError(QStringLiteral("Unbekannter Vergleich für Filter"));
    return QString::fromUtf8(namen[op]);
}

QString TFilter::FindEigenschaftsWert(const QString& feldname)
{
    const int q = feldname.indexOf(QLatin1Char('"'));
    if (q < 0)
        return {};
    // Takes what follows the first quote and cuts the last character, the closing quote: x "Bus"
    // gives Bus. An empty result counts as no attribute.
    return feldname.mid(q + 1).chopped(feldname.size() > q + 1 ? 1 : 0);
}

QString TFilter::FldInOrigFld(const QString& feldname)
{
    const TTempFieldDef* f = FindFilterFeld(feldname);
    if (!f)
        return {};
    const QString fld = QString::fromLatin1(f->srcFld);
    if (fld.startsWith(QLatin1Char('_')))
        return fld;
    const QString alias = QString::fromLatin1(f->srcAlias);
    if (*f->Prefix)
        return QString::fromLatin1(f->Prefix) + QLatin1Char('.') + (alias.isEmpty() ? fld : alias);
    return fld;
}

QString TFilter::GetSQLWhere(const QString& feldname)
{
    const TTempFieldDef* f = FindFilterFeld(feldname);
    if (!f || !*f->strWhere)
        return {};
    return QString::fromLatin1(f->strWhere).replace(QStringLiteral("%1"), QString::fromLatin1(f->Prefix));
}

QString TFilter::GetFeldConditions(bool cIsFilter)
{
    // Numbering starts again at fw0, so SQL text built earlier loses its values. attributJoins
    // adds to the same store and has to run after this.
    m_werte.Clear();
    QString t;
    for (int i = 0; i < Count(); ++i) {
        const QString c = FKlauseln[i]->GetOriginalFilter(i, cIsFilter, m_werte);
        if (c.isEmpty())
            continue;
        if (t.isEmpty())
            t = kCrlf + QStringLiteral(" ( ") + kCrlf;
        else
            t += (FUnd ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + kCrlf;
        t += c + kCrlf;
    }
    if (!t.isEmpty())
        t = kCrlf + t + QStringLiteral(" )") + kCrlf;
    // The status test stands outside the bracket so that an OR between clauses cannot get past it:
    // ( ( A OR B ) ) AND (ja.Status = 0). The result is empty only when FMitAbgaengern is set and
    // no clause gives a condition.
    if (!FMitAbgaengern)
        t = t.isEmpty() ? QStringLiteral(" ( ja.Status = 0 ) ") : QStringLiteral("( ") + t + QStringLiteral(" ) AND (ja.Status = 0) ");
    return t;
}

QString TFilter::GetBeschreibung() const
{
    QString out;
    for (const auto& k : FKlauseln) {
        if (k->IsEmpty())
            continue;
        if (!out.isEmpty())
            out += FUnd ? QStringLiteral(" UND ") : QStringLiteral(" ODER ");
        out += k->Feldname() + QLatin1Char(' ') + GetOpName(k->Vergleich());
        if (!k->AnzeigeWert().isEmpty())
            out += QLatin1Char(' ') + k->AnzeigeWert();
    }
    return out;
}

} // namespace orvik
