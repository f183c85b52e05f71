#pragma once
// Awaitable tasks on C++20 coroutines, all on the main thread.
//
// A task starts at once and runs until its first wait; awaiting a finished task
// continues at once. An error travels with the result to whoever awaits it; a
// task that ends in error with nobody holding or awaiting it logs the error.
// A cancelled task (its owning component was destroyed) is dropped at its
// current wait, never resumed, together with the tasks it is awaiting that
// nobody else awaits; a task outside the cancelled chain that awaits it gets
// TaskCancelled.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Errors.h"
#include "engine/core/Portable.h"

namespace eng {

class TaskCancelled : public EngineError {
public:
    TaskCancelled() : EngineError("the task was cancelled because its owner was destroyed") {}
};

template <class T = void>
class Task;

namespace detail {

struct TaskStateBase : std::enable_shared_from_this<TaskStateBase> {
    struct Continuation {
        CoroutineHandle<> handle;
        TaskStateBase* state; // the awaiting task's state
    };

    CoroutineHandle<> frame;         // live while the coroutine exists
    std::vector<Continuation> continuations;
    TaskStateBase* awaitingChild = nullptr; // the task this one is suspended on, if any
    std::exception_ptr error;
    bool done = false;
    bool cancelled = false;
    bool observed = false;
    bool detached = false; // held by an owner that never awaits it

    TaskStateBase();
    virtual ~TaskStateBase();
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    TaskStateBase* prevLive = nullptr; // every state, for shutdown
    TaskStateBase* nextLive = nullptr;
    // Marks done, resumes the awaiting tasks, logs an error nobody can see.
    void Complete();
    // Logs an error nobody has seen, once.
    void LogIfUnobserved();
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Drops the task and everything it is waiting on; see the header comment.
void CancelTask(const std::shared_ptr<TaskStateBase>& root);
// Drops every suspended task (engine shutdown): no frame outlives the engine.
void CancelAllTasks();

template <class T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    SuspendNever initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(CoroutineHandle<P> h) noexcept {
            std::shared_ptr<TaskState<T>> s = h.promise().state;
            s->frame = {};
            h.destroy(); // nothing of the frame is touched after this
            s->Complete();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

} // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseBase<T> {
        Task get_return_object() {
            this->state->frame = CoroutineHandle<promise_type>::from_promise(*this);
            return Task(this->state);
        }
        template <class U>
        void return_value(U&& v) { this->state->value.emplace(std::forward<U>(v)); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&& other) noexcept {
        if (this != &other) { Release(); state_ = std::move(other.state_); }
        return *this;
    }
    ~Task() { Release(); }

    bool Valid() const noexcept { return state_ != nullptr; }
    bool IsDone() const noexcept { return state_ && state_->done; }
    bool IsCancelled() const noexcept { return state_ && state_->cancelled; }
    bool HasError() const noexcept { return state_ && state_->error; }
    // The result of a finished task; rethrows its error. Counts as observing it.
    decltype(auto) Result() const {
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return *state_->value;
    }
    const std::shared_ptr<detail::TaskState<T>>& State() const noexcept { return state_; }

    struct Awaiter {
        std::shared_ptr<detail::TaskState<T>> state;
        detail::TaskStateBase* parent = nullptr;
        bool await_ready() const noexcept { return state->done; }
        template <class P>
        void await_suspend(CoroutineHandle<P> h) {
            parent = h.promise().state.get();
            parent->awaitingChild = state.get();
            state->continuations.push_back({h, parent});
        }
        T await_resume() {
            if (parent) parent->awaitingChild = nullptr;
            state->observed = true;
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return std::move(*state->value);
        }
    };
    Awaiter operator co_await() const& { return Awaiter{state_}; }
    Awaiter operator co_await() && { return Awaiter{std::move(state_)}; }

private:
    void Release() {
        if (state_ && state_.use_count() == 1 && state_->done) state_->LogIfUnobserved();
        state_.reset();
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
struct Task<void>::promise_type : detail::PromiseBase<void> {
    Task get_return_object() {
        this->state->frame = CoroutineHandle<promise_type>::from_promise(*this);
        return Task(this->state);
    }
    void return_void() noexcept {}
};

// A task that is already finished (handy for listeners with nothing to animate).
inline Task<void> CompletedTask() { co_return; }

// Waits for every task; rethrows the first error once all have finished.
Task<void> WhenAll(std::vector<Task<void>> tasks);

} // namespace eng
