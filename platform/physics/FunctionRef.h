#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature> class FunctionRef;

// A non-owning reference to something callable, for callbacks that run only while the call that takes
// them does (a query's visitor): no allocation, one indirect call.
template <typename R, typename... Args> class FunctionRef<R(Args...)> {
public:
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
    FunctionRef(F&& f) noexcept // NOLINT(google-explicit-constructor): stands in for the callable
        : _object(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          _call([](void* object, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return _call(_object, std::forward<Args>(args)...); }

private:
    void* _object;
    R (*_call)(void*, Args...);
};

} // namespace engine
