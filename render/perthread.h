// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <utility>

namespace render {

// One object of a kind for each thread, made at its first use there. The render caches hold the
// toolkit's fonts, which belong to the thread that loaded them, so each thread has caches of its own.
// The runtime never destroys them: at a thread's end it would do so after the toolkit had dropped
// that thread's fonts, and at exit after the application object. A thread other than the main one
// drops its own before it ends (dropThreadCaches).
template <class T>
class PerThread {
public:
    static T& get()
    {
        if (!object_)
            object_ = new T;
        return *object_;
    }
    static void drop() { delete std::exchange(object_, nullptr); }

private:
    static inline thread_local T* object_ = nullptr;
};

// Drops the calling thread's fonts, shaped runs, glyph boxes and glyph images: what it drew with them
// must be gone first, its images excepted.
void dropThreadCaches();

}  // namespace render
