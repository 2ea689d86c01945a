#pragma once

#include "platform/reports/reportobject.h"
#include "reports/abifrxreportdm.h"

#include <QByteArray>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTabWidget;
class QToolButton;
class QUndoStack;

namespace orvik {

class Report;
class TDesignerPageView;

// The small template editor: the report's pages as tabs, objects moved and
// resized on a 1 mm grid, memo texts, fonts, frames and alignment, band
// heights, memos, lines and pictures added or deleted; every edit can be
// undone. Saves to the report's file name or another one, atomically.
class TfrxDesignerForm : public QDialog {
    Q_OBJECT
public:
    using Settings = TAbiFrxReportDM::DesignerSettings;
    TfrxDesignerForm(Report& report, const Settings& settings, QWidget* parent = nullptr);
    ~TfrxDesignerForm() override;

    // The report data module's designer: edits its report modally.
    static void Design(TAbiFrxReportDM& dm);
    static QString FileFilter() { return TAbiFrxReportDM::OpenDialogFilter(); }

    Report& report() const { return m_report; }
    const Settings& settings() const { return m_settings; }

    enum Tool { SelectTool, MemoTool, LineTool, PictureTool };
    Tool tool() const { return m_tool; }
    void setTool(Tool tool);

    // The selection by object names: objects, or one band.
    QStringList selection() const { return m_selection; }
    void setSelection(const QStringList& names);
    QList<ReportObject*> selectedObjects() const;
    ReportObject* selectedMemo() const;
    TDesignerPageView* currentView() const;
    TDesignerPageView* viewOf(int pageIndex) const;

    // An edit made directly on the template between these two becomes one
    // undo step (when it changed anything).
    void beginEdit();
    bool endEdit(const QString& text);
    bool edit(const QString& text, const std::function<void()>& change);

    void moveSelection(RUnit dx, RUnit dy);
    void setMemoText(const QString& text);
    void editText();
    void chooseFont();
    void setFont(const RFont& font);
    void setFrameSides(int sides);
    void setFrameWidth(RUnit width);
    void setHAlign(RHAlign align);
    void setVAlign(RVAlign align);
    void setBandHeight(RUnit height);
    // Adds an object of the current tool at a point of a band's content.
    void addAt(ReportObject& band, RUnit left, RUnit top);
    ReportObject* addObject(RObjKind kind, ReportObject& band, RUnit left, RUnit top);
    ReportObject* addPicture(const QString& file, ReportObject& band, RUnit left, RUnit top);
    void deleteSelection();

    bool save();
    bool saveAs();
    bool saveTo(const QString& file);
    bool isModified() const;

    // Test seams: the save dialog, the picture dialog, the question before
    // closing, the font dialog.
    std::function<QString(const QString& startDir)> chooseSaveFile;
    std::function<QString()> chooseImageFile;
    std::function<QMessageBox::StandardButton(const QString& text)> askSave;
    std::function<bool(RFont& font)> chooseFontDialog;

    QTabWidget* Pages = nullptr;
    QUndoStack* Undo = nullptr;
    QToolButton *SaveB = nullptr, *SaveAsB = nullptr, *UndoB = nullptr, *RedoB = nullptr;
    QToolButton *SelectB = nullptr, *MemoB = nullptr, *LineB = nullptr, *PictureB = nullptr, *DeleteB = nullptr;
    QToolButton *TextB = nullptr, *FontB = nullptr;
    QCheckBox *FrameLeft = nullptr, *FrameTop = nullptr, *FrameRight = nullptr, *FrameBottom = nullptr;
    QDoubleSpinBox* FrameWidth = nullptr;
    QComboBox* HAlign = nullptr;
    QComboBox* VAlign = nullptr;
    QDoubleSpinBox* BandHeight = nullptr;
    QLabel* SelectionLabel = nullptr;
    QLabel* FileLabel = nullptr;

public slots:
    void reject() override;

private:
    QToolButton* tool(const QString& name, const QString& text);
    QWidget* buildPanel();
    void rebuildTabs();
    void refresh();
    void updatePanel();
    QList<ReportObject*> selectedMemos() const;
    // One undo step that sets something on every selected memo.
    void editMemos(const QString& text, const std::function<void(ReportObject&)>& set);
    void makeEmptyTemplate();

    Report& m_report;
    Settings m_settings;
    Tool m_tool = SelectTool;
    QStringList m_selection;
    QByteArray m_before;
    bool m_updating = false;
};

} // namespace orvik
