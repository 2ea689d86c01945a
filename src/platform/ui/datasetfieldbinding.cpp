/*
 * Links controls to a dataset field and lets a search run over a dataset's rows. Dataset signals
 * become dataChanged, upon which a control rereads the field. Before a post, a hook object shared
 * by the dataset's bindings emits vorPost, which they pass on as updateDataRequested so that
 * pending input is written first. The dataset is held through a QPointer, so once it is destroyed
 * value() is null and edit() returns false.
 */
#include "datasetfieldbinding.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

namespace orvik {

namespace {

// One hook per dataset in its beforePost chain, whatever the number of
// bindings: a binding that goes away only loses its connection.
class PostAnkuendigung : public QObject {
    Q_OBJECT
public:
    static PostAnkuendigung* von(Dataset* ds)
    {
        // The hook is a child of the dataset, so a second binding finds it here instead of
        // wrapping beforePost again.
        if (auto* a = ds->findChild<PostAnkuendigung*>(QString(), Qt::FindDirectChildrenOnly))
            return a;
        return new PostAnkuendigung(ds);
    }

signals:
    void vorPost();

private:
    explicit PostAnkuendigung(Dataset* ds) : QObject(ds)
    {
        QPointer<PostAnkuendigung> self(this);
        auto previous = ds->beforePost;
        // The earlier handler runs after vorPost and so sees the values just written by the
        // controls. Code that assigns beforePost later must call the old handler too, because von
        // does not install an existing hook again.
        ds->beforePost = [self, previous](Dataset& d) {
            if (self)
                emit self->vorPost();
            if (previous)
                previous(d);
        };
    }
};

} // namespace

DatasetFieldBinding::DatasetFieldBinding(Dataset* dataset, const QString& fieldName, QObject* parent)
    : FieldBinding(parent), m_ds(dataset), m_name(fieldName)
{
    if (!dataset)
        return;
    connect(dataset, &Dataset::dataChange, this, [this](Field* f) {
        // A signal without a field counts as a change to this one too.
        if (!f || f->name().compare(m_name, Qt::CaseInsensitive) == 0)
            emit dataChanged();
    });
    connect(dataset, &Dataset::stateChange, this, [this] {
        // Entering the edit state sends nothing; the field is reread once the dataset has left it.
        if (m_ds && !m_ds->isEditing())
            emit dataChanged();
    });
    connect(PostAnkuendigung::von(dataset), &PostAnkuendigung::vorPost, this, &FieldBinding::updateDataRequested);
}

Field* DatasetFieldBinding::field() const { return m_ds ? m_ds->findField(m_name) : nullptr; }

bool DatasetFieldBinding::hasField() const { return m_ds && m_ds->isActive() && field(); }

QVariant DatasetFieldBinding::value() const
{
    Field* f = hasField() ? field() : nullptr;
    return f && !m_ds->isEmpty() ? f->value() : QVariant();
}

QString DatasetFieldBinding::displayText() const
{
    Field* f = hasField() ? field() : nullptr;
    return f && !m_ds->isEmpty() ? f->displayText() : QString();
}

void DatasetFieldBinding::setValue(const QVariant& value)
{
    if (Field* f = field())
        f->setValue(value);
}

bool DatasetFieldBinding::canModify() const
{
    Field* f = hasField() ? field() : nullptr;
    return f && m_ds->canModify() && !f->isReadOnly();
}

bool DatasetFieldBinding::edit()
{
    if (!canModify())
        return false;
    if (!m_ds->isEditing())
        m_ds->edit();
    return m_ds->isEditing();
}

DatasetLocateTarget::DatasetLocateTarget(Dataset* dataset, QObject* parent) : LocateTarget(parent), m_ds(dataset) {}

bool DatasetLocateTarget::isOpen() const { return m_ds && m_ds->isActive(); }

bool DatasetLocateTarget::locatePartial(const QString& fields, const QString& text, bool caseSensitive)
{
    if (!isOpen())
        return false;
    const int n = int(fields.split(u';', Qt::SkipEmptyParts).size());
    QVariantList values;
    // Each listed field gets the same text: "A;B" yields two copies, and an empty list still
    // yields one.
    for (int i = 0; i < std::max(n, 1); ++i)
        values << text;
    return m_ds->locate(fields, values, loPartialKey | (caseSensitive ? 0 : loCaseInsensitive));
}

} // namespace orvik

#include "datasetfieldbinding.moc"
