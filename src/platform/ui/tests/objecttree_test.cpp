/*
 * Drives the object-aware tree control through its controller with a small in-memory contact
 * model. Handing a person to the controller makes the attached trees read the list behind the
 * property Kontakte and build their nodes, while two callbacks carry cell text from and to the
 * objects. The tests follow the notifications, the hiding of deleted objects, the error texts and
 * the effect of focus on empty entries. The focus tests set the data first, then show and activate
 * the window, because entering and leaving the tree is what they observe.
 */
#include "platform/ui/awareobject.h"
#include "platform/ui/iobjectawarecontrol.h"
#include "platform/ui/objectawareerror.h"
#include "platform/ui/objectawarenesscontroller.h"
#include "platform/ui/objectawarevirtualstringtree.h"

#include "printers.h"
#include "screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orvik;

namespace {

// List element that counts as empty when both texts are empty. The id plays no part in that, so an
// entry with id "2" and no texts is still empty.
class Kontakt : public TAwareObject {
    Q_OBJECT
public:
    // Parameters and members share their names: in the initialiser list the name outside the
    // parentheses is the member, the one inside is the parameter.
    Kontakt(QString oid, QString art, QString wert, TPerObjectState state)
        : oid(std::move(oid)), art(std::move(art)), wert(std::move(wert)), state(state)
    {
    }
    QString OID() const override { return oid; }
    TPerObjectState ObjectState() const override { return state; }
    void setObjectState(TPerObjectState s) override { state = s; }
    bool IsEmpty() const override { return art.isEmpty() && wert.isEmpty(); }
    QString oid, art, wert;
    TPerObjectState state;
};

// Owns its entries through unique_ptr. Pointers from Items or add therefore stay valid while the
// vector grows, but dangle once Remove has erased their entry.
class KontaktListe : public TAwareObjectList {
    Q_OBJECT
public:
    QString OID() const override { return QStringLiteral("liste"); }
    // The list has no state of its own: it reports clean whatever is set, so only the states of
    // the entries matter in these tests.
    TPerObjectState ObjectState() const override { return posClean; }
    void setObjectState(TPerObjectState) override {}
    bool IsEmpty() const override { return items.empty(); }
    int Count() const override { return int(items.size()); }
    // The index is not checked; it must lie between 0 and Count() - 1.
    TAwareObject* Items(int i) const override { return items[size_t(i)].get(); }
    void Remove(TAwareObject* entry) override
    {
        // Compares addresses, and erasing also destroys the object. A pointer that is not in the
        // list changes nothing.
        std::erase_if(items, [entry](const auto& p) { return p.get() == entry; });
    }
    Kontakt* add(const QString& oid, const QString& art, const QString& wert, TPerObjectState s = posClean)
    {
        items.push_back(std::make_unique<Kontakt>(oid, art, wert, s));
        // The caller gets a plain pointer for later checks; ownership stays with the list.
        return items.back().get();
    }
    std::vector<std::unique_ptr<Kontakt>> items;
};

// Both properties are readable by name through the meta-object system. Kontakte yields an object
// the tree can show, whereas Name exists but is a string, which the error test uses as an unusable
// kind of property.
class Person : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* Kontakte READ kontakte)
    Q_PROPERTY(QString Name READ name)
public:
    // The list is a member, so the pointer lives as long as the person and must not be deleted.
    QObject* kontakte() { return &liste; }
    QString name() const { return QStringLiteral("Muster"); }
    KontaktListe liste;
};

// Several recorders write into one log held by reference, so the log shows the order across
// controls and not just the calls to one of them.
class Recorder : public IObjectAwareControl {
public:
    Recorder(QStringList& log, QString name) : log(log), name(std::move(name)) {}
    void SetData() override { log << name; }
    void SetDataCopy() override { log << name + QStringLiteral(" copy"); }
    QStringList& log;
    QString name;
};

void setUpTree(TObjectAwareVirtualStringTree* tree)
{
    tree->setColumnCount(2);
    tree->setHeaderLabels({QStringLiteral("Art"), QStringLiteral("Wert")});
    // The cast is unchecked, so trees set up here may hold only Kontakt objects. Column 0 is art
    // and any other column is wert; OnNewText has to use the same mapping, or an edit would land
    // in the wrong text.
    tree->OnGetText = [](TAwareObject* o, int column) {
        auto* k = static_cast<Kontakt*>(o);
        return column == 0 ? k->art : k->wert;
    };
    tree->OnNewText = [](TAwareObject* o, int column, const QString& text) {
        auto* k = static_cast<Kontakt*>(o);
        (column == 0 ? k->art : k->wert) = text;
    };
}

// Hidden nodes still count in topLevelItemCount. A list of three with one deleted entry gives
// three items but two visible ones.
int visibleNodes(const QTreeWidget& tree)
{
    int n = 0;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (!tree.topLevelItem(i)->isHidden())
            ++n;
    return n;
}

// A window with an edit before the tree and an OK button after it.
struct TreeWindow {
    QWidget window;
    // The widgets start without a parent. Adding them to the layout makes the window their parent,
    // and the window destroys them.
    QLineEdit* before = new QLineEdit;
    TObjectAwareVirtualStringTree* tree = new TObjectAwareVirtualStringTree;
    QPushButton* btnOk = new QPushButton(QStringLiteral("OK"));
    TObjectAwarenessController controller;
    Person person;
    TreeWindow()
    {
        btnOk->setObjectName(QStringLiteral("btnOk"));
        auto* layout = new QVBoxLayout(&window);
        // The order of adding is also the Tab order: one Tab from the edit reaches the tree, and
        // leaving the tree forwards reaches the button.
        layout->addWidget(before);
        layout->addWidget(tree);
        layout->addWidget(btnOk);
        setUpTree(tree);
        tree->setFieldName(QStringLiteral("Kontakte"));
        tree->setController(&controller);
    }
    void show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        // Keyboard focus takes effect only in an active window, so the activation has to be
        // awaited first. The focus is then parked on the edit, so that each test enters the tree
        // from a known place.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus();
    }
};

} // namespace

TEST(ObjectAwarenessController, TellsEveryControlInOrder)
{
    QStringList log;
    Recorder a(log, QStringLiteral("a")), b(log, QStringLiteral("b"));
    TObjectAwarenessController c;
    c.Add(&a);
    c.Add(&b);
    // Adding a control a second time must not register it twice.
    c.Add(&a);
    QObject data;
    c.setDataObject(&data);
    c.setDataObjectCopy(&data);
    c.Remove(&a);
    c.setDataObject(nullptr);
    // The two data calls log a, b and then a copy, b copy. A single Remove takes a out in spite of
    // its two Add calls, so the final call with null reaches b alone.
    EXPECT_EQ(log, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a copy"),
                                QStringLiteral("b copy"), QStringLiteral("b")}));
}

TEST(ObjectAwareTree, ShowsTheListOfTheDataObjectAndHidesDeletedObjects)
{
    Person person;
    person.liste.add(QStringLiteral("1"), QStringLiteral("Telefon"), QStringLiteral("0611 123"));
    // A deleted entry still gets a node, which is merely hidden. Node indices therefore match list
    // indices, and "Fax" is found at index 2.
    person.liste.add(QStringLiteral("2"), QStringLiteral("E-Mail"), QStringLiteral("a@b.de"), posDelete);
    person.liste.add(QStringLiteral("3"), QStringLiteral("Fax"), QStringLiteral("0611 124"), posUpdate);
    TObjectAwarenessController controller;
    TObjectAwareVirtualStringTree first, second;
    QLabel label(QStringLiteral("&Kontakte"));
    controller.setLabelColor(QColor(0x80, 0, 0));
    // Two trees share one controller, to show that each builds its own nodes from the same list.
    for (auto* tree : {&first, &second}) {
        setUpTree(tree);
        tree->setFieldName(QStringLiteral("Kontakte"));
        tree->setController(&controller);
        EXPECT_FALSE(tree->isEnabled());
    }
    // The label is attached while there is no data object, so it has to take over the disabled
    // state of the tree at once.
    first.setLabelControl(&label);
    EXPECT_FALSE(label.isEnabled());

    controller.setDataObject(&person);
    for (auto* tree : {&first, &second}) {
        EXPECT_TRUE(tree->isEnabled());
        ASSERT_EQ(tree->topLevelItemCount(), 3);
        EXPECT_EQ(visibleNodes(*tree), 2);
        EXPECT_TRUE(tree->topLevelItem(1)->isHidden());
        EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("Fax"));
        EXPECT_EQ(tree->GetNodeId(tree->topLevelItem(2)), QStringLiteral("3"));
        EXPECT_EQ(tree->GetNodeObject(tree->topLevelItem(0)), person.liste.items[0].get());
    }
    EXPECT_TRUE(label.isEnabled());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    EXPECT_EQ(label.buddy(), &first);

    // Null is a valid data object: it empties and disables both trees, and the label follows.
    controller.setDataObject(nullptr);
    for (auto* tree : {&first, &second}) {
        EXPECT_EQ(tree->topLevelItemCount(), 0);
        EXPECT_FALSE(tree->isEnabled());
    }
    EXPECT_FALSE(label.isEnabled());
}

TEST(ObjectAwareTree, ListAsDataObjectAndNodesWithoutIds)
{
    KontaktListe liste;
    liste.add(QStringLiteral("7"), QStringLiteral("Telefon"), QStringLiteral("1"));
    TObjectAwarenessController controller;
    TObjectAwareVirtualStringTree tree;
    setUpTree(&tree);
    tree.setUseIds(false);
    tree.setController(&controller);
    // A data object that is itself a list is shown directly, so no field name is set here.
    controller.setDataObject(&liste);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.GetNodeObject(tree.topLevelItem(0)), liste.items[0].get());
    // With ids switched off a node still leads to its object, but its id is empty.
    EXPECT_TRUE(tree.GetNodeId(tree.topLevelItem(0)).isEmpty());

    // a data object that is no list, without a field name: nothing to show
    QObject plain;
    controller.setDataObject(&plain);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_FALSE(tree.isEnabled());
}

TEST(ObjectAwareTree, MissingPropertyRaisesTheSetzenMessageInsideTheLesenMessage)
{
    Person person;
    TObjectAwarenessController controller;
    TObjectAwareVirtualStringTree tree;
    tree.setController(&controller);
    // "Adressen" does not exist, while "Name" exists with the wrong type. Both have to end in the
    // same nested message, the one about setting inside the one about reading.
    for (const char* field : {"Adressen", "Name"}) {
        tree.setFieldName(QString::fromLatin1(field));
        try {
            controller.setDataObject(&person);
            ADD_FAILURE() << "no error for " << field;
        } catch (const TObjectAwareError& e) {
            // One arg call is enough for both places, because it replaces every occurrence of the
            // lowest-numbered marker.
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Es ist ein Fehler beim Lesen des Wertes der Eigenschaft %1 aufgetreten. "
                                     "Es ist ein Fehler beim Setzen des Wertes der Eigenschaft %1 aufgetreten. "
                                     "Die Eigenschaft existiert nicht oder die Eigenschaftsart ist nicht verwendbar.")
                          .arg(QString::fromLatin1(field)));
        }
        // Back to no data object, so that both rounds start from the same state.
        controller.setDataObject(nullptr);
    }
}

// Leaving treats three entries differently. Entry 1 has texts and stays, entry 2 is new and empty
// and is removed from the list, and entry 3 is empty but already stored, so it is only marked
// posDelete.
TEST(ObjectAwareTree, LeavingRemovesEmptyNewEntriesAndMarksEmptyStoredOnes)
{
    TreeWindow w;
    w.person.liste.add(QStringLiteral("1"), QStringLiteral("Telefon"), QStringLiteral("0611 123"));
    w.person.liste.add(QStringLiteral("2"), QString(), QString(), posCreate);
    Kontakt* stored = w.person.liste.add(QStringLiteral("3"), QString(), QString(), posClean);
    // One column means one cell for each entry, so three Tab presses pass three entries; with two
    // columns it would take six.
    w.tree->setColumnCount(1);
    w.controller.setDataObject(&w.person);
    w.show();

    QTest::keyClick(w.before, Qt::Key_Tab);
    ASSERT_TRUE(w.tree->hasFocus());
    EXPECT_TRUE(w.tree->hasSoftBevel());
    EXPECT_EQ(w.tree->currentItem(), w.tree->topLevelItem(0));
    // Entering the tree clears this flag and leaving sets it again, as the check after the exit
    // shows.
    EXPECT_FALSE(w.tree->AllowNewItemOnEnter);
    // Tab walks the three cells, then leaves the tree
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w.tree, Qt::Key_Tab);
    EXPECT_TRUE(w.btnOk->hasFocus());
    EXPECT_FALSE(w.tree->hasSoftBevel());

    ASSERT_EQ(w.person.liste.Count(), 2);
    // Reading through the pointer is valid because the exit erased only entry 2; entry 3 is still
    // owned by the list. Its node remains but is hidden, which leaves two nodes and one visible.
    EXPECT_EQ(stored->ObjectState(), posDelete);
    ASSERT_EQ(w.tree->topLevelItemCount(), 2);
    EXPECT_EQ(visibleNodes(*w.tree), 1);
    EXPECT_TRUE(w.tree->AllowNewItemOnEnter);
    EXPECT_FALSE(w.tree->DisableIsEmptyDeleteOnNextExit);
}

// The skip lasts for one exit: the first leaving keeps the empty new entry and clears the flag,
// the second one removes the entry.
TEST(ObjectAwareTree, FirstExitIsSkippedOnce)
{
    TreeWindow w;
    w.person.liste.add(QStringLiteral("1"), QString(), QString(), posCreate);
    w.tree->AllowNewItemOnEnter = false; // entering does not clear the skip
    w.controller.setDataObject(&w.person);
    w.show();
    w.tree->setFocus();
    w.btnOk->setFocus();
    EXPECT_EQ(w.person.liste.Count(), 1);
    EXPECT_FALSE(w.tree->DisableIsEmptyDeleteOnNextExit);
    w.tree->setFocus();
    w.btnOk->setFocus();
    EXPECT_EQ(w.person.liste.Count(), 0);
}

// The direction of entry picks the cell. Coming from the edit starts at row 0, column 0; coming
// back from the button starts at the last cell, here row 1, column 1.
TEST(ObjectAwareTree, AutoEditOnEnterEditsFirstOrComingBackLastCell)
{
    TreeWindow w;
    w.person.liste.add(QStringLiteral("1"), QStringLiteral("Telefon"), QStringLiteral("0611 123"));
    w.person.liste.add(QStringLiteral("2"), QStringLiteral("Fax"), QStringLiteral("0611 124"));
    w.tree->AutoEditOnEnter = true;
    w.controller.setDataObject(&w.person);
    w.show();

    QTest::keyClick(w.before, Qt::Key_Tab);
    EXPECT_TRUE(w.tree->isEditing());
    EXPECT_EQ(w.tree->currentItem(), w.tree->topLevelItem(0));
    EXPECT_EQ(w.tree->currentColumn(), 0);
    // typing into the cell editor and Enter hands the text to the object
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // The edit before the tree is a QLineEdit too, so the cast alone does not prove that a cell
    // editor has the focus. These two checks do.
    EXPECT_NE(editor, w.before);
    EXPECT_TRUE(w.tree->isAncestorOf(editor));
    // Selecting everything makes the typed text replace "Telefon" instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Mobil"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits queued
    EXPECT_FALSE(w.tree->isEditing());
    // The new text went through OnNewText into the object, and the node has to show the same text
    // afterwards.
    EXPECT_EQ(w.person.liste.items[0]->art, QStringLiteral("Mobil"));
    EXPECT_EQ(w.tree->topLevelItem(0)->text(0), QStringLiteral("Mobil"));

    w.btnOk->setFocus(); // leaving lets the next entry position again
    w.tree->setFocus();  // from "btnOk": backwards
    EXPECT_TRUE(w.tree->isEditing());
    EXPECT_EQ(w.tree->currentItem(), w.tree->topLevelItem(1));
    EXPECT_EQ(w.tree->currentColumn(), 1);
    EXPECT_FALSE(test::SaveScreenshot(&w.window, QStringLiteral("objecttree")).isEmpty());
}

TEST(ObjectAwareTree, EnteringAnEmptyTreeCallsOnEmptyEnter)
{
    TreeWindow w;
    w.tree->AutoEditOnEnter = true;
    int called = 0;
    w.tree->OnEmptyEnter = [&called](TObjectAwareVirtualStringTree*) { ++called; };
    // The list of this person is empty, so there is no cell to edit even with AutoEditOnEnter, and
    // the callback runs once instead.
    w.controller.setDataObject(&w.person);
    w.show();
    QTest::keyClick(w.before, Qt::Key_Tab);
    EXPECT_EQ(called, 1);
}

#include "objecttree_test.moc"
