#pragma once

// The standard coroutine names for a library that has them only in std::experimental (libc++ 13,
// the browser build's): <experimental/coroutine>, whose traits the compiler finds there by itself, with the
// handle and the awaitables the engine uses named in std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
