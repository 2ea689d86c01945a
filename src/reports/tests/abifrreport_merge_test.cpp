#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "reports/abifrreport.h"
#include "reportstestenv.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

class MergeTest : public ReportsTest {
protected:
    std::vector<ReportObject*> ofKind(int page, RObjKind kind)
    {
        std::vector<ReportObject*> all, out;
        r.document().page(page)->descendants(all);
        for (ReportObject* o : all)
            if (o->kind == kind)
                out.push_back(o);
        return out;
    }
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
    const QByteArray t = templateWith({{QStringLiteral("A=Standard-Kopf"), QStringLiteral("B=x\n<<Standard-Kopf>>")}});
    ASSERT_TRUE(r.loadFromData(t));
    EXPECT_TRUE(r.PrepareReport());
    EXPECT_EQ(r.saveToData(), t);
}

TEST_F(MergeTest, HeaderMarkersBecomeSubreportsOfOneAppendedPage)
{
    ASSERT_TRUE(r.loadFromData(templateWith({{QStringLiteral("Name=<<standard-kopf>>\nRest"), QStringLiteral("N=x")},
                                             {QStringLiteral("Zweiter=<<STANDARD-KOPF>>")},
                                             {QStringLiteral("Ohne=nichts")}})));
    const QDateTime before = QFileInfo(path(QStringLiteral("StandardLayouts/StandardKopf.fr3"))).lastModified();
    ASSERT_TRUE(r.PrepareReport());
    ReportDocument& d = r.document();
    ASSERT_EQ(d.pageCount(), 5);
    const QString appended = d.page(4)->name;
    for (int p : {1, 2}) {
        auto subs = ofKind(p, RObjKind::Subreport);
        ASSERT_EQ(subs.size(), 1u) << p;
        EXPECT_EQ(subs[0]->subPage, appended);
        const ReportObject* marker = d.findObject(p == 1 ? QStringLiteral("Name") : QStringLiteral("Zweiter"));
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
    EXPECT_EQ(r.document().pageCount(), 4);
    for (int p : {1, 3}) {
        const auto memos = ofKind(p, RObjKind::Memo);
        ASSERT_EQ(memos.size(), 2u) << p;
        EXPECT_FALSE(memos[0]->visible);
        EXPECT_EQ(memos[1]->text, QStringLiteral("Seite [Page#]"));
        EXPECT_EQ(memos[1]->top, 0);
    }
    const QStringList texts = printedTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Seite 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Seite 3")));
}

TEST_F(MergeTest, CopiedBandsOfAKindThePageHasAreDropped)
{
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
    EXPECT_EQ(dest->children().back()->top, 4200);
}

TEST_F(MergeTest, StandardReportsAreMadeOnceAndFollowTheOpenedYearGroup)
{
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
    ApplicationComponents::instance().broadcast(msgOpenJahrgang);
    EXPECT_NE(h->document().findObject(QStringLiteral("Eigenkopf")), nullptr);
    ApplicationComponents::instance().broadcast(msgCloseJahrgang);
    EXPECT_NE(h->document().findObject(QStringLiteral("Eigenkopf")), nullptr);
}

} // namespace
} // namespace orvik::testing
