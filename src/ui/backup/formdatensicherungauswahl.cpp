/*
 * Offers one checkbox per backup part, all checked at first, and converts between the boxes and a
 * TBackupTypeSet by using the list index as the enum value. Every toggle passes through
 * enforceRule, which applies the module's own selection rule. A caller runs the dialog and reads
 * BackUpType() after mrOk.
 */
#include "ui/backup/formdatensicherungauswahl.h"

#include "platform/ui/modalresult.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvik {

TFormDatensicherungAuswahl::TFormDatensicherungAuswahl(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , chkGroupBox(new QGroupBox(QStringLiteral("Wählen Sie die zu sichernden Daten:"), this))
    , btnOk(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("FormDatensicherungAuswahl"));
    setWindowTitle(QStringLiteral("Datensicherung"));
    chkGroupBox->setObjectName(QStringLiteral("chkGroupBox"));
    auto* items = new QVBoxLayout(chkGroupBox);
    // The captions must stay in TBackupType order, since an item's index is cast to the enum.
    for (const char* caption : {"Jahrgang", "Ablage", "Planungsstände", "Prüfungsplan"}) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), chkGroupBox);
        box->setChecked(true);
        items->addWidget(box);
        Items.append(box);
        connect(box, &QCheckBox::toggled, this, [this] { enforceRule(); });
    }
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkGroupBox);
    layout->addWidget(btnOk, 0, Qt::AlignRight);
}

// Only ever adds the year group, never unchecks a box. Its setChecked call re-enters through
// toggled, but then the box is checked and the recursion ends.
void TFormDatensicherungAuswahl::enforceRule()
{
    if (m_setting)
        return;
    const TBackupTypeSet wanted = TDatensicherungDM::AuswahlRegel(BackUpType());
    if (wanted.count(bupJahrgang) && !Items[bupJahrgang]->isChecked())
        Items[bupJahrgang]->setChecked(true);
}

TBackupTypeSet TFormDatensicherungAuswahl::BackUpType() const
{
    TBackupTypeSet result;
    for (int i = 0; i < Items.size(); ++i)
        if (Items[i]->isChecked())
            result.insert(static_cast<TBackupType>(i));
    return result;
}

void TFormDatensicherungAuswahl::setBackUpType(const TBackupTypeSet& auswahl)
{
    // Holds the rule back until all boxes are set. Otherwise, going from year group plus exam plan
    // to archive only, unchecking the year group first would check it again while the exam plan
    // was still set.
    m_setting = true;
    for (int i = 0; i < Items.size(); ++i)
        Items[i]->setChecked(auswahl.count(static_cast<TBackupType>(i)) > 0);
    m_setting = false;
    enforceRule();
}

void TFormDatensicherungAuswahl::showEvent(QShowEvent* event)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace orvik
