/*
 * Supplies the building blocks that the list dialogs share: check boxes with a start state, titled
 * groups, the set of course kinds and functions, the information text and the pupil filter
 * condition. The boxes are created without a parent and find their owner when Gruppe puts them
 * into a group box.
 */
#pragma once

#include "data/globaldm.h"
#include "platform/ui/abipersistablememo.h"
#include "reports/kurslistentexte.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <initializer_list>

namespace orvik {

// The active pupil filter of the program as a condition of the lists.
inline TFilterBedingung ProgrammFilter()
{
    // The data module is looked up on each call of the condition, not when it is created. Without
    // a data module the condition is true for every pupil.
    return [](const QString& alias) {
        TGlobalDM* g = GlobalDM();
        return g ? g->getSchuelerFilterCond(alias) : QStringLiteral("(0=0)");
    };
}

// A titled group of controls one below the other.
inline QGroupBox* Gruppe(QWidget* parent, const QString& titel, std::initializer_list<QWidget*> inhalt)
{
    auto* g = new QGroupBox(titel, parent);
    auto* l = new QVBoxLayout(g);
    for (QWidget* w : inhalt) {
        // The group becomes the owner of the control, so callers may pass controls that have no
        // parent yet.
        w->setParent(g);
        l->addWidget(w);
    }
    return g;
}

// The box has no parent; whoever calls this must put it into a group, layout or window that owns
// it.
inline QCheckBox* Kaestchen(const QString& text, bool an)
{
    auto* c = new QCheckBox(text);
    c->setChecked(an);
    return c;
}

// The kinds and functions of the lists, with their start states.
struct TArtenFunktionen {
    // These boxes belong to nobody until Arten and Funktionen place them. A dialog calls both
    // once, after which the pointers stay good as long as the groups live.
    QCheckBox* Projekt;
    QCheckBox* Fachpraxis;
    QCheckBox* Still;
    QCheckBox* Huckepack;
    QCheckBox* Sporttheorie;
    QCheckBox* Wahlfach;
    QCheckBox* Wahlpflichtfach;
    TArtenFunktionen(bool projekt, bool huckepack, const QString& huckepackText = QStringLiteral("Huckepack"),
                     const QString& sportText = QStringLiteral("Sporttheorie"))
        : Projekt(Kaestchen(QStringLiteral("&Projektkurse"), projekt)),
          Fachpraxis(Kaestchen(QStringLiteral("&Fachpraxiskurse"), true)),
          Still(Kaestchen(QStringLiteral("stille Kurse"), false)),
          Huckepack(Kaestchen(huckepackText, huckepack)),
          Sporttheorie(Kaestchen(sportText, true)),
          Wahlfach(Kaestchen(QStringLiteral("Wahlfach"), true)),
          Wahlpflichtfach(Kaestchen(QStringLiteral("Wahlpflichtfach"), true))
    {
    }
    QGroupBox* Arten(QWidget* parent, const QString& titel = QStringLiteral("Kurs-Arten")) const
    {
        return Gruppe(parent, titel, {Projekt, Fachpraxis});
    }
    QGroupBox* Funktionen(QWidget* parent) const
    {
        return Gruppe(parent, QStringLiteral("Funktionen"), {Still, Huckepack, Sporttheorie, Wahlfach, Wahlpflichtfach});
    }
};

// The information text: used only while it is switched on.
struct TListenInfoText {
    TAbiPersistableMemo* Box;
    QPlainTextEdit* Memo;
    // Memo is only a shortcut to the editor inside Box. Box must be declared before it, because
    // members are initialised in the order of their declaration.
    explicit TListenInfoText(QWidget* parent) : Box(new TAbiPersistableMemo(parent)), Memo(Box->InfoTextMemo)
    {
        Box->setCaption(QStringLiteral("Informationstext"));
        Box->setMinimumHeight(130);
    }
    // The lines are joined with line feeds; while the text is switched off the result is a null
    // string, whatever the box contains.
    QString Text() const { return Box->InfoTextAktiv() ? Box->InfoText().join(u'\n') : QString(); }
};

inline const char* const WarteText = "Bitte warten ...              Die Liste wird erstellt.";

} // namespace orvik
