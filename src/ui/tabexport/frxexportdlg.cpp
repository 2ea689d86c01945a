/*
 * Lets the user choose the target file, table kind and character set of an export, then runs it.
 * The constructor builds the controls, installs the standard save dialog and success message, and
 * ends with FormCreate, which loads the stored choice. The numbers 0, 1 and 2 stand for text,
 * dBase and Paradox throughout: as radio button ids, as indexes of the two tables below and as the
 * argument of combo(). OKButtonClick writes the choice back to the global module before it starts
 * the export, so a failed export does not lose it.
 */
#include "ui/tabexport/frxexportdlg.h"

#include "data/globaldm.h"
#include "platform/ui/errorbox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Indexed by the radio button id, as is kEndungen; both must keep the order in which the
// constructor adds the buttons.
const TableKinds kKinds[3] = {tkText, tkdBase, tkParadox};
const char* const kEndungen[3] = {".txt", ".dbf", ".db"};

} // namespace

TFrxExportDlg::TFrxExportDlg(QWidget* owner, const QList<Dataset*>& weitere, Dataset* haupt, TGlobalDM* global)
    : QDialog(owner), mainDS(haupt), addDS(weitere), Export(this), m_global(global)
{
    setObjectName(QStringLiteral("FrxExportDlg"));
    setWindowTitle(QStringLiteral("Daten exportieren"));
    Export.Source = haupt;
    auto* ziel = new QHBoxLayout;
    ziel->addWidget(new QLabel(QStringLiteral("Ziel-Tabelle:"), this));
    DestLabel = new QLabel(this);
    DestLabel->setMinimumWidth(280);
    ziel->addWidget(DestLabel, 1);
    ZielAendern = new QPushButton(QStringLiteral("&Ändern"), this);
    ziel->addWidget(ZielAendern);

    auto* typBox = new QGroupBox(QStringLiteral("Typ der Ziel-Tabelle"), this);
    auto* typLayout = new QVBoxLayout(typBox);
    ZielTyp = new QButtonGroup(this);
    TextRB = new QRadioButton(QStringLiteral("Text-Datei"), typBox);
    dBaseRB = new QRadioButton(QStringLiteral("dBase IV-Format"), typBox);
    ParadoxRB = new QRadioButton(QStringLiteral("Paradox-Format"), typBox);
    int pos = 0;
    // The ids follow the order of this list: text 0, dBase 1, Paradox 2.
    for (QRadioButton* b : {TextRB, dBaseRB, ParadoxRB}) {
        ZielTyp->addButton(b, pos++);
        typLayout->addWidget(b);
    }
    TextCombo = new QComboBox(this);
    dBaseCombo = new QComboBox(this);
    ParadoxCombo = new QComboBox(this);
    auto* sprache = new QFormLayout;
    auto* zeichen = new QVBoxLayout;
    for (QComboBox* c : {TextCombo, dBaseCombo, ParadoxCombo})
        zeichen->addWidget(c);
    sprache->addRow(QStringLiteral("Zeichensatz:"), zeichen);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(typBox);
    mitte->addLayout(sprache);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(AbbrechenBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ziel);
    layout->addLayout(mitte);
    layout->addLayout(knoepfe);

    // idClicked comes from the user's clicks, not from setChecked, so loading the stored kind in
    // FormCreate leaves the extension of the stored file name alone.
    connect(ZielTyp, &QButtonGroup::idClicked, this, &TFrxExportDlg::ZielTypClick);
    connect(ZielAendern, &QPushButton::clicked, this, &TFrxExportDlg::ZielAendernClick);
    connect(OKBtn, &QPushButton::clicked, this, &TFrxExportDlg::OKButtonClick);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    // On cancel the caller's file name stays untouched. With no name yet the dialog starts at the
    // root folder.
    m_speichern = [](QWidget* parent, QString& file) {
        QFileDialog dlg(parent, QStringLiteral("Ziel-Tabelle bestimmen"), file.isEmpty() ? QDir::rootPath() : file);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setNameFilters({QStringLiteral("dBase-Tabelle (*.dbf)"), QStringLiteral("Paradox-Tabelle (*.db)"),
                            QStringLiteral("Ascii-Daten (*.txt)"), QStringLiteral("Alle Dateien (*.*)")});
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return false;
        file = dlg.selectedFiles().first();
        return true;
    };
    m_meldung = [](QWidget* parent, const QString& text) { QMessageBox::information(parent, QString(), text); };
    // Must come last, because it fills the combo boxes and checks a button of the group built
    // above.
    FormCreate();
}

// Positions other than 0 and 2 fall to the dBase box, so the result is never null.
QComboBox* TFrxExportDlg::combo(int position) const
{
    return position == 0 ? TextCombo : position == 2 ? ParadoxCombo : dBaseCombo;
}

void TFrxExportDlg::FormCreate()
{
    TextCombo->addItems(TableLanguageList(tkText));
    dBaseCombo->addItems(TableLanguageList(tkdBase));
    ParadoxCombo->addItems(TableLanguageList(tkParadox));
    // A stored kind outside the range is pulled to the nearest one, for example 7 to 2 (Paradox).
    // Without a global module dBase is preselected.
    const int typ = m_global ? std::clamp(m_global->ExportTyp, 0, 2) : 1;
    if (m_global) {
        // The stored index is limited to the list: 99 in a list of three entries selects entry 2.
        TextCombo->setCurrentIndex(std::clamp(m_global->ExportTextLang, 0, TextCombo->count() - 1));
        dBaseCombo->setCurrentIndex(std::clamp(m_global->ExportdBaseLang, 0, dBaseCombo->count() - 1));
        ParadoxCombo->setCurrentIndex(std::clamp(m_global->ExportParadoxLang, 0, ParadoxCombo->count() - 1));
        DestLabel->setText(m_global->ExportFilename);
    }
    ZielTyp->button(typ)->setChecked(true);
    for (int p = 0; p < 3; ++p)
        combo(p)->setVisible(p == typ);
}

// Replaces the last extension or appends one if the name has none. "liste.dbf" at position 0
// becomes "liste.txt"; in "C:\a.b\liste" the dot lies before the name's start, so the result is
// "C:\a.b\liste.txt".
QString TFrxExportDlg::MitEndung(const QString& file, int position)
{
    // the extension of the file's name, not a dot of its folder
    const qsizetype name = std::max(file.lastIndexOf(u'/'), file.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = file.lastIndexOf(u'.');
    const QString stamm = dot >= name ? file.left(dot) : file;
    return stamm + QString::fromLatin1(kEndungen[std::clamp(position, 0, 2)]);
}

void TFrxExportDlg::ZielTypClick(int position)
{
    // After a click the button is already checked; this serves direct calls. setChecked does not
    // raise idClicked, so the method does not call itself again.
    if (ZielTyp->checkedId() != position)
        ZielTyp->button(position)->setChecked(true);
    for (int p = 0; p < 3; ++p)
        combo(p)->setVisible(p == position);
    DestLabel->setText(MitEndung(DestLabel->text(), position));
}

void TFrxExportDlg::ZielAendernClick()
{
    QString file = DestLabel->text();
    if (m_speichern(this, file))
        DestLabel->setText(file);
}

void TFrxExportDlg::OKButtonClick()
{
    // checkedId is -1 when no button is checked, which would be an invalid index into kKinds.
    const int typ = std::max(0, ZielTyp->checkedId());
    try {
        if (m_global) {
            m_global->ExportTyp = typ;
            m_global->ExportTextLang = TextCombo->currentIndex();
            m_global->ExportdBaseLang = dBaseCombo->currentIndex();
            m_global->ExportParadoxLang = ParadoxCombo->currentIndex();
            m_global->ExportFilename = DestLabel->text();
            m_global->WriteExportSettings();
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor when the try block is left, on success before the message and on an
        // exception before the error box opens.
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        Export.DestTableName = DestLabel->text();
        Export.ExportType = kKinds[typ];
        // The languages of one kind are numbered consecutively from FirstTableLanguage, so the
        // list position is added to it; an empty box (-1) counts as the first.
        Export.ExportLang = TableLanguages(FirstTableLanguage[kKinds[typ]] + std::max(0, combo(typ)->currentIndex()));
        Export.Execute(addDS);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        // Returning without accept keeps the dialog open, so the user can change the target and
        // try again.
        return;
    }
    m_meldung(this, QStringLiteral("Export erfolgreich."));
    accept();
}

} // namespace orvik
