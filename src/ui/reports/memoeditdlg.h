#pragma once

#include <QDialog>
#include <QMap>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvik {

class Report;

// Edits a memo's text with a pick list of the report's datasets and their
// fields, the report variables and the template functions by category
// with their descriptions; a double click inserts the expression.
class TMemoEditDlg : public QDialog {
    Q_OBJECT
public:
    TMemoEditDlg(const Report& report, const QString& text, QWidget* parent = nullptr);

    QString text() const;
    // The expression a pick-list entry inserts ("" for a heading).
    static QString expressionOf(const QTreeWidgetItem* item);
    // Inserts the entry's expression at the cursor.
    void insertItem(const QTreeWidgetItem* item);
    // Datasets by user name with their fields: those of the dataset behind
    // it and those the template names.
    static QMap<QString, QStringList> datasetFields(const Report& report);

    QPlainTextEdit* TextEdit = nullptr;
    QTreeWidget* PickList = nullptr;
    QLabel* Description = nullptr;
    QPushButton* InsertB = nullptr;

private:
    void fill(const Report& report);
};

} // namespace orvik
