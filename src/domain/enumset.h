/*
 * Provides a small value type for sets, where member n is bit n of one 64-bit mask. Set algebra,
 * comparison and counting are therefore plain integer operations, usable in constant expressions.
 * Single members pass through one helper that turns an ordinal into its bit, while iteration
 * consumes a copy of the mask from the lowest bit upwards.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace orvik {

// A set over an unscoped enumeration (or a small integer range) whose
// members are 0..63, stored as a bit mask like a Pascal set.
template <typename E>
class EnumSet
{
    static_assert(std::is_enum_v<E> || std::is_integral_v<E>,
                  "EnumSet needs an enumeration or an integer type");

public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> members)
    {
        for (E e : members)
            m_mask |= bit(e);
    }
    // the set of one member (so a member can stand where a set is expected)
    constexpr EnumSet(E single) : m_mask(bit(single)) {}
    constexpr explicit EnumSet(std::uint64_t mask) : m_mask(mask) {}

    // Names the mask reading explicitly. With E = int, EnumSet(3) selects the member constructor
    // and holds just 3, whereas fromMask(3) holds 0 and 1.
    static constexpr EnumSet fromMask(std::uint64_t mask) { return EnumSet(mask); }

    // a..b inclusive; empty when b < a
    static constexpr EnumSet range(E a, E b)
    {
        // Both bounds must lie in 0..63, since the shift below is not checked. range(1, 4) sets
        // bits 1 to 4, mask 30.
        EnumSet s;
        for (int i = static_cast<int>(a); i <= static_cast<int>(b); ++i)
            s.m_mask |= std::uint64_t(1) << i;
        return s;
    }

    constexpr std::uint64_t mask() const { return m_mask; }
    constexpr bool contains(E e) const
    {
        // The bounds test comes first because shifting by a negative count or by 64 and more is
        // undefined.
        const int i = static_cast<int>(e);
        return i >= 0 && i < 64 && (m_mask & (std::uint64_t(1) << i)) != 0;
    }
    constexpr EnumSet& include(E e)
    {
        m_mask |= bit(e);
        return *this;
    }
    constexpr EnumSet& exclude(E e)
    {
        m_mask &= ~bit(e);
        return *this;
    }
    constexpr bool isEmpty() const { return m_mask == 0; }
    constexpr int count() const
    {
        int n = 0;
        // Each step clears the lowest set bit, so the loop runs once per member: 22, 20, 16, 0
        // counts three.
        for (std::uint64_t m = m_mask; m != 0; m &= m - 1)
            ++n;
        return n;
    }
    // every member of other is in this set
    constexpr bool containsAll(EnumSet other) const { return (other.m_mask & ~m_mask) == 0; }

    // As non-template friends these operators accept a bare member beside a set through the
    // implicit constructor. Two bare enumerators would use the built-in integer operator instead.
    friend constexpr EnumSet operator|(EnumSet a, EnumSet b) { return EnumSet(a.m_mask | b.m_mask); }
    friend constexpr EnumSet operator&(EnumSet a, EnumSet b) { return EnumSet(a.m_mask & b.m_mask); }
    friend constexpr EnumSet operator-(EnumSet a, EnumSet b) { return EnumSet(a.m_mask & ~b.m_mask); }
    friend constexpr bool operator==(EnumSet a, EnumSet b) { return a.m_mask == b.m_mask; }
    friend constexpr bool operator!=(EnumSet a, EnumSet b) { return a.m_mask != b.m_mask; }
    constexpr EnumSet& operator|=(EnumSet o) { m_mask |= o.m_mask; return *this; }
    constexpr EnumSet& operator&=(EnumSet o) { m_mask &= o.m_mask; return *this; }
    constexpr EnumSet& operator-=(EnumSet o) { m_mask &= ~o.m_mask; return *this; }

    // Walks the members in ordinal order.
    class const_iterator
    {
    public:
        using value_type = E;
        using difference_type = std::ptrdiff_t;
        constexpr const_iterator() = default;
        constexpr explicit const_iterator(std::uint64_t rest) : m_rest(rest) {}
        constexpr E operator*() const
        {
            // Needs at least one remaining bit, so end() must not be dereferenced; the search
            // would find nothing to stop at.
            int i = 0;
            while ((m_rest & (std::uint64_t(1) << i)) == 0)
                ++i;
            return static_cast<E>(i);
        }
        constexpr const_iterator& operator++()
        {
            m_rest &= m_rest - 1;
            return *this;
        }
        constexpr const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        friend constexpr bool operator==(const_iterator a, const_iterator b) { return a.m_rest == b.m_rest; }
        friend constexpr bool operator!=(const_iterator a, const_iterator b) { return a.m_rest != b.m_rest; }

    private:
        std::uint64_t m_rest = 0;
    };
    // The iterator holds its own copy of the mask, so changing the set during a loop does not
    // affect the members visited.
    constexpr const_iterator begin() const { return const_iterator(m_mask); }
    constexpr const_iterator end() const { return const_iterator(0); }

private:
    // An ordinal outside 0..63 yields no bit, which makes include, exclude and the member
    // constructors ignore it silently.
    static constexpr std::uint64_t bit(E e)
    {
        const int i = static_cast<int>(e);
        return (i >= 0 && i < 64) ? (std::uint64_t(1) << i) : 0;
    }

    std::uint64_t m_mask = 0;
};

} // namespace orvik
