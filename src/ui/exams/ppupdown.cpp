/*
 * Steps the integer in a line edit with two arrow buttons and turns such an edit's text into an
 * int. The range applies to stepping alone, so callers of AlsZahl can receive values outside it.
 */
#include "ui/exams/ppupdown.h"

#include "platform/util/exception.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik {

TPPUpDown::TPPUpDown(QLineEdit* edit, int min, int max, int step, QWidget* parent)
    : QWidget(parent), m_edit(edit), m_min(min), m_max(max), m_step(step)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* hoch = new QToolButton(this);
    hoch->setArrowType(Qt::UpArrow);
    auto* runter = new QToolButton(this);
    runter->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {hoch, runter}) {
        b->setFixedSize(16, 11);
        l->addWidget(b);
    }
    connect(hoch, &QToolButton::clicked, this, [this] { Schritt(1); });
    connect(runter, &QToolButton::clicked, this, [this] { Schritt(-1); });
}

void TPPUpDown::Schritt(int richtung)
{
    // Text that is no integer counts as 0. With range 0 to 50 and step 5, stepping 48 up gives 53,
    // clamped to 50.
    bool ok = false;
    const int v = m_edit->text().trimmed().toInt(&ok);
    m_edit->setText(QString::number(std::clamp((ok ? v : 0) + richtung * m_step, m_min, m_max)));
}

int TPPUpDown::AlsZahl(const QLineEdit* edit)
{
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    // toInt also fails on empty text and on numbers outside the range of int.
    if (!ok)
        throw Exception(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(edit->text()));
    return v;
}

} // namespace orvik
