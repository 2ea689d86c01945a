#pragma once

namespace orvik {

// Restores a variable to its value at construction when the scope ends.
template <typename T>
class ScopedRestore {
public:
    explicit ScopedRestore(T& ref) : m_ref(ref), m_saved(ref) {}
    ~ScopedRestore() { m_ref = m_saved; }
    ScopedRestore(const ScopedRestore&) = delete;
    ScopedRestore& operator=(const ScopedRestore&) = delete;

private:
    T& m_ref;
    T m_saved;
};

} // namespace orvik
