/*
 * Keeps the tree of template objects: a parent owns its children through unique_ptr, and each
 * child holds a plain pointer back. Adding, inserting and taking a child change both sides
 * together, so the back pointer matches the owner. Copies are built object by object, and band
 * names and page sizes are derived from the stored enums.
 */
#include "reportobject.h"

#include <array>

namespace orvik {

namespace {

// Indexed by the value of RBandKind, so the order must match the enum; a kind added there needs
// its name at the same position here.
const std::array<const char*, 10> kBandNames = {"reportTitle", "reportSummary", "pageHeader", "pageFooter",
                                                 "columnHeader", "columnFooter", "masterData", "detailData",
                                                 "groupHeader", "groupFooter"};

} // namespace

QString bandKindName(RBandKind k) { return QString::fromLatin1(kBandNames[size_t(k)]); }

// The match is case-sensitive, and k keeps its old value when the name is unknown.
bool bandKindFromName(const QString& s, RBandKind& k)
{
    for (size_t i = 0; i < kBandNames.size(); ++i)
        if (s == QLatin1String(kBandNames[i])) {
            k = RBandKind(i);
            return true;
        }
    return false;
}

ReportObject::ReportObject(RObjKind k, QString n) : kind(k), name(std::move(n)) {}

// The returned pointer stays valid when the vector grows, because that moves the unique_ptrs and
// not the objects they own.
ReportObject* ReportObject::add(std::unique_ptr<ReportObject> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

// index must lie between 0 and the number of children; the latter appends.
ReportObject* ReportObject::insert(int index, std::unique_ptr<ReportObject> child)
{
    child->m_parent = this;
    auto it = m_children.insert(m_children.begin() + index, std::move(child));
    return it->get();
}

// Hands ownership to the caller. An object that is not a direct child gives null and leaves the
// tree as it was.
std::unique_ptr<ReportObject> ReportObject::take(ReportObject* child)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it)
        if (it->get() == child) {
            std::unique_ptr<ReportObject> r = std::move(*it);
            m_children.erase(it);
            r->m_parent = nullptr;
            return r;
        }
    return nullptr;
}

int ReportObject::indexOf(const ReportObject* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child)
            return int(i);
    return -1;
}

void ReportObject::descendants(std::vector<ReportObject*>& out) const
{
    for (const auto& c : m_children) {
        out.push_back(c.get());
        c->descendants(out);
    }
}

// Copying is by hand, so a new field needs a line here, or clones silently get its default. The
// clone starts without a parent.
std::unique_ptr<ReportObject> ReportObject::cloneShallow() const
{
    auto c = std::make_unique<ReportObject>(kind, name);
    c->left = left; c->top = top; c->width = width; c->height = height;
    c->visible = visible; c->visibleExpr = visibleExpr;
    c->paper = paper; c->landscape = landscape;
    c->marginLeft = marginLeft; c->marginTop = marginTop; c->marginRight = marginRight; c->marginBottom = marginBottom;
    c->bandKind = bandKind; c->dataset = dataset; c->condition = condition; c->newPageExpr = newPageExpr;
    c->rowCount = rowCount;
    c->text = text; c->font = font; c->frameSides = frameSides; c->frameWidth = frameWidth;
    c->frameColor = frameColor; c->fill = fill; c->hAlign = hAlign; c->vAlign = vAlign;
    c->wordWrap = wordWrap; c->grow = grow; c->formatKind = formatKind; c->formatPattern = formatPattern;
    c->imageIndex = imageIndex; c->keepAspect = keepAspect;
    c->lineWidth = lineWidth; c->lineColor = lineColor; c->shape = shape; c->checkExpr = checkExpr;
    c->checked = checked; c->subPage = subPage;
    return c;
}

// add sets the parent of each copy, so back pointers stay inside the new tree.
std::unique_ptr<ReportObject> ReportObject::cloneDeep() const
{
    auto c = cloneShallow();
    for (const auto& ch : m_children)
        c->add(ch->cloneDeep());
    return c;
}

bool ReportObject::isSingleBand() const
{
    if (kind != RObjKind::Band)
        return false;
    switch (bandKind) {
    case RBandKind::ReportTitle: case RBandKind::ReportSummary: case RBandKind::PageHeader:
    case RBandKind::PageFooter: case RBandKind::ColumnHeader: case RBandKind::ColumnFooter:
        return true;
    default:
        return false;
    }
}

// The sides swap in landscape: A4 gives 21000 upright and 29700 turned.
RUnit ReportObject::pageWidth() const
{
    const RUnit w = paper == RPaper::A3 ? 29700 : 21000;
    const RUnit h = paper == RPaper::A3 ? 42000 : 29700;
    return landscape ? h : w;
}

RUnit ReportObject::pageHeight() const
{
    const RUnit w = paper == RPaper::A3 ? 29700 : 21000;
    const RUnit h = paper == RPaper::A3 ? 42000 : 29700;
    return landscape ? w : h;
}

} // namespace orvik
