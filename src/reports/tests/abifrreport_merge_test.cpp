/*
 * Tests how PrepareReport replaces the standard header and footer markers of a template. A header
 * marker becomes a subreport that points to an appended page, whereas a footer marker is replaced
 * by copies of the footer's objects on the same page. Most tests load a small template, call
 * PrepareReport and inspect the resulting document; some also print it and compare text or
 * positions. Page 0 is the data page throughout, so printed pages count from 1.
 */
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "reports/abifrreport.h"
#include "reportstestenv.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Provides the report under test and two ways to look at it: by object kind in the document, and
// by text in the printed result.
class MergeTest : public ReportsTest {
protected:
    // Searches all levels of the page, in the order descendants delivers, so that a marker and its
    // copy can be told apart by position.
    std::vector<ReportObject*> ofKind(int page, RObjKind kind)
    {
        std::vector<ReportObject*> all, out;
        r.document().page(page)->descendants(all);
        for (ReportObject* o : all)
            if (o->kind == kind)
                out.push_back(o);
        return out;
    }
    // Lays the report out and returns each printed line as its own entry. Texts of hidden objects
    // are thus missing, and repeated ones appear as often as they are printed.
    QStringList printedTexts()
    {
        QStringList out;
        r.addUserDataset(QStringLiteral("Bericht"));
        for (const PlacedPage& p : r.prepare().pages)
            for (const PlacedItem& it : p.items)
                for (const PlacedLine& l : it.lines)
                    out << l.text;
        return out;
    }
    TAbiFRReport r;
};

TEST_F(MergeTest, WithoutMarkersTheTemplateStaysAsItIs)
{
    // Neither text counts as a marker: the first lacks the angle brackets, the second has the
    // marker on its second line. The saved bytes must equal the input exactly.
    const QByteArray t = templateWith({{QStringLiteral("A=Standard-Kopf"), QStringLiteral("B=x\n<<Standard-Kopf>>")}});
    ASSERT_TRUE(r.loadFromData(t));
    EXPECT_TRUE(r.PrepareReport());
    EXPECT_EQ(r.saveToData(), t);
}

TEST_F(MergeTest, HeaderMarkersBecomeSubreportsOfOneAppendedPage)
{
    // Markers are found in any letter case, and text after the first line does not matter. The
    // third page has none and must stay without a subreport.
    ASSERT_TRUE(r.loadFromData(templateWith({{QStringLiteral("Name=<<standard-kopf>>\nRest"), QStringLiteral("N=x")},
                                             {QStringLiteral("Zweiter=<<STANDARD-KOPF>>")},
                                             {QStringLiteral("Ohne=nichts")}})));
    // Remembered to show at the end that merging does not write to the header's own file.
    const QDateTime before = QFileInfo(path(QStringLiteral("StandardLayouts/StandardKopf.fr3"))).lastModified();
    ASSERT_TRUE(r.PrepareReport());
    ReportDocument& d = r.document();
    // Data page, three template pages and one header page; both markers share the latter because
    // their widths are equal.
    ASSERT_EQ(d.pageCount(), 5);
    const QString appended = d.page(4)->name;
    for (int p : {1, 2}) {
        auto subs = ofKind(p, RObjKind::Subreport);
        ASSERT_EQ(subs.size(), 1u) << p;
        EXPECT_EQ(subs[0]->subPage, appended);
        const ReportObject* marker = d.findObject(p == 1 ? QStringLiteral("Name") : QStringLiteral("Zweiter"));
        // The marker stays in the document but hidden, and the subreport takes over its parent,
        // top and width.
        EXPECT_FALSE(marker->visible);
        EXPECT_EQ(subs[0]->parent(), marker->parent());
        EXPECT_EQ(subs[0]->top, marker->top);
        EXPECT_EQ(subs[0]->width, marker->width);
    }
    EXPECT_TRUE(ofKind(3, RObjKind::Subreport).empty());
    // a clashing name gets a new one, the other keeps its own
    EXPECT_NE(d.page(4)->children().at(0)->children().at(1)->name, QStringLiteral("Name"));
    EXPECT_EQ(d.page(4)->children().at(0)->children().at(0)->name, QStringLiteral("Schulname"));
    EXPECT_EQ(QFileInfo(path(QStringLiteral("StandardLayouts/StandardKopf.fr3"))).lastModified(), before);

    // the appended page prints only inside the subreports, also when the
    // page selection hides it
    r.SetUseOnlyPages({QStringLiteral("1"), QStringLiteral("2")});
    // The selection leaves out index 4, the appended page. Its text must still be printed twice,
    // once per subreport, without adding a third printed page.
    r.ExcludePages();
    const QStringList texts = printedTexts();
    EXPECT_EQ(texts.count(QStringLiteral("Gymnasium Nord")), 2);
    EXPECT_EQ(r.prepared().pages.size(), 2u);
    EXPECT_FALSE(texts.contains(QStringLiteral("<<standard-kopf>>")));
}

TEST_F(MergeTest, FooterMarkersTakeTheFooterBandsObjectsOnEveryPage)
{
    // the footer marker alone, on the last page too
    ASSERT_TRUE(r.loadFromData(templateWith({{QStringLiteral("F1=<<Standard-Fuß>>")},
                                             {QStringLiteral("Mitte=nur Text")},
                                             {QStringLiteral("F3=<<standard-fuß>>")}})));
    ASSERT_TRUE(r.PrepareReport());
    // Data page plus three template pages: a footer adds no page of its own, unlike a header.
    EXPECT_EQ(r.document().pageCount(), 4);
    for (int p : {1, 3}) {
        // Two memos are expected, the hidden marker first and the copied page number after it.
        const auto memos = ofKind(p, RObjKind::Memo);
        ASSERT_EQ(memos.size(), 2u) << p;
        EXPECT_FALSE(memos[0]->visible);
        EXPECT_EQ(memos[1]->text, QStringLiteral("Seite [Page#]"));
        EXPECT_EQ(memos[1]->top, 0);
    }
    // The page number is worked out on the page that holds the copy, so the two footers print
    // different numbers.
    const QStringList texts = printedTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Seite 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Seite 3")));
}

TEST_F(MergeTest, CopiedBandsOfAKindThePageHasAreDropped)
{
    // Source page with its usual band and, in addition, a page header that contains one memo.
    ReportDocument src;
    ASSERT_TRUE(src.loadFromData(templateWith({{QStringLiteral("X=x")}})));
    ReportObject* sp = src.page(1);
    auto head = std::make_unique<ReportObject>(RObjKind::Band, QStringLiteral("KopfBand"));
    head->bandKind = RBandKind::PageHeader;
    head->top = 4000;
    head->height = 1000;
    auto inHead = std::make_unique<ReportObject>(RObjKind::Memo, QStringLiteral("ImKopf"));
    inHead->top = 200;
    head->add(std::move(inHead));
    sp->add(std::move(head));

    ASSERT_TRUE(r.loadFromData(templateWith({{QStringLiteral("A=a")}})));
    ReportObject* dest = r.document().page(1);
    auto own = std::make_unique<ReportObject>(RObjKind::Band, QStringLiteral("EigenerKopf"));
    // The target already has a band of this kind, which is what makes the copied one be dropped.
    own->bandKind = RBandKind::PageHeader;
    dest->add(std::move(own));
    r.MovePageObjects(sp, dest, &src);
    QStringList names;
    for (const auto& c : dest->children())
        names << c->name + u':' + QString::number(c->children().size());
    // the master band comes along (renamed), the page header does not; the
    // memo of the dropped band lands on the page itself
    EXPECT_EQ(names, (QStringList{QStringLiteral("Band1:1"), QStringLiteral("EigenerKopf:0"), QStringLiteral("Band2:1"),
                                  QStringLiteral("ImKopf:0")}));
    // The memo keeps its place on the page: the top of the dropped band, 4000, plus its own 200
    // within it.
    EXPECT_EQ(dest->children().back()->top, 4200);
}

TEST_F(MergeTest, StandardReportsAreMadeOnceAndFollowTheOpenedYearGroup)
{
    // Holds only while no earlier code in the process has left the shared elements behind; the
    // next call creates them.
    EXPECT_EQ(TCommonReportElements::Instance(), nullptr);
    TAbiBaseFRReport* h = TAbiFRReport::GetHeaderReport();
    EXPECT_EQ(h, TAbiFRReport::GetHeaderReport());
    EXPECT_EQ(h->ReportID, QStringLiteral("StandardKopf"));
    EXPECT_EQ(h->Title, QStringLiteral("Standard-Kopfzeile"));
    EXPECT_EQ(TAbiFRReport::GetFooterReport()->ReportID, QStringLiteral("StandardFuss"));
    EXPECT_EQ(TAbiFRReport::GetFooterReport()->Title, QStringLiteral("Standard-Fußzeile"));
    EXPECT_NE(h->document().findObject(QStringLiteral("Schulname")), nullptr);
    // another year group assigns its own header
    write(QStringLiteral("Layouts/MeinKopf.fr3"), templateWith({{QStringLiteral("Eigenkopf=x")}}));
    env.info[QStringLiteral("Layout StandardKopf")] = QStringLiteral("MeinKopf.fr3");
    // Opening a year group makes the existing header object load its layout again, so the pointer
    // h stays valid and shows the new content.
    ApplicationComponents::instance().broadcast(msgOpenJahrgang);
    EXPECT_NE(h->document().findObject(QStringLiteral("Eigenkopf")), nullptr);
    // Closing does not bring the standard header back; the last layout stays loaded.
    ApplicationComponents::instance().broadcast(msgCloseJahrgang);
    EXPECT_NE(h->document().findObject(QStringLiteral("Eigenkopf")), nullptr);
}

} // namespace
} // namespace orvik::testing

namespace orvik::testing {
namespace {

// Builds one object for the layout test below. A line gets height 0 and everything else 500; top
// is left at its default, so a caller that needs another position sets it afterwards.
std::unique_ptr<ReportObject> objekt(RObjKind kind, const QString& name, RUnit left, RUnit width, const QString& text = {})
{
    auto o = std::make_unique<ReportObject>(kind, name);
    o->left = left;
    o->width = width;
    o->height = kind == RObjKind::Line ? 0 : 500;
    o->text = text;
    return o;
}

// A standard header or footer drawn for a portrait page (19 cm printable).
QByteArray hochformatVorlage(const QString& band, std::vector<std::unique_ptr<ReportObject>> objekte)
{
    // The data page goes in first to keep the page order that the other templates use.
    ReportDocument d;
    d.addPage(std::make_unique<ReportObject>(RObjKind::DataPage, QStringLiteral("Daten")));
    ReportObject* page = d.addPage(std::make_unique<ReportObject>(RObjKind::Page, QStringLiteral("Seite")));
    auto b = std::make_unique<ReportObject>(RObjKind::Band, band);
    b->height = 1500;
    // The objects move into the band, which owns them from then on.
    for (auto& o : objekte)
        b->add(std::move(o));
    page->add(std::move(b));
    return d.saveToData();
}

// Templates are 19000 wide, the landscape page 27700, so 8700 has to be spread. Objects at the
// left edge stay, those ending at the right edge move by 8700, those in the middle by half of it,
// 4350, and full-width lines grow to 27700. On the portrait page nothing changes.
TEST_F(MergeTest, OnALandscapePageHeaderDateAndFooterSpanTheWidth)
{
    std::vector<std::unique_ptr<ReportObject>> kopf;
    kopf.push_back(objekt(RObjKind::Memo, QStringLiteral("KopfSchule"), 0, 12000, QStringLiteral("Gymnasium Nord")));
    kopf.push_back(objekt(RObjKind::Memo, QStringLiteral("KopfDatum"), 12000, 7000, QStringLiteral("Datum")));
    kopf.push_back(objekt(RObjKind::Line, QStringLiteral("KopfLinie"), 0, 19000));
    write(QStringLiteral("StandardLayouts/StandardKopf.fr3"), hochformatVorlage(QStringLiteral("KopfBand"), std::move(kopf)));
    std::vector<std::unique_ptr<ReportObject>> fuss;
    fuss.push_back(objekt(RObjKind::Line, QStringLiteral("FussLinie"), 0, 19000));
    fuss.push_back(objekt(RObjKind::Memo, QStringLiteral("FussSchule"), 0, 7000, QStringLiteral("Schule")));
    fuss.push_back(objekt(RObjKind::Memo, QStringLiteral("FussSeite"), 7000, 5000, QStringLiteral("Seite [Page#]")));
    fuss.push_back(objekt(RObjKind::Memo, QStringLiteral("FussDatum"), 12000, 7000, QStringLiteral("gedruckt")));
    write(QStringLiteral("StandardLayouts/StandardFuss.fr3"), hochformatVorlage(QStringLiteral("FussBand"), std::move(fuss)));

    // one landscape page and one portrait page, each with both markers across its width
    ReportDocument d;
    d.addPage(std::make_unique<ReportObject>(RObjKind::DataPage, QStringLiteral("Daten")));
    // The landscape page comes first; the check of the printed result at the end relies on that.
    struct Seite {
        const char* name;
        bool quer;
        RUnit breite;
    } const seiten[] = {{"Quer", true, 27700}, {"Hoch", false, 19000}};
    for (const Seite& s : seiten) {
        ReportObject* page = d.addPage(std::make_unique<ReportObject>(RObjKind::Page, QLatin1String(s.name)));
        page->landscape = s.quer;
        auto band = std::make_unique<ReportObject>(RObjKind::Band, QStringLiteral("Band") + QLatin1String(s.name));
        band->height = 3000;
        band->add(objekt(RObjKind::Memo, QStringLiteral("K") + QLatin1String(s.name), 0, s.breite, QStringLiteral("<<Standard-Kopf>>")));
        auto f = objekt(RObjKind::Memo, QStringLiteral("F") + QLatin1String(s.name), 0, s.breite, QStringLiteral("<<Standard-Fuß>>"));
        // Puts the footer marker below the header marker in the same band.
        f->top = 2000;
        band->add(std::move(f));
        page->add(std::move(band));
    }
    ASSERT_TRUE(r.loadFromData(d.saveToData()));
    ASSERT_TRUE(r.PrepareReport());
    ReportDocument& m = r.document();
    // Data page, two template pages and two header pages, because one header page cannot serve
    // both widths.
    ASSERT_EQ(m.pageCount(), 5) << "a header page per width";
    // Landscape date: 12000 + 8700 = 20700, which with its width of 7000 ends at 27700. Landscape
    // page number: 7000 + 4350 = 11350.
    struct Erwartet {
        const char* seite;
        RUnit datumLinks, linienBreite, seiteLinks;
    } const erwartet[] = {{"Quer", 12000 + 8700, 27700, 7000 + 4350}, {"Hoch", 12000, 19000, 7000}};
    for (const Erwartet& e : erwartet) {
        SCOPED_TRACE(e.seite);
        ReportObject* seite = m.findObject(QLatin1String(e.seite));
        ASSERT_NE(seite, nullptr);
        std::vector<ReportObject*> alle;
        seite->descendants(alle);
        const ReportObject* sub = nullptr;
        QMap<QString, const ReportObject*> kopiert;
        for (const ReportObject* o : alle) {
            if (o->kind == RObjKind::Subreport)
                sub = o;
            // Only the first eight characters serve as key, since a copy whose name is already
            // taken gets a new one. "FussDatum" is therefore looked up as "FussDatu".
            kopiert[o->name.left(8)] = o;
        }
        ASSERT_NE(sub, nullptr);
        // The header's objects are not on the page itself but on the one its subreport names.
        const ReportObject* kopfSeite = m.findObject(sub->subPage);
        ASSERT_NE(kopfSeite, nullptr);
        std::vector<ReportObject*> kopfObjekte;
        kopfSeite->descendants(kopfObjekte);
        QMap<QString, const ReportObject*> kopfNach;
        for (const ReportObject* o : kopfObjekte)
            kopfNach[o->name.left(9)] = o;
        // Operator [] on a missing key would insert a null pointer, and the next line would
        // dereference it.
        ASSERT_TRUE(kopfNach.contains(QStringLiteral("KopfDatum")));
        EXPECT_EQ(kopfNach[QStringLiteral("KopfDatum")]->left, e.datumLinks);
        EXPECT_EQ(kopfNach[QStringLiteral("KopfLinie")]->width, e.linienBreite);
        EXPECT_EQ(kopfNach[QStringLiteral("KopfSchul")]->left, 0);
        ASSERT_TRUE(kopiert.contains(QStringLiteral("FussSeit")));
        EXPECT_EQ(kopiert[QStringLiteral("FussSeit")]->left, e.seiteLinks);
        EXPECT_EQ(kopiert[QStringLiteral("FussDatu")]->left, e.datumLinks);
        EXPECT_EQ(kopiert[QStringLiteral("FussLini")]->width, e.linienBreite);
    }
    // printed: the date of the landscape page stands at its right edge
    r.addUserDataset(QStringLiteral("Bericht"));
    // Positions are now those after layout, no longer those in the document.
    const ReportLayoutResult& gedruckt = r.prepare();
    ASSERT_GE(gedruckt.pages.size(), 1u);
    // Stays 0 when the date is not printed at all, which fails the comparison too.
    RUnit rechts = 0;
    for (const PlacedItem& it : gedruckt.pages[0].items)
        if (!it.lines.empty() && it.lines[0].text == QStringLiteral("gedruckt"))
            rechts = it.x + it.w;
    // Printed positions start 1000 to the right of the document's, so the right edge lies at
    // 28700.
    EXPECT_EQ(rechts, 1000 + 27700);
}

} // namespace
} // namespace orvik::testing
