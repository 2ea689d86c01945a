#pragma once

#include <cstddef>
#include <new>

namespace orvik {

// Freed blocks of one class's size, kept per thread for the next object of
// the class: a check makes and frees a pupil's courses, valences, exam
// records, languages and subjects taken before in every run, and taking a
// kept block costs less than the heap's allocation.
template <typename T>
class TObjektVorrat {
public:
    static void* nimm(std::size_t n)
    {
        Liste& l = liste();
        if (n == sizeof(T) && l.erster) {
            Frei* f = l.erster;
            l.erster = f->naechster;
            --l.anzahl;
            return f;
        }
        return ::operator new(n);
    }
    static void gib(void* p, std::size_t n) noexcept
    {
        if (!p)
            return;
        Liste& l = liste();
        if (n == sizeof(T) && !l.zu && l.anzahl < Grenze) {
            l.erster = ::new (p) Frei{l.erster};
            ++l.anzahl;
            return;
        }
        ::operator delete(p, n);
    }

private:
    static_assert(sizeof(T) >= sizeof(void*));
    // at most this many blocks are kept
    static constexpr std::size_t Grenze = 8192;
    struct Frei {
        Frei* naechster;
    };
    struct Liste {
        Frei* erster = nullptr;
        std::size_t anzahl = 0;
        // the thread ends: blocks freed later go back to the heap
        bool zu = false;
        ~Liste()
        {
            zu = true;
            while (erster) {
                Frei* f = erster;
                erster = f->naechster;
                ::operator delete(f, sizeof(T));
            }
            anzahl = 0;
        }
    };
    static Liste& liste()
    {
        static thread_local Liste l;
        return l;
    }
};

} // namespace orvik
