#include "ui/abfragen/abfrageeditor.h"

#include "data/globaldm.h"
#include "data/multiquery.h"
#include "data/queryrun.h"
#include "ui/abfragen/abfrageinputdlg.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

QButtonGroup* radioRow(QWidget* parent, QFormLayout* f, const QString& label, const QStringList& items)
{
    auto* group = new QButtonGroup(parent);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], parent);
        group->addButton(r, i);
        row->addWidget(r);
    }
    group->button(0)->setChecked(true);
    f->addRow(label, row);
    return group;
}

QStringList linesOf(const QPlainTextEdit* memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void showFont(QLabel* label, const TAbfFont& f)
{
    QFont font(f.name);
    font.setPixelSize(f.height);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    label->setFont(font);
}

} // namespace

TAbfrageEditor::TAbfrageEditor(TGlobalDM& globalDM, QWidget* parent) : QDialog(parent), m_g(globalDM)
{
    setWindowTitle(QStringLiteral("Abfrage-Editor"));
    resize(720, 560);
    auto* layout = new QVBoxLayout(this);
    Seiten = new QTabWidget(this);
    layout->addWidget(Seiten);
    buildEinstellungen();
    SqlPage = new QWidget(this);
    auto* s = new QVBoxLayout(SqlPage);
    SqlMemo = new QPlainTextEdit(SqlPage);
    s->addWidget(SqlMemo);
    TestenBtn = new QPushButton(QStringLiteral("testen"), SqlPage);
    s->addWidget(TestenBtn);
    s->addWidget(new QLabel(QStringLiteral("Benutzerdefinierte Parameter mit % kennzeichnen! "), SqlPage));
    MehrschrittPage = new QWidget(this);
    auto* m = new QFormLayout(MehrschrittPage);
    for (int i = 0; i < 4; ++i) {
        TabMemos[size_t(i)] = new QPlainTextEdit(MehrschrittPage);
        m->addRow(QStringLiteral("_Tab%1").arg(i + 1), TabMemos[size_t(i)]);
    }
    GesamtMemo = new QPlainTextEdit(MehrschrittPage);
    m->addRow(QStringLiteral("Gesamt-Abfrage:"), GesamtMemo);
    auto* buttons = new QHBoxLayout;
    DruckenBtn = new QPushButton(QStringLiteral("Drucken"), this);
    SpeichernBtn = new QPushButton(QStringLiteral("Speichern"), this);
    SpeichernUnterBtn = new QPushButton(QStringLiteral("Speichern unter"), this);
    buttons->addWidget(SpeichernBtn);
    buttons->addWidget(SpeichernUnterBtn);
    buttons->addStretch();
    buttons->addWidget(DruckenBtn);
    connect(SpeichernBtn, &QPushButton::clicked, this, [this] { SpeichernClick(); });
    connect(SpeichernUnterBtn, &QPushButton::clicked, this, [this] { SpeichernUnterClick(); });
    layout->addLayout(buttons);
    connect(TestenBtn, &QPushButton::clicked, this, &TAbfrageEditor::TestenClick);
    connect(DruckenBtn, &QPushButton::clicked, this, &TAbfrageEditor::DruckenClick);
    connect(TypGroup, &QButtonGroup::idClicked, this, [this](int id) { SetKind(id); });
    for (QPlainTextEdit* memo : {SqlMemo, GesamtMemo, TabMemos[0], TabMemos[1], TabMemos[2], TabMemos[3]})
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { Changed = true; });

    parameterFrage = [this](const QString& name, QString& value) {
        TAbfrageInputDlg dlg(this);
        return dlg.Execute(name, value);
    };
    meldung = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    oeffnenDialog = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Abfrage öffnen"), m_g.AbfrageVerzeichnis(),
                                            QStringLiteral("Abfragen (*.abf)"));
    };
    speichernDialog = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Abfrage speichern"), m_g.AbfrageVerzeichnis(),
                                            QStringLiteral("Abfragen (*.abf)"));
    };
    frage = [this](const QString& text) {
        return int(QMessageBox::question(this, windowTitle(), text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
    };
    SetContent(TAbfContent());
    Changed = false;
}

bool TAbfrageEditor::SpeichernClick()
{
    if (FileName.isEmpty())
        return SpeichernUnterClick();
    Save(FileName);
    return true;
}

bool TAbfrageEditor::SpeichernUnterClick()
{
    const QString file = speichernDialog();
    if (file.isEmpty())
        return false;
    Save(file);
    return true;
}

void TAbfrageEditor::closeEvent(QCloseEvent* e)
{
    if (!Changed) {
        e->accept();
        return;
    }
    const int answer = frage(QStringLiteral("Sie haben Einstellungen geändert.\n\rSoll die Abfrage gespeichert werden?"));
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !SpeichernClick()))
        e->ignore();
    else
        e->accept();
}

TAbfrageEditor::~TAbfrageEditor()
{
    if (RefreshNoetig && nachAenderung)
        nachAenderung();
}

void TAbfrageEditor::buildEinstellungen()
{
    EinstellungenPage = new QWidget(this);
    auto* f = new QFormLayout(EinstellungenPage);
    TitelEdit = new QLineEdit(EinstellungenPage);
    UntertitelEdit = new QLineEdit(EinstellungenPage);
    f->addRow(QStringLiteral("Titel:"), TitelEdit);
    f->addRow(QStringLiteral("Untertitel:"), UntertitelEdit);
    SpaltenbreiteGroup = radioRow(EinstellungenPage, f, QStringLiteral("Spaltenbreite"),
                                  {QStringLiteral("nach Platzbedarf"), QStringLiteral("nach Vorgabe (in Spalten-Optionen)")});
    AusrichtungGroup = radioRow(EinstellungenPage, f, QStringLiteral("Seitenausrichtung"),
                                {QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    UeberschriftenCheck = new QCheckBox(QStringLiteral("mit Spaltenüberschriften"), EinstellungenPage);
    f->addRow(UeberschriftenCheck);
    UeberschriftLabel = new QLabel(QStringLiteral("Überschrift"), EinstellungenPage);
    DatenLabel = new QLabel(QStringLiteral("Daten"), EinstellungenPage);
    f->addRow(QStringLiteral("Schriftarten"), UeberschriftLabel);
    f->addRow(QString(), DatenLabel);
    HorizontalCheck = new QCheckBox(QStringLiteral("horizontale Trennlinie"), EinstellungenPage);
    VertikalCheck = new QCheckBox(QStringLiteral("vertikale Trennlinie"), EinstellungenPage);
    f->addRow(HorizontalCheck);
    f->addRow(VertikalCheck);
    RandEdit = new QLineEdit(EinstellungenPage);
    f->addRow(QStringLiteral("zusätzlicher linker Rand:"), RandEdit);
    BeschreibungMemo = new QPlainTextEdit(EinstellungenPage);
    f->addRow(QStringLiteral("Beschreibung:"), BeschreibungMemo);
    TypGroup = radioRow(EinstellungenPage, f, QStringLiteral("Abfrage-Typ"),
                        {QStringLiteral("Datenanzeige"), QStringLiteral("Datenveränderung"),
                         QStringLiteral("Mehrschritt-Datenanzeige (Statistik)")});
    for (QLineEdit* e : {TitelEdit, UntertitelEdit, RandEdit})
        connect(e, &QLineEdit::textEdited, this, [this] { Changed = true; });
}

void TAbfrageEditor::SetKind(int kind)
{
    if (QAbstractButton* b = TypGroup->button(kind))
        b->setChecked(true);
    Seiten->clear();
    Seiten->addTab(EinstellungenPage, QStringLiteral("Einstellungen"));
    if (kind != qkMehrschritt)
        Seiten->addTab(SqlPage, QStringLiteral("SQL-Anweisung"));
    else
        Seiten->addTab(MehrschrittPage, QStringLiteral("Mehrschritt-Abfrage"));
    TestenBtn->setVisible(kind == qkDatenanzeige);
    DruckenBtn->setText(kind == qkDatenveraenderung ? QStringLiteral("Ausführen") : QStringLiteral("Drucken"));
    // the list printout of kinds 0 and 2 is not offered
    DruckenBtn->setEnabled(kind == qkDatenveraenderung);
}

TAbfContent TAbfrageEditor::Content() const
{
    TAbfContent c = m_content;
    c.title = TitelEdit->text();
    c.subtitle = UntertitelEdit->text();
    c.widthMode = SpaltenbreiteGroup->checkedId();
    c.orientation = AusrichtungGroup->checkedId();
    c.headings = UeberschriftenCheck->isChecked();
    c.horizontalRule = HorizontalCheck->isChecked();
    c.verticalRule = VertikalCheck->isChecked();
    c.leftMargin = RandEdit->text();
    c.kind = TypGroup->checkedId();
    c.description = linesOf(BeschreibungMemo);
    c.sql = linesOf(SqlMemo);
    for (int i = 0; i < 4; ++i)
        c.subSql[size_t(i)] = linesOf(TabMemos[size_t(i)]);
    c.total = linesOf(GesamtMemo);
    return c;
}

void TAbfrageEditor::SetContent(const TAbfContent& c)
{
    m_content = c;
    TitelEdit->setText(c.title);
    UntertitelEdit->setText(c.subtitle);
    SpaltenbreiteGroup->button(c.widthMode == 1 ? 1 : 0)->setChecked(true);
    AusrichtungGroup->button(c.orientation == 1 ? 1 : 0)->setChecked(true);
    UeberschriftenCheck->setChecked(c.headings);
    showFont(UeberschriftLabel, c.headingFont);
    showFont(DatenLabel, c.dataFont);
    HorizontalCheck->setChecked(c.horizontalRule);
    VertikalCheck->setChecked(c.verticalRule);
    RandEdit->setText(c.leftMargin);
    BeschreibungMemo->setPlainText(c.description.join(u'\n'));
    SqlMemo->setPlainText(c.sql.join(u'\n'));
    for (int i = 0; i < 4; ++i)
        TabMemos[size_t(i)]->setPlainText(c.subSql[size_t(i)].join(u'\n'));
    GesamtMemo->setPlainText(c.total.join(u'\n'));
    SetKind(c.kind);
}

void TAbfrageEditor::Load(const QString& fileName)
{
    TAbfContent c = Content();
    try {
        TAbfFile::load(fileName, c);
    } catch (...) {
        SetContent(c); // what was read before the failure stays
        throw;
    }
    SetContent(c);
    FileName = fileName;
    Changed = false;
}

void TAbfrageEditor::Save(const QString& fileName)
{
    TAbfFile::save(fileName, Content());
    FileName = fileName;
    Changed = false;
}

void TAbfrageEditor::NewAndShow() { exec(); }

void TAbfrageEditor::OpenAndShow()
{
    const QString file = oeffnenDialog();
    if (file.isEmpty())
        return;
    Load(file);
    exec();
}

TQueryFileContent TAbfrageEditor::queryContent() const
{
    const TAbfContent a = Content();
    TQueryFileContent c;
    c.kind = a.kind;
    c.sql = a.sql;
    c.subSql = a.subSql;
    c.total = a.total;
    for (const TAbfField& f : a.fields)
        c.fields << f.field;
    return c;
}

void TAbfrageEditor::TestenClick()
{
    try {
        TMultiQuery q;
        TQueryMacros macros(std::nullopt, parameterFrage);
        if (TQueryRun::open(q, queryContent(), m_g.connectionJahrgangDB(), macros))
            meldung(QStringLiteral("Die Abfrage führt zu einer Antwort."));
    } catch (const std::exception& e) {
        meldung(QString::fromUtf8(e.what()));
    }
}

void TAbfrageEditor::DruckenClick()
{
    if (TypGroup->checkedId() != qkDatenveraenderung)
        return;
    try {
        TQueryMacros macros(std::nullopt, parameterFrage);
        if (!TQueryRun::execute(linesOf(SqlMemo), m_g.connectionJahrgangDB(), macros))
            return;
        RefreshNoetig = true;
        meldung(QStringLiteral("Der Befehl wurde erfolgreich ausgeführt."));
    } catch (const std::exception& e) {
        meldung(QString::fromUtf8(e.what()));
    }
}

} // namespace orvik
