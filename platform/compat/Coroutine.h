/*
 * Supplies the coroutine names from the standard header, or defines them where that header is
 * absent. In the fallback, the compiler finds a routine's promise type through coroutine_traits,
 * and handles wrap a raw frame pointer on which builtins resume, destroy or query the coroutine.
 * The names must live in namespace std, because the compiler looks them up there.
 */
#pragma once

// C++20 coroutines. The browser build's standard library (libc++ 13) has no <coroutine>; there the
// names the routines use are defined over the compiler's coroutine builtins.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace std {

template <class Ret, class = void> struct __coroutine_traits_base {};
// Chosen only when Ret has a nested promise_type; other types fall to the empty base, so asking
// for the promise is a substitution failure and not a hard error.
template <class Ret> struct __coroutine_traits_base<Ret, void_t<typename Ret::promise_type>> {
    using promise_type = typename Ret::promise_type;
};
template <class Ret, class... Args> struct coroutine_traits : __coroutine_traits_base<Ret> {};

template <class Promise = void> struct coroutine_handle;

// The type-erased handle: it can run any coroutine but cannot reach its promise. It does not own
// the frame, so copies share it and destroy must be called once.
template <> struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    coroutine_handle& operator=(nullptr_t) noexcept {
        _frame = nullptr;
        return *this;
    }
    constexpr void* address() const noexcept { return _frame; }
    static constexpr coroutine_handle from_address(void* frame) noexcept {
        coroutine_handle handle;
        handle._frame = frame;
        return handle;
    }
    constexpr explicit operator bool() const noexcept { return _frame != nullptr; }
    // Valid only for a suspended coroutine with a non-null frame; it is true at the final suspend
    // point.
    bool done() const { return __builtin_coro_done(_frame); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(_frame); }
    void destroy() const { __builtin_coro_destroy(_frame); }

private:
    void* _frame = nullptr;
};

// Repeats the members of the erased handle instead of inheriting them, and adds the way to and
// from the promise.
template <class Promise> struct coroutine_handle {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    coroutine_handle& operator=(nullptr_t) noexcept {
        _frame = nullptr;
        return *this;
    }
    static coroutine_handle from_promise(Promise& promise) noexcept {
        coroutine_handle handle;
        // The promise sits at a fixed distance from the frame's start that depends on its
        // alignment. True goes from promise to frame; promise() passes false for the reverse.
        handle._frame = __builtin_coro_promise(std::addressof(promise), alignof(Promise), true);
        return handle;
    }
    static constexpr coroutine_handle from_address(void* frame) noexcept {
        coroutine_handle handle;
        handle._frame = frame;
        return handle;
    }
    // Lets a typed handle go wherever an erased one is expected, such as await_suspend or the
    // comparisons below.
    constexpr operator coroutine_handle<>() const noexcept {
        return coroutine_handle<>::from_address(_frame);
    }
    constexpr void* address() const noexcept { return _frame; }
    constexpr explicit operator bool() const noexcept { return _frame != nullptr; }
    bool done() const { return __builtin_coro_done(_frame); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(_frame); }
    void destroy() const { __builtin_coro_destroy(_frame); }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(_frame, alignof(Promise), false));
    }

private:
    void* _frame = nullptr;
};

constexpr bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept {
    return a.address() == b.address();
}
constexpr bool operator<(coroutine_handle<> a, coroutine_handle<> b) noexcept {
    // less gives a total order even for pointers to unrelated frames, which the built-in operator
    // does not promise.
    return less<void*>()(a.address(), b.address());
}

struct noop_coroutine_promise {};

// A handle that is never null or done and whose resume and destroy do nothing, so it can be
// returned where there is no coroutine to continue.
template <> struct coroutine_handle<noop_coroutine_promise> {
    constexpr operator coroutine_handle<>() const noexcept {
        return coroutine_handle<>::from_address(_frame);
    }
    constexpr explicit operator bool() const noexcept { return true; }
    constexpr bool done() const noexcept { return false; }
    constexpr void operator()() const noexcept {}
    constexpr void resume() const noexcept {}
    constexpr void destroy() const noexcept {}
    noop_coroutine_promise& promise() const noexcept {
        return *static_cast<noop_coroutine_promise*>(
            __builtin_coro_promise(_frame, alignof(noop_coroutine_promise), false));
    }
    constexpr void* address() const noexcept { return _frame; }

private:
    friend coroutine_handle noop_coroutine() noexcept;
    // Private, so noop_coroutine() is the way to get a fresh one; the builtin supplies a real
    // frame, which keeps the handle valid after conversion to the erased type.
    coroutine_handle() noexcept : _frame(__builtin_coro_noop()) {}
    void* _frame;
};
using noop_coroutine_handle = coroutine_handle<noop_coroutine_promise>;
inline noop_coroutine_handle noop_coroutine() noexcept {
    return noop_coroutine_handle();
}

// Being ready at once, it lets the coroutine run on without suspending.
struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};
// Not ready, and await_suspend returns void, so control goes back to the caller or resumer until
// someone resumes the handle.
struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

} // namespace std
#endif
