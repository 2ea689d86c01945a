/*
 * Runs the modal editor for a report template, with a toolbar, one tab per page, a property panel
 * and an undo stack. Once the form is open, changes to the template go between beginEdit and
 * endEdit, mostly through edit(); the saved template before and after is compared, and a differing
 * pair is pushed as a TDesignerSnapshotCommand. The selection is kept by object name and resolved
 * against the document on each use, since undo reloads the template. refresh() then brings title,
 * buttons, panel and page views in line with the template.
 */
#include "frxdesignerform.h"

#include "platform/reports/report.h"
#include "platform/reports/textmeasurer.h"
#include "reports/abifrreport.h"
#include "reports/reportenvironment.h"
#include "ui/reports/designerpageview.h"
#include "ui/reports/designersnapshotcommand.h"
#include "ui/reports/memoeditdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cmath>

namespace orvik {

namespace {

double mm(RUnit u) { return u / 100.0; }

QDoubleSpinBox* mmSpin(QWidget* parent, const QString& name, double min, double max, double step)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setSuffix(QStringLiteral(" mm"));
    return s;
}
// Rounds, because a cast alone would cut: 0.29 * 100 is slightly below 29 in a double and would
// become 28.
RUnit units(double mm) { return RUnit(std::lround(mm * 100)); }

} // namespace

TfrxDesignerForm::TfrxDesignerForm(Report& report, const Settings& settings, QWidget* parent)
    : QDialog(parent), m_report(report), m_settings(settings)
{
    setObjectName(QStringLiteral("frxDesignerForm"));
    setModal(true);
    Undo = new QUndoStack(this);
    // Page 0 is meant for the data page, so fewer than two pages means there is no page to design.
    // This bypasses the undo stack, so the form still starts unmodified.
    if (m_report.document().pageCount() < 2)
        makeEmptyTemplate();

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    main->addLayout(bar);
    SaveB = tool(QStringLiteral("SaveB"), QStringLiteral("Speichern"));
    SaveAsB = tool(QStringLiteral("SaveAsB"), QStringLiteral("Speichern unter..."));
    UndoB = tool(QStringLiteral("UndoB"), QStringLiteral("Rückgängig"));
    RedoB = tool(QStringLiteral("RedoB"), QStringLiteral("Wiederholen"));
    SelectB = tool(QStringLiteral("SelectB"), QStringLiteral("Auswählen"));
    MemoB = tool(QStringLiteral("MemoB"), QStringLiteral("Text"));
    LineB = tool(QStringLiteral("LineB"), QStringLiteral("Linie"));
    PictureB = tool(QStringLiteral("PictureB"), QStringLiteral("Bild..."));
    DeleteB = tool(QStringLiteral("DeleteB"), QStringLiteral("Löschen"));
    // A click toggles the clicked button by itself, and setTool then sets all four to match the
    // tool.
    for (QToolButton* b : {SelectB, MemoB, LineB, PictureB})
        b->setCheckable(true);
    SelectB->setChecked(true);
    for (QToolButton* b : {SaveB, SaveAsB, UndoB, RedoB, SelectB, MemoB, LineB, PictureB, DeleteB})
        bar->addWidget(b);
    bar->addStretch(1);
    FileLabel = new QLabel(this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    bar->addWidget(FileLabel);

    auto* split = new QSplitter(this);
    Pages = new QTabWidget(split);
    Pages->setObjectName(QStringLiteral("Pages"));
    split->addWidget(Pages);
    split->addWidget(buildPanel());
    split->setStretchFactor(0, 1);
    main->addWidget(split, 1);
    SelectionLabel = new QLabel(this);
    SelectionLabel->setObjectName(QStringLiteral("SelectionLabel"));
    SelectionLabel->setContentsMargins(6, 2, 6, 2);
    main->addWidget(SelectionLabel);

    connect(SaveB, &QToolButton::clicked, this, [this] { save(); });
    connect(SaveAsB, &QToolButton::clicked, this, [this] { saveAs(); });
    connect(UndoB, &QToolButton::clicked, Undo, &QUndoStack::undo);
    connect(RedoB, &QToolButton::clicked, Undo, &QUndoStack::redo);
    connect(SelectB, &QToolButton::clicked, this, [this] { setTool(SelectTool); });
    connect(MemoB, &QToolButton::clicked, this, [this] { setTool(MemoTool); });
    connect(LineB, &QToolButton::clicked, this, [this] { setTool(LineTool); });
    connect(PictureB, &QToolButton::clicked, this, [this] { setTool(PictureTool); });
    connect(DeleteB, &QToolButton::clicked, this, &TfrxDesignerForm::deleteSelection);
    // Also fires when undo or redo leaves or regains the saved state, which keeps the asterisk in
    // the title right.
    connect(Undo, &QUndoStack::cleanChanged, this, [this] { refresh(); });

    // Both need the buttons, Pages and the panel's controls, so they run only once everything is
    // built.
    rebuildTabs();
    refresh();
    resize(1100, 900);
}

// Undo is a child and is deleted by the QObject destructor, when refresh() would already use
// destroyed members.
TfrxDesignerForm::~TfrxDesignerForm()
{
    // the stack, destroyed after this form's members, still reports itself not clean
    Undo->disconnect(this);
}

void TfrxDesignerForm::Design(TAbiFrxReportDM& dm)
{
    // The form edits dm.Report itself, not a copy, so the report holds the changes even before
    // they are saved to a file.
    TfrxDesignerForm f(*dm.Report, dm.frxDesigner, QApplication::activeWindow());
    f.exec();
}

QToolButton* TfrxDesignerForm::tool(const QString& name, const QString& text)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QWidget* TfrxDesignerForm::buildPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Properties"));
    auto* l = new QVBoxLayout(panel);
    auto* text = new QGroupBox(QStringLiteral("Text"), panel);
    auto* tl = new QVBoxLayout(text);
    TextB = tool(QStringLiteral("TextB"), QStringLiteral("Text bearbeiten..."));
    FontB = tool(QStringLiteral("FontB"), QStringLiteral("Schrift..."));
    tl->addWidget(TextB);
    tl->addWidget(FontB);
    auto* align = new QFormLayout;
    HAlign = new QComboBox(text);
    HAlign->setObjectName(QStringLiteral("HAlign"));
    // The order of the entries must follow RHAlign, as the index is cast straight to it; the same
    // goes for VAlign and RVAlign.
    HAlign->addItems({QStringLiteral("links"), QStringLiteral("zentriert"), QStringLiteral("rechts"),
                      QStringLiteral("Blocksatz")});
    VAlign = new QComboBox(text);
    VAlign->setObjectName(QStringLiteral("VAlign"));
    VAlign->addItems({QStringLiteral("oben"), QStringLiteral("mittig"), QStringLiteral("unten")});
    align->addRow(QStringLiteral("waagerecht"), HAlign);
    align->addRow(QStringLiteral("senkrecht"), VAlign);
    tl->addLayout(align);
    l->addWidget(text);

    auto* frame = new QGroupBox(QStringLiteral("Rahmen"), panel);
    auto* fl = new QFormLayout(frame);
    auto check = [frame](const QString& name, const QString& caption) {
        auto* c = new QCheckBox(caption, frame);
        c->setObjectName(name);
        return c;
    };
    FrameLeft = check(QStringLiteral("FrameLeft"), QStringLiteral("links"));
    FrameTop = check(QStringLiteral("FrameTop"), QStringLiteral("oben"));
    FrameRight = check(QStringLiteral("FrameRight"), QStringLiteral("rechts"));
    FrameBottom = check(QStringLiteral("FrameBottom"), QStringLiteral("unten"));
    auto* sides = new QHBoxLayout;
    for (QCheckBox* c : {FrameLeft, FrameTop, FrameRight, FrameBottom})
        sides->addWidget(c);
    fl->addRow(sides);
    FrameWidth = mmSpin(frame, QStringLiteral("FrameWidth"), 0.05, 5, 0.05);
    fl->addRow(QStringLiteral("Breite"), FrameWidth);
    l->addWidget(frame);

    auto* band = new QGroupBox(QStringLiteral("Band"), panel);
    auto* bl = new QFormLayout(band);
    BandHeight = mmSpin(band, QStringLiteral("BandHeight"), 0, 1000, 1);
    bl->addRow(QStringLiteral("Höhe"), BandHeight);
    l->addWidget(band);
    l->addStretch(1);

    connect(TextB, &QToolButton::clicked, this, &TfrxDesignerForm::editText);
    connect(FontB, &QToolButton::clicked, this, &TfrxDesignerForm::chooseFont);
    // updatePanel sets the controls from the selection; without the m_updating test here and in
    // the handlers below, that would count as input and write the shown value back to all selected
    // memos.
    connect(HAlign, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_updating)
            setHAlign(RHAlign(i));
    });
    connect(VAlign, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_updating)
            setVAlign(RVAlign(i));
    });
    // Each box sends the state of all four, since frameSides is one bit set.
    for (QCheckBox* c : {FrameLeft, FrameTop, FrameRight, FrameBottom})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (m_updating)
                return;
            setFrameSides((FrameLeft->isChecked() ? rfLeft : 0) | (FrameTop->isChecked() ? rfTop : 0)
                          | (FrameRight->isChecked() ? rfRight : 0) | (FrameBottom->isChecked() ? rfBottom : 0));
        });
    connect(FrameWidth, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!m_updating)
            setFrameWidth(units(v));
    });
    connect(BandHeight, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!m_updating)
            setBandHeight(units(v));
    });
    return panel;
}

void TfrxDesignerForm::makeEmptyTemplate()
{
    // a report without template starts with one page of the defaults
    ReportDocument& d = m_report.document();
    // Puts the data page in front, ahead of the printable page added below.
    if (d.pageCount() == 0)
        d.addPage(std::make_unique<ReportObject>(RObjKind::DataPage, QStringLiteral("Daten")));
    auto page = std::make_unique<ReportObject>(RObjKind::Page, d.uniqueName(QStringLiteral("Seite")));
    page->paper = m_settings.Paper;
    page->landscape = m_settings.Landscape;
    page->marginLeft = page->marginTop = page->marginRight = page->marginBottom = m_settings.Margin;
    auto band = std::make_unique<ReportObject>(RObjKind::Band, d.uniqueName(QStringLiteral("Berichtstitel")));
    band->bandKind = RBandKind::ReportTitle;
    band->height = 2000;
    // Ownership passes on with each move, from band to page and from page to document; neither
    // local may be used after it.
    page->add(std::move(band));
    d.addPage(std::move(page));
}

void TfrxDesignerForm::rebuildTabs()
{
    const int current = Pages->currentIndex();
    // Deleting a tab's widget also removes the tab, so count() falls and the loop ends.
    while (Pages->count())
        delete Pages->widget(0);
    const ReportDocument& d = m_report.document();
    // i is the position in the document, not the tab number: with a data page at 0 the first tab
    // shows page 1. The view keeps i, and viewOf searches by it.
    for (int i = 0; i < d.pageCount(); ++i) {
        if (d.page(i)->kind != RObjKind::Page)
            continue;
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("PageScroll%1").arg(i));
        scroll->setBackgroundRole(QPalette::Dark);
        auto* view = new TDesignerPageView(*this, i);
        // The scroll area does not resize its widget by default, so the view has to bring its own
        // size.
        view->resize(view->sizeHint());
        scroll->setWidget(view);
        Pages->addTab(scroll, d.page(i)->name);
    }
    // Rebuilding after an undo keeps the open tab, unless there are now too few pages.
    if (current >= 0 && current < Pages->count())
        Pages->setCurrentIndex(current);
}

TDesignerPageView* TfrxDesignerForm::viewOf(int pageIndex) const
{
    for (int t = 0; t < Pages->count(); ++t)
        if (auto* s = qobject_cast<QScrollArea*>(Pages->widget(t)))
            if (auto* v = qobject_cast<TDesignerPageView*>(s->widget()); v && v->pageIndex() == pageIndex)
                return v;
    return nullptr;
}

TDesignerPageView* TfrxDesignerForm::currentView() const
{
    auto* s = qobject_cast<QScrollArea*>(Pages->currentWidget());
    return s ? qobject_cast<TDesignerPageView*>(s->widget()) : nullptr;
}

void TfrxDesignerForm::setTool(Tool tool)
{
    m_tool = tool;
    SelectB->setChecked(tool == SelectTool);
    MemoB->setChecked(tool == MemoTool);
    LineB->setChecked(tool == LineTool);
    PictureB->setChecked(tool == PictureTool);
}

void TfrxDesignerForm::setSelection(const QStringList& names)
{
    m_selection = names;
    // Names without an object are dropped by refresh(), so callers need not check them.
    refresh();
}

QList<ReportObject*> TfrxDesignerForm::selectedObjects() const
{
    QList<ReportObject*> out;
    // Skips pages and names that no longer exist. The order is that of the selection, which
    // decides whose values the panel shows.
    for (const QString& n : m_selection)
        if (ReportObject* o = m_report.document().findObject(n); o && !o->isPage())
            out << o;
    return out;
}

QList<ReportObject*> TfrxDesignerForm::selectedMemos() const
{
    QList<ReportObject*> out;
    for (ReportObject* o : selectedObjects())
        if (o->kind == RObjKind::Memo)
            out << o;
    return out;
}

ReportObject* TfrxDesignerForm::selectedMemo() const
{
    const QList<ReportObject*> m = selectedMemos();
    // With several memos selected there is no single text to edit, so the result is null as for
    // none.
    return m.size() == 1 ? m.first() : nullptr;
}

void TfrxDesignerForm::beginEdit() { m_before = m_report.saveToData(); }

bool TfrxDesignerForm::endEdit(const QString& text)
{
    QByteArray after = m_report.saveToData();
    // No difference means no undo step; a drag back to the start or a value set to what it was
    // leaves the stack alone.
    if (after == m_before) {
        refresh();
        return false;
    }
    // The callback is not called by this push but by later undos and redos, where pages may have
    // come or gone; the push itself is covered by the refresh() below.
    Undo->push(new TDesignerSnapshotCommand(m_report, std::move(m_before), std::move(after), text, [this] {
        rebuildTabs();
        refresh();
    }));
    refresh();
    return true;
}

bool TfrxDesignerForm::edit(const QString& text, const std::function<void()>& change)
{
    // change must not call edit() itself: m_before is shared, and the inner call would overwrite
    // the outer snapshot.
    beginEdit();
    change();
    return endEdit(text);
}

void TfrxDesignerForm::moveSelection(RUnit dx, RUnit dy)
{
    edit(QStringLiteral("Verschieben"), [&] {
        // Bands are stacked by their heights and have no position of their own to move. With no
        // other object selected nothing changes and no undo step arises.
        for (ReportObject* o : selectedObjects())
            if (!o->isBand()) {
                o->left += dx;
                o->top += dy;
            }
    });
}

void TfrxDesignerForm::setMemoText(const QString& text)
{
    edit(QStringLiteral("Text ändern"), [&] {
        if (ReportObject* m = selectedMemo())
            m->text = text;
    });
}

void TfrxDesignerForm::editText()
{
    ReportObject* m = selectedMemo();
    if (!m)
        return;
    TMemoEditDlg dlg(m_report, m->text, this);
    if (dlg.exec() == QDialog::Accepted)
        setMemoText(dlg.text());
}

void TfrxDesignerForm::chooseFont()
{
    const QList<ReportObject*> memos = selectedMemos();
    if (memos.isEmpty())
        return;
    // The first memo supplies the starting font, but the result goes to all selected memos.
    RFont f = memos.first()->font;
    bool ok = false;
    // A set chooseFontDialog replaces the Qt dialog, as chooseImageFile, chooseSaveFile and
    // askSave do for theirs.
    if (chooseFontDialog) {
        ok = chooseFontDialog(f);
    } else {
        const QFont q = QFontDialog::getFont(&ok, TextMeasurer::qfont(f), this, QStringLiteral("Schrift"));
        if (ok) {
            // f starts as a copy, so whatever RFont holds beyond these five keeps the first memo's
            // value.
            f.name = q.family();
            f.size = q.pointSizeF();
            f.bold = q.bold();
            f.italic = q.italic();
            f.underline = q.underline();
        }
    }
    if (ok)
        setFont(f);
}

void TfrxDesignerForm::editMemos(const QString& text, const std::function<void(ReportObject&)>& set)
{
    // One edit around the whole loop, so a single undo reverts all memos.
    edit(text, [&] {
        for (ReportObject* m : selectedMemos())
            set(*m);
    });
}

void TfrxDesignerForm::setFont(const RFont& font)
{
    editMemos(QStringLiteral("Schrift"), [&](ReportObject& m) { m.font = font; });
}

void TfrxDesignerForm::setFrameSides(int sides)
{
    // Replaces the whole set of sides: memos that had other sides than the first one take over its
    // set as soon as one box is toggled.
    editMemos(QStringLiteral("Rahmen"), [&](ReportObject& m) { m.frameSides = sides; });
}

void TfrxDesignerForm::setFrameWidth(RUnit width)
{
    editMemos(QStringLiteral("Rahmenbreite"), [&](ReportObject& m) { m.frameWidth = width; });
}

void TfrxDesignerForm::setHAlign(RHAlign align)
{
    editMemos(QStringLiteral("Ausrichtung"), [&](ReportObject& m) { m.hAlign = align; });
}

void TfrxDesignerForm::setVAlign(RVAlign align)
{
    editMemos(QStringLiteral("Ausrichtung"), [&](ReportObject& m) { m.vAlign = align; });
}

void TfrxDesignerForm::setBandHeight(RUnit height)
{
    const QList<ReportObject*> sel = selectedObjects();
    // A height applies to exactly one band; with several selected nothing happens.
    if (sel.size() != 1 || !sel.first()->isBand())
        return;
    edit(QStringLiteral("Bandhöhe"), [&] { sel.first()->height = height; });
    if (TDesignerPageView* v = currentView())
        v->resize(v->sizeHint());
}

void TfrxDesignerForm::addAt(ReportObject& band, RUnit left, RUnit top)
{
    // Kept before setTool resets it; each choice of a tool therefore adds at most one object, and
    // cancelling the picture dialog also ends it.
    const Tool t = m_tool;
    setTool(SelectTool);
    ReportObject* o = nullptr;
    if (t == MemoTool)
        o = addObject(RObjKind::Memo, band, left, top);
    else if (t == LineTool)
        o = addObject(RObjKind::Line, band, left, top);
    else if (t == PictureTool) {
        const QString file = chooseImageFile
            ? chooseImageFile()
            : QFileDialog::getOpenFileName(this, QStringLiteral("Bild einfügen"), QString(),
                                           QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp)"));
        if (!file.isEmpty())
            o = addPicture(file, band, left, top);
    }
    if (o)
        setSelection({o->name});
}

ReportObject* TfrxDesignerForm::addObject(RObjKind kind, ReportObject& band, RUnit left, RUnit top)
{
    ReportObject* added = nullptr;
    const QString base = kind == RObjKind::Memo ? QStringLiteral("Memo")
        : kind == RObjKind::Line                ? QStringLiteral("Linie")
                                                : QStringLiteral("Bild");
    edit(QStringLiteral("Einfügen"), [&] {
        auto o = std::make_unique<ReportObject>(kind, m_report.document().uniqueName(base));
        o->left = left;
        o->top = top;
        // Starting sizes: a memo is 40 x 5 mm, a line is 40 mm long and level with height 0, a
        // picture is 30 x 30 mm.
        o->width = kind == RObjKind::Picture ? 3000 : 4000;
        o->height = kind == RObjKind::Memo ? 500 : kind == RObjKind::Line ? 0 : 3000;
        if (kind == RObjKind::Memo) {
            o->font = m_settings.DefaultFont;
            o->text = QStringLiteral("Text");
        }
        // The band takes ownership. The pointer stays usable after edit(), because the first redo
        // of the pushed command does not reload the template.
        added = band.add(std::move(o));
    });
    return added;
}

ReportObject* TfrxDesignerForm::addPicture(const QString& file, ReportObject& band, RUnit left, RUnit top)
{
    QFile f(file);
    QByteArray data;
    if (f.open(QIODevice::ReadOnly))
        data = f.readAll();
    // The file is read twice: the bytes go into the template unchanged, while the decoded image
    // only shows that it is readable and gives the size.
    QImageReader reader(file);
    const QByteArray format = reader.format().toLower();
    const QImage image = reader.read();
    // Checked before edit(), so a file that cannot be read leaves template and undo stack
    // untouched.
    if (data.isEmpty() || image.isNull()) {
        TReportEnvironment::Current().ShowWarning(
            QString(), QStringLiteral("Das Bild %1 kann nicht gelesen werden: %2")
                           .arg(file, data.isEmpty() ? f.errorString() : reader.errorString()));
        return nullptr;
    }
    ReportObject* added = nullptr;
    edit(QStringLiteral("Bild einfügen"), [&] {
        ReportPicture pic;
        pic.data = data;
        pic.format = format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
        m_report.document().pictures.push_back(std::move(pic));
        auto o = std::make_unique<ReportObject>(RObjKind::Picture, m_report.document().uniqueName(QStringLiteral("Bild")));
        o->left = left;
        o->top = top;
        // The picture was just appended, so its position is the last one.
        o->imageIndex = int(m_report.document().pictures.size()) - 1;
        // the picture's size at 96 dpi, at most 8 cm wide
        o->width = std::min(8000, int(std::lround(image.width() * 2540.0 / 96)));
        // Follows from the limited width so that the proportions hold: 800 x 600 pixels would be
        // 21167 wide, are cut to 8000 and become 6000 high.
        o->height = int(std::lround(double(o->width) * image.height() / std::max(1, image.width())));
        added = band.add(std::move(o));
    });
    return added;
}

void TfrxDesignerForm::deleteSelection()
{
    const QList<ReportObject*> sel = selectedObjects();
    // Bands stay even when selected. The data of a deleted picture is not removed from pictures
    // here, so the imageIndex of other objects remains right.
    edit(QStringLiteral("Löschen"), [&] {
        for (ReportObject* o : sel)
            if (!o->isBand() && o->parent())
                o->parent()->take(o);
    });
    m_selection.clear();
    refresh();
}

// Undoing back to the last saved step counts as unmodified.
bool TfrxDesignerForm::isModified() const { return !Undo->isClean(); }

bool TfrxDesignerForm::saveTo(const QString& file)
{
    QString error;
    const QFileInfo fi(file);
    // Creates missing folders first; mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(fi.absolutePath()))
        error = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(fi.absolutePath());
    else
        m_report.document().saveToFile(file, &error);
    if (!error.isEmpty()) {
        TReportEnvironment::Current().ShowWarning(
            QString(), QStringLiteral("Die Vorlage wurde nicht gespeichert.\n") + error);
        return false;
    }
    // Only after a successful write, so a failed one keeps the old name and the modified mark.
    m_report.fileName = file;
    Undo->setClean();
    // Needed when an unchanged template is saved under a new name: setClean then emits nothing,
    // but title and label must change.
    refresh();
    return true;
}

bool TfrxDesignerForm::save()
{
    if (m_report.fileName.isEmpty())
        return saveAs();
    return saveTo(m_report.fileName);
}

bool TfrxDesignerForm::saveAs()
{
    // The dialog opens in SaveDir even if the template came from elsewhere, with the present file
    // name proposed.
    const QString start = m_settings.SaveDir;
    QString file = chooseSaveFile
        ? chooseSaveFile(start)
        : QFileDialog::getSaveFileName(this, QStringLiteral("Vorlage speichern unter"),
                                       m_report.fileName.isEmpty() ? start
                                                                   : QDir(start).filePath(QFileInfo(m_report.fileName).fileName()),
                                       FileFilter());
    if (file.isEmpty())
        return false;
    // "Rechnung" becomes "Rechnung.fr3"; a name that already has a suffix is kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".fr3");
    return saveTo(file);
}

// QDialog leads both Escape and the window's close button here, so the question is asked in one
// place.
void TfrxDesignerForm::reject()
{
    if (m_settings.CloseQuery && isModified()) {
        const QString text = QStringLiteral("Die Vorlage wurde geändert. Sollen die Änderungen gespeichert werden?");
        const QMessageBox::StandardButton answer = askSave
            ? askSave(text)
            : QMessageBox::question(this, windowTitle(), text,
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        // Cancel keeps the editor open, and so does Yes when the save fails or its dialog is
        // cancelled; No closes without writing.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !save()))
            return;
    }
    QDialog::reject();
}

void TfrxDesignerForm::refresh()
{
    const QString name = m_report.fileName.isEmpty() ? QStringLiteral("Unbenannt.fr3") : QFileInfo(m_report.fileName).fileName();
    setWindowTitle(QStringLiteral("Vorlage bearbeiten - ") + name + (isModified() ? QStringLiteral(" *") : QString()));
    FileLabel->setText(m_report.fileName);
    UndoB->setEnabled(Undo->canUndo());
    RedoB->setEnabled(Undo->canRedo());
    UndoB->setToolTip(Undo->undoText());
    RedoB->setToolTip(Undo->redoText());
    // names of objects that are gone (undo, delete) leave the selection
    QStringList kept;
    for (const QString& n : m_selection)
        if (m_report.document().findObject(n))
            kept << n;
    m_selection = kept;
    updatePanel();
    for (int t = 0; t < Pages->count(); ++t)
        if (auto* s = qobject_cast<QScrollArea*>(Pages->widget(t)))
            if (QWidget* v = s->widget()) {
                // The view's height depends on its bands, so a changed band height must reach the
                // scroll area through the size.
                v->resize(v->sizeHint());
                v->update();
            }
}

void TfrxDesignerForm::updatePanel()
{
    m_updating = true;
    const QList<ReportObject*> sel = selectedObjects();
    const QList<ReportObject*> memos = selectedMemos();
    const ReportObject* memo = memos.isEmpty() ? nullptr : memos.first();
    const bool band = sel.size() == 1 && sel.first()->isBand();
    TextB->setEnabled(memos.size() == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{FontB, HAlign, VAlign, FrameLeft, FrameTop, FrameRight,
                                                     FrameBottom, FrameWidth})
        w->setEnabled(memo);
    // Disabled for a single band but not for a group that contains bands, as deleteSelection skips
    // them.
    DeleteB->setEnabled(!sel.isEmpty() && !band);
    BandHeight->setEnabled(band);
    // With several memos the panel shows the values of the first.
    if (memo) {
        HAlign->setCurrentIndex(int(memo->hAlign));
        VAlign->setCurrentIndex(int(memo->vAlign));
        FrameLeft->setChecked(memo->frameSides & rfLeft);
        FrameTop->setChecked(memo->frameSides & rfTop);
        FrameRight->setChecked(memo->frameSides & rfRight);
        FrameBottom->setChecked(memo->frameSides & rfBottom);
        // The spin box limits what it shows to 0.05 to 5 mm; as m_updating is set, a memo outside
        // that range keeps its own width.
        FrameWidth->setValue(mm(memo->frameWidth));
    }
    if (band)
        BandHeight->setValue(mm(sel.first()->height));
    QString s;
    if (sel.isEmpty())
        s = QStringLiteral("Nichts ausgewählt");
    else if (band)
        s = TDesignerPageView::bandCaption(*sel.first()) + QStringLiteral(", Höhe %1 mm").arg(mm(sel.first()->height), 0, 'f', 2);
    else if (sel.size() == 1) {
        const ReportObject* o = sel.first();
        s = QStringLiteral("%1: links %2 mm, oben %3 mm, Breite %4 mm, Höhe %5 mm")
                .arg(o->name)
                .arg(mm(o->left), 0, 'f', 2)
                .arg(mm(o->top), 0, 'f', 2)
                .arg(mm(o->width), 0, 'f', 2)
                .arg(mm(o->height), 0, 'f', 2);
    } else
        s = QStringLiteral("%1 Objekte ausgewählt").arg(sel.size());
    SelectionLabel->setText(s);
    // An early return before this line would leave the panel ignoring all input.
    m_updating = false;
}

} // namespace orvik
