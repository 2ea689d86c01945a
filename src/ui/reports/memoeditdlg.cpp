/*
 * Lets the user edit a memo text next to a tree of expressions that can be put into it. The
 * constructor builds the widgets and then calls fill, which reads the report once; the dialog
 * keeps no reference to it. Insertable entries carry their finished expression in a data role, so
 * double click and button both run through insertItem and expressionOf without building anything
 * again. The report itself is not changed: the edited text is read back with text().
 */
#include "memoeditdlg.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/reports/report.h"
#include "reports/functions.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Role under which fill stores the text to insert, apart from the caption the tree displays;
// expressionOf reads the same role.
constexpr int kExpressionRole = Qt::UserRole + 1;

} // namespace

TMemoEditDlg::TMemoEditDlg(const Report& report, const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MemoEditDlg"));
    setWindowTitle(QStringLiteral("Text bearbeiten"));
    auto* main = new QVBoxLayout(this);
    auto* split = new QSplitter(this);
    TextEdit = new QPlainTextEdit(split);
    TextEdit->setObjectName(QStringLiteral("TextEdit"));
    TextEdit->setPlainText(text);
    auto* right = new QWidget(split);
    auto* rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    PickList = new QTreeWidget(right);
    PickList->setObjectName(QStringLiteral("PickList"));
    PickList->setHeaderHidden(true);
    rl->addWidget(PickList, 1);
    Description = new QLabel(right);
    Description->setObjectName(QStringLiteral("Description"));
    Description->setWordWrap(true);
    Description->setMinimumHeight(48);
    rl->addWidget(Description);
    InsertB = new QPushButton(QStringLiteral("Einfügen"), right);
    InsertB->setObjectName(QStringLiteral("InsertB"));
    rl->addWidget(InsertB);
    split->addWidget(TextEdit);
    split->addWidget(right);
    main->addWidget(split, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    main->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Headings may be double-clicked too: insertItem ignores them, and the tree still opens or
    // closes the branch.
    connect(PickList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) { insertItem(it); });
    connect(InsertB, &QPushButton::clicked, this, [this] { insertItem(PickList->currentItem()); });
    // The tooltip doubles as the description, so fill sets it in one place. The item is null when
    // nothing is current, which empties the label.
    connect(PickList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
        Description->setText(it ? it->toolTip(0) : QString());
    });
    fill(report);
    resize(760, 420);
}

QString TMemoEditDlg::text() const { return TextEdit->toPlainText(); }

// A null item, or a top heading on which the role was never set, gives an empty string, since an
// invalid QVariant converts to one.
QString TMemoEditDlg::expressionOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kExpressionRole).toString() : QString();
}

// Accepts null, because the button passes currentItem() even when no entry is chosen. A selection
// in the text is replaced by the expression; the focus then returns to the editor so typing can go
// on behind it.
void TMemoEditDlg::insertItem(const QTreeWidgetItem* item)
{
    const QString e = expressionOf(item);
    if (e.isEmpty())
        return;
    TextEdit->insertPlainText(e);
    TextEdit->setFocus();
}

// Works in two passes: first the datasets attached to the report, then the references found in the
// memo texts, which add names the first pass did not yield. The map sorts the datasets by name,
// and fill shows them in that order.
QMap<QString, QStringList> TMemoEditDlg::datasetFields(const Report& report)
{
    QMap<QString, QStringList> out;
    for (const auto& src : report.datasets()) {
        // Creates the entry even when no dataset is behind it, so the name is still offered, at
        // first without fields.
        QStringList& fields = out[src->userName()];
        if (Dataset* ds = src->dataset())
            for (int i = 0; i < ds->fieldCount(); ++i)
                fields << ds->field(i).name();
    }
    // fields the template names, also of datasets the window did not hand in
    static const QRegularExpression ref(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\.\"([^\"]+)\""));
    for (const ReportObject* o : report.document().allObjects()) {
        if (o->kind != RObjKind::Memo)
            continue;
        // A memo can hold several references. In [Kunde."Ort"] the first capture is Kunde and the
        // second Ort; the brackets are not part of the match.
        for (auto m = ref.globalMatch(o->text); m.hasNext();) {
            const auto hit = m.next();
            QString name = hit.captured(1);
            // Takes over the spelling already in the map. With Kunde present, a memo's KUNDE."Ort"
            // adds Ort to Kunde; without this step out[name] would open a second entry KUNDE.
            for (auto it = out.keyBegin(); it != out.keyEnd(); ++it)
                if (it->compare(name, Qt::CaseInsensitive) == 0)
                    name = *it;
            QStringList& fields = out[name];
            // Field names are compared without regard to case as well, so a field known from the
            // dataset is not listed again because a memo spells it differently.
            if (!fields.contains(hit.captured(2), Qt::CaseInsensitive))
                fields << hit.captured(2);
        }
    }
    return out;
}

// Builds three branches: datasets, variables and functions. The tree owns the items through their
// parents, so nothing has to be deleted here.
void TMemoEditDlg::fill(const Report& report)
{
    // An empty expr makes the entry a heading that insertItem skips.
    auto add = [](QTreeWidgetItem* parent, const QString& caption, const QString& expr, const QString& tip) {
        auto* it = new QTreeWidgetItem(parent, {caption});
        it->setData(0, kExpressionRole, expr);
        it->setToolTip(0, tip);
        return it;
    };
    auto* data = new QTreeWidgetItem(PickList, {QStringLiteral("Datenmengen")});
    const QMap<QString, QStringList> fields = datasetFields(report);
    for (auto d = fields.cbegin(); d != fields.cend(); ++d) {
        auto* ds = add(data, d.key(), QString(), QString());
        for (const QString& f : d.value()) {
            // Both names go into one arg() call, so a percent sign in a dataset name is not taken
            // for a placeholder. Kunde and Ort give [Kunde."Ort"], the form datasetFields
            // recognises in memos.
            const QString e = QStringLiteral("[%1.\"%2\"]").arg(d.key(), f);
            add(ds, f, e, e);
        }
    }
    auto* vars = new QTreeWidgetItem(PickList, {QStringLiteral("Variablen")});
    // The second part of the pair is only shown as the description; the inserted text is the name
    // in brackets.
    for (const auto& v : report.document().variables)
        add(vars, v.first, QStringLiteral("[%1]").arg(v.first), v.second);
    for (const QString& sys : {QStringLiteral("Page#"), QStringLiteral("TotalPages#"), QStringLiteral("Line#"),
                               QStringLiteral("Date"), QStringLiteral("Time")})
        add(vars, sys, QStringLiteral("[%1]").arg(sys), QStringLiteral("Systemwert"));
    auto* funcs = new QTreeWidgetItem(PickList, {QStringLiteral("Funktionen")});
    QMap<QString, QTreeWidgetItem*> categories;
    for (const TFunctions::Declaration& f : TFunctions::Declarations()) {
        // A reference to the map's slot: a new category starts as a null pointer, and the
        // assignment below stores the heading for the functions that follow. Headings therefore
        // appear in the order of their first function, not sorted.
        QTreeWidgetItem*& cat = categories[f.category];
        if (!cat)
            cat = add(funcs, f.category, QString(), QString());
        // A declaration with a parenthesis inserts the name with an empty pair, such as [Name()],
        // whose arguments the user fills in; one without inserts [Name].
        const bool args = f.declaration.contains(u'(');
        add(cat, f.name, QStringLiteral("[%1%2]").arg(f.name, args ? QStringLiteral("()") : QString()),
            f.declaration + QStringLiteral("\n") + f.description);
    }
    // Opens only the three main branches; the dataset and category headings below them stay
    // closed.
    data->setExpanded(true);
    vars->setExpanded(true);
    funcs->setExpanded(true);
}

} // namespace orvik
