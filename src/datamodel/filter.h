#pragma once

#include "datamodel/modellfilter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <memory>

class QSqlDriver;

namespace orvik {

enum TOperation : int {
    opOhne,
    opGleich,
    opBeginntMit,
    opEnthaelt,
    opGroesserAls,
    opKleinerAls,
    opGroesserGleich,
    opKleinerGleich,
    opUngleich,
    opLeer,
    opNichtLeer,
};

enum TFilterFeldTyp : int {
    fftUnbekannt,
    fftString,
    fftBoolean,
    fftInteger,
    fftDezimal,
    fftDatum,
    fftAufzaehlung,
    fftReferenz,
    fftRefUndString,
};

enum TMyFieldType : int { ftmyBool, ftmyInt, ftmyFloat, ftmyDate, ftmyString };

enum TVergleichsType : int {
    vglNone,
    vglAlle,
    vglBool,
    vglNumeric,
    vglVorbelegung,
    vglDatum,
    vglVorbelegung2,
    vglVorbelegungLernmittel,
    vglVorbelegungSonderpaed,
};

enum tFilterOrt : int { ffoUnbekannt, ffoApplication, ffoReportErstellen, ffoFilterEdit };

// The fixed formats in which values are written into SQL text.
struct TFilterFormatSettings {
    QChar DateSeparator = QLatin1Char('-');
    QChar TimeSeparator = QLatin1Char(':');
    QChar ListSeparator = QLatin1Char(';');
    QString ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    QString ShortTimeFormat = QStringLiteral("HH:mm");
    QString LongTimeFormat = QStringLiteral("HH:mm:ss");
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator; // none
};
const TFilterFormatSettings& FilterFormatSettings();

// The enumeration names the filter file stores ("opGleich", "fftString").
QString OperationName(TOperation op);
QString FeldTypName(TFilterFeldTyp typ);
// -1 for an unknown name.
int OperationAusName(const QString& name);
int FeldTypAusName(const QString& name);

// Values a script names as parameters: every entered value, pattern and
// attribute name goes in here, never into the statement's text.
class TFilterWerte {
public:
    // ":fw<n>" for the value.
    QString Neu(const QVariant& wert);
    const QVariantMap& Werte() const { return m_werte; }
    void Clear() { m_werte.clear(); }

private:
    QVariantMap m_werte;
};

class TFilter;

// One clause of a report filter.
class TFilterKlausel {
public:
    TFilterKlausel() { Clear(); }
    // Empties field name and value, sets opOhne (type and display value stay).
    void Clear();
    bool IsEmpty() const { return FFeldname.isEmpty() || FVergleich == opOhne; }

    QString Feldname() const { return FFeldname; }
    void SetFeldname(const QString& v) { FFeldname = v; }
    TOperation Vergleich() const { return FVergleich; }
    void SetVergleich(TOperation v) { FVergleich = v; }
    QString GetInhalt() const { return FInhalt; }
    void SetInhalt(const QString& v) { FInhalt = v; }
    TFilterFeldTyp FeldTyp() const { return FFeldTyp; }
    void SetFeldTyp(TFilterFeldTyp v) { FFeldTyp = v; }
    QString AnzeigeWert() const { return FAnzeigeWert; }
    void SetAnzeigeWert(const QString& v) { FAnzeigeWert = v; }

    // The value in its SQL type, parsed with the user's regional settings;
    // EModelError with the clause's message for bad input.
    QVariant GetSQLWert() const;
    // The condition of the clause at index cFilterIx (empty when nothing
    // applies); its values go into `werte`.
    QString GetOriginalFilter(int cFilterIx, bool cIsFilter, TFilterWerte& werte) const;

private:
    QString attributBedingung(const QString& attribut, int ix, bool cIsFilter, TFilterWerte& werte) const;
    QString feldBedingung(const QString& e, TFilterWerte& werte) const;
    QString datumBedingung(const QString& e, TFilterWerte& werte) const;
    QString formelBedingung(TFilterWerte& werte) const;
    QString sonderpaedBedingung(const QString& e, TFilterWerte& werte) const;

    QString FFeldname;
    TOperation FVergleich = opOhne;
    QString FInhalt;
    TFilterFeldTyp FFeldTyp = fftUnbekannt;
    QString FAnzeigeWert;
};

// A report filter: up to four clauses over the fixed field catalogue,
// turned into a condition and into the scripts of the reading areas.
class TFilter : public TModellFilter {
public:
    explicit TFilter(tFilterOrt ort = ffoUnbekannt);
    ~TFilter() override;

    void Clear();
    static constexpr int Count() { return 4; }
    // "Zu viele Filterklauseln" outside 0 to 3.
    TFilterKlausel& GetFilterKlausel(int index);
    const TFilterKlausel& GetFilterKlausel(int index) const;
    TFilterKlausel& Klauseln(int index) { return GetFilterKlausel(index); }

    // "Unbekannter Vergleich für Filter" outside the enumeration.
    static QString GetOpName(int op);
    static QString FindEigenschaftsWert(const QString& feldname);
    static QString FldInOrigFld(const QString& feldname);
    static QString GetSQLWhere(const QString& feldname);

    // The conditions of all clauses; their values replace Werte().
    QString GetFeldConditions(bool cIsFilter);
    QString BuildFilterSQL(TFilterBereich bereich) override;
    QString BuildUpdateSQL(const QString& cUpdateSQL, const QString& cZusatzWhere);
    QString BuildFilterSQLForVirt();
    QString GetFeldJoins();
    // The alias of the field, and in `join` its join line when it has one.
    QString FindJoinClause(const QString& feldname, QString& join) const;
    QString GetBeschreibung() const;
    QString Beschreibung() const { return GetBeschreibung(); }

    static QString BuildFilterBefristeteVorgaenge_Schuljahr();
    static QString BuildFilterBefristeteVorgaenge_SchulGliederung();
    static QString BuildFilterBefristeteVorgaenge_SchulGliederung_Gruppe();
    static QString BuildFilterBefristeteVorgaenge_Gruppe();
    static QString BuildFilterBefristeteVorgaenge_Kurs();
    static QString BuildFilterBefristeteVorgaenge_Kurs2();

    // The filter file; the schema "filter.xsd" beside the program unless
    // another one is given.
    QByteArray SaveToStream() const;
    void LoadFromStream(const QByteArray& stream, const QString& schemaDatei = QString());

    bool Aktiv() const override { return fActive; }
    void SetAktiv(bool aktiv) override { fActive = aktiv; }
    bool Active() const { return fActive; }
    void SetActive(bool a) { fActive = a; }
    QVariantMap FilterWerte() const override { return m_werte.Werte(); }

    bool Und() const { return FUnd; }
    void SetUnd(bool v) { FUnd = v; }
    bool MitAbgaengern() const { return FMitAbgaengern; }
    void SetMitAbgaengern(bool v) { FMitAbgaengern = v; }
    bool IslamFilter() const { return fIslamFilter; }
    void SetIslamFilter(bool v) { fIslamFilter = v; }
    tFilterOrt FilterOrt() const { return fFilterOrt; }
    QString SQLCode() const { return fSQLCode; }
    void SetSQLCode(const QString& v) { fSQLCode = v; }
    TFilterBereich Bereich() const { return fBereich; }
    int FilterBereich() const { return fFilterBereich; }
    void SetFilterBereich(int v) { fFilterBereich = v; }
    QStringList& Prefixes() { return fstrPrefix; }
    QStringList& WhereJoins() { return fWhereJoins; }
    QStringList& Conditions() { return FConditions; }
    // Whether hidden leavers narrow the scripts of areas 1, 2, 4 and 5
    // (the per-user option of the context unless set).
    void SetAbgaengerAusblenden(int v) { m_ausblenden = v; }

private:
    bool abgaengerAusblenden() const;
    QString tempTabellen(const QString& c, bool mitSonderpaed) const;
    QString joins(const QString& c, bool mitSonderpaed, bool updateForm);
    QString attributJoins(const QString& c, bool updateForm);
    QString kopf(TFilterBereich bereich) const;
    QString wherePart(TFilterBereich bereich, const QString& c) const;

    TFilterBereich fBereich = fbAnzahlSchuelerOhneGruppe;
    QString fSQLCode;
    bool fIslamFilter = false;
    tFilterOrt fFilterOrt;
    std::array<std::unique_ptr<TFilterKlausel>, 4> FKlauseln;
    bool FUnd = true;
    bool FMitAbgaengern = false;
    bool fActive = false;
    QStringList fstrPrefix;
    QStringList fWhereJoins;
    QStringList FConditions;
    int fFilterBereich = 0;
    int m_ausblenden = -1;
    TFilterWerte m_werte;
};

// The script with its values written as literals by the driver (the text
// recorded for a run); other parameters stay as they are.
QString FilterSQLMitWerten(const QString& sql, const QVariantMap& werte, const QSqlDriver* driver);

} // namespace orvik
