/*
 * Adds a default entry to a catalogue window: a label shows the stored value, and a button makes
 * the current row's short form the new one. The two subclasses differ in table, object name and
 * caption, and each has its own instance pointer. The default is read and written through the two
 * functions passed in, so the window does not know where it is kept. A click writes first and then
 * reads back, which keeps the label in line with the store.
 */
#include "ui/kataloge/verhaltensdlg.h"

#include "platform/dataset/dataset.h"
#include "platform/util/exception.h"
#include "ui/main/kopfform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

const char* const TVerhaltenStandardDlg::KeinEintragText = "--kein Eintrag--";

TVerhaltenStandardDlg::TVerhaltenStandardDlg(TDM& dm, const QString& tabelle, const QString& name, const QString& caption,
                                             TStandardEintrag standard, QWidget* parent)
    : TKatalogDlg(dm, tabelle, name, caption, {{QStringLiteral("Eintrag"), {}, 79}, {QStringLiteral("Kurzform"), {}, 8}}, parent),
      m_standard(std::move(standard))
{
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("aktueller Standard:"), this));
    StandardLabel = new QLabel(this);
    StandardLabel->setObjectName(QStringLiteral("StandardLabel"));
    zeile->addWidget(StandardLabel, 1);
    StandardBtn = new QPushButton(QStringLiteral("Aktuellen Eintrag als Standard für neue Schüler verwenden"), this);
    StandardBtn->setObjectName(QStringLiteral("StandardBtn"));
    zeile->addWidget(StandardBtn);
    Layout()->addLayout(zeile);
    connect(StandardBtn, &QPushButton::clicked, this, &TVerhaltenStandardDlg::StandardBtnClick);
    StandardAnzeigen();
    // The width follows the two columns declared above, 79 and 8 characters, plus 60 pixels.
    resize(Zeichen(79 + 8) + 60, 420);
}

void TVerhaltenStandardDlg::StandardAnzeigen()
{
    // An unset reader counts like an empty default, and both show the placeholder text.
    const QString s = m_standard.lesen ? m_standard.lesen() : QString();
    StandardLabel->setText(s.isEmpty() ? QString::fromUtf8(KeinEintragText) : s);
}

void TVerhaltenStandardDlg::StandardBtnClick()
{
    try {
        // Leaving here also skips the label update, as nothing was written.
        if (!FormDeactivateMitErgebnis() || Table()->isEmpty())
            return;
        if (m_standard.schreiben)
            m_standard.schreiben(Table()->value(QStringLiteral("Kurzform")).toString());
    } catch (const Exception& e) {
        TKopfForm::ApplicationEvents1Exception(e.message());
    }
    // Also reached after a caught error, so the label shows what is really stored.
    StandardAnzeigen();
}

TArbeitsVDlg::TArbeitsVDlg(TDM& dm, TStandardEintrag standard, QWidget* parent)
    : TVerhaltenStandardDlg(dm, QStringLiteral("ArbeitsVTable"), QStringLiteral("ArbeitsVDlg"),
                            QStringLiteral("Standard-Einträge für Arbeitsverhalten"), std::move(standard), parent)
{
}

TArbeitsVDlg::~TArbeitsVDlg()
{
    // Clears the pointer only if it still means this window, not a successor that has taken its
    // place.
    if (FormVar() == this)
        FormVar() = nullptr;
}

QPointer<TArbeitsVDlg>& TArbeitsVDlg::FormVar()
{
    static QPointer<TArbeitsVDlg> var;
    return var;
}

TSozialVDlg::TSozialVDlg(TDM& dm, TStandardEintrag standard, QWidget* parent)
    : TVerhaltenStandardDlg(dm, QStringLiteral("SozialVTable"), QStringLiteral("SozialVDlg"),
                            QStringLiteral("Standard-Einträge für Sozialverhalten"), std::move(standard), parent)
{
}

TSozialVDlg::~TSozialVDlg()
{
    if (FormVar() == this)
        FormVar() = nullptr;
}

QPointer<TSozialVDlg>& TSozialVDlg::FormVar()
{
    static QPointer<TSozialVDlg> var;
    return var;
}

} // namespace orvik
