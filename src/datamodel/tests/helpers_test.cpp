// The model's small functions: texts, course levels, lookup tables, lists.
#include "datamodel/baseobjectlist.h"
#include "datamodel/bezeichnungtables.h"
#include "datamodel/modelerrors.h"
#include "datamodel/textfunktionen.h"
#include "testeintrag.h"

#include <gtest/gtest.h>

namespace orvik::test {

namespace {

// Both lists are samples from inside and around the accepted codes. Neighbours such as 15 between
// 14 and 16 matter, because a simple range check would let them through.
TEST(TextFunktionen, NiveauSchulformen)
{
    for (int code : {3, 4, 14, 16, 17, 18, 19, 24, 28, 29, 40, 41, 42, 43})
        EXPECT_TRUE(IstNiveauSchulform(code)) << code;
    for (int code : {0, 1, 2, 5, 15, 30, 44, 47, 48, 99, 1000})
        EXPECT_FALSE(IstNiveauSchulform(code)) << code;
}

TEST(TextFunktionen, NeueNiveausFromTheSchoolYear2011On)
{
    struct Case { int kennzahl; int jahr; bool neu; };
    // Both conditions must hold: a school type from the list above and a year from 2011 on.
    // Two-digit years are widened first, so 11 means 2011, 99 means 1999 and is too early, and 69
    // means 2069 and passes. Types 5 and 48 fail whatever the year.
    const Case cases[] = {{14, 10, false}, {14, 11, true}, {14, 2010, false}, {14, 2011, true},
                          {14, 99, false}, {5, 11, false}, {48, 12, false}, {3, 69, true}};
    for (const Case& c : cases)
        EXPECT_EQ(NeueNiveausVerwenden(c.kennzahl, c.jahr), c.neu) << c.kennzahl << " " << c.jahr;
}

TEST(TextFunktionen, Jahr4Stellen)
{
    // The century changes between 69 and 70: 69 becomes 2069, 70 becomes 1970. A four-digit year
    // stays as it is. Negative numbers, three digits such as 100 and five digits such as 10000
    // give 0, which stands for no valid year.
    const std::pair<int, int> cases[] = {{69, 2069}, {70, 1970}, {0, 2000}, {100, 0}, {2024, 2024}, {-1, 0}, {10000, 0}};
    for (const auto& [jahr, vier] : cases)
        EXPECT_EQ(Jahr4Stellen(jahr), vier) << jahr;
}

TEST(TextFunktionen, KommaAmEndeEntfernen)
{
    // Blanks at both ends go first, then a single comma at the end: "Meier,," keeps one of its
    // two. A comma inside the text stays, and a lone comma leaves an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"  Meier, ", "Meier"}, {"Meier,,", "Meier,"}, {" a, b ", "a, b"}, {",", ""}, {"", ""}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(KommaAmEndeEntfernen(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(TextFunktionen, PersonNames)
{
    // Parts that are empty must leave no comma or blank behind, so a surname alone comes out
    // unchanged in both forms.
    TPersonNamensteile nur;
    nur.Nachname = QStringLiteral("Meier");
    EXPECT_EQ(PersonNameMitKommas(nur), QStringLiteral("Meier"));
    EXPECT_EQ(PersonVollerName(nur), QStringLiteral("Meier"));

    // The values are assigned by position: first name, surname, name addition, title of nobility,
    // academic title. Reordering the struct's fields would change the meaning here without a
    // compiler error.
    TPersonNamensteile voll{QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("von"),
                            QStringLiteral("Freifrau"), QStringLiteral("Dr.")};
    EXPECT_EQ(PersonNameMitKommas(voll), QStringLiteral("Berg, Anna, von, Freifrau, Dr."));
    EXPECT_EQ(PersonVollerName(voll), QStringLiteral("Dr. Freifrau Anna von Berg"));
    // This function takes the academic title before the title of nobility and the addition last,
    // unlike the struct. It also puts the first name in front of the titles, where
    // PersonVollerName puts them first.
    EXPECT_EQ(NameZusammensetzen(voll.Vorname, voll.Nachname, voll.AkadTitel, voll.AdelsTitel, voll.Namenszusatz),
              QStringLiteral("Anna Dr. Freifrau von Berg"));
    EXPECT_EQ(VerantwortlicherTitelRufname(voll), QStringLiteral("Dr. Freifrau Anna"));
    EXPECT_EQ(VerantwortlicherZusatzNachname(voll), QStringLiteral("von Berg"));
    // Without a surname the text begins with the first name and not with a comma.
    TPersonNamensteile titel;
    titel.Vorname = QStringLiteral("Jo");
    titel.AkadTitel = QStringLiteral("Prof.");
    EXPECT_EQ(PersonNameMitKommas(titel), QStringLiteral("Jo, Prof."));
}

TEST(TextFunktionen, TextEnthaeltEinen)
{
    EXPECT_TRUE(TextEnthaeltEinen(QStringLiteral("Förderschule GB"), {QStringLiteral("GB"), QStringLiteral("SP")}));
    EXPECT_FALSE(TextEnthaeltEinen(QStringLiteral("Gymnasium"), {QStringLiteral("GB")}));
    // An empty list of search words finds nothing, so the result is false and not trivially true.
    EXPECT_FALSE(TextEnthaeltEinen(QStringLiteral("x"), {}));
}

// Lookup classes as later families declare them; the mapping works by name
// through the class chain.
const TClassInfo kBase{"TBezeichnung", nullptr};
// Each entry points to its base class, so the lookup can climb from a class to its parents. The
// pointed-to constants live for the whole program.
const TClassInfo kFoerderung{"TFoerderung", &kBase};
// This class is not known by its own name; its table is found one step up, at kFoerderung.
const TClassInfo kEigeneFoerderung{"TSchulFoerderung", &kFoerderung};
const TClassInfo kLand{"TLand", &kBase};
// No base and no entry of its own, so the climb ends without a table and the lookup has to raise
// an error.
const TClassInfo kFremd{"TStandort", nullptr};

TEST(BezeichnungTables, ClassOrItsBaseGivesTheTable)
{
    EXPECT_EQ(BezeichnungTableName(kFoerderung), QStringLiteral("foerderung"));
    EXPECT_EQ(BezeichnungTableName(kEigeneFoerderung), QStringLiteral("foerderung"));
    EXPECT_TRUE(IsBezeichnungClass(kEigeneFoerderung));
    EXPECT_FALSE(IsKennzahlBezeichnungClass(kFoerderung));
    EXPECT_EQ(KennzahlBezeichnungTableName(kLand), QStringLiteral("land"));
    // The two kinds of lookup class exclude each other although both descend from kBase. Sharing
    // that base is therefore not enough to be accepted.
    EXPECT_FALSE(IsBezeichnungClass(kLand));
    // The message is checked here, which EXPECT_THROW cannot do. FAIL ends the test if the call
    // returns normally.
    try {
        BezeichnungTableName(kFremd);
        FAIL() << "no error";
    } catch (const EModelError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Für die Klasse TStandort konnte kein Tabellenname bestimmt werden."));
    }
    EXPECT_THROW(KennzahlBezeichnungTableName(kFoerderung), EModelError);
}

TEST(BaseObjectList, AllEqualAndNotEmpty)
{
    struct Case { std::vector<int> oids; bool result; };
    // An empty list gives false and a single item gives true. In the last case the odd one stands
    // at the end, so comparing just the first two would not be enough.
    const Case cases[] = {{{}, false}, {{7}, true}, {{7, 7, 7}, true}, {{7, 8}, false}, {{7, 7, 8}, false}};
    for (const Case& c : cases) {
        TTestEintraege l;
        for (int oid : c.oids) {
            auto* e = new TTestEintrag;
            e->OID() = TtiOID(oid);
            l.Add(e);
        }
        EXPECT_EQ(l.AllEqualAndNotEmpty(), c.result) << c.oids.size();
    }
}

TEST(BaseObjectList, ListToBeDeletedIsValidWhateverItsItems)
{
    TTestEintraege l;
    // The new item has no name, which is the error reported by its own check and passed on by the
    // list in both overloads.
    l.Add(new TTestEintrag);
    TtiObjectErrors errors;
    EXPECT_FALSE(l.IsValid(errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].ErrorMessage, QStringLiteral("Eintrag: kein Name."));
    QString message;
    EXPECT_FALSE(l.IsValid(message));
    EXPECT_EQ(message, QStringLiteral("Eintrag: kein Name."));
    // A list that is going away need not be correct, or faulty items could not be deleted. The
    // item is still nameless, so only the list's state can turn the result around.
    for (TPerObjectState s : {posDelete, posDeleted}) {
        l.SetObjectState(s);
        errors.clear();
        EXPECT_TRUE(l.IsValid(errors));
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST(BaseObjectList, CaptionsAndAssign)
{
    TTestEintraege l;
    for (const char* n : {"Anna", "Berta"}) {
        auto* e = new TTestEintrag;
        e->SetObjectState(posClean);
        e->SetName(QString::fromUtf8(n));
        l.Add(e);
    }
    // The captions give the class name of each item, not the name stored in it.
    EXPECT_EQ(l.Captions(), QStringLiteral("TTestEintrag,TTestEintrag"));
    l.SetObjectState(posClean);
    TTestEintraege kopie;
    kopie.Assign(l);
    EXPECT_EQ(kopie.ObjectState(), posClean);
    EXPECT_EQ(kopie.Count(), 2);
    EXPECT_EQ(kopie.Items(1)->Name(), QStringLiteral("Berta"));
    // After copying, the source's items still belong to the source; Assign must not move them over
    // to the copy.
    EXPECT_EQ(l.Items(0)->Owner(), &l);
}

TEST(BaseObject, SettersMarkDirtyAndAssignmentDoesNot)
{
    TTestEintrag e;
    e.SetObjectState(posClean);
    // The flag works against its name: while it is true, setters change the value but leave the
    // state alone. This is how a loaded object can be filled and stay clean.
    e.SetEnableDirtySetting(true);
    e.SetName(QStringLiteral("x"));
    EXPECT_EQ(e.ObjectState(), posClean) << "no marking while the assignment flag is set";
    e.SetEnableDirtySetting(false);
    e.SetName(QStringLiteral("y"));
    EXPECT_EQ(e.ObjectState(), posUpdate);
    EXPECT_EQ(e.DirtyAsString(), QStringLiteral("Dirty"));
    e.SetUpdateCount(9);
    // Gives the next counter value, 9 + 1.
    EXPECT_EQ(e.NewUpdateCount(), 10);
    // Only true has an effect. Passing false neither revives an object nor resets a pending
    // update.
    e.SetDeleted(false);
    EXPECT_EQ(e.ObjectState(), posUpdate) << "setting Deleted false does nothing";
}

} // namespace

} // namespace orvik::test
