#pragma once

namespace orvik {

// Registers the embedded SQL scripts (":/sql/…") of this library. Safe to
// call more than once; whoever loads scripts calls it first.
void initSqlResources();

} // namespace orvik
