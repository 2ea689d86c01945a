/*
 * Keeps a control and a dataset field in step in both directions. Each binde overload creates a
 * link that belongs to its control, connects the control's input signal where there is one, and
 * reads the field once. A change in the dataset arrives as dataChanged and runs lesen; input by
 * the user runs schreiben, which takes the value from eingabe and puts it into the field. Both
 * directions share m_liest, which stops one from setting off the other.
 */
#include "ui/kartei/feldverknuepfung.h"

#include "platform/dataset/dataset.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

namespace orvik {

namespace {

const QString DatumFormat = QStringLiteral("dd.MM.yyyy");
const QString ZeitFormat = QStringLiteral("HH:mm");

// Null becomes an empty text for every kind, so an empty field never shows as 0 or as an invalid
// date.
QString anzeige(const QVariant& v, TFeldVerknuepfung::Art art)
{
    if (v.isNull())
        return {};
    switch (art) {
    case TFeldVerknuepfung::Datum:
        return v.toDate().toString(DatumFormat);
    case TFeldVerknuepfung::Uhrzeit:
        return v.toDateTime().time().toString(ZeitFormat);
    case TFeldVerknuepfung::Zahl: {
        bool ganz = false;
        const qlonglong n = v.toLongLong(&ganz);
        // toLongLong also succeeds for floating-point values and rounds them, so the type has to
        // be checked too: without that 2.3 would show as "2" instead of "2,3". An integer 7 shows
        // as "7", a double 7 as "7,0".
        if (ganz && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float)
            return QString::number(n);
        return QLocale(QLocale::German).toString(v.toDouble(), 'f', 1);
    }
    default:
        return v.toString();
    }
}

} // namespace

// The link is a child of the control and the binding a child of the link, so both go when the
// control is deleted and callers need not keep the pointer.
TFeldVerknuepfung::TFeldVerknuepfung(QWidget* control, Dataset* dataset, const QString& feld, Art art)
    : QObject(control), m_control(control), m_bindung(new DatasetFieldBinding(dataset, feld, this)), m_art(art)
{
    connect(m_bindung, &FieldBinding::dataChanged, this, &TFeldVerknuepfung::lesen);
}

TFeldVerknuepfung* TFeldVerknuepfung::binde(QLineEdit* edit, Dataset* dataset, const QString& feld, Art art)
{
    auto* v = new TFeldVerknuepfung(edit, dataset, feld, art);
    if (art == Uhrzeit)
        edit->setInputMask(QStringLiteral("99:99;_"));
    // A half-typed date or time can't be parsed and would be taken for empty or unchanged input,
    // so these kinds wait for the end of editing. isModified keeps a mere visit to the control
    // from writing.
    if (art == Datum || art == Uhrzeit)
        connect(edit, &QLineEdit::editingFinished, v, [v, edit] {
            if (edit->isModified())
                v->schreiben();
        });
    else
        connect(edit, &QLineEdit::textEdited, v, [v, edit, art](const QString& t) {
            if (art == Grossbuchstaben && t != t.toUpper()) {
                const int pos = edit->cursorPosition();
                edit->setText(t.toUpper());
                edit->setCursorPosition(pos);
            }
            v->schreiben();
        });
    v->lesen();
    return v;
}

TFeldVerknuepfung* TFeldVerknuepfung::binde(QCheckBox* box, Dataset* dataset, const QString& feld)
{
    auto* v = new TFeldVerknuepfung(box, dataset, feld, Text);
    // clicked comes from the user alone, whereas toggled would also fire when lesen sets the box.
    connect(box, &QCheckBox::clicked, v, &TFeldVerknuepfung::schreiben);
    v->lesen();
    return v;
}

TFeldVerknuepfung* TFeldVerknuepfung::binde(QPlainTextEdit* memo, Dataset* dataset, const QString& feld)
{
    auto* v = new TFeldVerknuepfung(memo, dataset, feld, Text);
    // textChanged also fires when lesen fills the memo; m_liest tells that apart from typing.
    connect(memo, &QPlainTextEdit::textChanged, v, [v] {
        if (!v->m_liest)
            v->schreiben();
    });
    v->lesen();
    return v;
}

TFeldVerknuepfung* TFeldVerknuepfung::binde(QComboBox* combo, Dataset* dataset, const QString& feld)
{
    auto* v = new TFeldVerknuepfung(combo, dataset, feld, Text);
    connect(combo, &QComboBox::activated, v, &TFeldVerknuepfung::schreiben);
    v->lesen();
    return v;
}

TFeldVerknuepfung* TFeldVerknuepfung::binde(QLabel* label, Dataset* dataset, const QString& feld)
{
    auto* v = new TFeldVerknuepfung(label, dataset, feld, Text);
    v->lesen();
    return v;
}

void TFeldVerknuepfung::lesen()
{
    // While schreiben runs, m_liest is set and the dataset's own change signal ends here.
    // Otherwise a number being typed would be reformatted under the cursor.
    if (!m_control || m_liest)
        return;
    m_liest = true;
    const QVariant v = m_bindung->value();
    if (auto* e = qobject_cast<QLineEdit*>(m_control)) {
        const QString t = anzeige(v, m_art);
        // Setting an unchanged text again would move the cursor to the end.
        if (e->text() != t || t.isEmpty())
            e->setText(t);
        // setText clears the flag by itself, but it may have been skipped above, and a leftover
        // flag would make editingFinished write again.
        e->setModified(false);
        e->setReadOnly(!m_bindung->canModify());
    } else if (auto* b = qobject_cast<QCheckBox*>(m_control)) {
        if (b->isTristate())
            b->setCheckState(v.isNull() ? Qt::PartiallyChecked : v.toBool() ? Qt::Checked : Qt::Unchecked);
        else
            b->setChecked(!v.isNull() && v.toBool());
    } else if (auto* c = qobject_cast<QComboBox*>(m_control)) {
        c->setCurrentIndex(v.isNull() ? -1 : c->findData(v));
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(m_control)) {
        if (m->toPlainText() != v.toString())
            m->setPlainText(v.toString());
    } else if (auto* l = qobject_cast<QLabel*>(m_control)) {
        l->setText(m_art == Text ? m_bindung->displayText() : anzeige(v, m_art));
    }
    m_liest = false;
}

// Turns the content of the control into the value for the field. An invalid QVariant stands for an
// empty field, and it is also the answer for a control that takes no input, such as a label.
QVariant TFeldVerknuepfung::eingabe() const
{
    if (auto* b = qobject_cast<QCheckBox*>(m_control)) {
        // a three-state box stands for true, false and empty
        if (b->isTristate() && b->checkState() == Qt::PartiallyChecked)
            return {};
        return b->isChecked();
    }
    if (auto* c = qobject_cast<QComboBox*>(m_control))
        return c->currentData();
    if (auto* m = qobject_cast<QPlainTextEdit*>(m_control))
        return m->toPlainText().isEmpty() ? QVariant() : QVariant(m->toPlainText());
    auto* e = qobject_cast<QLineEdit*>(m_control);
    if (!e)
        return {};
    const QString t = e->text().trimmed();
    switch (m_art) {
    case Zahl: {
        if (t.isEmpty())
            return {};
        bool ok = false;
        // Whole numbers are tried first so that they stay integers: "11" gives the int 11, "2,3"
        // the double 2.3 by the German locale, and "abc" an empty value.
        const int n = t.toInt(&ok);
        if (ok)
            return n;
        const double d = QLocale(QLocale::German).toDouble(t, &ok);
        return ok ? QVariant(d) : QVariant();
    }
    case Datum: {
        const QDate d = QDate::fromString(t, DatumFormat);
        if (!d.isValid())
            return {};
        const QVariant alt = m_bindung->value();
        // A field with date and time keeps its time of day: changing 01.02.2020 08:30 to
        // 03.02.2020 leaves 08:30 in place.
        return alt.typeId() == QMetaType::QDateTime ? QVariant(QDateTime(d, alt.toDateTime().time())) : QVariant(d);
    }
    case Uhrzeit: {
        const QTime z = QTime::fromString(t, ZeitFormat);
        const QVariant alt = m_bindung->value();
        const QDate d = alt.isNull() ? QDate() : alt.toDateTime().date();
        // The time needs a date to belong to. Without one, or with an incomplete time, the old
        // value is returned and schreiben finds nothing to change.
        if (!z.isValid() || !d.isValid())
            return alt;
        return QDateTime(d, z);
    }
    default:
        // Only a text without any character becomes null; blanks alone are stored as typed, since
        // the untrimmed text is returned.
        return t.isEmpty() && e->text().isEmpty() ? QVariant() : QVariant(e->text());
    }
}

void TFeldVerknuepfung::schreiben()
{
    if (!m_control || m_liest)
        return;
    const QVariant neu = eingabe();
    // the control keeps what the user typed while the dataset follows
    m_liest = true;
    try {
        if (!m_bindung->hasField() || !m_bindung->edit()) {
            // lesen returns at once while m_liest is set, so the flag must be released before the
            // control can go back to the field.
            m_liest = false;
            lesen();
            return;
        }
        // Comparing the null state separately lets a change between empty and filled count even
        // where the two values compare as equal.
        if (neu != m_bindung->value() || neu.isNull() != m_bindung->value().isNull())
            m_bindung->setValue(neu);
    } catch (const std::exception& e) {
        // a refused edit: the control shows the field again
        m_liest = false;
        lesen();
        const auto* ex = dynamic_cast<const Exception*>(&e);
        // The project's Exception carries its message as a QString; other standard exceptions
        // offer just what(), read as UTF-8.
        ShowErrorBox(m_control, ex ? ex->message() : QString::fromUtf8(e.what()));
        return;
    }
    m_liest = false;
}

} // namespace orvik
