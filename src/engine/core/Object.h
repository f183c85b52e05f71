#pragma once
// Base of nodes and components: a stable identity and a life token that weak
// handles share, so a handle can tell whether its object still exists.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

class Object;

namespace detail {
struct LifeToken {
    Object* object = nullptr;
    std::uint64_t id = 0;
    std::string description; // kept for the error raised when a dead handle is used
};
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const noexcept { return token_->id; }
    const std::shared_ptr<detail::LifeToken>& LifeToken() const noexcept { return token_; }

    // Human-readable name for messages ("node 'Canvas/Win'", "component Image on 'Btn'").
    virtual std::string Describe() const = 0;

private:
    std::shared_ptr<detail::LifeToken> token_;
};

[[noreturn]] void ThrowDeadObject(const detail::LifeToken* token, const char* typeName);

// Weak handle. Compare, copy and test freely; Get() on a dead handle throws
// DeadObjectError naming the object that went away.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) token_ = static_cast<const Object*>(object)->LifeToken();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : token_(other.token_), ptr_(other.ptr_) {}

    bool Alive() const noexcept { return token_ && token_->object; }
    explicit operator bool() const noexcept { return Alive(); }
    bool IsNull() const noexcept { return !token_; }

    T* Get() const {
        if (!Alive()) ThrowDeadObject(token_.get(), "object");
        return ptr_;
    }
    T* TryGet() const noexcept { return Alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Identity comparison; two handles to the same (even dead) object are equal.
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.token_ == b.token_; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.TryGet() == b; }

    void Reset() noexcept { token_.reset(); ptr_ = nullptr; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::LifeToken> token_;
    T* ptr_ = nullptr;
};

} // namespace eng
