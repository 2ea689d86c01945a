/*
 * Gathers the member names, ordinals and descriptions of twelve enumerations in one flat table.
 * AbiConsts() builds it on the first call and afterwards returns the same constant object.
 * Ordinals start again at 0 for each enumeration, so a code is meaningful only together with its
 * name.
 */
#include "domain/abiconsts.h"

#include "domain/abitypes.h"
#include "domain/exception.h"

namespace orvik {

void TAbiConsts::addEnum(const QStringList& names, const QStringList& desc)
{
    // The three lists run in parallel and must grow together. The code is the position within the
    // enumeration, not within the table: ktLK follows the 13 PKennungen names, so its index is 13
    // and its code 0.
    for (int i = 0; i < names.size(); ++i) {
        idList << names.at(i);
        codeList << i;
        descList << (i < desc.size() ? desc.at(i) : QString());
    }
}

// Searches from the front, so if two names differ only in case, the one registered earlier is
// found.
int TAbiConsts::getIndexOf(const QString& id) const
{
    for (int i = 0; i < idList.size(); ++i)
        if (idList.at(i).compare(id, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// For "KTP3" the index is 14 and the result 1, because ktP3 is the second course type.
int TAbiConsts::getCodeFor(const QString& id) const
{
    const int i = getIndexOf(id);
    if (i < 0)
        throw Exception(QStringLiteral("Konstante ") + id + QStringLiteral(" wurde nicht deklariert."));
    return codeList.at(i);
}

namespace {

template <std::size_t N>
QStringList liste(const TextArray<N>& a)
{
    QStringList l;
    for (const char* s : a)
        l << QString::fromUtf8(s);
    return l;
}

// Member names exactly as the enumerations declare them.
constexpr TextArray<PKennungenCount> PKennungenNamen = {
    "PLK1", "PLK2", "PP3", "PP4", "PP4Ersatz", "PGK",
    "pkP1", "pkP2", "pkP3", "pkP4", "pkP5", "pkPErsatz", "pkOhne"};
// The position in the array becomes the code, so the names have to stay in the order of the
// enumeration.
constexpr TextArray<KursTypenCount> KursTypenNamen = {
    "ktLK", "ktP3", "ktP4", "ktGK", "ktENiv", "ktGNiv3", "ktGNiv2"};
constexpr TextArray<KursArtenCount> KursArtenNamen = {"kaNormal", "kaProjekt", "kaFachpraxis"};
constexpr TextArray<WahlFunktionenCount> WahlFunktionenNamen = {
    "wfNormal", "wfStill", "wfHuckePack", "wfSportTheorie", "wfWahlfach", "wfWahlpflichtfach"};
constexpr TextArray<SprachTypenCount> SprachTypenNamen = {"spWahl", "spWahlpflicht", "spPflicht"};
constexpr TextArray<LatinumArtenCount> LatinumArtenNamen = {"lakein", "laklein", "lanormal", "lagross"};
constexpr TextArray<mdlPruefungsArtenCount> mdlPruefungsArtenNamen = {
    "mpaKeine", "mpaAngesetzt", "mpaFreiwillig"};
constexpr TextArray<FehlerCodesCount> FehlerCodesNamen = {
    "fcSonstiges", "fcFalscheDaten", "fc11BelegungNichtErfuellt", "fcKeineZulassung",
    "fcAbiBedNichtErfuellbar", "fcAbiBedNichtErfuellt", "fcVorkursBelegungNichtErfuellt"};
constexpr TextArray<TSchwerpunktCount> TSchwerpunktNamen = {
    "swpOhne", "swpSprachlich", "swpMusischKuenstlerisch", "swpGesellschaftlich",
    "swpNaturwissenschaftlich", "swpSportlich"};
constexpr TextArray<TFHREinbringungCount> TFHREinbringungNamen = {"ebKeine", "ebGesamt", "ebZusaetzlich"};
constexpr TextArray<TFHRStatusCount> TFHRStatusNamen = {"fhrUnbekannt", "fhrBestanden", "fhrNichtBestanden"};
constexpr TextArray<SchulArtenCount> SchulArtenNamen = {
    "saGymnasium", "saFGAgrar", "saFGHauswirtschaft", "saFGWirtschaft", "saFGTechnik",
    "saIGS", "saKGS_SZ", "saKGS_JG", "saAbendGymnasium", "saKolleg"};

// The order of these calls fixes the table index of every entry, but not its code.
TAbiConsts erzeugeAbiConsts()
{
    TAbiConsts c;
    c.addEnum(liste(PKennungenNamen), liste(PKennungenText));
    // Course types are described by their short texts.
    c.addEnum(liste(KursTypenNamen), liste(KursTypenKurzText));
    c.addEnum(liste(KursArtenNamen), liste(KursArtenText));
    c.addEnum(liste(WahlFunktionenNamen), liste(WahlFunktionenText));
    c.addEnum(liste(SprachTypenNamen), liste(SprachTypenText));
    c.addEnum(liste(LatinumArtenNamen), liste(LatinumArtenText));
    c.addEnum(liste(mdlPruefungsArtenNamen), liste(mdlPruefungsArtenText));
    c.addEnum(liste(FehlerCodesNamen), liste(FehlerCodesText));
    c.addEnum(liste(TSchwerpunktNamen), liste(TSchwerpunktText));
    c.addEnum(liste(TFHREinbringungNamen), liste(TFHREinbringungText));
    c.addEnum(liste(TFHRStatusNamen), liste(TFHRStatusText));
    c.addEnum(liste(SchulArtenNamen), liste(SchulArtenText));
    return c;
}

} // namespace

const TAbiConsts& AbiConsts()
{
    // Initialised once, even when several threads make the first call together.
    static const TAbiConsts consts = erzeugeAbiConsts();
    return consts;
}

} // namespace orvik
