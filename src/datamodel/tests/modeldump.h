#pragma once

#include <QString>

namespace orvik {
class TtiObject;
}

namespace orvik::test {

// One line per object of the tree below root (owned children, depth
// first): class, id, state, change counter and the stored values.
QString DumpTree(const TtiObject& root);

} // namespace orvik::test
