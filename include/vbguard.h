/* Where a call crosses between a host and this code, either way: a host's call into a
 * library export or the platform, and the return of a host's callback into them. No
 * exception goes across (C and Visual Basic callers have no way to meet one, and running out
 * of memory must not end the host): the body's failure becomes the answer its request gives
 * for failing. C++ only. */
#pragma once

#ifdef __cplusplus

#include <concepts>
#include <type_traits>
#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

namespace vb {

/* body(), or, when it throws, failure: a value of body's result type, or a function that
 * gives one (and may first set the request's error). A thread's cancellation passes on. */
template <class Failure, std::invocable Body>
std::invoke_result_t<Body> guarded(Failure&& failure, Body&& body) {
    try {
        return body();
#if defined(__GLIBCXX__)
    } catch (abi::__forced_unwind&) {
        throw;
#endif
    } catch (...) {
        if constexpr (std::is_invocable_v<Failure>)
            return failure();
        else
            return failure;
    }
}

/* The same for a body with no result, which fails by doing no more. */
template <std::invocable Body>
void guarded(Body&& body) {
    guarded([] {}, static_cast<Body&&>(body));
}

}  // namespace vb

#endif
