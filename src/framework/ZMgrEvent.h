#pragma once
// The typed publish-subscribe bus. Temporary listeners are dropped together at
// every scene change; persistent ones stay. A dispatch runs the temporary
// listeners, then the persistent ones, each in registration order, and returns
// the result of the first temporary listener.
#include <functional>
#include <memory>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "gamecore/ZSingleton.h"

// An untyped listener result: empty, or one value of any (also move-only) type.
class ZEventResult {
public:
    ZEventResult() = default;
    template <class T>
    static ZEventResult Of(T value) {
        ZEventResult r;
        r.value_ = std::make_shared<std::decay_t<T>>(std::move(value));
        r.type_ = typeid(std::decay_t<T>);
        return r;
    }
    bool HasValue() const noexcept { return value_ != nullptr; }
    // The value if it has type T, else null.
    template <class T>
    T* As() const noexcept {
        return value_ && type_ == typeid(T) ? static_cast<T*>(value_.get()) : nullptr;
    }

private:
    std::shared_ptr<void> value_;
    std::type_index type_ = typeid(void);
};

class ZMgrEvent : public ZSingleton<ZMgrEvent> {
public:
    using Listener = std::function<ZEventResult(const void* payload)>;
    using ListenerList = std::vector<Listener>;

    template <class T, class F>
    void Regist(F&& eventFunc) { Add(EventsTemp, typeid(T), Wrap<T>(std::forward<F>(eventFunc))); }

    template <class T, class F>
    void RegistPersist(F&& eventFunc) { Add(EventsPersist, typeid(T), Wrap<T>(std::forward<F>(eventFunc))); }

    template <class T>
    ZEventResult Dispatch(const T& param) { return DispatchUntyped(typeid(T), &param); }

    // Drops every temporary listener. Safe during a dispatch: the walk of the
    // temporary listeners stops there and the persistent ones still run.
    void CleanTemp();

    std::unordered_map<std::type_index, std::shared_ptr<ListenerList>> EventsTemp;
    std::unordered_map<std::type_index, std::shared_ptr<ListenerList>> EventsPersist;

private:
    // Each listener gets its own copy of the payload.
    template <class T, class F>
    static Listener Wrap(F&& f) {
        return [fn = std::forward<F>(f)](const void* payload) -> ZEventResult {
            T copy = *static_cast<const T*>(payload);
            using R = std::invoke_result_t<decltype(fn)&, T>;
            if constexpr (std::is_void_v<R>) {
                fn(std::move(copy));
                return {};
            } else if constexpr (std::is_same_v<std::decay_t<R>, ZEventResult>) {
                return fn(std::move(copy));
            } else {
                return ZEventResult::Of(fn(std::move(copy)));
            }
        };
    }
    static void Add(std::unordered_map<std::type_index, std::shared_ptr<ListenerList>>& map, std::type_index type,
                    Listener listener);
    ZEventResult DispatchUntyped(std::type_index type, const void* payload);

    unsigned tempGeneration_ = 0;
};
