/*
 * Keeps a fixed table of report identifiers and answers two questions about them: which row
 * belongs to an identifier, and whether its template button is offered. All() builds the table
 * once and Find() walks it, handing out pointers into it, so the rows must not move or change
 * while the program runs. OffersTemplateButton() doesn't consult the table; it decides from the
 * beginning of the identifier and the layout flag alone, and so also answers for identifiers that
 * have no row. Both lookups ignore upper and lower case.
 */
#include "reportidentifiers.h"

namespace orvik {

// The identifier is the key and must be unique even when case is ignored, as Find() would never
// reach a second row. The window isn't a key: TAbiZeugnRep stands in nine rows, and some rows name
// several windows in one string, separated by commas. Row order matters for the printout texts,
// since "the same, landscape" refers to the row above it and FHRSchulischReport2011Duplex speaks
// of "the two below". Keep such groups together when inserting a row.
const std::vector<TReportIdentifiers::Entry>& TReportIdentifiers::All()
{
    // A window that starts printing marks its identifiers printed and ships their templates.
    static const std::vector<Entry> table{
        {QStringLiteral("AbfragenVorlage"), QStringLiteral("TQueryEditor, TAllgEinstellungenDlg"), Form, QStringLiteral("template of user-defined queries, edited from the general settings"), false},
        {QStringLiteral("AbiturZeugnis"), QStringLiteral("TAbiZeugnRep"), FormAndCode, QStringLiteral("Abitur certificate, regulation 2002"), false},
        {QStringLiteral("AbiturZeugnis2005"), QStringLiteral("TAbiZeugnRep"), FormAndCode, QStringLiteral("Abitur certificate, regulation 2005"), false},
        {QStringLiteral("AbiturZeugnis2011"), QStringLiteral("TAbiZeugnRep"), FormAndCode, QStringLiteral("Abitur certificate, regulation 2008, certificate version 2011"), false},
        {QStringLiteral("AbiturZeugnis2014"), QStringLiteral("TAbiZeugnRep"), Form, QStringLiteral("Abitur certificate 2014"), false},
        {QStringLiteral("AbiturZeugnis2016"), QStringLiteral("TAbiZeugnRep"), Form, QStringLiteral("Abitur certificate 2016"), false},
        {QStringLiteral("AbiturZeugnis2014_A3"), QStringLiteral("TAbiZeugnRep"), Code, QStringLiteral("Abitur certificate, 2014 template, A3 sheet"), false},
        {QStringLiteral("AbiturZeugnis2014_A4"), QStringLiteral("TAbiZeugnRep"), Code, QStringLiteral("Abitur certificate, 2014 template, A4"), false},
        {QStringLiteral("AbiturZeugnis2018_A3"), QStringLiteral("TAbiZeugnRep"), Code, QStringLiteral("Abitur certificate, 2018 template, A3 sheet"), false},
        {QStringLiteral("AbiturZeugnis2018_A4"), QStringLiteral("TAbiZeugnRep"), Code, QStringLiteral("Abitur certificate, 2018 template, A4"), false},
        {QStringLiteral("Belegmatrix"), QStringLiteral("TKWBelegMatrixDlg"), Form, QStringLiteral("enrolment matrix of the course planner"), true},
        {QStringLiteral("DNotenUebers"), QStringLiteral("TDNotenReport"), Form, QStringLiteral("overview of average grades"), true},
        {QStringLiteral("Rueckmeldung"), QStringLiteral("TDNotenReport"), Form, QStringLiteral("Abitur return data"), true},
        {QStringLiteral("EPhAbgangZeugnReport"), QStringLiteral("TVorstufZeugnReport, TVorkursZeugnReport"), Form, QStringLiteral("leaving certificate of the introductory phase"), false},
        {QStringLiteral("EPhaseStudienbuchAbgangszeugnisReport"), QStringLiteral("TVorstufZeugnReport"), Form, QStringLiteral("study book and leaving certificate of the introductory phase"), false},
        {QStringLiteral("EPhaseZeugnReport"), QStringLiteral("TVorstufZeugnReport, TVorkursZeugnReport"), Form, QStringLiteral("introductory-phase certificate"), false},
        {QStringLiteral("ErgUebersReport"), QStringLiteral("TErgUebersReport"), Form, QStringLiteral("exam-result lists"), true},
        {QStringLiteral("FHRSchulischReport2011Duplex"), QStringLiteral("TFHReifeDlg"), Form, QStringLiteral("school part of the Fachhochschulreife; replaced in code by one of the two below"), false},
        {QStringLiteral("FHRSchulischReport2018Duplex"), QStringLiteral("TFHReifeDlg"), Code, QStringLiteral("the same, format A4 chosen"), true},
        {QStringLiteral("FHRSchulischReport2018Duplex_A3"), QStringLiteral("TFHReifeDlg"), Code, QStringLiteral("the same, format A3 chosen"), true},
        {QStringLiteral("FaecherWahlUebers"), QStringLiteral("TKWFaecherWahlUebersDlg"), Form, QStringLiteral("overview of subject choices"), true},
        {QStringLiteral("KlassenlisteReport"), QStringLiteral("TKlassenListeReport"), Form, QStringLiteral("class list"), true},
        {QStringLiteral("KursEPhListeReport"), QStringLiteral("TKursEPhListeReport"), Form, QStringLiteral("course list of the introductory phase"), true},
        {QStringLiteral("Kurswahlenliste"), QStringLiteral("TKWGeneralWahlDlg"), Form, QStringLiteral("list of course choices"), true},
        {QStringLiteral("KurswahlenlisteFaecherWahlListe"), QStringLiteral("TKWFaecherWahlListeDlg"), Form, QStringLiteral("list of subject choices"), true},
        {QStringLiteral("KurswahlenlisteKursteilnehmer"), QStringLiteral("TKWTeilnDlg"), Form, QStringLiteral("course participants"), true},
        {QStringLiteral("KurswahlenlisteUnbesetzteWahlen"), QStringLiteral("TKWUngesetzteWahlenDlg"), Form, QStringLiteral("choices not placed"), true},
        {QStringLiteral("KurswahlenlisteWahlen"), QStringLiteral("TKWWahlenZumKursDlg"), Form, QStringLiteral("choices of a course"), true},
        {QStringLiteral("Leistg11Uebers"), QStringLiteral("TLeistg11UebersReport"), FormAndCode, QStringLiteral("overview of year-11 grades, portrait"), true},
        {QStringLiteral("Leistg11UebersQuer"), QStringLiteral("TLeistg11UebersReport"), Code, QStringLiteral("the same, landscape"), true},
        {QStringLiteral("Leistg11Uebers2018"), QStringLiteral("TLeistg11UebersReport"), Code, QStringLiteral("overview of year-11 grades, portrait, when the year group follows the rules from 2018"), true},
        {QStringLiteral("Leistg11UebersQuer2018"), QStringLiteral("TLeistg11UebersReport"), Code, QStringLiteral("the same, landscape"), true},
        {QStringLiteral("LeistungsUebers"), QStringLiteral("TLeistungsUebersReport"), Form, QStringLiteral("overview of grades"), true},
        {QStringLiteral("MdlErgebnisseReport"), QStringLiteral("TmdlErgebnisseReport"), Form, QStringLiteral("oral results by day"), true},
        {QStringLiteral("MündlicherPrüfungsplan"), QStringLiteral("TPPGitterDruckReport"), Form, QStringLiteral("printout of the oral-exam plan grid"), false},
        {QStringLiteral("NiederschriftenPK1"), QStringLiteral("TNiederschriftenReport"), Form, QStringLiteral("minutes of the 1st exam-board conference"), true},
        {QStringLiteral("NiederschriftenPK2"), QStringLiteral("TNiederschriftenReport"), Form, QStringLiteral("minutes of the 2nd exam-board conference"), true},
        {QStringLiteral("NiederschriftenPK3"), QStringLiteral("TNiederschriftenReport"), Form, QStringLiteral("minutes of the 3rd exam-board conference"), true},
        {QStringLiteral("PGRAnzListeReport"), QStringLiteral("TPGRAnzListeReport"), Form, QStringLiteral("numbers per exam group"), true},
        {QStringLiteral("PGRListeReport"), QStringLiteral("TPGRListeReport"), Form, QStringLiteral("list of exam groups"), true},
        {QStringLiteral("PPLehrerReport"), QStringLiteral("TPPLehrerReport"), Form, QStringLiteral("oral exams per teacher"), true},
        {QStringLiteral("PPTagesListeReport"), QStringLiteral("TPPTagesListeReport"), Form, QStringLiteral("daily list of the oral-exam plan"), true},
        {QStringLiteral("PPTutorReport"), QStringLiteral("TPPTutorReport"), Form, QStringLiteral("oral exams per tutor"), true},
        {QStringLiteral("QPhaseAbgangszeugnisReport"), QStringLiteral("TQPhAbgZeugnReport"), Form, QStringLiteral("qualification-phase leaving certificate"), false},
        {QStringLiteral("QPhaseStudienbuchReport"), QStringLiteral("TSemZeugnisReport"), Form, QStringLiteral("qualification-phase study book"), false},
        {QStringLiteral("SchMitteilInfoReport"), QStringLiteral("TSchMitTeilInfoReport"), Form, QStringLiteral("notice list for the office"), true},
        {QStringLiteral("SchMitteilReport"), QStringLiteral("TSchMitTeilReport"), Form, QStringLiteral("notices to pupils"), true},
        {QStringLiteral("SchuelerListeKursweise"), QStringLiteral("TKursListeReport"), Form, QStringLiteral("pupils by course"), true},
        {QStringLiteral("SchuelerThemenReport"), QStringLiteral("TSchuelerThemenReport"), Form, QStringLiteral("pupils' topics"), true},
        {QStringLiteral("Schulbescheinigung"), QStringLiteral("TSchuelerDlg"), Form, QStringLiteral("school attendance certificate"), true},
        {QStringLiteral("StandardFuss"), QStringLiteral("TCommonReportElements"), Form, QStringLiteral("standard page footer"), true},
        {QStringLiteral("StandardKopf"), QStringLiteral("TCommonReportElements, TAllgEinstellungenDlg"), Form, QStringLiteral("standard page header, edited from the general settings"), true},
        {QStringLiteral("StandardVorlage"), QStringLiteral("TCheckUebersDlg"), Form, QStringLiteral("portrait run-time list"), true},
        {QStringLiteral("StandardVorlageQuer"), QStringLiteral("TKlassenUebersDlg, TKWGeneralWahlDlg, TKWKursListeDlg"), Form, QStringLiteral("landscape run-time list of a grid"), true},
        {QStringLiteral("StundenPlan"), QStringLiteral("TSchuelerDlg"), Form, QStringLiteral("timetable on the pupil record card"), true},
        {QStringLiteral("StundenplanReport"), QStringLiteral("TStundenplanDlg"), Form, QStringLiteral("pupil timetable"), true},
        {QStringLiteral("VorkursZeugnReport"), QStringLiteral("TVorkursZeugnReport"), Form, QStringLiteral("preparatory-course certificate"), false},
        {QStringLiteral("VorstufZeugnReport"), QStringLiteral("TVorstufZeugnReport"), Form, QStringLiteral("introductory-phase certificate before 2005"), false},
        {QStringLiteral("WahlMitteilReport"), QStringLiteral("TWahlMitteilReport"), Form, QStringLiteral("notice of course choices"), true},
        {QStringLiteral("WahlUebersReport"), QStringLiteral("TWahlUebersReport"), Form, QStringLiteral("overview of course choices"), true},
        {QStringLiteral("WeitereMdls"), QStringLiteral("TWeitereMdlsReport"), Form, QStringLiteral("further oral exams"), true},
        {QStringLiteral("ZeugnEntwurfReport"), QStringLiteral("TZeugnEntwurfReport"), Form, QStringLiteral("provisional certificate"), false},
        {QStringLiteral("ZeugnEntwurfReport2016"), QStringLiteral("TZeugnEntwurfReport"), Form, QStringLiteral("provisional certificate from 2016"), false},
    };
    // Callers can keep the reference or a pointer to a row: the vector is a const static, filled
    // on the first call, and C++ makes other threads wait while that call fills it.
    return table;
}

// Compares the whole identifier, not its beginning: "kurswahlenliste" finds the row
// Kurswahlenliste and not KurswahlenlisteWahlen, although both begin alike. A folder or the ending
// .fr3 isn't stripped, so pass the bare identifier. The result points into the static table, and
// the caller must not delete it.
const TReportIdentifiers::Entry* TReportIdentifiers::Find(const QString& identifier)
{
    // The search is linear because the table isn't sorted: AbiturZeugnis2016 comes before
    // AbiturZeugnis2014_A3, and Rueckmeldung stands between DNotenUebers and EPhAbgangZeugnReport.
    // A binary search would miss rows. With some sixty short rows the walk costs little.
    for (const Entry& e : All())
        if (e.identifier.compare(identifier, Qt::CaseInsensitive) == 0)
            return &e;
    // An unknown or empty identifier ends here, since no row has an empty one; callers must test
    // for nullptr before they read a field.
    return nullptr;
}

// SchMitteilReport, for example, gets the button when internalLayout is false and loses it when it
// is true. StandardKopf gets none in either case. AbfragenVorlage gets it even with an internal
// layout, because the second condition doesn't look at the flag. An identifier without a row, or
// an empty one, is treated like SchMitteilReport.
bool TReportIdentifiers::OffersTemplateButton(const QString& identifier, bool internalLayout)
{
    // The prefixes are tested without regard to case, so "standardfuss" counts as Standard too. A
    // new identifier that begins with Standard or Abfrage takes on the matching behaviour without
    // a change here, so choose its name with that in mind. No identifier can begin with both, so
    // the order of the two conditions doesn't affect the result.
    return (!internalLayout && !identifier.startsWith(QLatin1String("Standard"), Qt::CaseInsensitive))
        || identifier.startsWith(QLatin1String("Abfrage"), Qt::CaseInsensitive);
}

} // namespace orvik
