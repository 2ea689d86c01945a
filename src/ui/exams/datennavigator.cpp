/*
 * Builds a row of tool buttons that each call one operation of a dataset, and shows a failing
 * operation in an error box over the bar. The buttons hold the bare dataset pointer, so the
 * dataset has to live as long as they can be clicked.
 */
#include "ui/exams/datennavigator.h"

#include "platform/dataset/dataset.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <functional>

namespace orvik {

TDatenNavigator::TDatenNavigator(Dataset* ds, QWidget* parent) : QWidget(parent)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    struct Knopf {
        const char* text;
        const char* hinweis;
        std::function<void()> f;
    };
    // The texts are UTF-8 literals, which is why they pass through fromUtf8 below.
    const Knopf knoepfe[] = {
        {"|<", "Erster Datensatz", [ds] { ds->first(); }},
        {"<", "Vorheriger Datensatz", [ds] { ds->prior(); }},
        {">", "Nächster Datensatz", [ds] { ds->next(); }},
        {">|", "Letzter Datensatz", [ds] { ds->last(); }},
        {"+", "Datensatz einfügen", [ds] { ds->insert(); }},
        {"-", "Datensatz löschen", [ds] { ds->remove(); }},
        {"\u2713", "Datensatz speichern", [ds] { ds->post(); }},
        {"x", "Bearbeitung abbrechen", [ds] { ds->cancel(); }},
        {"\u21bb", "Daten aktualisieren", [ds] { ds->refresh(); }},
    };
    for (const Knopf& k : knoepfe) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(k.text));
        b->setToolTip(QString::fromUtf8(k.hinweis));
        b->setObjectName(QString::fromUtf8(k.hinweis));
        // The action is copied into the slot, since the table of buttons is gone once the
        // constructor returns.
        connect(b, &QToolButton::clicked, this, [this, f = k.f] {
            try {
                f();
            } catch (const Exception& e) {
                ShowErrorBox(this, e.message());
            }
        });
        l->addWidget(b);
    }
    l->addStretch();
}

} // namespace orvik
