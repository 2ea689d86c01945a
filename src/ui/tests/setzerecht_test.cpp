// The model user's rights on real widgets, actions and menu items.
#include "ui/datamodel/setzerecht.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

namespace orvik {

namespace {

// The labels say little; the "Tag" property decides. frei and oeffnen carry none, schreiben, aus
// and loeschen carry 3, fremd carries 5. The buttons start without a parent; the layout hands them
// to window, which then deletes them.
struct Fenster {
    QWidget window;
    QPushButton* frei = new QPushButton(QStringLiteral("Anzeigen"));
    QPushButton* schreiben = new QPushButton(QStringLiteral("Speichern"));
    QPushButton* fremd = new QPushButton(QStringLiteral("Exportieren"));
    QCheckBox* aus = new QCheckBox(QStringLiteral("Gesperrt"));
    QMenu menu;
    QAction* oeffnen = menu.addAction(QStringLiteral("Öffnen"));
    QAction* loeschen = menu.addAction(QStringLiteral("Löschen"));

    Fenster()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(frei), static_cast<QWidget*>(schreiben), static_cast<QWidget*>(fremd),
                           static_cast<QWidget*>(aus)})
            layout->addWidget(w);
        schreiben->setProperty("Tag", 3);
        fremd->setProperty("Tag", 5);
        aus->setProperty("Tag", 3);
        aus->setEnabled(false);
        loeschen->setProperty("Tag", 3);
        window.resize(240, 160);
    }
    // The menu goes in as a whole, so SetzeRecht has to find the tagged actions in it by itself.
    void setze(const HatRechtFunktion& recht)
    {
        for (QWidget* w : {static_cast<QWidget*>(frei), static_cast<QWidget*>(schreiben), static_cast<QWidget*>(fremd),
                           static_cast<QWidget*>(aus)})
            SetzeRecht(w, recht);
        SetzeRecht(&menu, recht);
    }
};

HatRechtFunktion rechte(std::set<int> held)
{
    // held is captured by value because the returned function outlives the parameter.
    return [held](int r) { return held.count(r) > 0; };
}

TEST(SetzeRecht, ControlsAndMenuItemsFollowTheUsersRights)
{
    struct Case { std::set<int> held; bool schreiben; bool fremd; };
    // Held 3 enables only tag 3 and held 5 only tag 5. Held 1 enables both although nothing here
    // is tagged 1, so that right covers the others. The empty set leaves just the untagged
    // entries.
    const Case cases[] = {{{3}, true, false}, {{1}, true, true}, {{5}, false, true}, {{}, false, false}};
    for (const Case& c : cases) {
        Fenster f;
        f.window.show();
        f.setze(rechte(c.held));
        EXPECT_TRUE(f.frei->isEnabled());
        EXPECT_EQ(f.schreiben->isEnabled(), c.schreiben);
        EXPECT_EQ(f.fremd->isEnabled(), c.fremd);
        // aus is tagged 3 and starts disabled. In the cases {3} and {1} the right is there, and
        // the control must still not be switched on.
        EXPECT_FALSE(f.aus->isEnabled()) << "a disabled control stays disabled";
        EXPECT_TRUE(f.oeffnen->isEnabled() && f.oeffnen->isVisible());
        EXPECT_EQ(f.loeschen->isEnabled(), c.schreiben);
        EXPECT_EQ(f.loeschen->isVisible(), c.schreiben) << "shown exactly when the rule changed it to enabled";
        if (c.held == std::set<int>{3}) {
            const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
            QDir().mkpath(dir);
            EXPECT_TRUE(f.window.grab().save(dir + QStringLiteral("/setzerecht.png"), "PNG"));
        }
    }
}

TEST(SetzeRecht, WithoutAConnectedModelUserOnlyFreeControlsStayEnabled)
{
    Fenster f;
    // An empty function here, not one that answers false: the call must cope with having nobody to
    // ask.
    f.setze({});
    EXPECT_TRUE(f.frei->isEnabled());
    EXPECT_FALSE(f.schreiben->isEnabled());
    EXPECT_FALSE(f.loeschen->isVisible());
}

} // namespace

} // namespace orvik
