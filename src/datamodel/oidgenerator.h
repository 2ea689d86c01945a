#pragma once

#include "datamodel/tioid.h"

namespace orvik {

// Identifiers of new objects: blocks reserved from the one-row table
// `oidgenerator` on the model's connection, handed out one by one.
class TOIDGenerator {
public:
    static TOIDGenerator& Instance();

    TtiOID NextOID();
    void SetBlockSize(int size) { m_blockSize = size > 0 ? size : 1; }
    // Forgets the reserved block (after the connection changed).
    void Reset() { m_next = m_end = 0; }

private:
    int m_blockSize = 10;
    qint64 m_next = 0;
    qint64 m_end = 0;
};

} // namespace orvik
