#pragma once

#include <QListWidget>
#include <QString>

class QComboBox;

namespace orvik {

// A directory list: the current folder's parents from the root down, the
// folder itself and its sub-folders; activating an entry changes into it.
// A drive box bound to it shows the current folder's drive and changes to
// the root of the drive chosen there.
class TVerzeichnisListe : public QListWidget {
    Q_OBJECT
public:
    explicit TVerzeichnisListe(QWidget* parent = nullptr);

    QString Directory() const { return m_directory; }
    // False (and nothing changes) when the folder does not exist.
    bool setDirectory(const QString& path);
    // The folder, or the root of the program's drive when it does not exist.
    void setDirectoryOrRoot(const QString& path);
    // Reads the current folder's sub-folders again.
    void Update();
    // Fills the box with the drives and keeps it in step with the list.
    void bindDriveBox(QComboBox* box);

    // The Yes/No confirmation with No as the default button.
    static bool JaNeinFrage(QWidget* parent, const QString& text);

signals:
    void directoryChanged(const QString& path);

private:
    void fill();
    void syncDriveBox();

    QString m_directory;
    QComboBox* m_driveBox = nullptr;
};

} // namespace orvik
